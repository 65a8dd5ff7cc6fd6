#pragma once
// The champion page of the market: the store's champion grid with the detail panel. Choosing a
// champion the user does not own shows one buy button per price (prices beyond the buttons get
// none); an owned one shows none; one without prices shows the blocked sign, which only another
// priced champion hides again. A purchase hides the buttons and marks the chosen cell owned;
// the grid is not rebuilt. The page opens on the session's champion when the user lacks it.
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "market/champions/champion_selection.h"
#include "ui/tabs_ui.h"

namespace qm {

class BuyButtonChampion;

class MarketplaceChampionsController : public ChampionsBaseController {
  public:
    MarketplaceChampionsController() = default;
    MarketplaceChampionsController(const MarketplaceChampionsController&) = default;

    std::vector<engine::Ref<BuyButtonChampion>> buyButtons;
    engine::Ref<ChampionGridItemRefs> gridChampionSelected;
    engine::Ref<engine::GameObject> blockedChampion;

    void setup();
    void onChampionSelected(ChampionGridItemRefs& cell) override;
    void updateBuyButtons(const std::shared_ptr<Champion>& champion);
    void hideAllBuyButtons();
    void onChampionPurchased();

    void start() override;
};

// The champion page's place in the tab strip: no market page, but like them it leaves the
// screen when another tab is chosen (else its grid stays on top of the page shown).
class MarketChampionPageUI : public TabPanelUI {
  public:
    void onDeactivate() override { gameObject().setActive(false); }
};

}  // namespace qm
