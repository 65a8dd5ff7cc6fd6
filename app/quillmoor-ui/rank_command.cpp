/*
 * Plays one rank or ascension widget on a manually clocked stage and writes a trace line and a
 * picture for each frame, then a tree dump. The first argument picks the mode, which decides the
 * options accepted, the records put into the data store and the widget instantiated. Each mode
 * hands the shared frame loop two functions: one acts on the widget before the engine steps, the
 * other describes it afterwards. Sounds, bus events and opened views are collected through the
 * recorder, observers and global hooks and printed under the frame in which they occurred. The
 * hooks are set back to their defaults before and after a run, as they outlive it.
 */
#include "rank_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "battle/flow/battle_info.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/glory_path.h"
#include "core/content/user_progress.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/champions_manager.h"
#include "market/market_hooks.h"
#include "platform/command_line.h"
#include "progression/glory_path_manager.h"
#include "progression/progress_bar_level_ui.h"
#include "progression/progression_hooks.h"
#include "progression/progression_services.h"
#include "progression/view/glory/glory_bar_level_ui.h"
#include "progression/view/ranks/ascension_anim.h"
#include "progression/view/ranks/ascension_controller.h"
#include "progression/view/ranks/ascension_info_controller.h"
#include "progression/view/ranks/ascension_info_item.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/ascension_notify_controller.h"
#include "progression/view/ranks/ascension_reward_animation.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_ui.h"
#include "progression/view/ranks/rank_up_anim_ui.h"
#include "progression/view/ranks/rank_view_hooks.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "progression/view/ranks/victory_ascension_animator.h"
#include "progression/view/ranks/victory_reward_scroll_ui.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_loader_ui.h"
#include "glory_command.h"
#include "rewards_command.h"
#include "shell/audio_manager.h"
#include "shell/view_type.h"
#include "tool_catalogue.h"
#include "tool_stage.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"
#include "ui/ui_hooks.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// The default for --champion; the rank and xpbar modes have no such option and use this one
// directly.
constexpr const char* kChampion = "champion_vessa";

