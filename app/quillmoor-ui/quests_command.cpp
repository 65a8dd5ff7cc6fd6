/*
 * Runs one quest screen on a manually clocked engine and reports it as one text line per frame, a
 * final picture and a tree dump. The arguments are parsed first; then the quests go into the data
 * store and QuestManager, and the template for the mode is instantiated under the stage's canvas.
 * Each frame steps the engine, plays a due reroll or claim, and prints the visible rows followed
 * by the sounds, sent frames and bus events gathered since the frame before. The stage object
 * installs the global services and removes them again, so loading and playing must happen while it
 * lives.
 */
#include "quests_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content/record_json.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/market_services.h"
#include "platform/command_line.h"
#include "progression/progression_hooks.h"
#include "progression/progression_services.h"
#include "progression/quest_manager.h"
#include "progression/view/quest_button.h"
#include "progression/view/quest_complete_controller.h"
#include "progression/view/quest_objective_ui.h"
#include "progression/view/quest_objectives_ui.h"
#include "progression/view/quest_progress_controller.h"
#include "progression/view/quest_view_templates.h"
#include "progression/view/quests_ui.h"
#include "progression/view/reward_view_templates.h"
#include "render/offscreen_renderer.h"
#include "shell/audio_manager.h"
#include "tool_catalogue.h"
#include "widget_commands.h"
#include "tool_stage.h"

namespace qm::tools {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The parsed command line. Apart from the mode, status, reroll and the flags, the fields are plain
// numbers with defaults that hold until the parser overwrites them.
struct Options {
    std::string mode;
    std::string status;
    std::string reroll;  // ROW@T
    // Negative means that no claim is played; 0 is a real time and fires on the first frame.
    double claimAll = -1;
    bool locked = false;
    bool justUnlocked = false;
    double dt = 1.0 / 60.0;
    int frames = 60;
    std::string out;
};

}  // namespace

// Fills two records, from the file if one is named and else from the content's quest list, and
// stores them only at the end, so an error return leaves the store and QuestManager as they were.
// A key absent from the status, or content without a quest list, leaves that record empty and is
// no error.
std::string loadQuests(const std::string& statusFile) {
    auto quests = std::make_shared<QuestManager::Quests>();
    auto history = std::make_shared<UserQuestHistory>();
    if (!statusFile.empty()) {
        std::ifstream in(statusFile, std::ios::binary);
        if (!in)
            return "cannot read " + statusFile;
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text gives a discarded value. That is not an
        // object either, so broken JSON and a valid array or number share the one error below.
        const auto status = nlohmann::json::parse(text.str(), nullptr, false);
        if (!status.is_object())
            return statusFile + ": not a status";
        // The conversion to records can still throw on well-formed JSON of the wrong shape; the
        // exception's text becomes the returned error.
        try {
            if (status.contains("userQuests"))
                *quests = fromJsonText<QuestManager::Quests>(status["userQuests"].dump());
            if (status.contains("questHistory"))
                *history = fromJsonText<UserQuestHistory>(status["questHistory"].dump());
        } catch (const std::exception& e) {
            return statusFile + ": " + e.what();
        }
    } else if (const auto list = JsonTools::getList<Quest>(false)) {
        // The last objective quest came now: the come-back panel counts a whole day.
        history->lastObjectiveQuestAdded = DateUtils::toUnixMilliseconds(DateUtils::localNow());
        // Numbers the users' quests from 1 and marks the first as done. With three quests, uq1 is
        // completed with each objective at its total, while uq2 and uq3 have progress 1 on each
        // objective and stay open.
        int n = 0;
        for (const auto& quest : *list) {
            auto user = std::make_shared<UserQuest>();
            user->idString = "uq" + std::to_string(++n);
            user->questId = quest->idString;
            for (const auto& objective : quest->objectives) {
                auto progress = std::make_shared<UserQuestObjective>();
                progress->id = objective->id;
                progress->progress = n == 1 ? objective->total : 1;
                progress->completed = n == 1;
                user->objectives.push_back(progress);
            }
            user->completed = n == 1;
            quests->push_back(user);
        }
    }
    DataStore::session().UpdateOrAddData(history);
    QuestManager::updateQuests(quests);
    return {};
}

