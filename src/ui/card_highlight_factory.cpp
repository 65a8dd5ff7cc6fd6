/*
 * Maps each highlight kind to a pool for the effect over the card and one for the effect under it,
 * then takes effects from these pools and puts them back. Both directions use the same two
 * lookups, so an effect returns to its own pool as long as the caller passes the kind it was taken
 * with. A kind without pools gives a null effect on taking and is ignored on returning.
 */
#include "ui/card_highlight_factory.h"

#include "engine/engine.h"
#include "ui/multi_particle_effect.h"

namespace qm {

// Values outside the enum read as NONE too, so the result is never null and can be printed
// directly.
const char* cardHighlightTypeName(CardHighlightType type) {
    switch (type) {
        case CardHighlightType::CARD_FLAT:
            return "CARD_FLAT";
        case CardHighlightType::CARD_FLAT_MINION:
            return "CARD_FLAT_MINION";
        case CardHighlightType::CARD_SIMPLE:
            return "CARD_SIMPLE";
        case CardHighlightType::CARD_GLOWING:
            return "CARD_GLOWING";
        case CardHighlightType::CARD_GLOWING_MINION:
            return "CARD_GLOWING_MINION";
        case CardHighlightType::CHAMPION_FLAT:
            return "CHAMPION_FLAT";
        case CardHighlightType::BLOOD_ABILITY_FLAT:
            return "BLOOD_ABILITY_FLAT";
        case CardHighlightType::BLOOD_ABILITY_GLOWING:
            return "BLOOD_ABILITY_GLOWING";
        default:
            return "NONE";
    }
}

// The pointers lead into this object, so they must not be kept longer than the factory itself.
std::array<ObjectCache*, 13> CardHighlightFactory::pools() {
    return {&cardFlatUnderCache,          &cardFlatOverCache,          &cardFlatOverMinionCache,
            &cardGlowingUnderCache,       &cardGlowingOverCache,       &cardGlowingOverMinionCache,
            &cardBattleUnderCache,        &cardBattleOverCache,        &championFlatUnderCache,
            &championFlatOverCache,       &bloodAbilityFlatUnderCache, &bloodAbilityFlatOverCache,
            &bloodAbilityGlowingOverCache};
}

ObjectCache* CardHighlightFactory::overCache(CardHighlightType type) {
    switch (type) {
        case CardHighlightType::CARD_FLAT:
            return &cardFlatOverCache;
        case CardHighlightType::CARD_FLAT_MINION:
            return &cardFlatOverMinionCache;
        // CARD_SIMPLE is served by the cardBattle pools in both lookups; no pool carries its name.
        case CardHighlightType::CARD_SIMPLE:
            return &cardBattleOverCache;
        case CardHighlightType::CARD_GLOWING:
            return &cardGlowingOverCache;
        case CardHighlightType::CARD_GLOWING_MINION:
            return &cardGlowingOverMinionCache;
        case CardHighlightType::CHAMPION_FLAT:
            return &championFlatOverCache;
        case CardHighlightType::BLOOD_ABILITY_FLAT:
            return &bloodAbilityFlatOverCache;
        case CardHighlightType::BLOOD_ABILITY_GLOWING:
            return &bloodAbilityGlowingOverCache;
        default:
            return nullptr;
    }
}

// Kinds that differ just in their upper effect share a lower pool, so eight kinds need five pools
// here against eight in overCache, thirteen together. The counters of a shared pool therefore mix
// kinds.
ObjectCache* CardHighlightFactory::underCache(CardHighlightType type) {
    switch (type) {
        case CardHighlightType::CARD_FLAT:
        case CardHighlightType::CARD_FLAT_MINION:
            return &cardFlatUnderCache;
        case CardHighlightType::CARD_SIMPLE:
            return &cardBattleUnderCache;
        case CardHighlightType::CARD_GLOWING:
        case CardHighlightType::CARD_GLOWING_MINION:
            return &cardGlowingUnderCache;
        case CardHighlightType::CHAMPION_FLAT:
            return &championFlatUnderCache;
        case CardHighlightType::BLOOD_ABILITY_FLAT:
        case CardHighlightType::BLOOD_ABILITY_GLOWING:
            return &bloodAbilityFlatUnderCache;
        default:
            return nullptr;
    }
}

namespace {

// A missing pool, a pool that yields no object and an object without the component all end as
// null, so callers have one result to test.
MultiParticleEffect* take(ObjectCache* cache, engine::GameObject* parent) {
    engine::GameObject* object = cache ? cache->get(parent) : nullptr;
    return object ? object->getComponent<MultiParticleEffect>() : nullptr;
}

}  // namespace

MultiParticleEffect* CardHighlightFactory::GetOverEffect(engine::GameObject* parent,
                                                         CardHighlightType type) {
    return take(overCache(type), parent);
}

MultiParticleEffect* CardHighlightFactory::GetUnderEffect(engine::GameObject* parent,
                                                          CardHighlightType type) {
    return take(underCache(type), parent);
}

void CardHighlightFactory::CacheOverEffect(MultiParticleEffect* vfx, CardHighlightType type) {
    // The effect is null when taking it failed, and the kind is NONE when nothing was shown, as in
    // a highlight's first HideEffect; both cases leave the pools untouched.
    if (ObjectCache* cache = overCache(type); cache && vfx)
        cache->cache(&vfx->gameObject());
}

void CardHighlightFactory::CacheUnderEffect(MultiParticleEffect* vfx, CardHighlightType type) {
    if (ObjectCache* cache = underCache(type); cache && vfx)
        cache->cache(&vfx->gameObject());
}

}  // namespace qm
