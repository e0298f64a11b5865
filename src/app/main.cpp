// rivertow: boots the scene at build index 0 and runs the main loop, in a window when a
// display is present and headless otherwise.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/App.h"

int main(int argc, char** argv) {
    rivertow::AppOptions o;
    CLI::App cli{"Rivertow: river cargo transport"};
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--frames", o.frames, "Stop after this many frames");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of frame time");
    cli.add_option("--fixed-dt", o.fixedDt, "Frame time of a headless frame in seconds");
    cli.add_option("--data", o.dataDir, "Designer data folder");
    cli.add_option("--save-dir", o.saveDir, "Folder for the save and the log");
    cli.add_option("--seed", o.seed, "Random seed");
    cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG or BMP file and exit");
    cli.add_option("--script", o.script, "Scripted input (JSON file) for headless runs");
    cli.add_option("--scene", o.scene, "Boot this scene of the build list instead of the first one");
    cli.add_option("--window", o.windowSize, "Window size in pixels, e.g. 540x960 (default: fit the display)");
    cli.add_flag("--no-sound", o.noSound, "Open no audio device");
    cli.add_flag("--offline", o.offline, "The device reports no network connection");
    cli.add_option("--region", o.region, "The device's country code, e.g. US (default: the locale's)");
    cli.add_flag("--strict-data", o.strictData,
                 "A data key that nothing reads fails the load (tests and CI) instead of a warning");
    CLI11_PARSE(cli, argc, argv);
    return rivertow::RunApp(o);
}
