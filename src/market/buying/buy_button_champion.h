#pragma once
// Buy buttons of a champion and of a cosmetic: one price of the record's list (the hosting screen
// gives one button per price; a position outside the list is logged and hides the button), the
// "buy" with that currency under the loading popup, and a success popup of their own after
// 0.05 s: PURCHASED_CHAMPION, or ADDED_ITEM_COSMETIC (0.05 s more when the top popup closes
// first). Neither calls the tutorial hook; the cosmetic button's success callback runs when its
// popup closes. A destroyed button runs no delayed step.
#include "market/buying/buy_button.h"

namespace qm {

class Champion;
class Cosmetic;

class BuyButtonChampion : public BuyButton {
  public:
    static constexpr double SUCCESS_DELAY = 0.05;
    std::shared_ptr<Champion> _selectedChampion;

    void setChampion(std::shared_ptr<Champion> champion, std::size_t position);
    void onClickPurchase() override;
    void purchase() override;
    void onSuccess(const std::string& id) override;
};

class BuyButtonCosmetic : public BuyButton {
  public:
    static constexpr double SUCCESS_DELAY = 0.05;
    std::shared_ptr<Cosmetic> _cosmetic;

    void setCosmetic(std::shared_ptr<Cosmetic> cosmetic, std::size_t position);
    void purchase() override;
    void onSuccess(const std::string& id) override;
    void onFinishSuccessDialog() override;
};

}  // namespace qm
