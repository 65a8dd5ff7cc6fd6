/*
 * Finds one tint for a card and writes it over the start colour of the listed particle systems.
 * The lookup runs from the card's definition to its first lore sphere, on to that sphere's lore
 * and then to a fixed table of names; a gap at any step ends it early with the neutral colour.
 */
#include "battle/view/effects/battle_effect_realm_recolor.h"

#include <exception>

#include "battle/rules/state/card_instance.h"
#include "core/content/card.h"
#include "core/content/lore.h"
#include "core/services/logger.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "ui/battle_effect.h"

namespace qm {

// The comparison is exact and case-sensitive: "Myth" finds its colour, while "myth" falls through
// to the neutral one.
engine::Color BattleEffectRealmRecolor::colorOfRealm(std::string_view realm) {
    struct Entry {
        std::string_view name;
        engine::Color color;
    };
    static constexpr Entry table[] = {{"Chaos", chaosColor},   {"Light", lightColor},
                                      {"Myth", mythColor},     {"Nature", natureColor},
                                      {"Order", orderColor},   {"Shadow", shadowColor}};
    for (const Entry& e : table)
        if (e.name == realm)
            return e.color;
    return neutralColor;
}

engine::Color BattleEffectRealmRecolor::getRealmRecolor(const CardInstance& card) {
    const Card* data = card.card.get();
    if (!data || data->loreSpheres.empty() || !data->loreSpheres.front())
        return neutralColor;
    const auto& sphere = *data->loreSpheres.front();
    const auto lore = sphere.loreRef();
    return lore ? colorOfRealm(lore->getName()) : neutralColor;
}

void BattleEffectRealmRecolor::recolor(const CardInstance& card) {
    if (recolorParticles.empty())
        return;
    const engine::Color color = getRealmRecolor(card);
    for (auto& ref : recolorParticles) {
        BattleEffectParticleSystem* p = ref.get();
        if (!p || !p->particle)
            continue;
        // A failed tint is logged and the loop goes on, so the systems later in the list still get
        // their colour.
        try {
            p->particle->main.startColor = color;
        } catch (const std::exception& e) {
            Logger::error(*this, "Could not tint renderer " + p->gameObject().name() +
                                     ". Exception=" + e.what());
        }
    }
}

}  // namespace qm
