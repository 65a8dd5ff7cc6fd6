#pragma once
// A stand-alone layout cell (217 x 325) for one card in a row of cards; it shrinks away in
// 0.25 s when hidden with animation. The battle screen itself does not use it.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class LayoutElement;
}  // namespace engine
class Card;
class CardBattleRefs;

class CardHolder : public engine::Component {
  public:
    CardHolder() = default;
    CardHolder(const CardHolder&) = default;

    static constexpr float WIDTH = 217.f;
    static constexpr float HEIGHT = 325.f;
    static constexpr float SHRINK_TIME = 0.25f;

    std::shared_ptr<Card> userCard;
    int index = 0;
    engine::Ref<engine::GameObject> container;
    engine::Ref<CardBattleRefs> _cardBattleRefs;
    engine::Ref<engine::LayoutElement> layoutElement;
    int totalCards = 0;
    int availableCards = 0;
    bool markedToHide = false;
    bool visible = false;

    static CardHolder* createCardHolder(std::shared_ptr<Card> card, int i,
                                        engine::GameObject* parent);
    void setContainerVisible(bool containerVisible);
    // False when the holder already was in that state.
    bool setVisible(bool holderVisible, bool hideAnimated);
    void onShrinkUpdate(float value);
    void onShrinkComplete();
};

}  // namespace qm