namespace {

// Describes the rows visible in the hierarchy. The number printed is the index in the list passed
// in, so hidden or null rows leave gaps: with row 1 hidden, the line has row0 and row2. That index
// is also what --reroll takes.
std::string rowLines(const std::vector<QuestObjectiveUI*>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QuestObjectiveUI* row = rows[i];
        if (!row || !row->gameObject().activeInHierarchy())
            continue;
        const auto* image = row->_reloadButton
                                ? row->_reloadButton->gameObject().getComponent<engine::Image>()
                                : nullptr;
        // A row without a reload button counts as off as well, so it prints "none|off".
        const bool on = row->_reloadButton && row->_reloadButton->enabled();
        out += " row" + std::to_string(i) + "=" +
               (row->_userQuest ? row->_userQuest->idString : std::string("none")) +
               " alpha=" + fixed(row->canvasGroup()->alpha) + " reroll=" +
               (image && image->sprite() ? image->sprite()->name : std::string("none")) +
               (on ? "" : "|off") + " text=\"" + row->_textDescription->text() + "\"";
    }
    return out;
}

// Owns the notification bus and the global installations for one run. Construction installs the
// market, item and progression services before the templates are instantiated, and the destructor
// takes the bus and services away. takeNotes() then turns what happened in between into text.
class QuestStage {
  public:
    explicit QuestStage(engine::Engine& engine) : engine_(engine) {
        MarketServices::install();
        UserServices::setItems(std::make_shared<ToolCatalogue>());
        installProgression();
        registerRewardViewTemplates();
        registerQuestViewTemplates();
        // The source hands out a pointer to this object's member, so it must be cleared before the
        // object dies; the destructor does that first.
        NotificationManager::setInstanceSource([this] { return &bus_; });
        // The name is captured by value because the loop variable is gone by the time an observer
        // is called.
        for (auto name : {NotificationManager::NEXT_BATTLE_RESULT_STEP, NotificationManager::REROLLED,
                          NotificationManager::USED_REROLL_QUEST, NotificationManager::QUESTS_CHANGED_NOTIFICATION})
            bus_.addObserver(name, [this, name](const std::any&) { notes_.push_back("event: " + std::string(name)); });
        engine_.createObject("AudioManager")->addComponent<AudioManager>();
    }
    ~QuestStage() {
        NotificationManager::setInstanceSource({});
        uninstallProgression();
        MarketServices::uninstall();
    }
    // Returns what is new since the last call. seen_ marks how far the recorder's list has been
    // read, so an event is printed once although the list is not emptied here. Recorder lines come
    // before bus lines, whatever their real order within the frame.
    std::string takeNotes() {
        std::string out;
        const auto& events = engine::Recorder::current().events();
        for (; seen_ < events.size(); ++seen_) {
            const auto& e = events[seen_];
            if (e.name == "sound played")
                out += "sound: " + e.payload + "\n";
            else if (e.name == "frame sent")
                out += "sent: " + e.payload + "\n";
        }
        for (const auto& line : notes_)
            out += line + "\n";
        notes_.clear();
        return out;
    }

  private:
    engine::Engine& engine_;
    NotificationManager bus_;
    std::vector<std::string> notes_;
    std::size_t seen_ = 0;
};

}  // namespace

