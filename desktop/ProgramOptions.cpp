/*
 * Turns the command line and environment into the program's settings. Defaults are stored first,
 * the parser then overwrites what was given, and the checks that involve several options or a
 * format of their own run afterwards. Language and seed are settled last, since their defaults
 * depend on the system or on another option.
 */
#include "desktop/ProgramOptions.h"

#include "desktop/AssetLocation.h"
#include "desktop/PolicyLocation.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <ctime>

#include "engine/Language.h"

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the current directory. Each result ends in a slash.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/playroom/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/playroom/";
    return "playroom-data/";
}

namespace {
// Splits at the first "x", so "800x480" gives 800 and 480. "800x480x2" fails because the second
// number would have to be "480x2".
bool parseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto num = [](std::string_view s, int& v) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // Parsing must reach the end of the text, which refuses "800px"; an empty half fails as
        // well. Each side is limited to 1 to 16384.
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && v > 0 && v <= 16384;
    };
    return num(std::string_view(text).substr(0, x), w) && num(std::string_view(text).substr(x + 1), h);
}
}  // namespace

int parseProgramOptions(int argc, const char* const* argv, ProgramOptions& o, std::ostream& out,
                        std::ostream& err) {
    // An empty path would quietly mean "none" (or the current folder): say so instead.
    const CLI::Validator namesAPath(
        [](std::string& path) { return path.empty() ? std::string("names no file or folder (an empty path)") : std::string(); },
        "");
    CLI::App app{"Playroom: educational mini-games for young children.\n"
                 "Without --headless it opens a window; --headless runs a script on a virtual clock."};
    auto& rc = o.runtime;
    // These must be set before the options are declared: the parser leaves a variable alone when
    // nothing was given for it, and default_str only supplies the text shown in the help.
    rc.assetsDir = defaultAssetsDir();
    rc.dataDir = defaultDataDir();
    rc.policyUrl = defaultPolicyUrl();
    std::string size = "800x480";
    std::string language;
    unsigned seed = 0;
    app.add_option("--assets", rc.assetsDir, "asset pack folder")->check(namesAPath)
        ->envname("PLAYROOM_ASSETS")->default_str(rc.assetsDir);
    auto* dataDirOpt = app.add_option("--data-dir", rc.dataDir, "writable folder (settings, record databases)")->check(namesAPath)
                           ->envname("PLAYROOM_DATA_DIR")->default_str(rc.dataDir);
    app.add_option("--feedback-url", rc.feedbackUrl,
                   "base URL of the comment and account-deletion requests; the default is a placeholder, "
                   "so they wait in the data folder until one is given")
        ->envname("PLAYROOM_FEEDBACK_URL")->default_str(rc.feedbackUrl);
    app.add_option("--policy-url", rc.policyUrl, "base URL of the privacy-policy and terms-of-use pages (default: the copy the program ships)")
        ->envname("PLAYROOM_POLICY_URL")->default_str(rc.policyUrl);
    app.add_option("--host-class", rc.hostClass, "host activity class that receives the consent answer")
        ->envname("PLAYROOM_HOST_CLASS")->default_str(rc.hostClass);
    app.add_option("--size", size, "window size WxH")->envname("PLAYROOM_SIZE")->default_str(size);
    app.add_flag("--fullscreen", rc.fullscreen, "open full screen, the picture kept at its shape (F11 switches)")
        ->envname("PLAYROOM_FULLSCREEN");
    app.add_option("--lang", language, "language of texts and prompts (zh-Hans, en); default the system locale")
        ->envname("PLAYROOM_LANG");
    app.add_option("--events", rc.eventsPath, "write the event log to FILE ('-' = standard output)")->check(namesAPath);
    app.add_flag("--headless", o.headless, "run without a window on the virtual clock");
    app.add_option("--script", o.script, "headless script FILE ('-' = standard input)")->check(namesAPath);
    auto* seedOpt = app.add_option("--seed", seed, "seed of the headless clock for srand (default 0)");
    app.add_option("--gif", o.gif, "show the animated GIF FILE instead of the game")->check(namesAPath);
    auto* gifModeOpt = app.add_option("--gif-mode", o.gifMode, "how --gif plays: cached or instant")
                           ->check(CLI::IsMember({"cached", "instant"}))->default_str(o.gifMode);
    // The help request is itself a kind of ParseError, so it has to be caught first or --help
    // would end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "playroom: " << e.what() << "\n";
        return 2;
    }
    if (!parseSize(size, rc.width, rc.height)) {
        err << "playroom: --size wants WxH with positive numbers, not '" << size << "'\n";
        return 2;
    }
    if (!o.script.empty() && !o.headless) {
        err << "playroom: --script needs --headless\n";
        return 2;
    }
    // The count is tested because gifMode holds "cached" even when the option was not given.
    if (gifModeOpt->count() && o.gif.empty()) {
        err << "playroom: --gif-mode needs --gif\n";
        return 2;
    }
    // The count includes a value taken from the environment variable.
    o.dataDirGiven = dataDirOpt->count() > 0;
    // An empty --lang also falls back to the system locale.
    rc.language = engine::packLanguage(language.empty() ? engine::systemLocale() : language);
    // The desktop seeds from the wall clock like the device; a headless run is repeatable.
    rc.seed = seedOpt->count() || o.headless ? seed : unsigned(std::time(nullptr));
    return -1;
}