const char* stateName(RankUI::state s) {
    switch (s) {
        case RankUI::state::Idle: return "Idle";
        case RankUI::state::PointsAnim: return "PointsAnim";
        case RankUI::state::ZoomingIn: return "ZoomingIn";
        case RankUI::state::PlayingAnim: return "PlayingAnim";
        case RankUI::state::Zoomed: return "Zoomed";
        case RankUI::state::ZommingOut: return "ZommingOut";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}

// A missing text prints as "", the same as an empty one, so the trace line keeps its shape.
std::string quoted(const engine::Text* text) {
    return "\"" + (text ? text->text() : std::string()) + "\"";
}
// Tests the whole parent chain, so an object that is active itself but sits under a hidden parent
// reads "off".
const char* onOff(const engine::GameObject* o) { return o && o->activeInHierarchy() ? "on" : "off"; }

std::shared_ptr<UserChampion> record(const std::string& id, int level, int xp, int points = 0) {
    auto made = std::make_shared<UserChampion>();
    made->championReference = std::make_shared<CardReference>(id);
    made->level = level;
    made->xp = xp;
    made->rankPoints = points;
    return made;
}

// Replaces the owned champions by this one, or by none when given null. The inventory record is
// created if the store has none; its other contents are left alone.
void own(const std::shared_ptr<UserChampion>& champion) {
    auto inventory = DataStore::session().GetData<UserInventory>();
    if (!inventory) {
        inventory = std::make_shared<UserInventory>();
        DataStore::session().UpdateOrAddData(inventory);
    }
    inventory->userChampions.clear();
    if (champion)
        inventory->userChampions.push_back(champion);
}

// The first open popup T under the canvas, where the tool makes them.
template <class T>
T* openPopup(engine::GameObject& canvas) {
    // Looks at the canvas's direct children only, in their order, and skips those already
    // destroyed, so a popup that is closing is not found again.
    for (engine::GameObject* child : canvas.children())
        if (T* found = child->getComponent<T>(); found && !child->isDestroyed())
            return found;
    return nullptr;
}

// The battle just played, as the victory popup finds it: `kind` versus, campaign, tutorial or
// challenge, expecting `expected`.
std::shared_ptr<BattleInfo> playedBattle(const std::string& kind, std::shared_ptr<Reward> expected) {
    // A challenge sets only its flag and has neither campaign nor leaderboard. A tutorial is a
    // campaign mission whose one difficulty definition carries the tutorial flag.
    auto info = std::make_shared<BattleInfo>();
    if (kind == "versus") {
        info->seekGame = true;
        info->leaderboardId = BattleInfo::VERSUS_LEADERBOARD_ID;
    } else if (kind == "campaign" || kind == "tutorial") {
        info->campaign = std::make_shared<Campaign>();
        info->mission = std::make_shared<Mission>();
        auto difficulty = std::make_shared<DifficultyDefinition>();
        difficulty->tutorial = kind == "tutorial";
        info->mission->definitions.push_back(difficulty);
    }
    info->challange = kind == "challenge";
    info->expectedReward = std::move(expected);
    return info;
}

// On the first season at its third step, with `won` glory more: the glory a win just added.
void gloryAfterWin(int won) {
    // Stores the total as it stands after the win. If the third step asked for 300 glory and the
    // win gave 25, the record would hold 325. A season with fewer than three steps counts from 0,
    // and without a season nothing is stored.
    const auto season = startFirstSeason();
    if (!season)
        return;
    auto resources = std::make_shared<UserResources>();
    const auto& steps = season->getRewards();
    const int reached = steps.size() > 2 && steps[2] ? steps[2]->glory : 0;
    resources->resources["Glory"] = reached + won;
    DataStore::session().UpdateOrAddData(resources);
}

// What one mode sets up and reports; `act` runs at every frame's time.
struct Play {
    // Called before the engine steps, with the time reached so far.
    std::function<void(double t)> act;
    // Called after the step. The text is appended straight to the frame's time, so it starts with
    // a space.
    std::function<std::string()> line;
};

}  // namespace

