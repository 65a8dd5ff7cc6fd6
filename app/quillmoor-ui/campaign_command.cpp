/*
 * Opens one campaign screen or popup on a headless stage and leaves a picture and a text dump of
 * it. The entry point at the end parses the arguments into the options and hands them to
 * runCampaign, which builds the main menu, selects the campaign and difficulty, and then branches
 * on the screen asked for. After each opening the stage is settled before anything is looked up or
 * drawn. The campaigns and the item catalogue are held outside the run, so guards release both on
 * every way out. The same summary of what is on screen ends the dump and the printed output.
 */
#include "campaign_command.h"

#include <filesystem>
#include <fstream>

#include "collection_command.h"
#include "core/content/campaign.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/campaign_select_controller.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/campaign_view_templates.h"
#include "modes/campaign/view/campaign_views.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/campaign_complete_controller.h"
#include "modes/campaign/view/campaign_rewards_help_ui.h"
#include "modes/campaign/view/mission_brief_controller.h"
#include "modes/campaign/view/mission_complete_controller.h"
#include "modes/campaign/view/unlock_campaign_anim.h"
#include "modes/campaign/view/mission_button.h"
#include "modes/campaign/view/mission_button_sign.h"
#include "platform/command_line.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_loader_ui.h"
#include "render/offscreen_renderer.h"
#include "shell/define_views.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/pending_actions_manager.h"
#include "tool_catalogue.h"
#include "shell/view_data.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

// Given both to the stage and to the renderer, so the layout and the picture keep the same size.
constexpr int kWidth = 1920, kHeight = 1080;

// The defaults stand for flags left out. An empty campaign means the selected one, and mission 0
// means none was given, so "--mission 0" acts like no flag at all. The parser keeps difficulty
// within 1 to 3, which the later cast to Campaign::Difficulty relies on.
struct CampaignOptions {
    std::string screen;
    std::string status = QM_GUEST_STATUS;
    std::string campaign;
    int difficulty = 1;
    std::uint64_t mission = 0;
    std::string out;
};

// The main menu as a plain view that carries the campaign screen.
void registerMainMenu(engine::Engine& engine) {
    // runCampaign later asks for the current CampaignUI and UnlockCampaignAnim and gives up with
    // exit code 1 when it needs one and finds none, so both have to be built into this root.
    engine.registerTemplate("Main Menu View", [](engine::GameObject& root) {
        root.ensureRectTransform();
        engine::UiFactory::stretch(root);
        root.addComponent<MenuController>();
        buildCampaignScreen(root);
        buildUnlockCampaignAnim(root);
    });
}

// Null stands both for a missing menu manager and for a popup that is not there, so callers use it
// as the test of whether a dialog opened.
engine::GameObject* popupOf(ViewType type) {
    MenuManager* menus = MenuManager::Instance();
    return menus ? menus->getPopup(type) : nullptr;
}

// Names the state the button displays, so the summary reports the screen and not the mission's own
// data.
const char* stateName(const MissionButton& button) {
    return MissionStatePictures::name(button.shownState());
}

