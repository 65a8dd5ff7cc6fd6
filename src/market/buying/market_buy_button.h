#pragma once
// A price with its currency icon: thousands commas on the whole part, decimals kept.
#include <optional>

#include "core/content/monetization.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class IconResourceUI;

class MarketBuyButton : public engine::Component {
  public:
    engine::Ref<engine::Text> price;
    engine::Ref<IconResourceUI> iconResource;
    std::optional<Monetization> monetization;

    void setMonetization(const Monetization& value);
};

}  // namespace qm
