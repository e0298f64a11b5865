// rivertow: boots the scene at build index 0 and runs the main loop, in a window when a
// display is present and headless otherwise.
#include <iostream>
#include <string>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    rivertow::AppOptions o;
    std::string message;
    const int rc = rivertow::ParseCommandLine(argc, argv, o, message);
    if (rc >= 0) {
        (rc == 0 ? std::cout : std::cerr) << message;
        return rc;
    }
    return rivertow::RunApp(o);
}
