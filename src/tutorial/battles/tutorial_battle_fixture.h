#pragma once
// Tutorial battle tests: the rules' sample board (side "a" the signed-in challenger), cards renamed
// as the scripts name them, the session's battle information for a tutorial mission and the
// battle configurations read through the real content reader.
#include <memory>
#include <string>

#include "battle/flow/battle_info.h"
#include "battle/flow/rules_fixture.h"
#include "battle/opponent/ai_fixture.h"
#include "core/content/campaign.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/user/user.h"
#include "tutorial/battles/tutorial_battle_config.h"

namespace qm::tutorialtest {

using fixture::renameCard;

// A battle information of `missionId`; a tutorial mission unless told otherwise.
inline std::shared_ptr<BattleInfo> storeBattleInfo(std::uint64_t missionId, bool tutorial = true) {
    auto definition = std::make_shared<DifficultyDefinition>();
    definition->difficulty = 1;
    definition->tutorial = tutorial;
    auto mission = std::make_shared<Mission>();
    mission->id = missionId;
    mission->definitions.push_back(definition);
    auto info = std::make_shared<BattleInfo>();
    info->campaign = std::make_shared<Campaign>();
    info->campaign->missions.push_back(mission);
    info->mission = mission;
    DataStore::session().UpdateOrAddData(info);
    return info;
}

inline void loadBattleConfigs(const std::string& json) {
    TutorialBattleConfig::reset();
    JsonTools::JsonCheckAndGet<TutorialBattleConfig>("TutorialBattleConfig", json);
}

// The sample board with the signed-in user on side a; restores the user on the way out.
struct TutorialBoard {
    explicit TutorialBoard(const Json& spec) : board(fixture::makeBoard(spec)) {
        User::currentUserId = board.a->userId();
    }
    ~TutorialBoard() { User::currentUserId = previousUser; }

    std::int64_t previousUser = User::currentUserId;
    fixture::Board board;
};

}  // namespace qm::tutorialtest
