#pragma once
// Recolours chosen particle systems of an effect by the realm of a card's first lore sphere;
// a card without one, or of another realm, takes the neutral colour.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

class BattleEffectParticleSystem;
class CardInstance;

class BattleEffectRealmRecolor : public engine::Component {
  public:
    BattleEffectRealmRecolor() = default;
    BattleEffectRealmRecolor(const BattleEffectRealmRecolor&) = default;

    static constexpr engine::Color chaosColor{0.84f, 0.41f, 0.22f, 1.f};
    static constexpr engine::Color lightColor{0.99f, 0.89f, 0.51f, 1.f};
    static constexpr engine::Color mythColor{0.95f, 0.44f, 1.0f, 1.f};
    static constexpr engine::Color natureColor{0.3f, 0.95f, 0.36f, 1.f};
    static constexpr engine::Color orderColor{0.42f, 0.8f, 1.0f, 1.f};
    static constexpr engine::Color shadowColor{0.58f, 0.2f, 0.76f, 1.f};
    static constexpr engine::Color neutralColor{0.98f, 0.79f, 0.6f, 1.f};

    std::vector<engine::Ref<BattleEffectParticleSystem>> recolorParticles;

    static engine::Color colorOfRealm(std::string_view realmName);
    static engine::Color getRealmRecolor(const CardInstance& card);
    void recolor(const CardInstance& card);
};

}  // namespace qm
