#pragma once
// The content's script of one tutorial battle (list "TutorialBattleConfig"): which cards each
// side draws first in which round, and whether blood abilities show at set-up. Absent keys are
// zero values. The list is read once per run and kept; a card reference whose id the catalogue
// does not know is left out of the draws, with one warning for that reference.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/card_reference.h"

namespace qm {

class GameInstance;
class GameUser;

class TutorialDrawCards {
  public:
    int round = 0;
    std::vector<std::shared_ptr<CardReference>> playerCards;
    std::vector<std::shared_ptr<CardReference>> enemyCards;

    // The names of playerCards for the player's side, else of enemyCards, in list order.
    std::vector<std::string> getCardsToDraw(const GameUser& gameUser) const;

    template <class V>
    void fields(V& v) {
        v("round", round);
        v("playerCards", playerCards);
        v("enemyCards", enemyCards);
    }

  private:
    const std::vector<std::string>& namesOf(bool player) const;
    mutable std::optional<std::vector<std::string>> playerNames_, enemyNames_;
};

class TutorialBattleConfig {
  public:
    std::uint64_t missionId = 0;
    bool showBloodAbilities = false;
    std::vector<std::shared_ptr<TutorialDrawCards>> drawCards;
    std::vector<std::shared_ptr<CardReference>> deckCards;

    using List = std::vector<std::shared_ptr<TutorialBattleConfig>>;
    // The content list, read on first use (a missing list is warned about once) and kept.
    static const List& allConfigs();
    // Forgets the kept list, so the next use reads the content again; for tests and tools.
    static void reset();

    static std::shared_ptr<TutorialBattleConfig> getByMissionId(std::uint64_t missionId);
    // The configuration of the session's battle when it is a tutorial battle; none otherwise.
    static std::shared_ptr<TutorialBattleConfig> getCurrentBattleConfig();

    // The first entry of that round; none without one.
    std::shared_ptr<TutorialDrawCards> getDrawCards(int round) const;
    // The names the side draws now: its list in the entry of the battle's round; none without.
    std::optional<std::vector<std::string>> getCardsToDraw(const GameInstance& gameInstance,
                                                           const GameUser& gameUser) const;

    template <class V>
    void fields(V& v) {
        v("missionId", missionId);
        v("showBloodAbilities", showBloodAbilities);
        v("drawCards", drawCards);
        v("deckCards", deckCards);
    }
};

}  // namespace qm
