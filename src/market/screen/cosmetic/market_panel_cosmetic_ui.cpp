/*
 * Builds the pages of each cosmetic type's sub-page and slides between the sub-pages. A type
 * request reaches MarketPanelCosmeticUI::setCosmeticsItems, which hides the current sub-page and
 * calls showP on the new one; that builds pages through initPanel if none were started or a
 * rebuild is forced. The active and isNext flags are set before a slide starts, because the
 * animation callbacks and restartAnims read them later. Purchases and ratio changes come back in
 * through handlers that each build registers afresh.
 */
#include "market/screen/cosmetic/market_panel_cosmetic_ui.h"

#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "market/screen/cosmetic/cosmetic_buttons.h"
#include "market/screen/cosmetic/market_cosmetic_page_ui.h"
#include "shell/resolution_manager.h"
#include "ui/scroll/paging_scroll_view.h"

namespace qm {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get())
        g->setActive(on);
}

}  // namespace

// ---- the sub-page

void MarketSubPanelCosmeticUI::onInit() {
    if (!scrollSnap)
        scrollSnap = getComponentInChildren<PagingScrollView>(true);
    // setCosmeticsItems runs this on each call, so the flag keeps a single page listener. While no
    // scroll view is found the flag stays false and a later call looks again.
    if (wired_ || !scrollSnap)
        return;
    wired_ = true;
    // The listener holds a Ref instead of a bare pointer, so a call after the sub-page is
    // destroyed finds null and does nothing.
    scrollSnap->onPageChanged.addListener([self = engine::Ref<MarketSubPanelCosmeticUI>(this)](int i) {
        if (MarketSubPanelCosmeticUI* s = self.get())
            s->showPage(i);
    });
}

bool MarketSubPanelCosmeticUI::checkEnableToShow() {
    return !CosmeticManager::getCosmeticForMarket(type).empty();
}

void MarketSubPanelCosmeticUI::setCosmeticsItems(bool force) {
    onInit();
    gameObject().setActive(true);
    if (!startedPages_ || force)
        initPanel(force);
}

void MarketSubPanelCosmeticUI::registerHandlers() {
    // Each build registers again; removing first keeps one purchase observer and one ratio
    // listener however many builds run.
    removeHandlers();
    purchaseObserver_ = NotificationCallback(
        [self = engine::Ref<MarketSubPanelCosmeticUI>(this)](const std::any& argument) {
            if (MarketSubPanelCosmeticUI* s = self.get())
                s->purchasedCosmetic(argument);
        });
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::ADDED_COSMETIC, purchaseObserver_);
    ratioListener_ = ResolutionManager::onChangedRatio().addListener(
        [self = engine::Ref<MarketSubPanelCosmeticUI>(this)](ResolutionManager*) {
            if (MarketSubPanelCosmeticUI* s = self.get())
                s->onChangedRatio();
        });
}

void MarketSubPanelCosmeticUI::removeHandlers() {
    if (NotificationManager* bus = NotificationManager::Instance(); bus && purchaseObserver_)
        bus->removeObserver(NotificationManager::ADDED_COSMETIC, purchaseObserver_);
    purchaseObserver_ = {};
    // A negative id means no listener is registered, which makes a second call harmless.
    if (ratioListener_ >= 0)
        ResolutionManager::onChangedRatio().removeListener(ratioListener_);
    ratioListener_ = -1;
}

