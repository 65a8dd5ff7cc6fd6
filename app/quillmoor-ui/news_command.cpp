/*
 * Builds the news popup from a status file, clicks one entry if asked, and reports the list and
 * the requests the popup queued. runNewsCommand takes off the command word and runNews does the
 * rest: it reads the file completely before an engine exists, then puts the list, the controller
 * source and the item catalogue into process-wide holders, and only then instantiates the popup.
 * The report and the picture are made while the popup is still alive. A local guard empties the
 * holders on each return after that point.
 */
#include "news_command.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content/popup_definition.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/text.h"
#include "modes/news/news_items_view.h"
#include "modes/news/news_templates.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "platform/command_line.h"
#include "progression/view/reward_view_templates.h"
#include "render/offscreen_renderer.h"
#include "tool_catalogue.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

UiToolResult runNews(const std::vector<std::string>& args) {
    std::string statusFile = QM_NEWS_EXAMPLE, out;
    // -1 stands for no selection. The check on --select applies to values typed on the command
    // line, not to this default, so a user cannot pass -1.
    int select = -1;
    CLI::App app("Shows the news popup over a status's news.", "quillmoor-ui news");
    app.add_option("--status", statusFile, "a status with a \"news\" list (FILE)");
    app.add_option("--select", select, "the list entry shown after opening (N)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    std::ifstream in(statusFile);
    if (!in)
        return finished(1, "", "cannot read " + statusFile + "\n");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed or empty text gives a discarded value. That is not an
    // object, so it ends in the same "no news list" message as a file of another shape.
    const auto status = nlohmann::json::parse(text.str(), nullptr, false);
    // The order of the tests matters: [] on a const json needs the key to exist, so contains() has
    // to come first.
    if (!status.is_object() || !status.contains("news") || !status["news"].is_array())
        return finished(1, "", statusFile + ": no \"news\" list\n");
    auto list = std::make_shared<JsonList<PopupDefinition>>();
    try {
        // Each entry is turned back into text because fromJsonText reads text. One entry that
        // throws ends the run with 1; no partial list is shown.
        for (const auto& entry : status["news"])
            list->push_back(
                std::make_shared<PopupDefinition>(fromJsonText<PopupDefinition>(entry.dump())));
    } catch (const std::exception& e) {
        return finished(1, "", statusFile + ": " + e.what() + "\n");
    }

    engine::Engine engine;
    engine.useManualClock();
    engine::Screen::setSize(kWidth, kHeight);
    CardStage stage(engine, "");
    if (!stage.error().empty())
        return finished(1, "", stage.error() + "\n");
    // The popup's requests are queued on a connection that is never opened, and printed.
    NodeConnector connector;
    connector.setMessageLevel(WSMessageLevel::USER);
    WSController controller;
    controller.setup(connector);
    WSController::setInstanceSource([&controller] { return &controller; });
    DataStore::session().UpdateOrAddData(list);
    // Declared after the connector and the controller, so it is destroyed before them: the source
    // lambda holds a reference to the controller and must be gone first.
    struct Restore {
        ~Restore() {
            DataStore::session().RemoveData<JsonList<PopupDefinition>>();
            WSController::setInstanceSource({});
            UserServices::setItems(nullptr);
        }
    } restore;
    UserServices::setItems(std::make_shared<ToolCatalogue>());
    registerRewardViewTemplates();
    registerNewsTemplates();
    engine::GameObject* popup = engine.instantiate(kNewsPopupTemplate, stage.canvas());
    auto* items = popup ? popup->getComponent<NewsItemsView>() : nullptr;
    if (!items)
        return finished(1, "", "the news template gives no popup\n");
    CardStage::settle(engine);
    if (select >= 0) {
        // Checked against the popup's own list after settling, not against the file, since the
        // popup may list fewer entries than the file holds. With three entries, --select 3 is
        // already out of range and gives 2.
        if (static_cast<std::size_t>(select) >= items->_items.size())
            return finished(2, "", "--select: the list has " +
                                       std::to_string(items->_items.size()) + " entries\n");
        items->_items[static_cast<std::size_t>(select)]->onClick();
    }
    CardStage::settle(engine);
    // Thirty steps of 1/30 s give the popup one more second before it is reported and drawn.
    for (int i = 0; i < 30; ++i)
        engine.step(1.0 / 30);

    std::string report;
    for (std::size_t i = 0; i < items->_items.size(); ++i) {
        const NewsItemUI* item = items->_items[i].get();
        if (!item)
            continue;
        const auto& data = item->getNewsData();
        report += "item " + std::to_string(i) + "=" + (data ? data->idString : "") +
                  " viewed=" + (data && data->viewed ? "1" : "0") +
                  " selected=" + (item->_selected && item->_selected->activeSelf() ? "1" : "0") +
                  " title=" + (item->_title ? item->_title->text() : "") + "\n";
    }
    for (const auto& msg : connector.queued())
        report += "sent: " + msg->message + "\n";
    const std::string error = writeShot(engine, *stage.canvas(), out, "news", kWidth, kHeight);
    engine.destroy(popup);
    // One more step follows the destroy while the services are still installed, as the guard acts
    // only on return. The drawing error waits until this is done, and the report is still printed
    // with it.
    engine.step(1.0 / 30);
    if (!error.empty())
        return finished(1, report, error + "\n");
    return finished(0, report + (std::filesystem::path(out) / "news.png").string() + "\n", "");
}

}  // namespace

std::optional<UiToolResult> runNewsCommand(const std::vector<std::string>& args) {
    // The empty test comes first, so args[0] is not read from an empty list.
    if (args.empty() || args[0] != "news")
        return std::nullopt;
    return runNews(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace qm::tools
