/*
 * Builds the description of a battle before it is played, with one factory for each way of
 * starting one. Each factory begins with a default info and fills in only what its mode needs, so
 * the mode is later told from which pointers and flags are set. The factories return the info
 * without storing it; getActive reads the current one from the session's data store.
 */
#include "battle/flow/battle_info.h"

#include "core/content/campaign.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"

namespace qm {

// A level of 0 or below counts as 1, so an info never starts with a player level under 1.
BattleInfo::BattleInfo() : playerLevel(User::currentUserLevel > 0 ? User::currentUserLevel : 1) {}

// Does nothing unless both campaign and mission are set, so the factories call it only after
// filling them in.
void BattleInfo::setCampaignReward() {
    if (campaign && mission)
        expectedReward = campaign->getRewardForMission(*mission, -1);
}

std::shared_ptr<BattleInfo> BattleInfo::createCampaignBattleInfo(std::shared_ptr<Campaign> campaign,
                                                                 std::shared_ptr<Mission> mission,
                                                                 std::int32_t difficulty,
                                                                 bool isReplaying) {
    auto info = std::make_shared<BattleInfo>();
    info->campaign = std::move(campaign);
    info->mission = std::move(mission);
    info->SelectedDifficulty = difficulty;
    info->maxAvailableDifficulty = 1;
    info->canChangeChampion = info->canChangeDifficulty = true;
    info->setCampaignReward();
    info->isReplaying = isReplaying;
    return info;
}

// A solo match fixes champion, deck and difficulty: both change switches are off and difficulty 1
// is the only one.
std::shared_ptr<BattleInfo> BattleInfo::createSoloBattleInfo(
    std::shared_ptr<UserChampion> userChampion, std::shared_ptr<UserDeck> deck,
    std::shared_ptr<SoloMatch> match) {
    auto info = std::make_shared<BattleInfo>();
    info->soloMatch = std::move(match);
    info->canChangeChampion = info->canChangeDifficulty = false;
    info->SelectedDifficulty = 1;
    info->maxAvailableDifficulty = 1;
    info->userChampion = std::move(userChampion);
    info->deck = std::move(deck);
    return info;
}

std::shared_ptr<BattleInfo> BattleInfo::createPvPTrainBattleInfo() {
    auto info = std::make_shared<BattleInfo>();
    info->pvpTrain = true;
    return info;
}

std::shared_ptr<BattleInfo> BattleInfo::createTrainBattleInfo(std::shared_ptr<Train> train) {
    auto info = std::make_shared<BattleInfo>();
    info->train = std::move(train);
    return info;
}

// The one factory here that can return null: without a game there is nothing to describe, so
// callers have to check the result.
std::shared_ptr<BattleInfo> BattleInfo::createMultiplayerBattleInfo(
    std::shared_ptr<WSGame> game, std::shared_ptr<UserDeck> deck,
    std::shared_ptr<UserChampion> userChampion, const std::string& leaderboardId) {
    if (!game)
        return nullptr;
    auto info = std::make_shared<BattleInfo>();
    info->leaderboardId = leaderboardId;
    info->game = std::move(game);
    info->userChampion = std::move(userChampion);
    info->deck = std::move(deck);
    return info;
}

std::shared_ptr<BattleInfo> BattleInfo::createChallengeBattleInfo() {
    auto info = std::make_shared<BattleInfo>();
    info->challange = true;
    return info;
}

std::shared_ptr<BattleInfo> BattleInfo::createSeekGameBattleInfo(const std::string& leaderboardId) {
    auto info = std::make_shared<BattleInfo>();
    info->seekGame = true;
    info->leaderboardId = leaderboardId;
    return info;
}

// A seek-game info tied to the versus leaderboard; it has no mark of its own.
std::shared_ptr<BattleInfo> BattleInfo::createVersusBattleInfo() {
    return createSeekGameBattleInfo(VERSUS_LEADERBOARD_ID);
}

// The bot flag comes on top of the versus info, so seekGame stays set as well and code that tells
// the two apart has to look at botGame.
std::shared_ptr<BattleInfo> BattleInfo::createVersusBotBattleInfo() {
    auto info = createVersusBattleInfo();
    info->botGame = true;
    return info;
}

// Shares the campaign fields with a campaign battle; what makes isTutorial true is the mission's
// own kind, not the checkpoint.
std::shared_ptr<BattleInfo> BattleInfo::createTutorialBattleInfo(std::int32_t checkpoint,
                                                                 std::shared_ptr<Campaign> campaign,
                                                                 std::shared_ptr<Mission> mission) {
    auto info = std::make_shared<BattleInfo>();
    info->tutorialCheckpoint = checkpoint;
    info->campaign = std::move(campaign);
    info->mission = std::move(mission);
    info->SelectedDifficulty = 1;
    info->maxAvailableDifficulty = 1;
    info->canChangeChampion = info->canChangeDifficulty = true;
    info->setCampaignReward();
    // Champion and deck come from hooks that may be unset; each then stays null, independently of
    // the other.
    info->userChampion = tutorialChampion ? tutorialChampion() : nullptr;
    info->deck = tutorialDeck ? tutorialDeck() : nullptr;
    return info;
}

// Needs both campaign and mission and leaves tutorial missions to isTutorial, so at most one of
// the two is true, and neither is for an info without a mission.
bool BattleInfo::isCampaign() const {
    return campaign && mission && !mission->isTutorialMission();
}
bool BattleInfo::isTutorial() const {
    return campaign && mission && mission->isTutorialMission();
}

// The campaign is asked before the solo match. Everything else, tutorials without a solo match
// included, gets the general title.
std::string BattleInfo::getPlayErrorTitle() const {
    if (isCampaign())
        return "Campaign";
    if (soloMatch)
        return "Solo";
    return "Error";
}

std::shared_ptr<BattleInfo> BattleInfo::getActive() {
    return DataStore::session().GetData<BattleInfo>();
}

}  // namespace qm