// Parses by mode, reads the reward file, builds the stage, lets the mode's branch fill in a Play
// and then runs the common loop. A first argument that is none of the modes gives nullopt, so that
// other commands can be tried.
std::optional<UiToolResult> runRankCommand(const std::vector<std::string>& args) {
    const std::vector<std::string> modes{"rank",           "xpbar",           "ascension-panel",
                                         "ascension-table", "ascension",      "victory-scroll"};
    if (args.empty() || std::find(modes.begin(), modes.end(), args[0]) == modes.end())
        return std::nullopt;
    const std::string mode = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // The modes share these variables but not their use: --from and --to fill from and to as rank
    // points in the rank mode, but level and toLevel in the ascension mode.
    int from = 0, to = 0, bonus = 0, rankUp = 0, level = 1, xp = 0, toLevel = 1, toXp = 0;
    // Negative times mean that the action never happens.
    double tapAt = -1, skipAt = -1, dt = 1.0 / 30.0;
    int frames = 60;
    std::string out, content, champion = kChampion, battleKind, rewardFile;
    bool elixir = false, victory = false;
    std::vector<double> clicks;
    CLI::App app("Plays the rank and ascension widgets frame by frame.", "quillmoor-ui " + mode);
    if (mode == "rank") {
        app.add_option("--from", from, "rank points before (A)")->required();
        app.add_option("--to", to, "rank points after (B)")->required();
        app.add_option("--bonus", bonus, "win-streak bonus points (N)");
        app.add_option("--rank-up", rankUp, "the order of the rank reached (ORDER)");
        app.add_option("--tap-at", tapAt, "tap the rank-up animation at T seconds (T)");
    } else if (mode == "ascension") {
        app.add_option("--champion", champion, "the champion's id (ID)");
        app.add_option("--from", level, "the level before (L)")->required();
        app.add_option("--to", toLevel, "the level after (L2)")->required();
        auto* e = app.add_flag("--elixir", elixir, "the elixir panel's sequence");
        auto* v = app.add_flag("--victory", victory, "the victory popup's sequence");
        // Giving both flags is refused by the parser. Giving neither is refused after parsing, so
        // exactly one of them is set from then on, and the ascension branch relies on that.
        e->excludes(v);
        app.add_option("--click-at", clicks, "a press at T seconds, on what shows then (T...)");
    } else if (mode == "victory-scroll") {
        app.add_option("--battle", battleKind, "the battle won")
            ->required()
            ->check(CLI::IsMember({"versus", "campaign", "tutorial", "challenge"}));
        app.add_option("--reward", rewardFile, "the battle's reward as JSON (FILE)")->required();
    } else {
        // Serves xpbar, ascension-panel and ascension-table. The table shows whole levels, so it
        // alone takes no --xp.
        app.add_option("--level", level, "the champion's level (L)")->required();
        if (mode != "ascension-table")
            app.add_option("--xp", xp, "its experience in the level (X)")->required();
    }
    if (mode == "xpbar") {
        app.add_option("--to-level", toLevel, "the level after (L2)")->required();
        app.add_option("--to-xp", toXp, "the experience after (X2)")->required();
        app.add_option("--skip-at", skipAt, "skip the fill at T seconds (T)");
    }
    if (mode == "ascension-table")
        app.add_option("--champion", champion, "the champion's id (ID)");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to record (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, rest))
        return finished(done->code, done->out, done->err);
    if (mode == "ascension" && !elixir && !victory)
        return finished(2, "", "ascension: --elixir or --victory\n");
    // Read before the stage exists, so a bad file ends the run with 1 and nothing to undo.
    std::shared_ptr<Reward> wonReward;
    if (mode == "victory-scroll") {
        std::string error;
        wonReward = readRewardFile(rewardFile, error);
        if (!wonReward)
            return finished(1, "", error + "\n");
    }
    // The presses are consumed by an index that only moves forward, so "2 0.5" must become 0.5, 2;
    // unsorted, the press at 0.5 would wait until 2.
    std::sort(clicks.begin(), clicks.end());

    // The hooks are global and may still hold functions set by an earlier run in the same process.
    UiHooks::restoreDefaults();
    MarketHooks::restoreDefaults();
    ProgressionHooks::restoreDefaults();
    RankViewHooks::restoreDefaults();
    UiToolResult result;
    {
        // The stage and all that refers to it live in this block and are gone before the hooks are
        // restored at the end.
        ToolStage stage;
        engine::Engine& engine = stage.engine;
        if (const std::string error = stage.installContent(content); !error.empty())
            return finished(1, "", error);
        UserServices::setItems(std::make_shared<ToolCatalogue>());
        installProgression();
        ChampionAscension::reset();
        NotificationManager bus;
        // Every way out, early ones too, leaves no bus of this stage behind for the next run.
        struct Restore {
            // Declared after the bus and so destroyed before it: the source is cleared while the
            // pointer it hands out is still valid.
            ~Restore() {
                NotificationManager::setInstanceSource({});
                uninstallProgression();
            }
        } restore;
        NotificationManager::setInstanceSource([&bus] { return &bus; });
        std::vector<std::string> heard;
        // Each observer keeps its own copy of the name and only notes it down. The frame loop
        // prints and clears the list, which puts an event under the frame in which it was posted.
        for (auto event : {NotificationManager::ANIM_ASCENSION,
                           NotificationManager::NEXT_BATTLE_RESULT_STEP,
                           NotificationManager::UPDATED_CHAMPION_ABILITIES})
            bus.addObserver(event, [&heard, name = std::string(event)](const std::any&) {
                heard.push_back(name);
            });
        std::vector<std::string> opened;
        // Only notes the view and opens nothing. A number that is no known view type is printed as
        // the number itself.
        UiHooks::current().goToDialog = [&opened](int view) {
            const auto type = viewTypeFromInt(view);
            opened.push_back(type ? std::string(viewTypeName(*type)) : std::to_string(view));
        };
        registerRewardViewTemplates();
        registerRankViewTemplates();
        engine.createObject("AudioManager")->addComponent<AudioManager>();
        engine::GameObject* canvas = engine::UiFactory::canvas(
            "Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        // Every branch below must set both functions, because the loop calls them without a check
        // and an empty std::function throws.
        Play play;
        if (mode == "rank") {
            auto* widget = engine.instantiate(kRankWidgetTemplate, canvas)->getComponent<RankUI>();
            widget->gameObject().transform().setLocalScale({1.4f, 1.4f, 1.f});
            // Without --rank-up the pointer stays null and the plain points animation is played.
            // An order that was asked for but has no rank ends the run with 2 instead of falling
            // back to that.
            const auto reached = rankUp > 0 ? ArenaRank::getRank(rankUp) : nullptr;
            if (rankUp > 0 && !reached)
                return finished(2, "", "no rank table\n");
            // As the versus screen does: the rank and frame of the points before, or the rank-up's
            // preparation.
            widget->init(*record(kChampion, 1, 0, from));
            if (RankFrameUI* frame = widget->rankFrame.get())
                frame->init(record(kChampion, 1, 0, from).get(), nullptr);
            if (reached)
                widget->setToAnimRankUp(reached, from);
            // The lambda copies its captures and cannot change the copies. The shared flag can be
            // changed, and it stays the same one if the std::function is copied.
            auto started = std::make_shared<bool>(false);
            // tapAt is captured by reference so that it can be set to -1 once the tap is done,
            // which makes it fire once.
            play.act = [=, &result, &tapAt](double t) {
                if (!*started) {
                    *started = true;
                    // Passed as the end callback, so "done" appears above the line of the frame in
                    // which the animation finished.
                    auto report = [&result] { result.out += "done\n"; };
                    if (reached)
                        widget->playAnimRankUP(reached, from, to, bonus, report);
                    else
                        widget->playPointsAnim(from, to, bonus, report);
                }
                // The tolerance covers rounding in a time summed from steps: 0.1 added ten times
                // gives slightly less than 1, and without it a tap at 1 would come one frame late.
                if (tapAt >= 0 && t >= tapAt - 1e-9) {
                    tapAt = -1;
                    widget->onClickOnAnim();
                }
            };
            play.line = [widget] {
                // The banner may be absent; both that and a hidden banner print "off", while a
                // shown one prints its text.
                const BonusStreakScrollUI* banner = widget->bonusStreak.get();
                return " state=" + std::string(stateName(widget->_state)) + " points=" +
                       quoted(widget->rankPoins.get()) + " name=" + quoted(widget->name.get()) +
                       " icon=" + onOff(widget->icon.get()) + " banner=" +
                       (banner && banner->gameObject().activeSelf() ? quoted(banner->_text.get())
                                                                    : std::string("off")) +
                       " congratulation=" + onOff(&widget->congratulationText->gameObject());
            };
        } else if (mode == "xpbar") {
            // The store already holds the state after the gain, while the bar starts from the
            // state before it and is then animated to the new one.
            own(record(kChampion, toLevel, toXp));
            auto* bar = engine.instantiate(kAscensionLevelBarTemplate, canvas)
                            ->getComponent<AscensionLevelUI>();
            bar->gameObject().transform().setLocalScale({2.f, 2.f, 1.f});
            bar->init(record(kChampion, level, xp));
            auto started = std::make_shared<bool>(false);
            play.act = [=, &result, &skipAt](double t) {
                if (!*started) {
                    *started = true;
                    bar->playAnim(record(kChampion, toLevel, toXp),
                                  [&result] { result.out += "done\n"; });
                }
                // Checked after the start, so a skip at 0 first starts the fill and then stops it
                // in the same call.
                if (skipAt >= 0 && t >= skipAt - 1e-9) {
                    skipAt = -1;
                    bar->stopAnim();
                }
            };
            play.line = [bar] {
                return " state=" + std::to_string(static_cast<int>(bar->_state)) + " fill=" +
                       fixed(bar->_barFill->fillAmount()) + " text=" + quoted(bar->_text.get()) +
                       " icon=" + std::to_string(bar->_icon->shownLevel()) + " maxed=" +
                       onOff(bar->_maxedLevel.get());
            };
        } else if (mode == "ascension-panel") {
            auto* panel = engine.instantiate(kAscensionPanelTemplate, canvas)
                              ->getComponent<AscensionController>();
            panel->gameObject().transform().setLocalScale({2.f, 2.f, 1.f});
            // The view is set once and not driven afterwards, so act is empty and the frames show
            // only what the panel does by itself.
            panel->resetChampionView(record(kChampion, level, xp), true, {});
            play.act = [](double) {};
            play.line = [panel] {
                ChampAscencionRef* refs = panel->refs.get();
                // Both returns must have the same type for the lambda's result to be deduced,
                // hence the explicit std::string.
                if (!refs)
                    return std::string(" no content");
                // orbs counts the visible ones. tier is the position, from 1, of the last active
                // rank image: with the first two active it is 2, with none 0.
                int orbs = 0, tier = 0;
                for (const auto& orb : refs->orbs)
                    orbs += orb->isVisible() ? 1 : 0;
                for (std::size_t i = 0; i < refs->rankImages.size(); ++i)
                    if (refs->rankImages[i]->gameObject().activeSelf())
                        tier = static_cast<int>(i) + 1;
                return " orbs=" + std::to_string(orbs) + " tier=" + std::to_string(tier) +
                       " text=" + quoted(refs->progressText.get()) +
                       " bar=" + onOff(&refs->progressBar->gameObject());
            };
        } else if (mode == "ascension") {
            const auto definition = ChampionsManager::getChampion(champion);
            // An unknown id gives 2, like other bad arguments, though it can only be detected now
            // that the content is installed.
            if (!definition)
                return finished(2, "", "no champion " + champion + "\n");
            // After a level-up 20 into the new level, else half way through the level.
            const int afterXp = toLevel > level ? 20 : ChampionsManager::getXpForLevel(level + 1) / 2;
            auto before = record(champion, level, 0);
            // The inventory gets the state after the gain, and the widgets start from before. With
            // --from 3 --to 4 it holds level 4 with 20 experience; with --from 3 --to 3 it holds
            // level 3 with half of what getXpForLevel(4) returns.
            own(record(champion, toLevel, afterXp));
            // Shared between the hook that fills it and the line function that prints and clears
            // it.
            auto blocks = std::make_shared<std::vector<std::string>>();
            RankViewHooks::current().setBlockInput = [blocks](bool on) {
                blocks->push_back(on ? "on" : "off");
            };
            // The popups go under the canvas, so that the pictures show them.
            RankViewHooks::current().openView =
                [&opened, &engine, canvas](ViewType type,
                                           std::function<void(engine::GameObject&)> onOpen) {
                    // The view is noted even if no object comes of it; onOpen runs only when there
                    // is both an object and a callback.
                    opened.push_back(std::string(viewTypeName(type)));
                    engine::GameObject* made = engine.instantiate(rankViewTemplate(type), canvas);
                    if (made && onOpen)
                        onOpen(*made);
                };
            AscensionAnim* anim = nullptr;
            AscensionLevelUI* bar = nullptr;
            // The animator sits on the bar's own object and needs _ascension set before its init.
            // Without --elixir both pointers stay null, and the code below uses that as its test
            // for the sequence being played.
            if (elixir) {
                bar = engine.instantiate(kAscensionLevelBarTemplate, canvas)->getComponent<AscensionLevelUI>();
                bar->gameObject().transform().setLocalScale({2.f, 2.f, 1.f});
                anim = bar->gameObject().addComponent<AscensionAnim>();
                anim->_ascension = bar;
                bar->init(before);
                anim->init(before);
            }
            // The host is made for both sequences, but the animator is added only for --victory.
            engine::GameObject* host = engine::UiFactory::object("Victory", canvas);
            auto* victoryAnim = victory ? host->addComponent<VictoryAscensionAnimator>() : nullptr;
            // A level without a row in the table is allowed; the victory sequence is then started
            // with a null reward.
            const auto row = ChampionAscension::getChampionAscension(toLevel);
            auto started = std::make_shared<bool>(false);
            auto nextClick = std::make_shared<std::size_t>(0);
            play.act = [=, &result, &clicks](double t) {
                if (!*started) {
                    *started = true;
                    // Since exactly one of the two flags is set, a null anim means that
                    // victoryAnim exists.
                    if (anim)
                        anim->showBarIncreaseXPAnim([&result] { result.out += "done\n"; });
                    else
                        victoryAnim->ascend(before, row ? row->reward : nullptr);
                }
                // Handles every press that has come due: with 0.5 second frames, presses at 1.1
                // and 1.3 both happen at 1.5. A press that finds nothing to hit is used up without
                // a line.
                for (; *nextClick < clicks.size() && t >= clicks[*nextClick] - 1e-9; ++*nextClick) {
                    // The popups are searched anew for each press, as the one before may have
                    // closed or opened one. A reward takes the press before a notice, and the bar
                    // gets it only when neither is open.
                    if (auto* reward = openPopup<AscensionRewardAnimation>(*canvas)) {
                        result.out += "click: reward\n";
                        reward->onClick();
                    } else if (auto* notice = openPopup<AscensionNotifyController>(*canvas)) {
                        result.out += "click: notice\n";
                        notice->onClickContinue();
                    } else if (anim) {
                        result.out += "click: bar\n";
                        anim->onClick();
                    }
                }
            };
            play.line = [=] {
                std::string line;
                // State, fill, text and icon belong to the elixir's bar, so a victory line starts
                // with the notice.
                if (anim)
                    line += " state=" + std::to_string(static_cast<int>(anim->state)) + " fill=" +
                            fixed(bar->_barFill->fillAmount()) + " text=" + quoted(bar->_text.get()) +
                            " icon=" + std::to_string(bar->_icon->shownLevel());
                const auto* notice = openPopup<AscensionNotifyController>(*canvas);
                line += " notice=" + (notice ? quoted(notice->_text.get()) : std::string("off"));
                const auto* reward = openPopup<AscensionRewardAnimation>(*canvas);
                line += " reward=" + (reward ? reward->presentation() + " " + quoted(reward->signTitle.get()) +
                                                   " " + quoted(reward->signSubtitle.get()) +
                                                   (reward->finishAnim ? " finished" : "")
                                             : std::string("off"));
                // Printed in the order of the calls and then cleared, so switching on and off
                // within one frame shows as two entries.
                for (const auto& b : *blocks)
                    line += " block=" + b;
                blocks->clear();
                return line;
            };
        } else if (mode == "victory-scroll") {
            // The battle and the glory total have to be in the store before the scroll is made and
            // told to check whether it should show.
            DataStore::session().UpdateOrAddData(playedBattle(battleKind, wonReward));
            gloryAfterWin(wonReward->getResource("Glory"));
            auto* scroll = engine.instantiate(kVictoryRewardScrollTemplate, canvas)
                               ->getComponent<VictoryRewardScrollUI>();
            scroll->gameObject().transform().setLocalScale({1.5f, 1.5f, 1.f});
            scroll->checkShowRewardScroll();
            scroll->setReward(wonReward);
            play.act = [](double) {};
            play.line = [scroll] {
                const auto* group = scroll->getComponent<engine::CanvasGroup>();
                // Without a canvas group nothing fades the scroll, so it counts as fully opaque.
                std::string line = " shown=" + std::string(scroll->showingScroll ? "yes" : "no") +
                                   " alpha=" + fixed(group ? group->alpha : 1.f);
                const GloryBarLevelUI* glory = scroll->_gloryBarLevelUI.get();
                const ProgressBarLevelUI* bar = glory ? glory->_progressBarLevel.get() : nullptr;
                line += " glory=" + std::string(onOff(glory ? &glory->gameObject() : nullptr));
                // The level and progress are left out while the glory bar is hidden; only
                // "glory=off" is printed then.
                if (glory && glory->gameObject().activeSelf() && bar)
                    line += " level=" + quoted(bar->_level.get()) + " progress=" + std::to_string(bar->progress);
                return line;
            };
        } else {
            const auto definition = ChampionsManager::getChampion(champion);
            if (!definition)
                return finished(2, "", "no champion " + champion + "\n");
            // Level 0 or below stands for a champion that is not owned, so the table is shown for
            // an empty inventory.
            own(level > 0 ? record(champion, level, 0) : nullptr);
            auto* popup = engine.instantiate("Ascension Info Popup", canvas)
                              ->getComponent<AscensionInfoController>();
            popup->init(definition);
            play.act = [](double) {};
            play.line = [popup] {
                std::string rows;
                // Gives one mark per row, followed by its text, or by "-" when the text is missing
                // or switched off.
                for (const auto& item : popup->_items) {
                    const engine::Text* text = item->_text.get();
                    rows += " " + std::string(item->_check->activeSelf() ? "[x]" : "[ ]") +
                            (text && text->gameObject().activeSelf() ? quoted(text) : "-");
                }
                return " title=" + quoted(popup->_title.get()) + rows;
            };
        }
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        auto& recorder = engine::Recorder::current();
        // Drops what was recorded while the widgets were being set up, so the trace starts with
        // the first frame. seen starts at 0 to match the emptied list.
        recorder.clear();
        std::size_t seen = 0;
        for (int i = 1; i <= frames; ++i) {
            // The order is act, step, describe. Actions see the time before the step, while the
            // printed time is the one after it, so with 0.1 second frames an action at 1 shows
            // first in the line for 1.1.
            play.act(engine.time());
            engine.step(dt);
            result.out += "frame=" + std::to_string(i) + " t=" + fixed(engine.time()) + play.line() + "\n";
            const auto& events = recorder.events();
            // The recorder's list keeps growing during the run, and the index remembers what has
            // been printed.
            for (; seen < events.size(); ++seen)
                if (events[seen].name == "sound played")
                    result.out += "sound: " + events[seen].payload + "\n";
            for (const auto& name : heard)
                result.out += "event: " + name + "\n";
            heard.clear();
            for (const auto& view : opened)
                result.out += "open: " + view + "\n";
            opened.clear();
            // A failed picture does not stop the run: the remaining frames are still traced, each
            // error is added to err, and the exit code becomes 1.
            if (const std::string error = stage.shoot(out, mode, i, kWidth, kHeight); !error.empty()) {
                result.err += error + "\n";
                result.exitCode = 1;
            }
        }
        std::string dump;
        appendTreeDump(engine, *canvas, dump);
        std::ofstream(std::filesystem::path(out) / (mode + ".txt")) << dump;
        // Destroyed and stepped while the bus, hooks and services are still in place, as
        // components may use them on their way out.
        for (auto* object : canvas->children())
            engine.destroy(object);
        engine.step(dt);
    }
    // The functions set above refer to locals of the block that has just ended, so the defaults go
    // back in before anything else can call them.
    UiHooks::restoreDefaults();
    RankViewHooks::restoreDefaults();
    return result;
}

}  // namespace qm::tools
