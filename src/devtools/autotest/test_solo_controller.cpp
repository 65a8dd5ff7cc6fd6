/*
 * Plays four fixed solo scenarios through one helper. play() writes the wins, losses and last
 * match with setSoloProgress, adds the reward and the finished mark where the scenario ends the
 * run, and opens the arena last, so that the records are complete when the screen is asked for.
 * Without a stored progression that part is skipped, but the last match is still stored and the
 * arena still opened.
 */
#include "devtools/autotest/test_solo_controller.h"

#include <algorithm>

#include "battle/flow/battle_info.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/reward.h"
#include "modes/solo/solo_manager.h"
#include "devtools/console/console_services.h"

namespace qm {
namespace {

bool holds(const std::vector<int>& positions, int i) {
    return std::find(positions.begin(), positions.end(), i) != positions.end();
}

// The run's scenario, then the solo arena; a finished run carries the reward.
void play(const std::vector<int>& wins, const std::vector<int>& loses, int last, bool finish) {
    TestSoloController::setSoloProgress(wins, loses, last);
    if (finish)
        if (const auto progression = SoloManager::getSoloProgression()) {
            progression->reward = TestSoloController::getReward();
            progression->finished = true;
        }
    ConsoleServices::current().goToDialog(ViewType::ARENA_SOLO);
}

}  // namespace

// Wins are looked up before losses, so a position in both lists becomes WON. The loss count is the
// length of the list, not the number of opponents changed.
void TestSoloController::setSoloProgress(const std::vector<int>& wins,
                                         const std::vector<int>& loses, int posLastPlayed) {
    if (const auto progression = SoloManager::getSoloProgression()) {
        if (progression->opponents)
            for (std::size_t i = 0; i < progression->opponents->size(); ++i)
                if (const auto& opponent = (*progression->opponents)[i])
                    opponent->status = holds(wins, static_cast<int>(i))    ? "WON"
                                       : holds(loses, static_cast<int>(i)) ? "LOST"
                                                                           : "NOT_PLAYED";
        progression->loses = static_cast<int>(loses.size());
    }
    // A fresh BattleInfo replaces the session's, so nothing of an earlier battle remains beside
    // the solo match. It is stored even when there is no progression.
    auto battle = std::make_shared<BattleInfo>();
    battle->soloMatch = std::make_shared<SoloMatch>();
    battle->soloMatch->opponentPos = posLastPlayed;
    SoloManager::setJustPlayedMatch();
    DataStore::session().UpdateOrAddData<BattleInfo>(battle);
}

std::shared_ptr<Reward> TestSoloController::getReward() {
    auto reward = std::make_shared<Reward>();
    reward->addResource("CraftingEssence", 100);
    return reward;
}

void TestSoloController::playAnimWin() {
    play({2, 3, 4}, {1}, 3, false);
}

void TestSoloController::playAnimLose() {
    play({2, 3, 4}, {0}, 0, false);
}

void TestSoloController::playAnimFinish() {
    // Eight wins without a loss, the last at position 6; in a run of seven, position 7 matches no
    // opponent.
    play({0, 1, 2, 3, 4, 5, 6, 7}, {}, 6, true);
}

void TestSoloController::playAnimFinishLost() {
    play({2, 3, 4, 5, 6}, {0, 1}, 0, true);
}

}  // namespace qm
