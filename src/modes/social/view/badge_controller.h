#pragma once
// The popup of a badge the user does not own (BADGE): the badge with clicks off, its name, and
// the buy button when the badge can be bought, else its unlock text.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class BadgeUI;
class BuyButtonCosmetic;
class Cosmetic;

class BadgeController : public engine::Component {
  public:
    engine::Ref<BadgeUI> _badgeUI;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _lockedText;
    engine::Ref<BuyButtonCosmetic> _buyButton;

    void init(const std::shared_ptr<Cosmetic>& cosmetic);
    void onClickBuy() {}
    void onClickExit();
};

}  // namespace qm