// Stops a build still in progress and starts over. The argument is not used: whether a build is
// needed is decided by the caller.
engine::TaskHandle MarketSubPanelCosmeticUI::initPanel(bool) {
    build_.stop();
    build_ = startTask([this]() -> engine::Task {
        registerHandlers();
        const auto list = CosmeticManager::getCosmeticForMarket(type);
        // Set before any page exists, so a build that makes no page still counts as started and a
        // plain showing does not repeat it.
        startedPages_ = true;
        // The scroll view hands back the removed page objects and they are destroyed here; the
        // refs in pages are cleared afterwards.
        if (PagingScrollView* paging = scrollSnap.get())
            for (engine::GameObject* old : paging->removeAllPages())
                engine::Object::destroy(old);
        pages.clear();
        PagingScrollView* paging = scrollSnap.get();
        // Makes one page and appends it to both the scroll view and pages, keeping their indices
        // equal. A template without the page component, or a missing scroll view, destroys the new
        // object and gives null.
        auto makePage = [&]() -> MarketCosmeticPageUI* {
            engine::GameObject* object = engine::Engine::current().instantiate(pageTemplate);
            auto* page = object ? object->getComponent<MarketCosmeticPageUI>() : nullptr;
            if (!page || !paging) {
                if (object)
                    engine::Object::destroy(object);
                return nullptr;
            }
            object->setName("Page" + std::to_string(pages.size() + 1));
            paging->addPage(*object);
            pages.emplace_back(page);
            return page;
        };
        MarketCosmeticPageUI* first = makePage();
        if (first) {
            const std::size_t perPage = static_cast<std::size_t>(first->getItemsPerPage());
            // Rounds up: 17 items at 8 per page give (17 + 7) / 8 = 3 pages, 16 give 2, and an
            // empty list gives 0, raised to 1.
            const std::size_t count = std::max<std::size_t>(1, (list.size() + perPage - 1) / perPage);
            // A null from makePage ends the loop, which could otherwise run forever short of the
            // count.
            while (pages.size() < count && makePage()) {
            }
            // Each page receives the whole list and cuts out its own share by index. All of them
            // get it before showPage below, since filling a page reads its list.
            for (std::size_t i = 0; i < pages.size(); ++i)
                if (MarketCosmeticPageUI* page = pages[i].get()) {
                    page->setMarketPanel(*this);
                    page->setPage(static_cast<int>(i), list);
                }
            showPage(paging ? paging->currentPage() : 0);
        }
        setActive(noMoreSign, list.empty());
        co_await engine::endOfFrame();
    });
    return build_;
}

void MarketSubPanelCosmeticUI::showPage(int index) {
    if (MarketCosmeticPageUI* page = getPage(index))
        page->initPage();
}

// Gives null for an index outside the list and for a page that has been destroyed, so callers need
// one check.
MarketCosmeticPageUI* MarketSubPanelCosmeticUI::getPage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
        return nullptr;
    return pages[static_cast<std::size_t>(index)].get();
}

MarketCosmeticPageUI* MarketSubPanelCosmeticUI::getCurrentPage() const {
    const PagingScrollView* paging = scrollSnap.get();
    return getPage(paging ? paging->currentPage() : 0);
}

void MarketSubPanelCosmeticUI::updateArrow() {
    setActive(arrow, pages.size() > 1);
}

void MarketSubPanelCosmeticUI::showP(bool animate, bool rebuild) {
    // Goes first because it switches the object on and builds the pages; updateArrow below depends
    // on their number.
    setCosmeticsItems(rebuild);
    if (animate) {
        // Shown for the length of the slide whatever the page count; onFinishAnimIn then settles
        // it through updateArrow.
        setActive(arrow, true);
        playAnimIn(isNext, true, 0.f);
    } else {
        // No slide to end: the arrows are decided now, as at the end of one.
        updateArrow();
    }
}

void MarketSubPanelCosmeticUI::hide(bool animate) {
    if (!animate) {
        gameObject().setActive(false);
        return;
    }
    // The object stays switched on so the slide can be seen; onFinishAnimOut switches it off.
    playAnimOut(isNext, true, 0.f);
    setActive(arrow, false);
}

void MarketSubPanelCosmeticUI::show(bool on, bool rebuild, bool animate) {
    active = on;
    if (on)
        showP(animate, rebuild);
    else
        hide(animate);
}

void MarketSubPanelCosmeticUI::onFinishAnimOut() {
    // The sub-page may have been chosen again while it was sliding out, in which case active is
    // true and it must stay on.
    if (!active)
        gameObject().setActive(false);
}

void MarketSubPanelCosmeticUI::onFinishAnimIn() {
    updateArrow();
}

void MarketSubPanelCosmeticUI::restartAnims() {
    if (!gameObject().activeInHierarchy())
        return;
    if (active)
        playAnimIn(isNext, true, 1.f);
    else
        playAnimOut(isNext, true, 1.f);
}

void MarketSubPanelCosmeticUI::stopAnim() {
    if (engine::anim::Animator* a = animator.get())
        a->setEnabled(false);
}

