/*
 * Writes a price as coloured text beside its currency's picture, skipping a part that is not
 * wired.
 */
#include "market/buying/monetization_price_ui.h"

#include <cstdio>

#include "engine/ui/text.h"
#include "ui/helpers/resource_image_ui.h"

namespace qm {

std::string MonetizationPriceUI::priceText(double price) {
    char number[64];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints "0.3", and 50.0 prints "50".
    std::snprintf(number, sizeof number, "%.15g", price);
    return number;
}

void MonetizationPriceUI::setMonetization(const Monetization& price) {
    if (auto* text = textValue.get())
        text->setText(Monetization::setColorTextEmerald(priceText(price.price)));
    if (auto* image = icon.get())
        image->init(Monetization::mTypeToResource(price.type));
}

}  // namespace qm
