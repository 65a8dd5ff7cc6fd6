/*
 * Writes the price and picks the currency's picture from the tag's sprite list, by resource name
 * or by type.
 */
#include "market/buying/buy_again.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {

// An index past the end of the list keeps the picture: with one sprite, silver (index 1) changes
// nothing.
void BuyAgain::showPicture(std::size_t index) {
    if (auto* image = imageCurrency.get(); image && index < sprite.size())
        image->setSprite(sprite[index]);
}

void BuyAgain::setCost(const std::string& currency, const std::string& text) {
    if (auto* t = cost.get())
        t->setText(text);
    if (currency == "Gold")
        showPicture(0);
    else if (currency == "Silver")
        showPicture(1);
}

void BuyAgain::setCost(MonetizationType currency, const std::string& text) {
    if (auto* t = cost.get())
        t->setText(text);
    auto* image = imageCurrency.get();
    if (!image)
        return;
    const bool gold = currency == MonetizationType::Gold;
    if (gold)
        showPicture(0);
    // Set for the other currencies too, so a tag that showed gold returns to full size.
    const float scale = gold ? GOLD_SCALE : 1.f;
    image->gameObject().transform().setLocalScale({scale, scale, 1.f});
}

}  // namespace qm
