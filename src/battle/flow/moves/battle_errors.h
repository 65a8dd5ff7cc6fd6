#pragma once
// The toast texts of failed move results.
#include <optional>
#include <string>
#include <string_view>

#include "battle/flow/messages/game_message.h"

namespace qm {

class BattleErrors {
  public:
    static constexpr std::string_view ERROR_NO_TARGETS_ALLY = "battle_no_valid_targets_minion";
    static constexpr std::string_view ERROR_NO_TARGETS_SPELL_BLOOD_ABILITY =
        "battle_no_valid_targets_spell_blood_ability";
    static constexpr std::string_view ERROR_NO_MANA = "battle_not_enough_mana";
    static constexpr std::string_view ERROR_NO_BLOOD = "battle_not_enough_blood";

    // The translated text for INSUFFICIENT_BLOOD, INSUFFICIENT_MANA and INVALID_TARGET; none for
    // every other code.
    static std::optional<std::string> GetErrorText(GameMessageCode code);
};

}  // namespace qm
