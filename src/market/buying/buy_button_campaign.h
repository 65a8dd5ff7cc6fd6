#pragma once
// Buy buttons of a campaign, of the season pass of a glory path and of a new user name. Each
// buys through its own request under the loading popup and then takes the base success steps
// (success popup, callback, resources, waiting cleared, tutorial hook): the campaign's popup
// shows its map logo, the season's always shows its fixed picture at 316 x 283 and posts
// "PURCHASED_SEASON" when it closes, and the name button shows one only with a picture set.
#include "market/buying/buy_button.h"

namespace qm {

class Campaign;

class BuyButtonCampaign : public BuyButton {
  public:
    std::shared_ptr<Campaign> _campaign;

    void setCampaign(std::shared_ptr<Campaign> campaign, std::optional<Monetization> price);
    void purchase() override;
    void onSuccessPurchaseCampaign();
};

class BuyButtonSeason : public BuyButton {
  public:
    static constexpr float ICON_WIDTH = 316.f;
    static constexpr float ICON_HEIGHT = 283.f;
    Picture spriteIcon;
    std::string _id;

    void setGloryPath(const std::string& id);
    void purchase() override;
    void onSuccessPurchaseSeason();
    void showDialogSuccessPurchase() override;
    void onFinishSuccessDialog() override;
};

class BuyChangeNameButton : public BuyButton {
  public:
    std::string _name;

    void init();
    using BuyButton::init;
    void setName(const std::string& name) { _name = name; }
    void purchase() override;
    void onSuccessBuy();
};

}  // namespace qm
