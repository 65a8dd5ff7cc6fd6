// The client's main program. For now it shows the engine: without flags, a few frames of the
// frame loop on a manual clock, each line saying what ran in which step; with --headless (or
// --showcase), the engine's showcase screen run for a number of frames, driven by an input
// script, its tree printed at the end.
//
//   quillmoor --headless --frames N [--dt S] [--input FILE] [--dump]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "battle/opponent/ai_player.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "engine_services.h"
#include "input_script.h"
#include "platform/command_line.h"
#include "showcase.h"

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
    bool showcase = false;
    int frames = 1;
    double dt = 1.0 / 60.0;
    std::string input;
    bool dump = false;
};

int runShowcase(const Options& o) {
    Engine engine;
    engine.useManualClock();
    qm::showcase::InputScript script;
    if (!o.input.empty()) {
        std::ifstream file(o.input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "quillmoor: can't read the input file '%s'\n", o.input.c_str());
            return 1;
        }
        std::ostringstream text;
        text << file.rdbuf();
        script = qm::showcase::InputScript::parse(text.str());
        for (const std::string& e : script.errors)
            writeLog(LogSeverity::Error, "input " + e);
    }
    // Headless: the catalogue gives the buttons their sprite and the counter its click sound,
    // heard by the null audio backend.
    qm::app::EngineServices services(false);
    qm::showcase::build(&services.catalog());
    UiDriver driver(engine, o.dt);
    for (int f = 1; f <= o.frames; ++f) {
        script.feed(f, driver);
        driver.step();
    }
    if (o.dump)
        std::fputs(TreeDump::dump(engine).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app(
        "The Quillmoor client; for now a demo of the engine's frame loop, and with "
        "--headless the engine's showcase screen.",
        "quillmoor");
    app.footer("usage: quillmoor [--headless --frames N [--dt S] [--input FILE] [--dump]]");
    app.add_flag("--headless,--showcase", o.showcase, "run the showcase screen without a window");
    app.add_option("--frames", o.frames, "frames to run")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", o.dt, "seconds per frame (default 1/60)")->check(CLI::NonNegativeNumber);
    app.add_option("--input", o.input, "input script: one JSON event per line");
    app.add_flag("--dump", o.dump, "print the tree after the last frame");
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    if (!std::isfinite(o.dt))
        return qm::platform::finish(qm::platform::usageError(app, "--dt must be a finite number"));
    if (o.showcase)
        return runShowcase(o);
    qm::Logger::info("Quillmoor", "client starting");
    qm::installComputerPlayer();
    return frameLoopDemo();
}
