/*
 * Adds two fields to the engine's tree dump, each filled by a function that looks for a card view
 * on the dumped object and appends to that object's line. Objects without a view, or with an empty
 * list, leave the line as it was.
 */
#include "battle/view/info/card_status_dump.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/tree_dump.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"
#include "ui/status_icon_view.h"

namespace qm {

namespace {

void dumpIcons(const engine::GameObject& object, std::string& line) {
    const auto* view = object.getComponent<CardBattleRefs>();
    if (!view || view->statusIconViews.empty())
        return;
    std::string field;
    for (const auto& ref : view->statusIconViews) {
        const StatusIconView* icon = ref.get();
        if (!icon)
            continue;
        // The bar goes in front of each entry but the first one written, so a skipped reference
        // leaves no gap: rally, a dead reference and upkeep with 3 give "rally|upkeep:3".
        if (!field.empty())
            field += "|";
        field += icon->status.getImageName();
        if (!icon->status.subtext.empty())
            field += ":" + icon->status.subtext;
    }
    line += " icons=" + field;
}

void dumpEffects(const engine::GameObject& object, std::string& line) {
    const auto* view = object.getComponent<CardBattleRefs>();
    if (!view || view->statusEffects.empty())
        return;
    std::string field;
    for (const auto& ref : view->statusEffects) {
        const BattleEffect* effect = ref.get();
        if (!effect)
            continue;
        if (!field.empty())
            field += "|";
        field += effect->statusEffect.getEffectPath();
    }
    // The leading space parts this field from what the line already holds.
    line += " effects=" + field;
}

}  // namespace

void registerCardStatusDumpFields() {
    engine::TreeDump::addField("icons", dumpIcons);
    engine::TreeDump::addField("effects", dumpEffects);
}

}  // namespace qm
