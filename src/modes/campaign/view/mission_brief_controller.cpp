/*
 * Fills the mission popup from a campaign and a mission and carries out its buttons. A successful
 * init() keeps both objects, and the click handlers build on them, so it has to come first.
 * Playing and changing the deck both put a BattleInfo record into the session store before moving
 * on, because the battle start and the deck dialog are called without arguments. Navigation that
 * must wait for the popup to close is passed to the MenuController as an exit callback.
 */
#include "modes/campaign/view/mission_brief_controller.h"

#include "battle/flow/battle_info.h"
#include "collection/model/decks_manager.h"
#include "collection/view/deck_choice/select_deck_controller.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions_manager.h"
#include "progression/view/rewards_loader_ui.h"
#include "progression/view/view_template_parts.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/toast_text.h"
#include "ui/ui_hooks.h"

namespace qm {

using view_parts::setShown;

namespace {

constexpr const char* kTag = "MissionBriefController";

// Does nothing when no sound hook is installed.
void playSfx(const char* clip) {
    if (auto& play = UiHooks::current().playSfx)
        play(clip, MissionBriefController::kCategory);
}

// Without a campaign or mission it returns null and leaves the store untouched. The difficulty is
// read at the time of the call, so the record follows the campaign's current selection and not the
// one seen by init().
std::shared_ptr<BattleInfo> storeBattleInfo(const std::shared_ptr<Campaign>& campaign,
                                            const std::shared_ptr<Mission>& mission) {
    if (!campaign || !mission)
        return nullptr;
    auto info = BattleInfo::createCampaignBattleInfo(
        campaign, mission, campaign->getSelectedDifficultyPos(), campaign->hasWonMission(*mission));
    DataStore::session().UpdateOrAddData(info);
    return info;
}

void openSelectDeck(const std::shared_ptr<Campaign>& campaign,
                    const std::shared_ptr<Mission>& mission) {
    storeBattleInfo(campaign, mission);
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(ViewType::SELECT_DECK);
}

}  // namespace

// Both parts are optional, and a view without one simply skips it.
void MissionBriefOpponentUI::init(std::shared_ptr<Champion> champion, int championLevel) {
    if (ChampionOnBookUI* frame = _championFrame.get())
        frame->init(champion, true, {}, nullptr);
    if (ChampionAbilitiesUI* abilities = _abilities.get()) {
        // Level 0: no definition for the difficulty, shown without abilities.
        abilities->gameObject().setActive(championLevel > 0);
        if (championLevel > 0)
            abilities->setChampionOpponentAbilities(champion, championLevel);
    }
}

void MissionBriefController::init(std::shared_ptr<Campaign> campaign,
                                  std::shared_ptr<Mission> mission) {
    // Returns before anything is changed, so the popup keeps its earlier content and its earlier
    // _campaign and _mission.
    if (!campaign || !mission) {
        Logger::error(kTag, "init: no campaign or mission");
        return;
    }
    const bool boss = mission->isBoss();
    campaign->setSelectedMission(mission);
    const int difficulty = campaign->getSelectedDifficultyPos();
    const bool won = campaign->hasWonMission(*mission, difficulty);
    // The two fight buttons exclude each other: a boss mission shows _buttonFightBoss, any other
    // mission _buttonFight.
    if (engine::Button* fight = _buttonFight.get())
        setShown(&fight->gameObject(), !boss);
    if (engine::Button* fight = _buttonFightBoss.get())
        setShown(&fight->gameObject(), boss);
    playSfx("ui_campaign_mission_open");
    _mission = mission;
    _campaign = campaign;
    campaign->updateCurrentCompleteReward();

    // The selected deck decides which champion is shown; the separately selected champion is used
    // only when there is no deck.
    const auto deck = DecksManager::getSelectedDeck();
    const auto userChampion = deck ? ChampionsManager::getChampion(deck->championId)
                                   : ChampionsManager::getSelectedChampion();
    if (ChampionOnBookUI* user = _championUser.get())
        user->init(userChampion, true, {}, deck);

    // A missing definition is only a warning: the opponent gets level 0, which hides the
    // abilities, and the rest of the popup is still filled.
    const auto definition = mission->getDifficultyDefinition(difficulty);
    if (!definition)
        Logger::warn(kTag, "init: mission {0} has no definition for difficulty {1}",
                     std::to_string(mission->id), std::to_string(difficulty));
    if (MissionBriefOpponentUI* opponent = _opponent.get())
        opponent->init(mission->getEnemyChampion(), definition ? definition->championLevel : 0);

    if (engine::Text* description = _description.get())
        description->setText(mission->description());
    // The number in the title comes from the campaign's own numbering and is not necessarily the
    // mission's id.
    if (engine::Text* title = _title.get())
        title->setText(TextManager::getText(
            "mission_title", FormatArgs{std::to_string(campaign->getMissionIdNumber(mission.get())),
                                        mission->titleTranslate()}));

    const auto reward = campaign->getRewardForMission(*mission, -1);
    // Hidden first, so a popup filled a second time cannot keep the text next to a reward. The
    // three outcomes are: a reward shows the loader, no reward on a won mission shows the text,
    // and no reward on an unwon mission shows neither.
    setShown(_rewardsCollectedText.get(), false);
    RewardsLoaderUI* loader = _rewardLoader.get();
    if (reward) {
        if (loader) {
            setShown(&loader->gameObject(), true);
            loader->setReward(reward, false, nullptr);
        }
    } else {
        if (loader)
            setShown(&loader->gameObject(), false);
        // won refers to the selected difficulty, as read at the top of init().
        setShown(_rewardsCollectedText.get(), won);
    }
}

// With no deck or an incomplete one, only the toast appears: the popup stays open and no record is
// stored.
void MissionBriefController::onClickPlay() {
    const auto deck = DecksManager::getSelectedDeck();
    if (!deck || !deck->isComplete()) {
        ToastText::showById("toast_message_need_complete_deck");
        return;
    }
    // Stored before the exit begins, so the record is ready when the callback starts the battle.
    createBattleInfo();
    playSfx("ui_campaign_play");
    if (auto* menu = getComponent<MenuController>())
        menu->onExit([] { goToBattle(); });
}

// The callback holds its own shared pointers instead of this, so it does not depend on the popup
// still existing when it runs.
void MissionBriefController::onClickSwitch() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->startExitingDialog(&gameObject());
    // Runs once the popup is gone: the record is built from what it showed.
    if (auto* menu = getComponent<MenuController>())
        menu->onExit(
            [campaign = _campaign, mission = _mission] { openSelectDeck(campaign, mission); });
}

void MissionBriefController::onClickClose() {
    // An empty callback: the popup closes and nothing follows.
    if (auto* menu = getComponent<MenuController>())
        menu->onExit({});
}

std::shared_ptr<BattleInfo> MissionBriefController::createBattleInfo() {
    return storeBattleInfo(_campaign, _mission);
}

// Uses no member state, which lets the exit callback of onClickPlay() call it without capturing
// the popup.
void MissionBriefController::goToBattle() {
    SelectDeckController::startBattle();
}

// Takes the same route as onClickSwitch(), but at once and without closing this popup first.
void MissionBriefController::goToSelectDeck() {
    openSelectDeck(_campaign, _mission);
}

}  // namespace qm
