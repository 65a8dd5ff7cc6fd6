#pragma once
// The pools of highlight effects, one per effect template, and which pools serve each kind.
#include <array>

#include "engine/component.h"
#include "ui/object_cache.h"

namespace qm {

class MultiParticleEffect;

enum class CardHighlightType {
    NONE = 0,
    CARD_FLAT = 1,
    CARD_FLAT_MINION = 2,
    CARD_SIMPLE = 3,
    CARD_GLOWING = 4,
    CARD_GLOWING_MINION = 5,
    CHAMPION_FLAT = 6,
    BLOOD_ABILITY_FLAT = 7,
    BLOOD_ABILITY_GLOWING = 8
};

enum class CardHighlightColor { NONE = 0, DEFAULT = 1, VALID = 2, INVALID = 3 };

const char* cardHighlightTypeName(CardHighlightType type);

class CardHighlightFactory : public engine::Component {
  public:
    CardHighlightFactory() = default;
    CardHighlightFactory(const CardHighlightFactory&) = default;

    ObjectCache cardFlatUnderCache, cardFlatOverCache, cardFlatOverMinionCache,
        cardGlowingUnderCache, cardGlowingOverCache, cardGlowingOverMinionCache,
        cardBattleUnderCache, cardBattleOverCache, championFlatUnderCache, championFlatOverCache,
        bloodAbilityFlatUnderCache, bloodAbilityFlatOverCache, bloodAbilityGlowingOverCache;

    // The thirteen pools in the order above.
    std::array<ObjectCache*, 13> pools();
    // The pools of a kind; none for NONE and any value outside the table.
    ObjectCache* overCache(CardHighlightType type);
    ObjectCache* underCache(CardHighlightType type);

    MultiParticleEffect* GetOverEffect(engine::GameObject* parent, CardHighlightType type);
    MultiParticleEffect* GetUnderEffect(engine::GameObject* parent, CardHighlightType type);
    void CacheOverEffect(MultiParticleEffect* vfx, CardHighlightType type);
    void CacheUnderEffect(MultiParticleEffect* vfx, CardHighlightType type);
};

}  // namespace qm
