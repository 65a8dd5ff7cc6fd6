/*
 * Edits a text field of the target card by adding or removing one piece built from the ability's
 * name. Run and restore share one path, change(), which reads the field, lets AddOrRemove compute
 * the new text and writes it back. Only the restore flag differs, and it reverses the direction
 * given by the template's sign. The earlier text is returned by the run but is not needed for the
 * restore.
 */
#include "battle/rules/handlers/string_property_handler.h"

#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

bool isDescription(AbilityTemplateName name) {
    return name == AbilityTemplateName::DESCRIPTION_ADD ||
           name == AbilityTemplateName::DESCRIPTION_DELETE;
}

std::string withoutStars(std::string text) {
    std::erase(text, '*');
    return text;
}

// An empty piece would be found at the same position forever, hence the early return. The search
// resumes where the last piece was cut, so each later occurrence goes too.
void eraseAll(std::string& text, const std::string& piece) {
    if (piece.empty())
        return;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

}  // namespace

std::string StringPropertyHandler::AddOrRemove(const AbilityInstance& ability,
                                               const std::string& oldText, bool restore,
                                               Sign sign) {
    const Ability* def = ability.ability.get();
    const std::string name = def ? def->name : std::string();
    std::string piece;
    bool before = false;
    if (def && def->templateName == AbilityTemplateName::DESCRIPTION_ADD) {
        // Stars are stripped from the name before it is coloured, so the name "*Burn*" shows as
        // "Burn".
        const std::string coloured = "<color=#0060D0>" + withoutStars(name) + "</color>";
        // The cost decides the side: with costFrom 0 the coloured name and a space go before the
        // old text, with costFrom 2 a space and the name go after it.
        before = def->costFrom <= 0;
        piece = before ? coloured + " " : " " + coloured;
    } else {
        // The separator belongs to the piece, so adding "Beast" to "Warrior" gives "Warrior,
        // Beast" and removing it leaves "Warrior" again.
        piece = ", " + name;
    }
    // A positive sign adds on the run and removes on the restore; a negative sign does the
    // reverse.
    const bool add = (sign == Sign::POSITIVE && !restore) || (sign == Sign::NEGATIVE && restore);
    if (add || oldText.empty())
        return before ? piece + oldText : oldText + piece;
    std::string text = oldText;
    eraseAll(text, piece);
    return text;
}

// Works from the card's current text in both directions, so pieces that other abilities added in
// the meantime survive a restore.
std::optional<std::string> StringPropertyHandler::change(const CardSlotPtr& target,
                                                         const AbilityTemplate& abilityTemplate,
                                                         const AbilityInstancePtr& ability,
                                                         bool restore) {
    if (!target || !target->card || !ability)
        return std::nullopt;
    const FieldRef ref = GetProperty(target->card.get(), abilityTemplate.property);
    std::string old;
    // A field that cannot be read as text is left unwritten, and the caller sees no change.
    if (!readTextField(ref, old))
        return std::nullopt;
    writeTextField(ref, AddOrRemove(*ability, old, restore, abilityTemplate.sign));
    return old;
}

HandlerResult StringPropertyHandler::RunAbilityIn(BattleContext& battleController,
                                                  const CardSlotPtr&, const CardSlotPtr& target,
                                                  const AbilityTemplate& abilityTemplate,
                                                  const AbilityInstancePtr& ability,
                                                  GameInstance& instance, ExecutionTime, GameUser*,
                                                  GameUser*) {
    if (!target) {
        Logger::debug(this, "Target slot info is null when trying to execute abilities.");
        return {};
    }
    std::optional<std::string> old = change(target, abilityTemplate, ability, false);
    if (!old)
        return {};
    // The update action is inserted after the text has been written, and only for the two
    // description templates; other text changes queue nothing.
    if (isDescription(abilityTemplate.name))
        if (auto action =
                battleController.createAction(BattleActionKind::ActionUpdateDescription)) {
            action->targetSlot = target;
            instance.InsertAction(action);
        }
    return std::move(*old);
}

void StringPropertyHandler::RunRestore(BattleContext&, const CardSlotPtr& target,
                                       const AbilityTemplate& abilityTemplate,
                                       const AbilityInstancePtr& ability, GameInstance&,
                                       ExecutionTime, GameUser*, GameUser*) {
    change(target, abilityTemplate, ability, true);
}

}  // namespace qm
