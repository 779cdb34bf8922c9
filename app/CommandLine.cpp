/*
 * Turns the program's arguments into an Options value, and the text of --exec and --script into a
 * list of commands. ParseCommandLine walks the arguments once and hands values to the small
 * parsers here, which refuse text that is only partly a number. Checks that concern several
 * options wait until all have been read. The first problem stops the work with false and a
 * message.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Commands.h"

namespace app {
namespace {
// Removes blanks and line ends on both sides, including the \r of scripts with Windows line ends.
// Text made only of blanks becomes empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The number must fill the whole text: "720p" is refused although it starts with digits, and so
// are empty text and numbers too big for an int. After a refusal `out` may hold the leading
// digits, so use it only when the result is true.
bool ParseInt(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
} // namespace

// Splits at every separator, with no quoting, so a ';' can't be part of a value given through
// --exec. Empty parts are dropped, as are those whose first visible character is '#'. "wait 1; ;#
// note;quit" gives "wait 1" and "quit". A '#' further inside a command is kept.
std::vector<std::string> SplitCommands(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        std::string t = Trim(part);
        if (!t.empty() && t[0] != '#') out.push_back(t);
    }
    return out;
}

bool ParseFrameTimes(const std::string& text, std::vector<float>& out, std::string& error) {
    // Longer frames than 0.1 s are cut to 0.1 s in a window too, so nothing
    // beyond that could be played.
    constexpr float kShortest = 0.001f, kLongest = 0.1f;
    // Collected apart from `out`, which is replaced only when the whole list is good.
    std::vector<float> times;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        part = Trim(part);
        char* end = nullptr;
        const float t = std::strtof(part.c_str(), &end);
        // Written as "not within the range" so that NaN, which fails every comparison, is refused
        // as well. An empty part in the middle, as in "0.016,,0.02", is an error too.
        if (part.empty() || end != part.c_str() + part.size() || !(t >= kShortest && t <= kLongest)) {
            error = "a frame time is a number of seconds from 0.001 to 0.1, not '" + part + "'";
            return false;
        }
        times.push_back(t);
    }
    // Empty text gives the loop no part at all, so it has to be caught here.
    if (times.empty()) {
        error = "no frame time given";
        return false;
    }
    out = std::move(times);
    return true;
}

// Later options overwrite earlier ones of the same kind, while commands add up. Values go straight
// into `o`, so after a failure it may be partly filled.
bool ParseCommandLine(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. Whatever comes next is taken, even if it begins with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--ghosts") o.ghosts = true;
        else if (a == "--developer") o.developer = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--profile") {
            if (!value(v)) return false;
            o.profile = v;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t seed = 0;
            // The seed covers the full unsigned 64-bit range, wider than ParseInt allows. A minus
            // sign is refused.
            auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            o.seed = seed;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // For "1280x720" the x is at position 4, which leaves "1280" and "720" to parse. The
            // limits, 320x240 to 7680x4320, are themselves allowed.
            auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) || !ParseInt(v.substr(x + 1), o.height) ||
                o.width < 320 || o.height < 240 || o.width > 7680 || o.height > 4320) {
                error = "--size takes WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            if (!ParseFrameTimes(v, o.frameTimes, error)) {
                // ParseFrameTimes also serves the `frametime` command, so the option's name is
                // added here and not there.
                error = "--frame-time: " + error;
                return false;
            }
        } else if (a == "--ad-seconds") {
            if (!value(v)) return false;
            int n = 0;
            if (!ParseInt(v, n) || n < 1 || n > 600) {
                error = "--ad-seconds takes a whole number of seconds from 1 to 600, not '" + v + "'";
                return false;
            }
            o.adSeconds = n;
        } else if (a == "--benchmark") {
            if (!value(o.benchmark)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n == 0 || n > 10'000'000) {
                error = "--frames takes a whole number of frames from 1 to 10000000, not '" + v + "'";
                return false;
            }
            o.benchmarkFrames = n;
        } else if (a == "--exec") {
            if (!value(v)) return false;
            auto cmds = SplitCommands(v, ';');
            // Added at the end, so several --exec and --script options run in the order they were
            // given.
            o.commands.insert(o.commands.end(), cmds.begin(), cmds.end());
            // Set even if the text held no command, so "no commands given" and "an empty list
            // given" can be told apart.
            o.hasCommands = true;
        } else if (a == "--script") {
            if (!value(v)) return false;
            std::ifstream in(v);
            if (!in) {
                error = "cannot read the script '" + v + "'";
                return false;
            }
            std::stringstream text;
            text << in.rdbuf();
            // A script has one command to a line, so a ';' there is an ordinary character.
            auto cmds = SplitCommands(text.str(), '\n');
            o.commands.insert(o.commands.end(), cmds.begin(), cmds.end());
            o.hasCommands = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Checked after the loop because the options may come in any order. Naming the same scene
    // twice is accepted.
    if (!o.benchmark.empty()) {
        if (o.headless) {
            error = "--benchmark draws in a window and cannot be combined with --headless";
            return false;
        }
        if (!o.scene.empty() && o.scene != o.benchmark) {
            error = "--benchmark names its own scene; leave out --scene";
            return false;
        }
        // From here on the benchmark's scene is also the scene to open, so code that starts a
        // scene can look at that one field.
        o.scene = o.benchmark;
    }
    return true;
}

std::string HelpText() {
    std::string text =
        "Usage: crestline [--headless] [--profile DIR] [--seed N] [--scene NAME] [--size WxH]\n"
        "                 [--frame-time S[,S...]] [--exec \"CMD; CMD; ...\"] [--script FILE] [--ghosts]\n"
        "                 [--ad-seconds N] [--developer]\n"
        "                 [--help] [--version]\n"
        "       crestline --benchmark SCENE [--frames N] [--size WxH] [--profile DIR] [--seed N]\n"
        "\n"
        "  --headless   no window and no sound; 1/60 s frames as fast as the CPU allows;\n"
        "               exits when the commands are done\n"
        "  --frame-time headless frame length in seconds; a list is used in turn\n"
        "  --profile    the folder of the save store, log and replays\n"
        "  --ghosts     switch ghost recording and playback on in this profile\n"
        "  --ad-seconds length of a house advert (15 s unless given)\n"
        "  --developer  show the developer menu (coins, rewards, banner, open all, erase)\n"
        "  --benchmark  drive SCENE with the autopilot in a window for N frames (default 1200),\n"
        "               no frame cap, no vsync; prints one line of JSON with what the frames cost\n"
        "\n"
        "Commands:\n"
        "  wait S | waitreal S | frames N | load SCENE | waitscene NAME [S] | waitactive NAME [S]\n"
        "  prefs get KEY | prefs set KEY int|float|string VALUE | prefs flush | prefs dump\n"
        "  click NAME | clickforce NAME | press NAME | release NAME | key NAME\n"
        "  call NAME COMPONENT OPERATION [ARG] | text NAME | active NAME\n"
        "  status | screenshot FILE | frametime S[,S...] | quit\n";
    // Commands registered elsewhere add their own usage lines, so they must be registered before
    // this is called to appear in the help.
    for (auto& line : eng::Commands::Instance().Usage()) text += "  " + line + "\n";
    return text;
}

} // namespace app
