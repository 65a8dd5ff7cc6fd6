/*
 * Adds the state of the battle prompts to the text of a tree dump. The three functions look for
 * their component on the dumped object and append to its line when they find it, so the lines of
 * other objects stay as they are. Their text starts with a space, which keeps the fields apart on
 * one line.
 */
#include "battle/view/select/battle_selector_dump.h"

#include <string>

#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "engine/game_object.h"
#include "engine/ui/tree_dump.h"

namespace qm {

namespace {

void dumpCardSelector(const engine::GameObject& object, std::string& line) {
    const auto* selector = object.getComponent<BattleCardSelectorController>();
    if (!selector)
        return;
    line += std::string(" selector=") + toString(selector->state) +
            " mode=" + toString(selector->type);
    std::string items;
    // A view that no longer exists is skipped, so a printed position can differ from the index in
    // itemViews. A live view without a card prints a dash.
    for (const auto& ref : selector->itemViews) {
        const BattleCardSelectorItem* item = ref.get();
        if (!item)
            continue;
        if (!items.empty())
            items += "|";
        items += item->data.cardInstance ? item->data.cardInstance->id : std::string("-");
        if (item->data.discarded)
            items += "*";
    }
    line += " items=" + items;
    if (selector->finished)
        line += " finished";
}

void dumpTargetSelector(const engine::GameObject& object, std::string& line) {
    const auto* selector = object.getComponent<BattleTargetSelectorView>();
    if (!selector)
        return;
    line += std::string(" targetSelector=") + toString(selector->state);
    std::string targets;
    // Unlike the card items, a missing slot or id prints a dash and keeps its place, so positions
    // match data->targets. Without data the field still appears, with an empty list.
    if (selector->data)
        for (const auto& slot : selector->data->targets) {
            if (!targets.empty())
                targets += "|";
            targets += slot && slot->id ? *slot->id : std::string("-");
        }
    line += " targets=" + targets;
}

void dumpArrow(const engine::GameObject& object, std::string& line) {
    const auto* arrow = object.getComponent<BattleArrowPointer>();
    if (!arrow || !arrow->isShowing())
        return;
    line += " arrow=" + engine::TreeDump::number(arrow->length()) + ":" +
            engine::TreeDump::number(arrow->alpha());
}

}  // namespace

// The functions above are local to this file, so a new field has to be registered here to be seen
// by the dump.
void registerSelectorDumpFields() {
    engine::TreeDump::addField("selector", dumpCardSelector);
    engine::TreeDump::addField("targetSelector", dumpTargetSelector);
    engine::TreeDump::addField("arrow", dumpArrow);
}

}  // namespace qm
