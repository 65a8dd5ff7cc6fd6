/*
 * Cuts one page's share out of the full list it was handed and turns it into tile objects under
 * the grid. The owning sub-page calls setMarketPanel, then setPage, which measures and stores the
 * per-page count, and then initPage for the page on view. The _initPage flag ties these together:
 * setPage clears it and initPage sets it, so repeated showings reuse the existing tiles. Being
 * enabled also leads to initPage, followed by a respacing of the grid.
 */
#include "market/screen/cosmetic/market_cosmetic_page_ui.h"

#include <algorithm>

#include "core/content/cosmetic.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button_champion.h"
#include "market/screen/cosmetic/cosmetic_image_ui.h"
#include "market/screen/cosmetic/market_panel_cosmetic_ui.h"
#include "ui/scroll/grid_scroll_extension.h"

namespace qm {

void MarketItemCosmeticUI::init(MarketPanelUI& panel, int position) {
    marketPanel = &panel;
    pos = position;
}

// A null cosmetic blanks the name and is still passed on to the image and the button. A buy button
// of another class is left alone.
void MarketItemCosmeticUI::setCosmetic(std::shared_ptr<Cosmetic> value) {
    cosmetic = std::move(value);
    if (CosmeticImageUI* image = iconCosmetic.get())
        image->init(cosmetic.get());
    if (engine::Text* name = nameText.get())
        name->setText(cosmetic ? cosmetic->nameTranslated() : std::string());
    if (auto* buy = dynamic_cast<BuyButtonCosmetic*>(buyButton.get()))
        buy->setCosmetic(cosmetic, 0);
}

void MarketCosmeticPageUI::setMarketPanel(MarketSubPanelCosmeticUI& panel) {
    marketPanel = &panel;
    type = panel.type;
    // A template set on the page itself wins over the sub-page's.
    if (itemTemplate.empty())
        itemTemplate = panel.itemTemplate;
}

void MarketCosmeticPageUI::setPage(int index, CosmeticManager::Cosmetics cosmetics) {
    page = index;
    allCosmetics = std::move(cosmetics);
    _initPage = false;
    // The getter returns a positive stored count as it is, so without this reset a new list would
    // keep the old count.
    perPage_ = 0;
    perPage_ = getItemsPerPage();
}

int MarketCosmeticPageUI::getItemsPerPage() const {
    if (perPage_ > 0)
        return perPage_;
    const engine::GridLayoutGroup* g = grid.get();
    const int columns = g ? GridScrollExtension::getAmountFitOnWidth(*g) : 0;
    // No column fitting still counts one, so the page count stays finite.
    return std::max(columns, 1) * countRows;
}

CosmeticManager::Cosmetics MarketCosmeticPageUI::getCosmeticItems() const {
    const std::size_t perPage = static_cast<std::size_t>(getItemsPerPage());
    const std::size_t start = static_cast<std::size_t>(std::max(page, 0)) * perPage;
    // Also keeps the unsigned subtraction below from wrapping. With 17 items and 8 per page, page
    // 2 starts at 16 and takes min(8, 1) = 1, while page 3 would start at 24 and gets an empty
    // list.
    if (start >= allCosmetics.size())
        return {};
    const std::size_t count = std::min(perPage, allCosmetics.size() - start);
    return {allCosmetics.begin() + static_cast<std::ptrdiff_t>(start),
            allCosmetics.begin() + static_cast<std::ptrdiff_t>(start + count)};
}

void MarketCosmeticPageUI::initPage() {
    gameObject().setActive(true);
    if (_initPage)
        return;
    const auto cosmetics = getCosmeticItems();
    // Set before the tiles are made, so a template without a tile component is logged once and not
    // tried again until setPage clears the flag.
    _initPage = true;
    for (auto& ref : items)
        if (MarketItemCosmeticUI* item = ref.get())
            engine::Object::destroy(&item->gameObject());
    items.clear();
    MarketSubPanelCosmeticUI* panel = marketPanel.get();
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    int position = 0;
    for (const auto& cosmetic : cosmetics) {
        engine::GameObject* object = engine::Engine::current().instantiate(itemTemplate, parent);
        auto* item = object ? object->getComponent<MarketItemCosmeticUI>() : nullptr;
        if (!item) {
            Logger::error("MarketCosmeticPageUI", "initPage: no cosmetic tile in {0}", itemTemplate);
            if (object)
                engine::Object::destroy(object);
            return;
        }
        object->setName(itemTemplate + std::to_string(position + 1));
        object->setActive(true);
        // The position counts from 0 within this page, not within the whole list.
        if (panel)
            item->init(*panel, position);
        item->setCosmetic(cosmetic);
        items.emplace_back(item);
        ++position;
    }
}

void MarketCosmeticPageUI::removeItem(MarketItemCosmeticUI& item) {
    // Drops the ref before the object is destroyed, along with refs whose tile is already gone.
    std::erase_if(items, [&item](const engine::Ref<MarketItemCosmeticUI>& r) {
        return !r.get() || r.get() == &item;
    });
    engine::Object::destroy(&item.gameObject());
}

void MarketCosmeticPageUI::onEnable() {
    // The sub-page hands over itself before the list, so without it there is nothing to fill yet.
    if (!marketPanel.get())
        return;
    initPage();
    // Quick re-enabling leaves one pending respacing instead of several.
    spacing_.stop();
    spacing_ = startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        if (engine::GridLayoutGroup* g = grid.get())
            GridScrollExtension::updateGridSpaces(*g, kMinSpace, kMaxSpace);
    });
}

}  // namespace qm
