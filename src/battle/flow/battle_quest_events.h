#pragma once
// The quest events of one battle: the allies summoned and the spells cast by each user, reported
// with the end of a battle the client ran itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/state/game_enums.h"

namespace qm {

class BasicUser;
class CardInstance;

class BattleQuestUser {
  public:
    std::int64_t userId = 0;
    std::vector<std::string> spells;  // card definition ids, in recording order
    std::vector<std::string> allies;
};

class BattleQuestEvents {
  public:
    std::map<std::int64_t, BattleQuestUser> users;

    // Created and kept on first use.
    BattleQuestUser& getUser(std::int64_t userId);
    // Machine users (id below 0) record nothing; `mode` is not read.
    void summonAlly(const BasicUser* player, const CardInstance* card, BattleType mode);
    void playSpell(const BasicUser* player, const CardInstance* card, BattleType mode);
    // {"allies":"a1,a2,", "spells":"s1,"} and empties both lists; "{}" for a machine id.
    std::string generateBodyWithForCardEvent(std::int64_t userId);
};

}  // namespace qm
