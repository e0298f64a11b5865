#pragma once
// The program's command line.
#include <string>

#include "app/App.h"

namespace rivertow {

// Reads the command line into `o`. Returns -1 when the program should run; otherwise the exit
// code (0 after --help), with what to print in `message`. Values the run cannot use (a frame
// time that is not a positive number of seconds, an unknown log level, a malformed window
// size, negative bounds) are refused here, naming the option.
int ParseCommandLine(int argc, const char* const* argv, AppOptions& o, std::string& message);

// "540x960" -> 540, 960; false on anything else (each side 1 to 16384 pixels).
bool ParseWindowSize(const std::string& s, int& w, int& h);

}  // namespace rivertow
