/*
 * Plays the glory path screens on a headless stage and prints one line of state per frame. A run
 * parses its options, fills the session from a status file or from defaultProgress, builds the
 * screen its mode names, then loops: step the engine, apply the taps, claims and purchase that
 * have come due, print the state, save the picture. trackLine and passLine only read the live UI
 * components. Content has to be installed before the session is filled, because the first season
 * is looked up in it, and the screen is built last, over that data.
 */
#include "glory_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content/glory_path.h"
#include "core/content/record_json.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/market_hooks.h"
#include "platform/command_line.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/progression_services.h"
#include "progression/view/glory/finish_season_controller.h"
#include "progression/view/glory/glory_amount_ui.h"
#include "progression/view/glory/glory_bonus_reward_ui.h"
#include "progression/view/glory/glory_buy_panel.h"
#include "progression/view/glory/glory_path_button.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_reward_selected_ui.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "progression/view/glory/glory_view_templates.h"
#include "progression/view/glory/path_of_glory_controller.h"
#include "progression/view/reward_view_templates.h"
#include "shell/audio_manager.h"
#include "shell/toast_text.h"
#include "tool_catalogue.h"
#include "tool_stage.h"
#include "core/user/user_services.h"
#include "ui/timer_text.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct NodeStep {
    double at = 0;
    int order = 0;
    bool premium = false;
};

