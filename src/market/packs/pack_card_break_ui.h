#pragma once
// The automatic-break part of a card back: when the back of a card the server broke has turned,
// it waits 0.5 s, plays the animator state "autobreak" and the sound "ui_collection_auto_break"
// and shows "+{amount} {essence}"; when the reveal closes, flyToHeader adds that amount to the
// session's "CraftingEssence" and flies it to the header (the market hooks' reward flight). The
// essence is added here only, once per card: the server counts it in its later statuses.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine
class Card;

class PackCardBreakUI : public engine::Component {
  public:
    static constexpr float kBreakDelay = 0.5f;

    PackCardBreakUI() = default;
    PackCardBreakUI(const PackCardBreakUI&) = default;

    engine::Ref<engine::GameObject> _vfx;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::GameObject> _contentCard;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::Image> _image;
    int _amount = 0;
    std::shared_ptr<Card> _card;
    bool _toAutoBreak = false;
    bool _flown = false;

    void awake() override;
    void onFinishTurnCard(std::shared_ptr<Card> card);
    bool flyToHeader();
    bool isToAutoBreak(const Card&) const { return _toAutoBreak; }
    void setToAutoBreak(bool value) { _toAutoBreak = value; }

  private:
    void showEssenceIcon();
};

}  // namespace qm
