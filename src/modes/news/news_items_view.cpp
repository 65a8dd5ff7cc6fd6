/*
 * Fills the list of news rows, shows the detail of the selected one and moves on when a row is
 * clicked or expires. Rows report to the list through the callbacks given in init, and the list
 * answers through showNews, which moves the selection mark, marks the entry viewed and builds a
 * fresh detail view. Objects refer to each other by engine::Ref and check it at each use, since a
 * row, a detail view or the list may be gone by the time a callback or task runs.
 */
#include "modes/news/news_items_view.h"

#include <algorithm>

#include "core/content/popup_definition.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "modes/news/news_manager.h"
#include "modes/news/news_view.h"
#include "shell/menu_controller.h"

namespace qm {

void NewsItemUI::init(std::shared_ptr<PopupDefinition> entry, Callback onClick,
                      Callback onExpired) {
    _newsData = std::move(entry);
    _onClickCallBack = std::move(onClick);
    _onExpiredCallBack = std::move(onExpired);
    // Without an entry the row keeps its callbacks but gets no title, timer, click listener or
    // state.
    if (!_newsData)
        return;
    if (engine::Text* title = _title.get())
        title->setText(_newsData->getTitleTranslated());
    engine::Ref<NewsItemUI> self(this);
    if (TimerNewsUI* timer = _timerLeft.get())
        timer->init(*_newsData, [self] {
            if (auto* item = self.get())
                item->onFinishTimer();
        });
    if (engine::Button* button = _button.get()) {
        // Drops earlier listeners so that a second init on the same row does not make one click
        // report twice.
        button->onClick.removeAllListeners();
        button->onClick.addListener([self] {
            if (auto* item = self.get())
                item->onClick();
        });
    }
    setState(_newsData->viewed);
    unSelected();
}

void NewsItemUI::onClick() {
    if (_onClickCallBack)
        _onClickCallBack(this);
}

void NewsItemUI::onFinishTimer() {
    if (_onExpiredCallBack)
        _onExpiredCallBack(this);
}

void NewsItemUI::setState(bool viewed) {
    if (engine::GameObject* mark = viewedImg.get())
        mark->setActive(viewed);
    if (engine::GameObject* mark = _notViewedImg.get())
        mark->setActive(!viewed);
}

// The local flag is set without waiting for a reply, so selecting the same row again sends nothing
// more.
void NewsItemUI::setStateViewed() {
    if (!_newsData || _newsData->viewed)
        return;
    NewsManager::viewNews(_newsData);
    _newsData->viewed = true;
    setState(true);
}

void NewsItemUI::selected() {
    if (engine::GameObject* mark = _selected.get())
        mark->setActive(true);
}

void NewsItemUI::unSelected() {
    if (engine::GameObject* mark = _selected.get())
        mark->setActive(false);
}

void NewsItemsView::init() {
    addItems(NewsManager::getNewsSortedAndFilterByGroup());
    showNews(getFirstNewToShow());
}

void NewsItemsView::addItems(const std::vector<std::shared_ptr<PopupDefinition>>& entries) {
    for (const auto& entry : entries)
        addItem(entry);
}

// Rows go under _content, or under the list's own object when that is not set. An entry whose
// template gives no NewsItemUI is left out of _items.
void NewsItemsView::addItem(std::shared_ptr<PopupDefinition> entry) {
    engine::GameObject* parent = _content ? _content.get() : &gameObject();
    engine::GameObject* made = engine::Engine::current().instantiate(_itemTemplate, parent);
    auto* item = made ? made->getComponent<NewsItemUI>() : nullptr;
    if (!item)
        return;
    made->setActive(true);
    engine::Ref<NewsItemsView> self(this);
    item->init(
        std::move(entry),
        [self](NewsItemUI* clicked) {
            if (auto* view = self.get())
                view->onClickItem(clicked);
        },
        [self](NewsItemUI* expired) {
            if (auto* view = self.get())
                view->onExpiredItem(expired);
        });
    _items.emplace_back(item);
}

// Skips rows that have been destroyed but are still referenced. As init adds entries in sorted
// order, this is the newest unviewed entry when the popup opens, if there is one.
NewsItemUI* NewsItemsView::getFirstNewToShow() const {
    for (const auto& item : _items)
        if (NewsItemUI* i = item.get())
            return i;
    return nullptr;
}

NewsView* NewsItemsView::createNewsView() {
    if (NewsView* old = _newsView.get())
        engine::Object::destroy(&old->gameObject());
    // Cleared before the new one is made, so a template that fails leaves a null reference and not
    // one to the view being destroyed.
    _newsView = nullptr;
    engine::GameObject* parent = _newsViewContainer ? _newsViewContainer.get() : &gameObject();
    engine::GameObject* made = engine::Engine::current().instantiate(_newsViewTemplate, parent);
    NewsView* view = made ? made->getComponent<NewsView>() : nullptr;
    if (!view)
        return nullptr;
    made->setActive(true);
    made->transform().setLocalPosition({});
    _newsView = view;
    return view;
}

// A null item means no row is left: the current detail view, if there is one, shows its "no news"
// state and nothing is selected.
void NewsItemsView::showNews(NewsItemUI* item) {
    if (!item) {
        if (NewsView* view = _newsView.get())
            view->showNoNews();
        return;
    }
    // Unselect comes before select, so clicking the row already selected turns its mark off and on
    // again and it ends up selected.
    if (NewsItemUI* previous = _selectedNews.get())
        previous->unSelected();
    item->setStateViewed();
    item->selected();
    _selectedNews = item;
    if (NewsView* view = createNewsView())
        view->show(item->getNewsData());
}

void NewsItemsView::onClickItem(NewsItemUI* item) {
    showNews(item);
}

// The row leaves _items before the follow-up task starts, so getFirstNewToShow cannot pick the row
// about to be destroyed. The erase also clears out references to rows already gone.
void NewsItemsView::onExpiredItem(NewsItemUI* item) {
    std::erase_if(_items, [item](const auto& ref) { return !ref || ref.get() == item; });
    if (item && _selectedNews.get() == item) {
        // Forgetting the selection keeps showNews from unselecting the expired row. When another
        // row was selected, the detail view stays as it is.
        _selectedNews = nullptr;
        startTask(showFirstAfterClaim());
    }
    if (item)
        engine::Object::destroy(&item->gameObject());
}

engine::Task NewsItemsView::showFirstAfterClaim() {
    // The reference is read anew each frame, because the detail view can be replaced or destroyed
    // during the wait; a null one ends the loop. The next row is looked up only afterwards, as
    // more rows may have expired meanwhile.
    while (NewsView* view = _newsView.get()) {
        if (!view->isClaiming())
            break;
        co_await engine::nextFrame();
    }
    showNews(getFirstNewToShow());
}

void NewsController::start() {
    // A second start would run init again and list every entry twice.
    if (_initialised)
        return;
    _initialised = true;
    if (NewsItemsView* items = _newsItems.get())
        items->init();
}

void NewsController::onClickExit() {
    if (MenuController* menu = _menu.get())
        menu->onExit(nullptr);
}

void NewsController::onDestroy() {
    NotificationManager::post(NotificationManager::NEWS_CHANGED_NOTIFICATION);
}

}  // namespace qm