// Checks the arguments completely before it creates an engine, then loads, plays and draws. Only a
// first argument other than "quests" gives nullopt; every later failure is a result with an exit
// code.
std::optional<UiToolResult> runQuestsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "quests")
        return std::nullopt;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    Options o;
    UiToolResult ended;
    const auto mode = parseMode("quests", "Shows the quest screens off-screen.",
                                {{"popup", "the day's quests as the login shows them"},
                                 {"arena", "the arena's quest panel"},
                                 {"progress", "a quest's progress popup"},
                                 {"complete", "a quest's completion popup"},
                                 {"unlocked", "the popup of the quests unlocked"},
                                 {"button", "the quest button"}},
                                rest, ended);
    // Without a mode, parseMode has put the result to hand back into ended.
    if (!mode)
        return ended;
    o.mode = *mode;
    CLI::App app("Shows the quest screens off-screen.", "quillmoor-ui quests " + o.mode);
    app.add_option("--status", o.status, "a status with \"userQuests\" and \"questHistory\" (FILE)");
    app.add_option("--reroll", o.reroll, "click row ROW's reroll at T seconds (ROW@T)");
    app.add_option("--claim-all", o.claimAll, "arena: play the claims at T seconds (T)");
    app.add_flag("--locked", o.locked, "button: quests locked");
    app.add_flag("--just-unlocked", o.justUnlocked, "button: the unlock mark set");
    app.add_option("--dt", o.dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", o.frames, "frames to print (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--out", o.out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);
    // -1 stands for no reroll, and a negative row typed by the user is likewise never clicked.
    int rerollRow = -1;
    double rerollAt = 0;
    // "0@2" gives row 0 at 2.0 seconds. Text without an @, or with no number on either side, ends
    // in the same catch and gives exit code 2.
    if (!o.reroll.empty()) {
        const auto at = o.reroll.find('@');
        try {
            if (at == std::string::npos)
                throw std::invalid_argument("no @");
            rerollRow = std::stoi(o.reroll.substr(0, at));
            rerollAt = std::stod(o.reroll.substr(at + 1));
        } catch (const std::exception&) {
            return finished(2, "", "--reroll: ROW@T expected, not " + o.reroll + "\n");
        }
    }

    engine::Engine engine;
    // Time moves only through engine.step, so the same arguments give the same frame times on any
    // machine.
    engine.useManualClock();
    UiToolResult result;
    {
        // The stages live in this inner block, so they are gone before the result is returned.
        // QuestStage is declared later and is therefore destroyed first, while the card stage and
        // its canvas still exist.
        CardStage cards(engine, "");
        if (!cards.factory())
            return finished(1, "", cards.error() + "\n");
        QuestStage stage(engine);
        if (auto error = loadQuests(o.status); !error.empty())
            return finished(1, "", error + "\n");
        // Quests count as unlocked through the campaign record, so --locked works by leaving this
        // record out.
        if (!o.locked) {
            auto progress = std::make_shared<UserCampaignProgression>();
            progress->missions = {{std::to_string(QuestManager::UNLOCK_MISSION_ID), 2}};
            DataStore::session().UpdateOrAddData(progress);
        }
        if (o.justUnlocked)
            QuestManager::setJustUnlocked();
        // The keys repeat the modes offered to parseMode. at() throws on a key that is not here,
        // so a new mode has to be added in both places.
        const std::map<std::string, const char*> templates{
            {"popup", kQuestLoginPopup},         {"arena", kQuestsArenaPanel},
            {"progress", kQuestProgressPopup},   {"complete", kQuestCompletePopup},
            {"unlocked", kQuestArenaUnlockedPopup}, {"button", kQuestButtonTemplate}};
        engine::GameObject* root = engine.instantiate(templates.at(o.mode), cards.canvas());
        if (!root)
            return finished(1, "", "no template for " + o.mode + "\n");
        // Components are looked up on the root instead of testing the mode, so only a template
        // that carries this controller is given the list, one entry per quest.
        if (auto* d = root->getComponent<QuestProgressController>()) {
            QuestManager::ProgressList list;
            for (const auto& quest : QuestManager::getQuests()) {
                auto data = std::make_shared<QuestProgressData>();
                data->questId = quest->questId;
                list.push_back(data);
            }
            d->init(list);
        }
        // The check for an empty list must come before front(), which has no element to return
        // when a status brings no quests.
        if (auto* d = root->getComponent<QuestCompleteController>(); d && !QuestManager::getQuests().empty())
            d->initQuestRow(QuestManager::getQuests().front(), 0);
        // Collected anew on each call, so rows added or replaced during play are seen. For a
        // QuestObjectivesUI the weekly row comes last, after the daily ones; a template with none
        // of these components gives an empty list and a line without rows.
        auto rows = [&] {
            std::vector<QuestObjectiveUI*> out;
            if (auto* list = root->getComponent<QuestObjectivesUI>()) {
                for (auto& r : list->_objectivesQuests)
                    out.push_back(r.get());
                out.push_back(list->_weekQuests.get());
            } else if (auto* panel = root->getComponent<QuestsUI>()) {
                for (auto& r : panel->_quests)
                    out.push_back(r.get());
            } else if (auto* single = root->getComponent<QuestObjectiveUI>()) {
                out.push_back(single);
            }
            return out;
        };
        // A screen may close itself while it plays. The reference then tests false, where the raw
        // root pointer would dangle.
        engine::Ref<engine::GameObject> rootRef(root);
        bool rerolled = false, claimed = false;
        for (int i = 1; i <= o.frames; ++i) {
            // The step comes before the checks, so a timed action fires in the first frame whose
            // time has reached it, and that frame's line already shows its immediate effect.
            engine.step(o.dt);
            if (!rootRef) {
                result.out += "frame=" + std::to_string(i) + " t=" + fixed(engine.time()) + " closed\n" +
                              stage.takeNotes();
                // A closed screen still uses up the remaining frames, so the output has N frame
                // lines and late events are still printed.
                continue;
            }
            if (!rerolled && rerollRow >= 0 && engine.time() >= rerollAt) {
                // Set before the row is looked up: a row number out of range is tried once and
                // then dropped.
                rerolled = true;
                const auto shown = rows();
                if (rerollRow < static_cast<int>(shown.size()) && shown[rerollRow])
                    shown[rerollRow]->onClickReRoll();
            }
            if (!claimed && o.claimAll >= 0 && engine.time() >= o.claimAll) {
                claimed = true;
                // The callback may run in a later step, so it writes to result, which is declared
                // outside the block. Its line stands before the line of the frame in which it
                // runs.
                if (auto* panel = root->getComponent<QuestsUI>())
                    panel->playClaimAnims([&result] { result.out += "claims done\n"; });
            }
            result.out += "frame=" + std::to_string(i) + " t=" + fixed(engine.time()) + rowLines(rows()) +
                          "\n" + stage.takeNotes();
        }
        std::error_code ec;
        // The error_code overload keeps a failure from throwing.
        std::filesystem::create_directories(o.out, ec);
        const auto png = std::filesystem::path(o.out) / ("quests-" + o.mode + ".png");
        const std::string error = render::renderToPng(engine, kWidth, kHeight, png.string());
        std::string dump;
        appendTreeDump(engine, *cards.canvas(), dump);
        std::ofstream(std::filesystem::path(o.out) / ("quests-" + o.mode + ".txt")) << dump;
        // A failed picture sets exit code 1 but keeps the frame lines, and the tree dump has
        // already been written by then.
        if (!error.empty()) {
            result.err += png.filename().string() + ": " + error + "\n";
            result.exitCode = 1;
        }
        // The screen is destroyed and the engine stepped once more while the bus and services are
        // still installed, so that clean-up code in the components can still use them.
        for (auto* object : cards.canvas()->children())
            engine.destroy(object);
        engine.step(o.dt);
        // QuestManager is reached through static calls, so its quests would otherwise carry over
        // into the next run in the same process.
        QuestManager::reset();
    }
    return result;
}

}  // namespace qm::tools
