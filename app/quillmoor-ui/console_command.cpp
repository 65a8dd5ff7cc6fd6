/*
 * Serves the console and overlays subcommands: each puts its window on a headless engine, runs it
 * for a set number of frames, and writes a picture and a tree dump. Both keep the same order:
 * parse the arguments, build the stage, create the window, step, collect the report and picture,
 * then destroy the window and step once more while the engine still exists. Failures come back as
 * an exit code with a message.
 */
#include "console_command.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "devtools/console/console_services.h"
#include "devtools/console/device_console.h"
#include "devtools/overlays/stats_controller.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/text.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

// Used for both the engine's screen and the rendered picture, which must agree for the layout to
// fit the image.
constexpr int kWidth = 1920, kHeight = 1080;

// A headless engine on a manual clock with the built content, the stage gone before the engine.
struct Stage {
    engine::Engine engine;
    // Declared after the engine because members are destroyed in reverse order. It is filled in
    // the constructor body so that the clock and screen size are set first.
    std::unique_ptr<CardStage> cards;
    Stage() {
        engine.useManualClock();
        engine::Screen::setSize(kWidth, kHeight);
        cards = std::make_unique<CardStage>(engine, "");
    }
};

// DIR/NAME.png and its tree dump; the error text, empty when written.
std::string writePicture(engine::Engine& engine, const engine::GameObject& root,
                         const std::string& out, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const auto base = std::filesystem::path(out) / name;
    std::string dump;
    // The dump starts at root, while the picture is rendered from the whole engine.
    appendTreeDump(engine, root, dump);
    std::ofstream(base.string() + ".txt") << dump;
    return render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
}

UiToolResult runConsole(const std::vector<std::string>& args) {
    std::string lines, out;
    CLI::App app("Runs lines through the device console and shows its window.",
                 "quillmoor-ui console");
    app.add_option("--lines", lines, "the console lines, one per line (FILE)")->required();
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    // A value here means the run ends with the parser's own code and text, before any engine is
    // built.
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    // Opened before the stage, so an unreadable file is reported without loading the content.
    std::ifstream in(lines);
    if (!in)
        return finished(1, "", "cannot read " + lines + "\n");

    Stage stage;
    engine::Engine& engine = stage.engine;
    if (!stage.cards->error().empty())
        return finished(1, "", stage.cards->error() + "\n");
    ConsoleServices::restoreDefaults();
    StatsController::create(nullptr, {});
    DeviceConsole& console = DeviceConsole::obtain();
    std::string line;
    // The console is shown again for each line, so a line does not depend on what the one before
    // did to the window. Five frames, about 0.08 s of engine time, pass before the next line.
    while (std::getline(in, line)) {
        console.show(true);
        console.submit(line);
        for (int i = 0; i < 5; ++i)
            engine.step(1.0 / 60);
    }
    console.show(true);
    CardStage::settle(engine);
    std::string report;
    for (const auto& shown : console.lines())
        report += shown + "\n";
    const std::string error = writePicture(engine, console.gameObject(), out, "console");
    // The error is kept and looked at only after this, so the window is torn down whether or not
    // the picture was written.
    engine.destroy(&console.gameObject());
    engine.step(1.0 / 60);
    if (!error.empty())
        return finished(1, report, "console.png: " + error + "\n");
    return finished(0, report + (std::filesystem::path(out) / "console.png").string() + "\n", "");
}

UiToolResult runOverlays(const std::vector<std::string>& args) {
    double dt = 1.0 / 60;
    int frames = 60;
    std::string out;
    CLI::App app("Shows the statistics overlay after some frames.", "quillmoor-ui overlays");
    app.add_option("--dt", dt, "seconds per frame (S)")->check(CLI::PositiveNumber);
    // Zero frames is allowed and shows the overlay as created. The defaults run 60 frames of 1/60
    // s, one second in all.
    app.add_option("--frames", frames, "frames to run (N)")->check(CLI::Range(0, 100000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    Stage stage;
    engine::Engine& engine = stage.engine;
    if (!stage.cards->error().empty())
        return finished(1, "", stage.cards->error() + "\n");
    StatsController* stats =
        StatsController::create(nullptr, {.fps = true, .memory = true, .fps60 = true, .build = true});
    // The clock is manual, so time moves by dt and not by the machine's speed: --dt 0.05 with
    // --frames 40 is two seconds at 20 frames a second.
    for (int i = 0; i < frames; ++i)
        engine.step(dt);
    std::string report;
    for (const char* path : {"PanelFPS/Text", "PanelMem/Text", "FPS60", "Build"}) {
        // A missing object or one without a Text still gets its line, with nothing after the
        // label, so the report keeps its four lines.
        const engine::GameObject* object = stats->gameObject().find(path);
        const auto* text = object ? object->getComponent<engine::Text>() : nullptr;
        report += std::string(path) + ": " + (text ? text->text() : std::string()) + "\n";
    }
    const std::string error = writePicture(engine, stats->gameObject(), out, "overlays");
    engine.destroy(&stats->gameObject());
    engine.step(dt);
    if (!error.empty())
        return finished(1, report, "overlays.png: " + error + "\n");
    return finished(0, report + (std::filesystem::path(out) / "overlays.png").string() + "\n", "");
}

}  // namespace

std::optional<UiToolResult> runConsoleCommand(const std::vector<std::string>& args) {
    // The empty check has to come first, as args[0] is read right after it. Other names give
    // nullopt, which leaves them to another command.
    if (args.empty() || (args[0] != "console" && args[0] != "overlays"))
        return std::nullopt;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    return args[0] == "console" ? runConsole(rest) : runOverlays(rest);
}

}  // namespace qm::tools
