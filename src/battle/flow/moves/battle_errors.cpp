/*
 * Turns a result code into toast text through a fixed text key; INVALID_TARGET gets the spell and
 * blood ability wording whatever the move was, since the code alone does not tell.
 */
#include "battle/flow/moves/battle_errors.h"

#include "core/text/text_manager.h"

namespace qm {

std::optional<std::string> BattleErrors::GetErrorText(GameMessageCode code) {
    switch (code) {
        case GameMessageCode::INSUFFICIENT_BLOOD:
            return TextManager::getText(ERROR_NO_BLOOD);
        case GameMessageCode::INSUFFICIENT_MANA:
            return TextManager::getText(ERROR_NO_MANA);
        case GameMessageCode::INVALID_TARGET:
            return TextManager::getText(ERROR_NO_TARGETS_SPELL_BLOOD_ABILITY);
        default:
            return std::nullopt;
    }
}

}  // namespace qm
