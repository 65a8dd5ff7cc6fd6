// The client's main program. It runs the start-up to the main menu (startup_program.h): in a
// window when a display is set and opens (closing it quits), else headless until start-up is
// over, writing --png FILE. --showcase shows the engine's showcase screen instead: in a window,
// or headless for a number of frames on a manual clock, driven by an input script, its tree
// printed and its last frame written as a PNG at the end. --demo prints a few frames of the
// frame loop, each line saying what ran in which step. Environment settings (--server=NAME,
// --local-ws-port=N, --local-http-port=N, --network=KIND, --maintenance-path=TEMPLATE) go to
// the start-up.
//
//   quillmoor [--window | --headless] [--screen WxH] [--dt S] [--png FILE] [--dump]
//             [--timeout S] [--frames N] [--server=NAME ...]   (--frames: the window's)
//   quillmoor [--headless | --window] --script FILE [--out DIR] [--events NAME,...]
//             (script_mode.h: once the start-up is over, in the window when there is one, its
//             input through SDL's event queue; with --showcase, headless on the showcase screen)
//   quillmoor --showcase [--window | --headless] [--frames N] [--dt S] [--screen WxH]
//             [--input FILE] [--dump] [--png FILE]
//   quillmoor --battle [--seed S] [the start-up's flags]   (once the main menu is up, the
//             seed's local battle, side b the computer, entered and left as a real battle is:
//             the server's result, the result popup, back to the menus)
//   quillmoor --battle --tutorial N [the start-up's flags]   (once the main menu is up, tutorial
//             battle N, 1 to 4, asked of the server as the developer console's words do)
//   quillmoor --battle --showcase [--seed S | --tutorial N] [--content SOURCE] [the showcase's
//             flags]   (the board alone in the showcase's place, the result popup over it)
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/opponent/ai_player.h"
#include "battle_scene.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "engine_services.h"
#include "hook_report.h"
#include "input_script.h"
#include "engine/text/font_metrics.h"
#include "platform/command_line.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "render/window.h"
#include "script_mode.h"
#include "showcase.h"
#include "startup_program.h"

namespace {
using namespace qm::engine;

void say(const std::string& what) {
    std::printf("  frame %llu  t=%.2fs  %s\n", static_cast<unsigned long long>(Time::frameCount()),
                Time::time(), what.c_str());
}

// Turns a little each frame and reports where its child ends up in the world.
class Spinner : public Component {
  public:
    void start() override { say(name() + ": start"); }
    void update() override {
        transform().setLocalRotationZ(transform().localRotationZ() +
                                      90.f * static_cast<float>(Time::deltaTime()));
        const Vector3 tip = gameObject().child(0)->transform().position();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%s: update, rotation %.0f, tip at (%.2f, %.2f)",
                      name().c_str(), transform().rotationZ(), tip.x, tip.y);
        say(buffer);
    }
};

// Blinks a lamp with a task, then destroys it.
class Blinker : public Component {
  public:
    void start() override {
        say(name() + ": start, its task runs up to its first wait");
        startTask([this]() -> Task {
            GameObject* lamp = gameObject().find("Lamp");
            for (int i = 0; i < 3; ++i) {
                co_await seconds(0.25);
                lamp->setActive(!lamp->activeSelf());
                say(std::string("Blinker task: lamp ") + (lamp->activeSelf() ? "on" : "off"));
            }
            co_await endOfFrame();
            say("Blinker task: end of frame, destroying the lamp");
            Object::destroy(lamp);
        });
    }
    void lateUpdate() override {
        if (Time::frameCount() == 1)
            say(name() + ": lateUpdate (task already waiting since start)");
    }
};

class Lamp : public Component {
  public:
    void onEnable() override { say("Lamp: onEnable"); }
    void onDisable() override { say("Lamp: onDisable"); }
    void onDestroy() override { say("Lamp: onDestroy (deferred to the end of the frame)"); }
};

