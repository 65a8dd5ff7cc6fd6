#pragma once
// One page of a market cosmetic sub-page: a grid of as many columns as fit its width, two rows,
// holding its share of the sub-page's list (page i holds items i x per-page .. on). No column
// fitting counts as one, so a page always holds at least 2. The page fills its tiles the first
// time it is asked to (initPage), again only after the sub-page has rebuilt it; each time it
// becomes active once it has its sub-page it is asked again, and at the end of that frame the
// grid's column gaps are spread over its width within 0..100. The count per page is fixed when
// the page gets its list, so the spread gaps never change which cosmetics it holds. A tile (MarketItemCosmeticUI) shows
// the cosmetic's image, localised name and a buy button for its first price. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "market/cosmetic_manager.h"
#include "market/screen/market_item_ui.h"

namespace qm {

namespace engine {
class GridLayoutGroup;
}  // namespace engine
class CosmeticImageUI;
class MarketSubPanelCosmeticUI;

class MarketItemCosmeticUI : public MarketItemUI {
  public:
    engine::Ref<CosmeticImageUI> iconCosmetic;
    std::shared_ptr<Cosmetic> cosmetic;

    // Keeps the page and the position; the bonus label is left as it is.
    void init(MarketPanelUI& panel, int position) override;
    void setCosmetic(std::shared_ptr<Cosmetic> value);
};

class MarketItemCardBackUI : public MarketItemCosmeticUI {};
class MarketItemSkinUI : public MarketItemCosmeticUI {};

class MarketCosmeticPageUI : public engine::Component {
  public:
    static constexpr int kCountRows = 2;
    static constexpr float kMinSpace = 0.f;
    static constexpr float kMaxSpace = 100.f;

    std::vector<engine::Ref<MarketItemCosmeticUI>> items;
    int page = 0;
    // A registered template; empty: the sub-page's.
    std::string itemTemplate;
    bool _initPage = false;
    int countRows = kCountRows;
    engine::Ref<MarketSubPanelCosmeticUI> marketPanel;
    CosmeticManager::Cosmetics allCosmetics;
    CosmeticManager::Type type = CosmeticManager::Type::CardBack;
    engine::Ref<engine::GridLayoutGroup> grid;

    void setMarketPanel(MarketSubPanelCosmeticUI& panel);
    void setPage(int index, CosmeticManager::Cosmetics cosmetics);
    void initPage();
    CosmeticManager::Cosmetics getCosmeticItems() const;
    int getItemsPerPage() const;
    void removeItem(MarketItemCosmeticUI& item);

    void onEnable() override;

  private:
    engine::TaskHandle spacing_;
    // Fixed when the page gets its list: the spread gaps would otherwise fit fewer columns
    // and shift the page's share of the list.
    int perPage_ = 0;
};

}  // namespace qm
