/*
 * Opens the game tips popup on a headless engine, lets it settle, and reports its text lines
 * together with a picture of it. Arguments are parsed first, then the stage loads the content, and
 * only then are the templates registered and the popup instantiated from them. Each stage that
 * fails ends the run with its own message and exit code 1.
 */
#include "tips_tester_command.h"

#include <filesystem>

#include "devtools/tools/game_tips_tester.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/text.h"
#include "platform/command_line.h"
#include "shell/popup_templates.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

UiToolResult runTipsTester(const std::vector<std::string>& args) {
    std::string content, out;
    CLI::App app("Shows the developer popup that lists every game tip.",
                 "quillmoor-ui tips-tester");
    app.add_option("--content", content, "the content archive or folder (SOURCE)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    // A value here means the run ends at once with the parser's own code and texts; an empty one
    // means the options are filled in.
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    engine::Engine engine;
    engine.useManualClock();
    engine::Screen::setSize(kWidth, kHeight);
    CardStage stage(engine, content);
    if (!stage.error().empty())
        return finished(1, "", stage.error() + "\n");
    registerPopupTemplates();
    registerDevtoolsTemplates();
    engine::GameObject* popup = engine.instantiate(GameTipsTester::TEMPLATE, stage.canvas());
    auto* tester = popup ? popup->getComponent<GameTipsTester>() : nullptr;
    if (!tester || !tester->scrollContent)
        return finished(1, "", "the tips tester's template gives no popup\n");
    // The clock is manual, so time passes only through steps: after settling, 30 steps of 1/30
    // give the popup one more second.
    CardStage::settle(engine);
    for (int i = 0; i < 30; ++i)
        engine.step(1.0 / 30);

    // The report is read from the popup's own text components, so it holds what is on show and not
    // a second reading of the content. It must be collected before the popup is destroyed below.
    std::string report;
    for (const auto* line : tester->scrollContent->getComponentsInChildren<engine::Text>())
        report += line->text() + "\n";
    const std::string error =
        writeShot(engine, *stage.canvas(), out, "tips-tester", kWidth, kHeight);
    engine.destroy(popup);
    engine.step(1.0 / 30);
    // When the picture fails the lines already read are still returned, next to the error and exit
    // code 1.
    if (!error.empty())
        return finished(1, report, error + "\n");
    return finished(0, report + (std::filesystem::path(out) / "tips-tester.png").string() + "\n",
                    "");
}

}  // namespace

// The empty check comes first because args[0] needs an element. The command word is dropped, so
// the parser sees the options alone.
std::optional<UiToolResult> runTipsTesterCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "tips-tester")
        return std::nullopt;
    return runTipsTester(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace qm::tools
