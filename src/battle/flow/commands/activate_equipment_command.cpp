/*
 * Turns a request to use an equipment or a relic into an action on the battle's pending list. Both
 * commands take the same path: readUse checks the parameters, findHeld looks up the id among the
 * cards of the champion, and the card found goes into the action with the slot and the user. They
 * differ in their warning texts, the list searched, the action built and the `rust` check.
 */
#include "battle/flow/commands/activate_equipment_command.h"

#include <algorithm>
#include <optional>

#include "battle/flow/actions/action_activate_relic.h"
#include "battle/flow/actions/action_run_equipment.h"
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// The log prefix and one message for each failure. Both tables below fill it by position, so a
// field added or moved here must be changed in both.
struct UseTexts {
    const char* prefix;
    const char* insufficient;
    const char* noId;
    const char* noSlot;
    const char* notFound;
};

constexpr UseTexts kEquipment{"ActivateEquipmentCommand",
                              "Insufficient parameters received when executing equipment action.",
                              "The equipment id was not received when executing equipment action.",
                              "Target card slot was not received when executing equipment action.",
                              "The EquipmentInstance was not found!"};
constexpr UseTexts kRelic{"ActivateRelicCommand",
                          "Insufficient parameters received when executing relic action.",
                          "The relic id was not received when executing relic action.",
                          "Target card slot was not received when executing relic action.",
                          "The RelicInstance was not found!"};

// A use that passed readUse has an id and a slot, but `user` and `champion` can still be null.
struct Use {
    GameUser* user;
    std::shared_ptr<CardInstanceChampion> champion;
    std::string id;
    CardSlotPtr slot;
};

// The use the parameters describe, checked in order; none after the failure's warning.
std::optional<Use> readUse(GameInstance& instance, const GameParameters* parameters,
                           const UseTexts& texts, bool refuseRust) {
    // Cleared before the checks, so a refused use empties the targets too.
    instance.affectedTargets.clear();
    // Only the count is checked here, and extra parameters are ignored. One of the wrong type
    // reads as an empty id or a null slot and is refused below.
    if (!parameters || parameters->size() < 2) {
        Logger::warn(texts.prefix, "{0}", texts.insufficient);
        return std::nullopt;
    }
    Use use{instance.GetUserOfTurn(), nullptr, gameParameterAs<std::string>(parameters, 0),
            nullptr};
    if (use.id.empty()) {
        Logger::warn(texts.prefix, "{0}", texts.noId);
        return std::nullopt;
    }
    // A missing champion is not refused here. It passes the `rust` check and ends later in the
    // not-found warning.
    use.champion = use.user ? use.user->championShared() : nullptr;
    if (refuseRust && use.champion && use.champion->rust) {
        Logger::warn(texts.prefix, "{0}", "Champion is Rust! He cannot use any equipments.");
        return std::nullopt;
    }
    use.slot = gameParameterAs<CardSlotPtr>(parameters, 1);
    if (!use.slot) {
        Logger::warn(texts.prefix, "{0}", texts.noSlot);
        return std::nullopt;
    }
    return use;
}

// The champion's card of that id, or none after the warning.
template <class T>
std::shared_ptr<T> findHeld(const std::vector<std::shared_ptr<T>>& held, const std::string& id,
                            const UseTexts& texts) {
    // Null entries in the list are skipped, and the first card with the id wins.
    const auto found =
        std::find_if(held.begin(), held.end(), [&id](const auto& c) { return c && c->id == id; });
    if (found != held.end())
        return *found;
    Logger::warn(texts.prefix, "{0}", texts.notFound);
    return nullptr;
}

}  // namespace

void ActivateEquipmentCommand::DoCommand(BattleController& battleController, BasicUser*,
                                         GameInstance& instance, const GameParameters* parameters) {
    const auto use = readUse(instance, parameters, kEquipment, true);
    if (!use)
        return;
    // Without a champion an empty list of the same type is searched; `decltype` does not evaluate
    // its operand, so the null champion is not followed. The list is a temporary, but the result
    // is a shared pointer of its own and outlives it.
    const auto equipment = findHeld(use->champion ? use->champion->equipmentInstances
                                                  : decltype(use->champion->equipmentInstances){},
                                    use->id, kEquipment);
    if (equipment)
        instance.AddAction(std::make_shared<ActionRunEquipment>(&battleController, equipment,
                                                                use->slot, use->user));
}

void ActivateRelicCommand::DoCommand(BattleController& battleController, BasicUser*,
                                     GameInstance& instance, const GameParameters* parameters) {
    const auto use = readUse(instance, parameters, kRelic, false);
    if (!use)
        return;
    const auto relic = findHeld(
        use->champion ? use->champion->relicInstances : decltype(use->champion->relicInstances){},
        use->id, kRelic);
    if (relic)
        instance.AddAction(
            std::make_shared<ActionActivateRelic>(&battleController, relic, use->slot, use->user));
}

}  // namespace qm
