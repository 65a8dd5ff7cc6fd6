/*
 * Fills whichever of the price text and currency icon is wired, and stores the monetization even
 * when neither part is there to show it.
 */
#include "market/buying/market_buy_button.h"

#include "core/services/general_utility.h"
#include "engine/ui/text.h"
#include "ui/helpers/resource_image_ui.h"

namespace qm {

void MarketBuyButton::setMonetization(const Monetization& value) {
    if (auto* text = price.get())
        text->setText(GeneralUtility::formatCost(value.price));
    if (auto* icon = iconResource.get())
        icon->setMonetizationType(value.type);
    monetization = value;
}

}  // namespace qm
