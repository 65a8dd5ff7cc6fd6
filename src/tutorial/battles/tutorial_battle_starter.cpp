/*
 * Turns a battle number into a checkpoint, and the checkpoint into a mission by its position in
 * the tutorial campaign. From there two paths part: goToBattle adds a champion and a deck and
 * hands the battle information to the tutorial services, while enableForLocalBattle puts it into
 * the session and starts nothing itself. Both use getMission, so they agree on which mission
 * belongs to a checkpoint.
 */
#include "tutorial/battles/tutorial_battle_starter.h"

#include "battle/flow/battle_info.h"
#include "collection/model/decks_manager.h"
#include "core/content/campaign.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "market/champions_manager.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"

namespace qm {

namespace {

// The result is a position in the campaign's mission list, so the order of the missions in the
// content decides which battle is played. Other checkpoints give -1, which getMission turns into
// no mission.
int missionIndex(CheckPoints checkpoint) {
    switch (checkpoint) {
        case CheckPoints::Start: return 0;
        case CheckPoints::SecondBattle: return 1;
        case CheckPoints::ThirdBattle: return 2;
        case CheckPoints::FourthBattle: return 3;
        default: return -1;
    }
}

}  // namespace

std::optional<CheckPoints> TutorialBattleStarter::checkpointOfBattle(int battle) {
    switch (battle) {
        case 1: return CheckPoints::Start;
        case 2: return CheckPoints::SecondBattle;
        case 3: return CheckPoints::ThirdBattle;
        case 4: return CheckPoints::FourthBattle;
        default: return std::nullopt;
    }
}

// A number outside 1 to 4 ends here, with no change and no log line.
void TutorialBattleStarter::startBattle(int battle) {
    if (const auto checkpoint = checkpointOfBattle(battle))
        enableTutorialAndGoToBattle(*checkpoint);
}

void TutorialBattleStarter::enableTutorialAndGoToBattle(CheckPoints currentCheckpoint) {
    TutorialManager::obtain().startCheckpoint(currentCheckpoint);
    goToBattle(currentCheckpoint);
}

// Everything that can fail is checked before the first change, so a false result leaves the
// tutorial and the session as they were.
bool TutorialBattleStarter::enableForLocalBattle(int battle) {
    const auto checkpoint = checkpointOfBattle(battle);
    const auto campaign = Campaign::getTutorialCampaign();
    if (!campaign) {
        Logger::warn(kPrefix, "Tutorial campaign not found!");
        return false;
    }
    // An unknown battle number and a campaign that is too short both end in the same warning;
    // battle 5, for one, has no checkpoint to look up.
    auto mission = checkpoint ? getMission(*campaign, *checkpoint) : nullptr;
    if (!mission) {
        Logger::warn(kPrefix, "The tutorial campaign has no mission for battle {0}", battle);
        return false;
    }
    TutorialManager::setUserDataCheckPoints(*checkpoint);
    TutorialManager& manager = TutorialManager::obtain();
    // Set directly, not through startCheckpoint as enableTutorialAndGoToBattle does.
    manager.currentCheckpoint = *checkpoint;
    manager.show();
    // Champion and deck are not filled in here, unlike in goToBattle.
    DataStore::session().UpdateOrAddData(BattleInfo::createTutorialBattleInfo(
        static_cast<std::int32_t>(*checkpoint), campaign, std::move(mission)));
    return true;
}

std::shared_ptr<Mission> TutorialBattleStarter::getMission(const Campaign& campaign,
                                                           CheckPoints checkpoint) {
    const int index = missionIndex(checkpoint);
    // With three missions, FourthBattle has index 3 and gets none.
    if (index < 0 || static_cast<std::size_t>(index) >= campaign.missions.size())
        return nullptr;
    return campaign.missions[static_cast<std::size_t>(index)];
}

void TutorialBattleStarter::goToBattle(CheckPoints currentCheckpoint) {
    const auto campaign = Campaign::getTutorialCampaign();
    if (!campaign) {
        Logger::warn(kPrefix, "Tutorial campaign not found!");
        return;
    }
    auto mission = getMission(*campaign, currentCheckpoint);
    if (!mission) {
        Logger::warn(kPrefix, "The tutorial campaign has no mission for checkpoint {0}",
                     static_cast<int>(currentCheckpoint));
        return;
    }
    auto info = BattleInfo::createTutorialBattleInfo(static_cast<std::int32_t>(currentCheckpoint),
                                                     campaign, std::move(mission));
    const auto inventory = DataStore::session().GetData<UserInventory>();
    // Without an inventory the champion stays null, which leads into the lookup below.
    info->userChampion = inventory ? inventory->getSelectedChampionOrDefender() : nullptr;
    info->deck = DecksManager::getSelectedDeck();
    // A selected champion that is already the tutorial one is used as it is. Any other choice is
    // replaced for this battle by the user's own copy of the tutorial champion, and without one
    // the battle is not requested.
    if (!info->userChampion || info->userChampion->id() != ChampionsManager::idTutorialChampion) {
        const auto majus = ChampionsManager::getUserChampion(ChampionsManager::idTutorialChampion);
        if (!majus) {
            Logger::info(kPrefix, "Tutorial failed to start because the user does not own Majus");
            return;
        }
        info->deck = DecksManager::getSelectedDeck();
        info->userChampion = majus;
    }
    // On both paths userChampion is now the tutorial champion.
    TutorialServices::current().startBattle(std::move(info));
}

}  // namespace qm