// Reads the live views, not the options, and leaves out the lines of whatever is absent, so it can
// be called for every screen and with a null one. With nothing selected or open, just the
// "[campaign]" heading remains.
std::string summary(CampaignUI* screen) {
    std::string out = "[campaign]\n";
    const auto campaign = CampaignManager::getCampaignSelected();
    if (campaign)
        out += "campaign=" + campaign->idString + " name=" + campaign->name +
               " difficulty=" + std::to_string(campaign->getSelectedDifficultyPos()) + "\n";
    if (CampaignMapUI* map = screen ? screen->getCurrentCampaignMap() : nullptr) {
        // Gives one line per button, such as "mission1 id=1 state=UnLocked selected". A button
        // without a mission reports id=0, and "selected" marks the button that the map itself
        // holds as current.
        for (MissionButton* button : map->getMissionButtons())
            out += button->gameObject().name() +
                   " id=" + std::to_string(button->getMission() ? button->getMission()->id : 0) +
                   " state=" + stateName(*button) +
                   (button == map->getCurrentMissionSelected() ? " selected" : "") + "\n";
        // The sign counts only while it is active along with all its parents; a hidden one gives
        // no line, while a shown one without a title gives an empty text.
        if (MissionButtonSign* sign = map->_sign.get();
            sign && sign->gameObject().activeInHierarchy())
            out += "sign: " + (sign->_title ? sign->_title->text() : std::string()) + "\n";
    }
    if (engine::GameObject* popup = popupOf(ViewType::MISSION_BRIEF))
        if (auto* brief = popup->getComponent<MissionBriefController>()) {
            // A missing component and one under an inactive parent both read "hidden", so the line
            // below always has its three entries. A boss mission gives "fight=hidden boss=shown".
            const auto shown = [](const engine::Component* c) {
                return c && c->gameObject().activeInHierarchy() ? "shown" : "hidden";
            };
            out += "brief: " + (brief->_title ? brief->_title->text() : std::string()) + "\n";
            out += std::string("fight=") + shown(brief->_buttonFight.get()) +
                   " boss=" + shown(brief->_buttonFightBoss.get()) +
                   " reward=" + shown(brief->_rewardLoader.get()) + "\n";
        }
    // The title and the button's text share one line because both change with the mission:
    // "Mission complete / Continue" or "Campaign complete / Claim rewards".
    if (engine::GameObject* popup = popupOf(ViewType::MISSION_COMPLETE))
        if (auto* complete = popup->getComponent<MissionCompleteController>())
            out += "mission-complete: " +
                   (complete->_titleText ? complete->_titleText->text() : std::string()) + " / " +
                   (complete->_textButton ? complete->_textButton->text() : std::string()) + "\n";
    if (popupOf(ViewType::CAMPAIGN_COMPLETE))
        out += "campaign-complete: open\n";
    return out;
}

