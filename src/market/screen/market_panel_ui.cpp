/*
 * Builds and maintains the tiles of a market page. A new record list replaces all tiles in one
 * pass: clear, sort, create, then the onFinishSetMonetizationPacks hook, in which a derived page
 * can react to the finished set. Later changes go through onExpired and onPurchaseSuccess, which
 * take out single tiles. Queries and highlights work on liveItems, so tiles waiting for
 * destruction do not count. Slides are started here and end through a message from the animation,
 * which receiveMessage turns into a method call.
 */
#include "market/screen/market_panel_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/user/user_resources.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/market_controller.h"
#include "market/monetization_pack_manager.h"
#include "market/screen/market_item_ui.h"

namespace qm {

// Clears tiles that the container already holds when the page wakes. They never went through
// createItem, so they are not in items and have to be found by component.
void MarketPanelUI::awake() {
    if (engine::GameObject* container = contentItems.get())
        for (engine::GameObject* child : container->children())
            if (child->getComponent<MarketItemUI>())
                engine::Object::destroy(child);
}

void MarketPanelUI::onEnable() {
    // Compares counts only. Three records of which one is bought out give two tiles, so 3 against
    // 2 causes a rebuild at each showing, while equal counts keep the tiles. Before the first
    // build there is no list and nothing happens.
    if (monetizationPacks && monetizationPacks->size() != liveItems().size())
        setMonetizationPackItems(*monetizationPacks);
}

void MarketPanelUI::setMonetizationPackItems(MonetizationPack::Section section) {
    setMonetizationPackItems(MonetizationPackManager::getUserMonetizationPack(section));
}

// The list comes by value, so onEnable can pass the page's own list without it being moved from
// while in use. The records themselves are shared, so a changed purchase count is seen at the next
// check.
void MarketPanelUI::setMonetizationPackItems(Records records) {
    // One build at a time; the build has a single step, done here at once.
    monetizationPacks = std::move(records);
    removeAllItems();
    auto& list = *monetizationPacks;
    sortRecords(list);
    for (const auto& record : list) {
        // Has to come before canPurchaseAgain, which takes a reference and so must not be reached
        // with a null record.
        if (!record || !MonetizationPackManager::offerOf(*record)) {
            Logger::warn("MarketPanelUI", "a record of an unknown offer gets no item");
            continue;
        }
        if (!MonetizationPackManager::canPurchaseAgain(*record))
            continue;
        // The tile already knows its page and index when it gets its record, since createItem ends
        // with init.
        if (MarketItemUI* item = createItem())
            item->setMonetizationPack(record);
    }
    // Runs even if no tile was made, so a derived page also learns of an empty result.
    onFinishSetMonetizationPacks();
}

// A null record or an unknown offer counts as order 0, which keeps the comparison consistent; the
// build drops these afterwards. std::sort is not stable, so offers with equal order may come out
// either way round.
void MarketPanelUI::sortRecords(Records& list) const {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const auto x = a ? MonetizationPackManager::offerOf(*a) : nullptr;
        const auto y = b ? MonetizationPackManager::offerOf(*b) : nullptr;
        return (x ? x->order : 0) < (y ? y->order : 0);
    });
}

std::string MarketPanelUI::itemName() const {
    return itemTemplate + std::to_string(items.size());
}

MarketItemUI* MarketPanelUI::createItem() {
    engine::GameObject* container = contentItems.get();
    // A missing container and a failed instantiate both end as a null copy and share one error
    // path.
    engine::GameObject* copy =
        container ? engine::Engine::current().instantiate(itemTemplate, container) : nullptr;
    if (!copy) {
        Logger::error("MarketPanelUI", "createItem: no item template or container");
        return nullptr;
    }
    copy->setActive(true);
    auto* item = copy->getComponent<MarketItemUI>();
    if (!item) {
        Logger::error("MarketPanelUI", "createItem: the template carries no item");
        // The copy already sits in the container, so it must be destroyed or it would stay there
        // untracked.
        engine::Object::destroy(copy);
        return nullptr;
    }
    // Must precede the naming and init, which both read the size: the first tile gets the number 1
    // in its name but the index 0.
    items.emplace_back(item);
    copy->setName(itemName());
    item->init(*this, static_cast<int>(items.size()) - 1);
    return item;
}

// The tile is matched by address. The remaining ones keep the name and index they received in
// createItem.
void MarketPanelUI::removeItem(MarketItemUI& item) {
    engine::Object::destroy(&item.gameObject());
    std::erase_if(items, [&item](const engine::Ref<MarketItemUI>& r) { return r.get() == &item; });
}

void MarketPanelUI::removeAllItems() {
    items.clear();
    // Walks the container as well as clearing the list, so a tile that is in one but not the other
    // goes too. Destroyed children can still be listed, hence the check.
    if (engine::GameObject* container = contentItems.get())
        for (engine::GameObject* child : container->children())
            if (!child->isDestroyed() && child->getComponent<MarketItemUI>())
                engine::Object::destroy(child);
}

// The hook runs after the removal, so a page that looks at its tiles there sees them without the
// expired one.
void MarketPanelUI::onExpired(MarketItemUI& item) {
    removeItem(item);
    onFinishSetMonetizationPacks();
}

void MarketPanelUI::onPurchaseSuccess(MarketItemUI& item) {
    if (!item.canPurchaseAgain())
        removeItem(item);
}

std::shared_ptr<engine::Sprite> MarketPanelUI::spriteNamed(
    const std::vector<std::shared_ptr<engine::Sprite>>& list, std::string_view name) {
    for (const auto& sprite : list)
        if (sprite && sprite->name == name)
            return sprite;
    return nullptr;
}

