#pragma once
// The stats box of a card view: attack, health and shield with their icons. It rises 129 units
// and widens from 201 to 219 units when it moves up with a size change. A shield gain seen by a
// battle view plays "generic_shield_upgrade" at the shield icon two frames later.
#include "ui/card_movable_content_refs.h"

namespace qm {

class CardBattleView;

class CardStatsRefs : public CardMovableContentRefs {
  public:
    CardStatsRefs() = default;
    CardStatsRefs(const CardStatsRefs&) = default;

    static constexpr float kUpY = 129.f;
    static constexpr float kUpWidth = 219.f;
    static constexpr float kDownWidth = 201.f;
    static constexpr const char* kShieldGainEffect = "generic_shield_upgrade";

    engine::Ref<engine::Text> attack;
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Text> shield;
    engine::Ref<engine::Image> attackIcon;
    engine::Ref<engine::Image> healthIcon;
    engine::Ref<engine::Image> shieldIcon;
    int currentShield = -1;

    engine::Vector3 getUpPosition() const override { return {0.f, kUpY, 0.f}; }
    engine::Vector3 getUpSize() const override;
    engine::Vector3 getDownSize() const override;

    void SetShield(CardBattleView* battleView, int value);
    void playShieldGainVFX(CardBattleView* battleView);
};

}  // namespace qm
