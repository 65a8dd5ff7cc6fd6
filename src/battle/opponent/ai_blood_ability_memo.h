#pragma once
// Whether a side's champion has unlocked a blood ability, answered as `GameUser::HasBloodAbility`
// answers it, for the thousands of times one decision of the computer player asks.
//
// While an `AIBloodAbilityMemo` lives on a thread, `Has` reads each champion definition's names at
// a level once and answers from them; without one, it asks the side. An entry is found by the
// champion's definition (held, so its address is never reused meanwhile) and level, both read
// again at every call, so a champion that levels up or takes another definition is answered
// afresh. It relies on what holds for the length of one decision: definitions are not changed in
// place and the ascension records stay. A level without an ascension record is never kept: each
// call asks the side, which reports the missing record each time.
// Memos nest; each restores the one before it when it goes. Not copyable, one thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Card;
class GameUser;

class AIBloodAbilityMemo {
  public:
    AIBloodAbilityMemo();
    ~AIBloodAbilityMemo();
    AIBloodAbilityMemo(const AIBloodAbilityMemo&) = delete;
    AIBloodAbilityMemo& operator=(const AIBloodAbilityMemo&) = delete;

    static bool Has(const GameUser* side, std::string_view name);

  private:
    struct Entry {
        std::shared_ptr<const Card> definition;
        int level = 0;
        // False when the level has no ascension record: then the side answers each call.
        bool kept = false;
        std::vector<std::string> names;
    };
    const Entry& entryFor(const std::shared_ptr<Card>& definition, int level);

    std::vector<Entry> entries_;
    AIBloodAbilityMemo* outer_;
};

}  // namespace qm
