#pragma once
// The crafting step's card: when created, the tutorial's craft card ("4fbd7927e4b0886cec4e298b")
// as a small collection card under _cardContainer, in the look of _state: the craft look (its
// glow scaled by _zoomedCardVFX), the sepia look of an unowned card, or as it is. Without
// container, card factory or card in the content, nothing shows (logged).
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class CardInfoRefs;

class TutorialWidgetCraft : public engine::Component {
  public:
    enum class state { normal = 0, craft = 1, notOwned = 2 };
    static constexpr std::string_view kCardId = "4fbd7927e4b0886cec4e298b";

    engine::Ref<engine::GameObject> _cardContainer;
    float _zoomedCardVFX = 1.7f;
    state _state = state::normal;

    void awake() override;
    // The card shown; null before awake or when none could be made.
    CardInfoRefs* card() const { return card_.get(); }

  private:
    engine::Ref<CardInfoRefs> card_;
};

}  // namespace qm
