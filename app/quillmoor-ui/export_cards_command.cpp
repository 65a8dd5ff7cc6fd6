/*
 * Writes pictures of cards by running a SaveCardsImages component on an engine that is stepped by
 * hand. The component draws from the card stage's canvas into a render texture and answers through
 * callbacks, which build the report, count failures and end the stepping loop. Its export folder
 * is static and outlives a run, so it is set before the export starts and reset on each way out
 * after that.
 */
#include "export_cards_command.h"

#include <filesystem>
#include <memory>

#include "core/content/card.h"
#include "devtools/tools/save_cards_images.h"
#include "engine/assets/asset_catalog.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "platform/command_line.h"
#include "render/render_target_reader.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

constexpr int kWidth = 600, kHeight = 840;

UiToolResult runExportCards(const std::vector<std::string>& args) {
    std::string card, ext = "png", out;
    CLI::App app("Writes a picture of each card's large book view.", "quillmoor-ui export-cards");
    app.add_option("--card", card, "one card (ID)");
    app.add_option("--ext", ext, "the extension: png or jpg")->check(CLI::IsMember({"png", "jpg"}));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    engine::Engine engine;
    engine.useManualClock();
    engine::Screen::setSize(kWidth, kHeight);
    auto stage = std::make_unique<CardStage>(engine, "");
    if (!stage->error().empty())
        return finished(1, "", stage->error() + "\n");
    render::installRenderTargetReader();
    SaveCardsImages::exportFolder = std::filesystem::path(out);
    auto* tool = engine.createObject("SaveCardsImages")->addComponent<SaveCardsImages>();
    tool->_containerCards = stage->canvas();
    tool->_renderTexture = std::make_unique<engine::RenderTexture>(kWidth, kHeight, 16);
    std::string report;
    int failures = 0;
    bool ended = false;
    // An empty error means the file was written. The callbacks hold references to the locals
    // above, so the tool must not outlive them.
    tool->onWritten = [&](const std::filesystem::path& file, const std::string& error) {
        report += error.empty() ? file.string() + "\n" : "not written: " + error + "\n";
        failures += !error.empty();
    };
    tool->onFinished = [&] { ended = true; };
    // With no catalog there is nothing to wait for; otherwise the tool is ready once no asset is
    // pending.
    tool->ready = [] {
        const auto* catalog = engine::AssetCatalog::main();
        return !catalog || catalog->pendingCount() == 0;
    };
    if (card.empty()) {
        tool->exportAllCardsImages(ext);
    } else {
        const auto found = findSampleCard(card);
        if (!found) {
            // This early return has to clear the static folder as well, or the next run in the
            // process would inherit it.
            SaveCardsImages::exportFolder.reset();
            return finished(1, "", "no card " + card + "\n");
        }
        tool->exportAllCardsImages({found}, ext);
    }
    // The bound keeps an export that never finishes from looping forever: a million steps of 1/60
    // s are about 4.6 hours of engine time.
    for (int i = 0; i < 1000000 && !ended; ++i)
        engine.step(1.0 / 60);
    // The path is read before the reset below, while the export folder is still set.
    report += "exported cards to " + SaveCardsImages::getPathToSave().string() + "\n";
    SaveCardsImages::exportFolder.reset();
    engine.destroy(&tool->gameObject());
    engine.step(1.0 / 60);
    return finished(failures ? 1 : 0, report, "");
}

}  // namespace

std::optional<UiToolResult> runExportCardsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "export-cards")
        return std::nullopt;
    return runExportCards(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace qm::tools
