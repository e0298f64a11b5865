/*
 * Binds each command-line option to a field of AppOptions, so an option that is not given keeps
 * the default set there. Validators run on the raw text during parsing and answer with an empty
 * string to accept or a message to refuse. ParseWindowSize serves both the validator here and
 * RunApp, which parses the kept text again for the numbers.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <sstream>

namespace rivertow {

namespace {
// A frame time the loop can step: positive, finite, and at most a second (a longer frame
// would run thousands of physics steps at once).
std::string checkFrameTime(const std::string& text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed, so "0.01s" is refused. from_chars also reads "nan", which
    // would slip past both range comparisons, hence the isfinite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= 0 || v > 1)
        return "a frame time is a number of seconds above 0 and at most 1, got \"" + text + "\"";
    return "";
}

std::string checkWindowSize(const std::string& text) {
    int w = 0, h = 0;
    return ParseWindowSize(text, w, h)
               ? ""
               : "a window size is WIDTHxHEIGHT (1 to 16384 each), got \"" + text + "\"";
}

// Signs, blanks or trailing characters cannot yield a valid side: "-5" parses but fails the range,
// "960x2" stops at the x. v may already be overwritten when this returns false.
bool parseSide(std::string_view s, int& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v > 0 && v <= 16384;
}
}  // namespace

bool ParseWindowSize(const std::string& s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string_view all(s);
    // For "540x960" the separator is at 3, giving "540" and "960". An empty half, as in "540x",
    // fails to parse. On false, w may already be set while h is untouched.
    return parseSide(all.substr(0, x), w) && parseSide(all.substr(x + 1), h);
}

int ParseCommandLine(int argc, const char* const* argv, AppOptions& o, std::string& message) {
    CLI::App cli{"Rivertow: river cargo transport"};
    cli.add_flag("--headless", o.headless, "Run without a window");
    // Zero here and in --seconds means no bound, except that RunApp picks 90 frames when a
    // screenshot is asked for with neither.
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of frame time")
        ->check(CLI::Range(0.0, 1e9));
    auto* fixedDt =
        cli.add_option("--fixed-dt", o.fixedDt,
                       "Frame time of a frame in seconds (above 0, at most 1); headless, and in a "
                       "window when given")
            ->check(CLI::Validator(checkFrameTime, "SECONDS"));
    cli.add_option("--data", o.dataDir, "Designer data folder");
    cli.add_option("--save-dir", o.saveDir, "Folder for the save and the log");
    cli.add_option("--seed", o.seed, "Random seed");
    cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG or BMP file and exit");
    // The FRAME:FILE form is not checked while parsing; RunApp splits it at the first colon and
    // returns 2 if it is malformed.
    cli.add_option("--capture", o.captures,
                   "FRAME:FILE, repeatable: a picture of that frame and a draw report (FILE.draws.json)");
    cli.add_option("--script", o.script, "Scripted input (JSON file) for headless runs");
    cli.add_option("--scene", o.scene, "Boot this scene of the build list instead of the first one");
    cli.add_option("--window", o.windowSize, "Window size in pixels, e.g. 540x960 (default: fit the display)")
        ->check(CLI::Validator(checkWindowSize, "WxH"));
    cli.add_flag("--no-sound", o.noSound, "Open no audio device");
    cli.add_flag("--offline", o.offline, "The device reports no network connection");
    cli.add_flag("--no-time-server", o.noTimeServer,
                 "In a window too, dates come from this machine's clock instead of a time server");
    cli.add_option("--region", o.region, "The device's country code, e.g. US (default: the locale's)");
    cli.add_flag("--strict-data", o.strictData,
                 "A data key that nothing reads fails the load (tests and CI) instead of a warning");
    cli.add_option("--remote-config", o.remoteConfig,
                   "Apply this remote-configuration document once the game data has loaded: a JSON file, "
                   "or an http URL on the loopback address (127.0.0.1, localhost, [::1])");
    try {
        cli.parse(argc, argv);
        // Counts occurrences instead of comparing values, so passing the default explicitly still
        // makes a windowed run use the fixed step.
        o.fixedDtGiven = fixedDt->count() > 0;
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // --help also arrives as a ParseError, with exit code 0. Its text goes to out and real
        // errors to err, so joining the two gives whichever was written.
        const int rc = cli.exit(e, out, err);
        message = out.str() + err.str();
        return rc;
    }
    // Negative, because main treats any result from 0 up as an exit code.
    return -1;
}

}  // namespace rivertow