void MarketSubPanelCosmeticUI::purchasedCosmetic(const std::any&) {
    // Tests the whole hierarchy, so a sub-page that is switched on under a hidden parent is not
    // rebuilt.
    if (gameObject().activeInHierarchy())
        setCosmeticsItems(true);
}

void MarketSubPanelCosmeticUI::onChangedRatio() {
    waitingForChagingRatio = true;
}

void MarketSubPanelCosmeticUI::onEnable() {
    MarketPanelUI::onEnable();
    if (!waitingForChagingRatio)
        return;
    ratioBuild_.stop();
    // Kept in its own handle because initPanel stops build_; a task stored there would be stopping
    // itself.
    ratioBuild_ = startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        initPanel(false);
    });
}

void MarketSubPanelCosmeticUI::onDestroy() {
    destroy = true;
    // The bus and the ratio event are reached through static accessors and do not belong to this
    // object, so its entries must be taken out here.
    removeHandlers();
}

// ---- the cosmetic tab

MarketSubPanelCosmeticUI* MarketPanelCosmeticUI::subPanel(CosmeticManager::Type type) const {
    for (const auto& ref : cosmeticPanels)
        if (MarketSubPanelCosmeticUI* panel = ref.get(); panel && panel->type == type)
            return panel;
    return nullptr;
}

void MarketPanelCosmeticUI::onInit() {
    for (const auto& ref : cosmeticPanels)
        if (MarketSubPanelCosmeticUI* panel = ref.get())
            panel->init();
    // Runs after all sub-pages are initialised, and opens just the first in list order that has
    // something for sale.
    for (const auto& ref : cosmeticPanels)
        if (MarketSubPanelCosmeticUI* panel = ref.get(); panel && panel->checkEnableToShow()) {
            setCosmeticsItems(panel->type, false);
            return;
        }
}

bool MarketPanelCosmeticUI::checkEnableToShow() {
    for (const auto& ref : cosmeticPanels)
        if (MarketSubPanelCosmeticUI* panel = ref.get(); panel && panel->checkEnableToShow())
            return true;
    return false;
}

void MarketPanelCosmeticUI::setCosmeticsItems(CosmeticManager::Type type, bool force) {
    MarketSubPanelCosmeticUI* panel = subPanel(type);
    if (!panel)
        return;
    // The type already selected is let through when forced or when its pages were not started yet.
    if (selected == type && !force && panel->startedPages())
        return;
    MarketSubPanelCosmeticUI* current = currentSelected.get();
    // Both slide the same way: towards the left when the new sub-page comes later in the list.
    const auto position = [this](const MarketSubPanelCosmeticUI* p) {
        for (std::size_t i = 0; i < cosmeticPanels.size(); ++i)
            if (cosmeticPanels[i].get() == p)
                return static_cast<int>(i);
        return -1;
    };
    // With nothing open this is true. Going from index 0 to 1 gives true, from 1 back to 0 gives
    // false, and a forced reopening of the same sub-page gives true as the positions are equal.
    const bool next = !current || position(panel) >= position(current);
    if (current) {
        current->isNext = next;
        // The old sub-page is dealt with before the new one because a forced reopening makes them
        // the same object: active must end up true and the entry slide must come last.
        current->active = false;
        current->hide(true);
    }
    panel->isNext = next;
    panel->active = true;
    // startedCosmetics is still false at the first opening, which therefore appears without a
    // slide; it is set just after for the later ones.
    panel->showP(startedCosmetics, force);
    startedCosmetics = true;
    currentSelected = panel;
    selected = type;
}

void MarketPanelCosmeticUI::onActivate() {
    // Before the first opening no sub-page has a slide to restart.
    if (!startedCosmetics)
        return;
    for (const auto& ref : cosmeticPanels)
        if (MarketSubPanelCosmeticUI* panel = ref.get())
            panel->restartAnims();
}

void MarketPanelCosmeticUI::onDeactivate() {
    for (const auto& ref : cosmeticPanels)
        if (MarketSubPanelCosmeticUI* panel = ref.get())
            panel->stopAnim();
    MarketPanelUI::onDeactivate();
}

}  // namespace qm