// Every failure before the dump returns without writing a file. Code 1 stands for something that
// could not be loaded or opened, code 2 for a mission the campaign does not have. The engine is
// declared first and so destroyed last, after the stage and both guards.
UiToolResult runCampaign(const std::string& what, const CampaignOptions& o) {
    UiToolResult result;
    engine::Engine engine;
    registerMainMenu(engine);
    CollectionStage stage(engine, kWidth, kHeight);
    CampaignViews::install();
    // The campaigns are read afresh from this run's content: those of an earlier run in the
    // process keep the missions it selected.
    CampaignManager::unload();
    // A guard and not a call at the end, because this function returns from many places. Being
    // declared after the engine and the stage, it is destroyed before them, so the campaigns go
    // while both still exist.
    struct CampaignsUnload {
        ~CampaignsUnload() { CampaignManager::unload(); }
    } campaignsUnload;
    if (const std::string error = stage.open(o.status, false, false); !error.empty())
        return finished(1, "", error + "\n");
    // The brief's reward row names the content's currencies and cards.
    UserServices::setItems(std::make_shared<ToolCatalogue>());
    // The services keep the catalogue beyond this call; without the reset, a later run in the same
    // process would find this run's items.
    struct ItemsReset {
        ~ItemsReset() { UserServices::setItems(nullptr); }
    } itemsReset;
    registerRewardViewTemplates();
    MenuManager* menus = MenuManager::Instance();
    menus->goToDialog(ViewType::MAIN);
    stage.settle(10);
    // An id that matches nothing and a status with no selected campaign both end in the null check
    // below, with exit code 1.
    std::shared_ptr<Campaign> campaign = o.campaign.empty()
                                             ? CampaignManager::getCampaignSelected()
                                             : CampaignManager::getCampaignById(o.campaign);
    if (!campaign)
        return finished(1, "", "no campaign " + o.campaign + "\n");
    // Set on every run, so without --difficulty the campaign is shown at 1, whatever it had
    // selected before.
    campaign->setSelectedDifficulty(static_cast<Campaign::Difficulty>(o.difficulty));
    CampaignManager::selectCampaign(campaign, false);
    CampaignUI* screen = CampaignUI::current();
    if (!screen)
        return finished(1, "", "the main menu carries no campaign screen\n");
    // Marks where the events of opening the menu and selecting the campaign end. If 12 were
    // recorded by now, the report below starts at index 12 and lists only what the requested
    // screen caused.
    const std::size_t seen = engine::Recorder::current().events().size();

    // The boss presentation plays only when it is pending, so it is queued under the campaign's id
    // before checkShowAnims looks for it.
    if (what == "boss") {
        PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowBoss,
                                              campaign->idString, false);
        UnlockCampaignAnim* unlock = UnlockCampaignAnim::current();
        if (!unlock)
            return finished(1, "", "the main menu carries no unlock presentation\n");
        unlock->checkShowAnims();
        stage.settle(40);
        if (!unlock->_currentBoss)
            return finished(1, "", "no boss showed\n");
        result.out += "boss: " + unlock->_currentBoss->gameObject().name() + "\n";
    } else if (what == "select" || what == "help") {
        // The controller may arrive as null, so it is checked before init; the other dialogs
        // opened below do the same.
        menus->goToDialog<CampaignSelectController>(ViewType::CAMPAIGN_SELECT,
                                                    [](CampaignSelectController* select) {
                                                        if (select)
                                                            select->init();
                                                    });
        stage.settle(30);
        engine::GameObject* popup = popupOf(ViewType::CAMPAIGN_SELECT);
        if (!popup)
            return finished(1, "", "the campaign selection did not open\n");
        // The help lives inside the selection popup, so it takes the same way in and then presses
        // the popup's own help button.
        if (what == "help") {
            if (auto* select = popup->getComponent<CampaignSelectController>())
                select->onClickHelp();
            stage.settle(10);
            // The search is passed true and the activity is tested separately, so a help panel
            // that exists but stayed inactive counts as not opened.
            const auto* help = popup->getComponentInChildren<CampaignRewardsHelpUI>(true);
            if (!help || !help->gameObject().activeInHierarchy())
                return finished(1, "", "the rewards help did not open\n");
            // Three of the container's children are left out of the count: with 43 children the
            // line reads "help: cards=40".
            const engine::GameObject* cards = help->_contentCards.get();
            result.out += "help: cards=" +
                          std::to_string(cards ? cards->children().size() - 3 : 0) + "\n";
        }
    } else {
        // The map comes up first for all the remaining screens, since the brief and the completion
        // popups open over it. Only this branch reads --mission; select, help and boss ignore it.
        screen->startShowCampaign(false);
        stage.settle(10);
        CampaignMapUI* map = screen->getCurrentCampaignMap();
        if (!map)
            return finished(1, "", "no campaign map\n");
        // Mission 0 skips the lookup and leaves the choice to the campaign. An id the campaign
        // lacks, such as 99 among twenty missions, is a bad argument and returns 2 before any file
        // is written.
        std::shared_ptr<Mission> mission = o.mission ? campaign->getMission(o.mission) : nullptr;
        if (o.mission && !mission)
            return finished(2, "", "--mission: no mission " + std::to_string(o.mission) + "\n");
        if (mission)
            map->selectMission(mission, false, true);
        stage.settle(90);
        // Without --mission, the brief and the mission-complete popup take the campaign's current
        // mission.
        const auto shown = mission ? mission : campaign->getCurrentSelectedMission();
        // "map" matches none of these branches and goes straight on to the dump with no popup
        // open.
        if (what == "brief") {
            CampaignUI::openMissionBrief(campaign, shown);
            stage.settle(30);
            if (!popupOf(ViewType::MISSION_BRIEF))
                return finished(1, "", "the brief did not open\n");
        } else if (what == "mission-complete") {
            // Read here and captured by value together with the shared mission, so the callback
            // does not depend on these locals still being alive when it runs.
            const int difficulty = campaign->getSelectedDifficultyPos();
            menus->goToDialog<MissionCompleteController>(
                ViewType::MISSION_COMPLETE, [shown, difficulty](MissionCompleteController* c) {
                    if (c)
                        c->init(shown, difficulty, {});
                });
            stage.settle(30);
            if (!popupOf(ViewType::MISSION_COMPLETE))
                return finished(1, "", "the mission complete popup did not open\n");
        } else if (what == "complete") {
            menus->goToDialog<CampaignCompleteController>(
                ViewType::CAMPAIGN_COMPLETE, [campaign](CampaignCompleteController* c) {
                    if (c)
                        c->init(campaign, {});
                });
            stage.settle(30);
            if (!popupOf(ViewType::CAMPAIGN_COMPLETE))
                return finished(1, "", "the campaign complete popup did not open\n");
        }
    }
    // Passing ec keeps create_directories from throwing when the folder cannot be made.
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    const auto base = std::filesystem::path(o.out) / ("campaign-" + what);
    // The stream is a temporary, closed at the end of this statement, so the dump is complete
    // before drawing starts and remains even if the picture fails.
    std::ofstream(base.string() + ".txt") << engine::TreeDump::dump(engine) << summary(screen);
    const auto& events = engine::Recorder::current().events();
    // Three kinds of sound event share the "sound:" prefix, and created templates become "open:"
    // lines. Events with other names are skipped.
    for (std::size_t i = seen; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e.name == "sfx" || e.name == "music" || e.name == "loop sfx")
            result.out += "sound: " + e.payload + "\n";
        else if (e.name == "toast")
            result.out += "toast: " + e.payload + "\n";
        else if (e.name == "template")
            result.out += "open: " + e.payload + "\n";
    }
    // Nothing has moved the stage since the dump, so this text agrees with the block at its end.
    result.out += summary(screen);
    // On failure the sounds and the summary are still returned beside the error, so the caller
    // sees what was on screen.
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    if (!error.empty())
        return finished(1, result.out, base.string() + ".png: " + error + "\n");
    return finished(0, result.out + base.string() + ".png\n", "");
}

}  // namespace