std::vector<MarketItemUI*> MarketPanelUI::liveItems() const {
    std::vector<MarketItemUI*> out;
    for (const auto& ref : items)
        if (MarketItemUI* item = ref.get(); item && !item->gameObject().isDestroyed())
            out.push_back(item);
    return out;
}

engine::RectTransform* MarketPanelUI::scrollRectTransform() const {
    engine::ScrollRect* s = scroll.get();
    return s ? s->gameObject().rectTransform() : nullptr;
}

// Tests the single point of the tile's position, not its whole area, so a partly scrolled tile
// counts by where that point lies. Without a scroll area nothing is visible.
bool MarketPanelUI::isItemVisible(const MarketItemUI& item) const {
    const engine::RectTransform* area = scrollRectTransform();
    if (!area)
        return false;
    const engine::Vector2 point =
        engine::Camera::main().worldToScreenPoint(item.transform().position());
    return GeneralUtility::isPointerInside(*area, point);
}

std::vector<MarketItemUI*> MarketPanelUI::getVisibleItems() const {
    std::vector<MarketItemUI*> out;
    for (MarketItemUI* item : liveItems())
        if (isItemVisible(*item))
            out.push_back(item);
    return out;
}

const char* MarketPanelUI::animOutState(bool next, bool horizontal) {
    if (next)
        return horizontal ? "PanelOutRightAnim" : "PanelOutBottomAnim";
    return horizontal ? "PanelOutLeftAnim" : "PanelOutTopAnim";
}

const char* MarketPanelUI::animInState(bool next, bool horizontal) {
    if (next)
        return horizontal ? "PanelInRightAnim" : "PanelInBottomAnim";
    return horizontal ? "PanelInLeftAnim" : "PanelInTopAnim";
}

void MarketPanelUI::playAnimOut(bool next, bool horizontal, float startTime) {
    // The page is switched on for the length of its exit; onFinishAnimOut switches it off again.
    gameObject().setActive(true);
    if (engine::anim::Animator* a = animator.get()) {
        // onDeactivate disables the animator, so both slides have to enable it before playing.
        a->setEnabled(true);
        a->play(animOutState(next, horizontal), -1, startTime);
    }
}

void MarketPanelUI::playAnimIn(bool next, bool horizontal, float startTime) {
    if (engine::anim::Animator* a = animator.get())
        a->setEnabled(true);
    // A start below 0.5, such as 0, first puts the page back to the origin; a later start leaves
    // its position alone. Unlike playAnimOut, this method does not switch the page on.
    if (startTime < 0.5f)
        transform().setLocalPosition({0.f, 0.f, 0.f});
    if (engine::anim::Animator* a = animator.get())
        a->play(animInState(next, horizontal), -1, startTime);
}

// Returns false for a name it does not know, so the sender can tell that nothing handled it. The
// calls are virtual and reach a derived page's version.
bool MarketPanelUI::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onFinishAnimOut")
        onFinishAnimOut();
    else if (name == "onFinishAnimIn")
        onFinishAnimIn();
    else
        return false;
    return true;
}

void MarketPanelUI::onFinishAnimOut() {
    gameObject().setActive(false);
}

void MarketPanelUI::onDeactivate() {
    if (engine::anim::Animator* a = animator.get())
        a->setEnabled(false);
    gameObject().setActive(false);
}

void MarketPanelUI::resetScrollPos() {
    engine::ScrollRect* s = scroll.get();
    if (!s)
        return;
    const float elasticity = s->elasticity;
    // Zero while the position jumps to the start, so that the elastic movement does not work
    // against it.
    s->elasticity = 0.f;
    s->setHorizontalNormalizedPosition(0.f);
    // An inactive page gets the value back at once instead of through a task.
    if (!gameObject().activeInHierarchy()) {
        s->elasticity = elasticity;
        return;
    }
    // Holds a Ref and not the raw pointer, because the scroll area may be destroyed during the
    // wait.
    startTask([ref = engine::Ref<engine::ScrollRect>(s), elasticity]() -> engine::Task {
        co_await engine::seconds(kScrollElasticityRestore);
        if (engine::ScrollRect* live = ref.get())
            live->elasticity = elasticity;
    });
}

// Gives 0 both without a market and when nothing is missing, and checkSuggestItem then stops.
int MarketPanelUI::getResourcesNeeded() {
    auto& current = BuyingHooks::current().currentMarket;
    MarketController* market = current ? current() : nullptr;
    return market ? market->resourcesNeeded : 0;
}

void MarketPanelUI::checkSuggestItem(const std::string& resourceName) {
    const int needed = getResourcesNeeded();
    if (needed == 0)
        return;
    const int position = getClosestIndexPriceMonetization(resourceName, needed);
    if (position >= 0)
        suggestItem(position);
}

int MarketPanelUI::getClosestIndexPriceMonetization(const std::string& resourceName,
                                                    int amount) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto live = liveItems();
    for (std::size_t i = 0; i < live.size(); ++i) {
        const auto pack = live[i]->offer();
        if (!pack)
            continue;  // the sign-up item sells nothing
        // The distance counts in both directions, so the winner may fall short: for 120 missing,
        // 100 (20 away) beats 250 (130 away).
        const double distance =
            std::fabs(static_cast<double>(pack->GetAmountResource(resourceName)) - amount);
        // With 175 missing, 100 and 250 are both 75 away, and the equal sign lets the later one
        // take over. Starting from infinity makes the first offer win at least for the moment.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The position refers to liveItems, not items, so no tile may come or go between finding it and
// using it. Positions out of range are ignored.
void MarketPanelUI::suggestItem(int position) {
    const auto live = liveItems();
    if (position >= 0 && static_cast<std::size_t>(position) < live.size())
        live[static_cast<std::size_t>(position)]->suggest();
}

}  // namespace qm
