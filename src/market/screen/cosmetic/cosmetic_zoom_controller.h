#pragma once
// The zoom popups of a cosmetic: CARD_BACK_ZOOM (card backs and badges) and SKIN_ZOOM. They show
// the cosmetic's name and description and, by what the user has:
// - owned, not the favourite: the favourite button, no purchase container;
// - owned, the favourite: neither;
// - not owned, purchases off for this opening: the purchase container, empty;
// - not owned, an unlock text and not purchasable now: the text only;
// - not owned and purchasable: one buy button per price, in price order (prices beyond the
//   template's buttons are skipped with one error line).
// The favourite button makes it the favourite, closes the popup and runs the caller's callback
// once the popup is gone. A purchase goes through the buy button's own flow (the book refreshes
// when its added-cosmetic popup closes); the zoom is not filled again. The skin zoom shows the
// default look as the champion's portrait and any other skin as the banner
// "<champion name in lower case>_<image>_banner". Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class BuyButtonCosmetic;
class ChampionIconUI;
class Cosmetic;
class CosmeticImageUI;

class CosmeticZoomController : public engine::Component {
  public:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _body;
    engine::Ref<CosmeticImageUI> cosmeticImage;
    engine::Ref<engine::GameObject> _favoriteButton;
    engine::Ref<engine::GameObject> _purchaseButtons;
    std::vector<engine::Ref<BuyButtonCosmetic>> _buyButtons;
    engine::Ref<engine::Text> _unlockText;
    std::function<void()> _updateBookEvent;
    std::shared_ptr<Cosmetic> _cosmetic;
    bool _forceDisablePurchase = false;

    virtual void init(std::shared_ptr<Cosmetic> cosmetic, std::function<void()> updateBookEvent,
                      bool disablePurchase);
    void checkIsOnInventory();
    void onClickMakeFavorite();
    void onExitSelectFavorit();

  protected:
    // Step 1 of both zooms: what is kept and the texts.
    void setTexts(std::shared_ptr<Cosmetic> cosmetic, std::function<void()> updateBookEvent,
                  bool disablePurchase);
};

class SkinZoomController : public CosmeticZoomController {
  public:
    engine::Ref<ChampionIconUI> _championIcon;
    engine::Ref<engine::Image> _bannerImage;
    engine::Ref<engine::GameObject> _bannerContainer;
    engine::Ref<engine::GameObject> _championContainer;

    void init(std::shared_ptr<Cosmetic> cosmetic, std::function<void()> updateBookEvent,
              bool disablePurchase) override;
    void setDefaultMode();
    void setBanerMode();
    // "<champion name in lower case>_<image>_banner"; empty without a champion.
    static std::string bannerName(const Cosmetic& skin);
};

}  // namespace qm