// An empty optional means the words belong to another command. Bad arguments after "campaign" do
// give a result, with its own code and error text.
std::optional<UiToolResult> runCampaignCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "campaign")
        return std::nullopt;
    CampaignOptions o;
    CLI::App app("Shows the campaign selection, map, brief or completion popups.",
                 "quillmoor-ui campaign");
    // An unknown screen is stopped here, before an engine is made. That matters because
    // runCampaign treats any name it does not recognise as the map, and the name becomes part of
    // the file names. A new screen needs an entry here and a branch there.
    app.add_option("screen", o.screen, "select, help, map, brief, mission-complete, complete or boss")
        ->required()
        ->check(CLI::IsMember(
            {"select", "help", "map", "brief", "mission-complete", "complete", "boss"}));
    app.add_option("--status", o.status, "a status as the server sends it (FILE)");
    app.add_option("--campaign", o.campaign, "the campaign's id (ID)");
    app.add_option("--difficulty", o.difficulty, "1 Normal, 2 Hard, 3 Fearless (D)")
        ->check(CLI::Range(1, 3));
    app.add_option("--mission", o.mission, "the mission's id (ID)");
    app.add_option("--out", o.out, "the folder written into (DIR)")->required();
    // The leading "campaign" is dropped, as the parser expects only what follows it. A value
    // coming back means the command ends here with that code and text, and the options are not
    // used.
    if (auto done =
            platform::parseCommandLine(app, std::vector<std::string>(args.begin() + 1, args.end())))
        return finished(done->code, done->out, done->err);
    return runCampaign(o.screen, o);
}

}  // namespace qm::tools