// "ORDER[p]@T".
std::optional<NodeStep> parseNodeStep(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0)
        return std::nullopt;
    NodeStep step;
    std::string order = text.substr(0, at);
    if (order.back() == 'p') {
        step.premium = true;
        order.pop_back();
    }
    // std::stoi and std::stod throw on text that holds no number or one out of range, so "p@1",
    // whose order is empty once the p is gone, and "3@" both end in the catch as a refused step.
    try {
        std::size_t used = 0;
        step.order = std::stoi(order, &used);
        // stoi stops at the first character it cannot use: "3x" would pass as 3 with used at 1, so
        // the length of 2 is compared to turn it away.
        if (used != order.size())
            return std::nullopt;
        step.at = std::stod(text.substr(at + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return step;
}

// The first season, its first four steps reached and their free tracks unclaimed.
void defaultProgress() {
    const auto season = startFirstSeason();
    if (!season)
        return;
    auto resources = std::make_shared<UserResources>();
    const auto& steps = season->getRewards();
    // A path with fewer than four steps counts as reached in full, and one with none leaves Glory
    // unset.
    const std::size_t reached = std::min<std::size_t>(4, steps.size());
    for (std::size_t i = 0; i < reached; ++i) {
        // Overwritten, not added up: after the loop Glory is the amount of the last reached step,
        // so with steps at 10, 20, 30 and 40 the user holds 40.
        resources->resources["Glory"] = steps[i]->glory;
        auto pending = std::make_shared<RewardOccurrence>();
        pending->rewardId = season->getRewardId(*steps[i], false);
        pending->rewardKey = RewardOccurrence::GLORY_PATH_REWARD;
        pending->reward = steps[i]->getReward(false);
        resources->pendingRewards.push_back(pending);
    }
    DataStore::session().UpdateOrAddData(resources);
}

std::string nodeName(const RewardProgressUI& node) {
    return std::to_string(node.rewardProgress ? node.rewardProgress->order : 0) +
           (node.isPremium() ? "p" : "f");
}

// Each field starts with a space, so the result is appended straight to the frame's line. Fill,
// marker, x and panel are left out when their part is missing, so fields have to be found by name
// and not by position.
std::string trackLine(GloryProgressBarUI* bar) {
    if (!bar)
        return {};
    std::string out = " made=" + std::to_string(bar->_rewardsUI.size());
    if (engine::Image* fill = bar->_background.get())
        out += " fill=" + fixed(fill->fillAmount());
    if (GloryAmountUI* marker = bar->_gloryAmount.get())
        out += " marker=" + std::to_string(marker->amount);
    if (engine::ScrollRect* scroll = bar->_scrollRect.get(); scroll && scroll->content)
        out += " x=" + fixed(scroll->content->transform().localPosition().x);
    std::string states;
    for (const auto& ref : bar->_rewardsUI)
        if (const RewardProgressUI* node = ref.get())
            states += (states.empty() ? "" : ",") + nodeName(*node) + ":" +
                      std::string(enumName(node->getState()));
    out += " states=" + (states.empty() ? std::string("none") : states);
    if (GloryRewardSelectedUI* panel = bar->_rewardSelected.get()) {
        const GloryRewardUI* node = panel->rewardUI.get();
        out += " panel=" + (panel->gameObject().activeSelf() && node
                                ? nodeName(*node) + ":" + std::string(enumName(panel->_state))
                                : std::string("hidden"));
    }
    return out;
}

// A missing part reads as off, an empty title or a disabled flag, so the set of fields stays the
// same whenever there is a panel. The flag is white only on an exact match; any tint prints
// disabled.
std::string passLine(const GloryBuyPanel* panel) {
    if (!panel)
        return {};
    auto shown = [](const engine::GameObject* o) { return o && o->activeSelf() ? "on" : "off"; };
    return " pass: title=\"" + (panel->_textTitle ? panel->_textTitle->text() : std::string()) +
           "\" timer=" +
           (panel->_timer ? shown(&panel->_timer->gameObject()) : "off") +
           " buy=" + shown(panel->_buttonBuyUpgrade.get()) +
           " premium=" + shown(panel->_premiumIcon.get()) + " flag=" +
           (panel->_premiumFlag && panel->_premiumFlag->color() == engine::Color::white()
                ? "white"
                : "disabled");
}

}  // namespace

std::shared_ptr<GloryPath> startFirstSeason() {
    const auto paths = GloryPathManager::getGloryPaths();
    // The list may be null, may hold null entries and may have only prologues; each case ends in a
    // null season with the session untouched.
    std::shared_ptr<GloryPath> season;
    if (paths)
        for (const auto& path : *paths)
            if (path && !path->prologue) {
                season = path;
                break;
            }
    if (!season)
        return nullptr;
    auto user = std::make_shared<UserGloryPath>();
    user->pathId = season->idString;
    user->prologueCompleted = true;
    DataStore::session().UpdateOrAddData(user);
    return season;
}

std::optional<UiToolResult> runGloryCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "glory")
        return std::nullopt;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    UiToolResult ended;
    const auto chosen = parseMode("glory", "Plays the glory path screens frame by frame.",
                                  {{"view", "the glory path view"},
                                   {"track", "the path's track of steps"},
                                   {"season-end", "the season's end"},
                                   {"pass-panel", "the season pass panel"},
                                   {"button", "the glory button"}},
                                  rest, ended);
    if (!chosen)
        return ended;
    const std::string mode = *chosen;
    std::string statusFile, content, out;
    std::vector<std::string> taps, claims;
    // The negative values mean not given: passAt is tested for >= 0 in the loop and clockMs before
    // the clock is set, so 0 is a real time for both.
    double passAt = -1, dt = 1.0 / 30.0;
    std::int64_t clockMs = -1;
    int frames = 60;
    CLI::App app("Plays the glory path screens frame by frame.", "quillmoor-ui glory " + mode);
    app.add_option("--status", statusFile, "a full status (FILE)")->check(CLI::ExistingFile);
    app.add_option("--at", clockMs, "the client clock in UTC milliseconds (MS)");
    app.add_option("--tap", taps, "tap the node of step ORDER (p: premium) at T (ORDER[p]@T)");
    app.add_option("--claim", claims, "press that node's claim at T (ORDER[p]@T)");
    app.add_option("--pass", passAt, "buy the season pass at T seconds (T)");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to record (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);
    std::vector<std::pair<NodeStep, bool>> steps;  // the step and whether it claims
    for (const auto* list : {&taps, &claims})
        for (const auto& text : *list) {
            const auto step = parseNodeStep(text);
            if (!step)
                return finished(2, "", "expected ORDER[p]@T, not " + text + "\n");
            steps.emplace_back(*step, list == &claims);
        }
    // The loop below takes steps from the front, so they have to be in time order. The stable sort
    // keeps equal times as they were added, taps before claims: with --claim 1@2 --tap 3@2 the tap
    // on 3 comes first.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.first.at < b.first.at; });

    UiHooks::restoreDefaults();
    MarketHooks::restoreDefaults();
    ProgressionHooks::restoreDefaults();
    if (clockMs >= 0)
        DateUtils::setClock([clockMs] { return clockMs; });
    UiToolResult result;
    {
        ToolStage stage;
        engine::Engine& engine = stage.engine;
        if (const std::string error = stage.installContent(content); !error.empty())
            return finished(1, "", error);
        UserServices::setItems(std::make_shared<ToolCatalogue>());
        installProgression();
        GloryPathManager::reset();
        NotificationManager bus;
        NotificationManager::setInstanceSource([&bus] { return &bus; });
        if (!statusFile.empty()) {
            std::ifstream in(statusFile, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            UserLoginStatus status;
            try {
                readJsonText(text.str(), status);
            } catch (const std::exception& e) {
                // The source's lambda refers to the local bus, which dies with this return, so it
                // is unhooked first.
                NotificationManager::setInstanceSource({});
                return finished(1, "", statusFile + ": " + e.what() + "\n");
            }
            status.addToGameSession(true);
        } else {
            defaultProgress();
        }
        registerRewardViewTemplates();
        registerGloryViewTemplates();
        engine.createObject("AudioManager")->addComponent<AudioManager>();
        engine::GameObject* canvas = engine::UiFactory::canvas(
            "Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        engine::UiFactory::object("Toast", canvas)->addComponent<ToastText>();
        // Each mode sets only the pointers for what it builds, and the loop tests them for null:
        // bar, chest and pass for view and pass-panel, bar alone for track, finish for season-end,
        // button for button.
        GloryProgressBarUI* bar = nullptr;
        GloryBonusRewardUI* chest = nullptr;
        GloryBuyPanel* pass = nullptr;
        FinishSeasonController* finish = nullptr;
        GloryPathButton* button = nullptr;
        if (mode == "view" || mode == "pass-panel") {
            engine::GameObject* root = engine.instantiate(kGloryPathView, canvas);
            auto* screen = root ? root->getComponent<PathOfGloryController>() : nullptr;
            if (!screen)
                return finished(1, "", "the GloryPath View template gives no screen\n");
            bar = screen->_gloryBar.get();
            chest = screen->_gloryBonusRewardUI.get();
            pass = root->getComponentInChildren<GloryBuyPanel>();
        } else if (mode == "track") {
            bar = gloryTrack(canvas, {1800.f, kTrackHeight});
            // There is no view here to supply the detail panel, so it is made by hand and joined
            // to the track before init; trackLine reads it for panel=.
            bar->_rewardSelected = glorySelectedPanel(canvas, {0.f, -380.f});
            bar->init({});
        } else if (mode == "season-end") {
            engine::GameObject* root = engine.instantiate(kFinishSeasonPopup, canvas);
            finish = root ? root->getComponent<FinishSeasonController>() : nullptr;
        } else {
            engine::GameObject* holder = engine::UiFactory::object("GloryPath", canvas);
            engine::GameObject* face = &engine::UiFactory::image("Content", holder)->gameObject();
            engine::GameObject* marker = &engine::UiFactory::image("ForClaim", face,
                                                                   {1.f, 0.3f, 0.2f, 1.f},
                                                                   {26.f, 26.f})
                                              ->gameObject();
            // The holder stays inactive while the component is added and given its two parts, so
            // the button first becomes active with both in place.
            holder->setActive(false);
            button = holder->addComponent<GloryPathButton>();
            button->_content = face;
            button->_vfxHasForClaim = marker;
            holder->setActive(true);
            button->init();
            button->show(true);
            button->onNewView();
        }
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        auto& recorder = engine::Recorder::current();
        // Drops what was recorded while the screen was built, so that seen can start at 0 and
        // frame 1 reports only its own events.
        recorder.clear();
        std::size_t seen = 0, next = 0;
        for (int i = 1; i <= frames; ++i) {
            // Steps first, then input, then the report: a tap acts on the state at this frame's
            // time, and whatever needs another engine step to follow from it shows up on the next
            // line.
            engine.step(dt);
            // Several steps can come due in one frame. The small tolerance is for rounding: twenty
            // additions of 0.05 may land a hair under 1.0, and a tap at 1.0 would then slip to the
            // next frame.
            while (next < steps.size() && steps[next].first.at <= engine.time() + 1e-9) {
                const auto& [step, claim] = steps[next++];
                // The step is already off the list, so a mode without a track uses up its taps and
                // claims with no effect.
                if (!bar)
                    continue;
                for (const auto& ref : bar->_rewardsUI)
                    if (RewardProgressUI* node = ref.get();
                        node && node->rewardProgress &&
                        node->rewardProgress->order == step.order && node->isPremium() == step.premium) {
                        if (claim)
                            node->onClickClaim();
                        else
                            node->onClick();
                    }
            }
            if (passAt >= 0 && engine.time() >= passAt - 1e-9) {
                passAt = -1;
                if (auto user = GloryPathManager::getUserGloryPath()) {
                    // The pass list may be absent, so a copy or an empty list is extended and
                    // stored back. It is in place before the notification goes out, so listeners
                    // that look up the passes find this one.
                    auto passes = user->seasonPasses.value_or(std::vector<std::string>{});
                    passes.push_back(user->pathId);
                    user->seasonPasses = passes;
                }
                bus.postNotification(NotificationManager::PURCHASED_SEASON);
            }
            std::string line = "frame=" + std::to_string(i) + " t=" + fixed(engine.time());
            line += trackLine(bar);
            if (chest)
                line += " chest=" + std::string(chest->gameObject().activeSelf()
                                                    ? enumName(chest->getState())
                                                    : "hidden");
            if (mode == "pass-panel" || mode == "view")
                line += passLine(pass);
            if (button)
                line += std::string(" button content=") +
                        (button->_content->activeSelf() ? "on" : "off") + " marker=" +
                        (button->_vfxHasForClaim->activeSelf() ? "on" : "off");
            if (finish && finish->_rewards)
                line += " listed=" + std::to_string(finish->_rewards->nodes().size());
            result.out += line + "\n";
            const auto& events = recorder.events();
            // The recorder keeps the events of the whole run; seen carries on from where the last
            // frame ended, so none is printed twice. Names other than these three are passed over.
            for (; seen < events.size(); ++seen) {
                const auto& e = events[seen];
                if (e.name == "sound played")
                    result.out += "sound: " + e.payload + "\n";
                else if (e.name == "frame sent")
                    result.out += "sent: " + e.payload + "\n";
                else if (e.name == "toast")
                    result.out += "toast: " + e.payload + "\n";
            }
            // Only calls that begin with this text are kept. It is 21 characters long, and the 22
            // also takes off the closing bracket: "ViewManager.openView(SHOP)" has 26, so 4 are
            // copied and SHOP is printed.
            for (const auto& call : ManagerCallLog::calls())
                if (call.rfind("ViewManager.openView(", 0) == 0)
                    result.out += "open: " + call.substr(21, call.size() - 22) + "\n";
            ManagerCallLog::clear();
            if (const std::string error = stage.shoot(out, "glory-" + mode, i, kWidth, kHeight);
                !error.empty()) {
                // A picture that cannot be made does not end the run: the other frames are still
                // traced and drawn, and the exit code of 1 remains.
                result.err += error + "\n";
                result.exitCode = 1;
            }
        }
        std::string dump;
        appendTreeDump(engine, *canvas, dump);
        std::ofstream(std::filesystem::path(out) / ("glory-" + mode + ".txt")) << dump;
        for (auto* object : canvas->children())
            engine.destroy(object);
        // Runs after the destroy calls but before the bus and the progression services are taken
        // away, so objects on their way out still find both.
        engine.step(dt);
        NotificationManager::setInstanceSource({});
        uninstallProgression();
        GloryPathManager::reset();
    }
    DateUtils::setClock({});
    return result;
}

}  // namespace qm::tools