int frameLoopDemo() {
    Engine engine;
    engine.useManualClock();
    // Audio through the device when one opens; the log says which.
    qm::app::EngineServices services(true);
    std::printf("asset catalogue: %zu entries in %s\n", services.catalog().index().entries.size(),
                qm::app::assetsFolder().c_str());
    engine.registerScene("Main", [](Scene& scene) {
        GameObject* arm = scene.createObject("Arm");
        arm->addComponent<Spinner>();
        GameObject::create("Tip", arm)->transform().setLocalPosition({2.f, 0.f, 0.f});
        GameObject* board = scene.createObject("Board");
        board->addComponent<Blinker>();
        GameObject::create("Lamp", board)->addComponent<Lamp>();
    });
    std::printf("loading scene \"Main\"\n");
    engine.loadScene("Main");
    for (int i = 0; i < 6; ++i) {
        std::printf("frame %d:\n", i + 1);
        engine.step(0.25);
    }
    std::printf("done after %llu frames, %.2f s of game time\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.time());
    return 0;
}

struct Options {
    bool window = false;
    bool headless = false;
    bool demo = false;
    bool hooks = false;
    int frames = -1;  // -1: the mode's default
    double dt = 1.0 / 60.0;
    bool dtSet = false;
    std::string input;
    bool dump = false;
    std::string screen;
    int width = 1920, height = 1080;
    std::string png;
    bool mouseAsTouch = true;
    bool showcase = false;
    double timeout = 60.0;
    std::vector<std::string> settings;
    qm::app::ScriptModeOptions script;
    // The local battle instead of the showcase.
    bool battle = false;
    bool chooseDeck = false;
    std::uint64_t seed = 1;
    int tutorial = 0;
    std::string content = QM_DEFAULT_CONTENT;
    std::string consoleFile;
    std::string saveLogName;
};

// The environment settings the start-up reads (HMConfig, NetSettings), taken out of argv.
std::vector<std::string> takeSettings(int& argc, char** argv) {
    static constexpr std::string_view kPrefixes[] = {"--server=", "--local-ws-port=",
                                                     "--local-http-port=", "--network=",
                                                     "--maintenance-path="};
    std::vector<std::string> settings;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool setting = false;
        for (const auto prefix : kPrefixes)
            setting = setting || arg.starts_with(prefix);
        if (setting)
            settings.emplace_back(arg);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return settings;
}

// Frames a headless run takes when no mode was asked for and no display opened.
constexpr int kFallbackFrames = 60;

// "WxH" with both sides in 1-8192.
bool parseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto number = [](std::string_view digits, int& out) {
        if (digits.empty() || digits.size() > 4)
            return false;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 1 && out <= 8192;
    };
    const std::string_view all(text);
    return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

bool readInput(const Options& o, qm::showcase::InputScript& script) {
    if (o.input.empty())
        return true;
    std::ifstream file(o.input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "quillmoor: can't read the input file '%s'\n", o.input.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    script = qm::showcase::InputScript::parse(text.str());
    for (const std::string& e : script.errors)
        writeLog(LogSeverity::Error, "input " + e);
    return true;
}

bool displaySet() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int runHeadless(const Options& o, int frames);

// The showcase, or the local battle; false (with one error line) when the battle cannot be made.
bool buildScene(const Options& o, qm::app::EngineServices& services) {
    if (!o.battle) {
        qm::showcase::build(&services.catalog());
        return true;
    }
    const std::string error =
        qm::app::buildBattle(o.content, o.seed, services.catalog(), o.tutorial);
    if (!error.empty())
        std::fprintf(stderr, "quillmoor: --battle: %s\n", error.c_str());
    return error.empty();
}

// The window until it is closed (or for --frames), on the system clock unless --dt is given.
// Without --window a window that does not open falls back to a headless run.
int runWindow(const Options& o, bool fallBack) {
    std::string error;
    qm::render::WindowOptions wo;
    // The window opens at 1280 x 720 unless --screen says otherwise.
    wo.width = o.screen.empty() ? 1280 : o.width;
    wo.height = o.screen.empty() ? 720 : o.height;
    auto window = qm::render::Window::open(wo, error);
    if (!window) {
        if (fallBack) {
            std::fprintf(stderr, "quillmoor: no window (%s): running %d frames headless\n",
                         error.c_str(), o.frames < 0 ? kFallbackFrames : o.frames);
            return runHeadless(o, o.frames < 0 ? kFallbackFrames : o.frames);
        }
        std::fprintf(stderr, "quillmoor: --window: %s\n", error.c_str());
        return 1;
    }
    window->input().mouseAsTouch = o.mouseAsTouch;
    Engine engine;
    if (o.dtSet)
        engine.useManualClock();
    qm::showcase::InputScript script;
    if (!readInput(o, script))
        return 1;
    qm::app::EngineServices services(true);
    // Over the device's screen, which the services set.
    window->attach(engine);
    std::fprintf(stderr, "quillmoor: window %dx%d (%s renderer); close it to quit\n", window->width(),
                 window->height(), window->software() ? "software" : "accelerated");
    if (!buildScene(o, services))
        return 2;
    UiDriver driver(engine, o.dt);
    window->setCapture(!o.png.empty());
    for (int f = 1; o.frames < 0 || f <= o.frames; ++f) {
        if (!window->pump(engine))
            break;
        script.feed(f, driver);
        driver.step();
        window->follow(engine);
    }
    if (o.dump)
        std::fputs(TreeDump::dump(engine).c_str(), stdout);
    if (!o.png.empty()) {
        const std::string error = qm::render::writePngFile(window->lastFrame(), o.png);
        if (!error.empty()) {
            std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

int runHeadless(const Options& o, int frames) {
    Engine engine;
    engine.useManualClock();
    qm::showcase::InputScript script;
    if (!readInput(o, script))
        return 1;
    // Headless: the catalogue gives the buttons their sprite and the counter its click sound,
    // heard by the null audio backend.
    qm::app::EngineServices services(false);
    // Over the device's screen, which the services set.
    engine.screen().setSize(o.width, o.height);
    if (!buildScene(o, services))
        return 2;
    UiDriver driver(engine, o.dt);
    for (int f = 1; f <= frames; ++f) {
        script.feed(f, driver);
        driver.step();
    }
    if (!o.script.file.empty()) {
        qm::app::ScriptModeOptions scriptMode = o.script;
        scriptMode.dt = o.dt;
        scriptMode.width = o.width;
        scriptMode.height = o.height;
        if (const int code = qm::app::runScriptMode(engine, scriptMode); code != 0)
            return code;
    }
    if (o.dump)
        std::fputs(TreeDump::dump(engine).c_str(), stdout);
    if (!o.png.empty()) {
        if (const std::string error = qm::render::renderToPng(engine, o.width, o.height, o.png);
            !error.empty()) {
            std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.settings = takeSettings(argc, argv);
    CLI::App app("The Quillmoor client: the start-up to the main menu, in a window or headless.",
                 "quillmoor");
    app.footer(
        "usage: quillmoor [--window | --headless] [--screen WxH] [--dt S] [--png FILE] [--dump]\n"
        "                 [--timeout S] [--frames N] [--server=NAME] [--local-ws-port=N] "
        "[--local-http-port=N]\n"
        "       quillmoor [--headless | --window] --script FILE [--out DIR] [--events NAME,...]\n"
        "       quillmoor [--headless] --console FILE [--save-log NAME]   (developer builds)\n"
        "       quillmoor --showcase [--window | --headless] [--frames N] [--dt S] [--screen WxH]\n"
        "                 [--input FILE] [--dump] [--png FILE]\n"
        "       quillmoor --battle [--seed S | --tutorial N] [the start-up's flags]\n"
        "       quillmoor --battle --showcase [--seed S | --tutorial N] [--content SOURCE]\n"
        "                 [the showcase's flags]\n"
        "       quillmoor --demo");
    app.add_flag("--window", o.window, "show the screen in a window (exit 1 without a display)");
    app.add_flag("--headless", o.headless, "run the screen without a window");
    app.add_flag("--showcase", o.showcase, "the engine's showcase screen instead of the start-up");
    app.add_option("--timeout", o.timeout,
                   "headless start-up: seconds of real time before giving up (default 60)")
        ->check(CLI::Range(0.01, 86400.0));
    app.add_flag("--demo", o.demo, "print a few frames of the engine's frame loop");
    app.add_flag("--hooks", o.hooks,
                 "headless, once the start-up is over: list the hooks still at their defaults "
                 "(exit 1 when one has no reason to stay)");
    app.add_flag("--battle", o.battle,
                 "once the main menu is up, a local battle of the seed, back to the menus at its "
                 "end (with --showcase: the board alone)");
    app.add_option("--seed", o.seed, "the local battle's seed (S)");
    app.add_option("--tutorial", o.tutorial,
                   "with --battle: tutorial battle N (1 to 4) instead of the seed's")
        ->check(CLI::Range(1, 4));
    app.add_flag("--choose-deck", o.chooseDeck,
                 "once the main menu is up, choose two decks for a practice battle");
    app.add_option("--content", o.content,
                   "with --battle --showcase: the battle's content folder or archive");
    app.add_option("--frames", o.frames,
                   "frames to run (the showcase; the window: then it closes, default when closed)")
        ->check(CLI::Range(0, 100'000'000));
    app.add_option("--dt", o.dt, "seconds per frame (default 1/60; the window: the system clock)")
        ->check(CLI::Range(0.0, 10.0));
    app.add_option("--screen", o.screen, "screen size in pixels, WxH (1-8192 each)");
    app.add_option("--input", o.input, "input script: one JSON event per line");
    app.add_flag("--dump", o.dump, "print the tree after the last frame");
    app.add_option("--png", o.png, "write the last frame to this PNG file");
    app.add_option("--script", o.script.file,
                   "run the steps of this client script once started, headless or in the window "
                   "through its event queue (exit 2 for a bad step, 1 for an until that timed out)");
    app.add_option("--out", o.script.outDir, "the folder of the script's shots (default: here)");
    app.add_option("--events", o.script.events, "bus events the script prints, NAME,...")
        ->delimiter(',');
    app.add_option("--pace", o.script.pace,
                   "--script: seconds of game time per second of real time while connected "
                   "(default 1; 4 runs a script four times as fast)")
        ->check(CLI::Range(0.1, 20.0));
#ifdef QM_DEVTOOLS
    app.add_option("--console", o.consoleFile,
                   "developer console: run each line of this file once started (\"-\": stdin)");
    app.add_option("--save-log", o.saveLogName,
                   "developer tools: record the log and save it as data/NAME.txt at the end");
#endif
    app.add_flag("!--no-mouse-touch", o.mouseAsTouch,
                 "in the window, the left mouse button does not also show as finger 0");
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    o.dtSet = app.count("--dt") > 0;
    if (!o.screen.empty() && !parseScreen(o.screen, o.width, o.height))
        return qm::platform::finish(
            qm::platform::usageError(app, "--screen must be WxH with each side in 1-8192"));
    if (o.window && o.headless)
        return qm::platform::finish(
            qm::platform::usageError(app, "--window and --headless exclude each other"));
    if (!o.script.file.empty() && o.showcase && !o.headless)
        return qm::platform::finish(
            qm::platform::usageError(app, "--script with --showcase runs with --headless"));
    if (o.demo) {
        qm::Logger::info("Quillmoor", "client starting");
        qm::installComputerPlayer();
        return frameLoopDemo();
    }
    // One measurer for layout and drawing, so lines break alike headless and on screen.
    qm::engine::FontMetrics::setStandard(&qm::render::FreeTypeFonts::system());
    if (o.battle && !o.showcase && app.count("--content"))
        return qm::platform::finish(
            qm::platform::usageError(app, "--content runs with --battle --showcase"));
    if (app.count("--tutorial") && !o.battle)
        return qm::platform::finish(qm::platform::usageError(app, "--tutorial runs with --battle"));
    // The board alone runs as the showcase does, in its place.
    if (!o.showcase) {
        qm::app::StartupOptions startup;
        startup.window = o.window || (!o.headless && displaySet());
        startup.dt = o.dt;
        startup.dtSet = o.dtSet;
        startup.width = o.width;
        startup.height = o.height;
        startup.screenSet = !o.screen.empty();
        startup.png = o.png;
        startup.frames = o.frames;
        startup.dump = o.dump;
        startup.timeoutSeconds = o.timeout;
        startup.mouseAsTouch = o.mouseAsTouch;
        startup.settings = o.settings;
        startup.script = o.script;
        startup.chooseDeck = o.chooseDeck;
        if (o.battle && o.tutorial > 0)
            startup.tutorialBattle = o.tutorial;
        else if (o.battle)
            startup.battleSeed = o.seed;
        startup.consoleFile = o.consoleFile;
        startup.saveLogName = o.saveLogName;
        if (o.hooks) {
            startup.window = false;
            startup.afterStartup = [](qm::engine::Engine&) {
                return qm::app::printHookReport(stdout, stderr);
            };
        }
        startup.script.dt = o.dt;
        startup.script.width = o.width;
        startup.script.height = o.height;
        if (!startup.window && !o.headless)
            std::fprintf(stderr, "quillmoor: no display: running the start-up headless\n");
        return qm::app::runStartup(startup);
    }
    if (o.headless)
        return runHeadless(o, o.frames < 0 ? 1 : o.frames);
    if (o.window)
        return runWindow(o, false);
    if (displaySet())
        return runWindow(o, true);
    const int frames = o.frames < 0 ? kFallbackFrames : o.frames;
    std::fprintf(stderr, "quillmoor: no display: running %d frames headless\n", frames);
    return runHeadless(o, frames);
}
