#pragma once
// A price in the emerald colour beside its currency's resource image (the name-change price).
#include "core/content/monetization.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class ResourceImageUI;

class MonetizationPriceUI : public engine::Component {
  public:
    engine::Ref<engine::Text> textValue;
    engine::Ref<ResourceImageUI> icon;

    // The price as a plain decimal number ("50", "4.5").
    static std::string priceText(double price);
    void setMonetization(const Monetization& price);
};

}  // namespace qm
