#pragma once
// The news popup ("News Popup", view NEWS): the list of entry titles (NewsItemUI) and the detail
// of the selected one (NewsView, made anew for each entry shown). Showing an entry marks it viewed
// on the server once. An entry whose time runs out leaves the list; when it was the one shown,
// the first remaining entry follows once no claim is under way. Closing the popup tells the header
// to look at its news mark again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class MenuController;
class NewsView;
class PopupDefinition;
class TimerNewsUI;

class NewsItemUI : public engine::Component {
  public:
    using Callback = std::function<void(NewsItemUI*)>;

    engine::Ref<engine::Text> _title;
    engine::Ref<TimerNewsUI> _timerLeft;
    engine::Ref<engine::GameObject> viewedImg;
    engine::Ref<engine::GameObject> _notViewedImg;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::Button> _button;

    void init(std::shared_ptr<PopupDefinition> entry, Callback onClick, Callback onExpired);
    void onClick();
    void onFinishTimer();
    void setState(bool viewed);
    // Reports the entry viewed unless it was already.
    void setStateViewed();
    void selected();
    void unSelected();
    const std::shared_ptr<PopupDefinition>& getNewsData() const { return _newsData; }

  private:
    std::shared_ptr<PopupDefinition> _newsData;
    Callback _onClickCallBack;
    Callback _onExpiredCallBack;
};

class NewsItemsView : public engine::Component {
  public:
    engine::Ref<NewsView> _newsView;
    std::string _itemTemplate;
    engine::Ref<engine::GameObject> _content;
    std::vector<engine::Ref<NewsItemUI>> _items;
    engine::Ref<NewsItemUI> _selectedNews;
    engine::Ref<engine::GameObject> _newsViewContainer;
    std::string _newsViewTemplate;

    void init();
    void addItems(const std::vector<std::shared_ptr<PopupDefinition>>& entries);
    void addItem(std::shared_ptr<PopupDefinition> entry);
    NewsItemUI* getFirstNewToShow() const;
    void showNews(NewsItemUI* item);
    void onClickItem(NewsItemUI* item);
    void onExpiredItem(NewsItemUI* item);
    NewsView* createNewsView();

  private:
    engine::Task showFirstAfterClaim();
};

class NewsController : public engine::Component {
  public:
    engine::Ref<NewsItemsView> _newsItems;
    engine::Ref<MenuController> _menu;

    void start() override;
    void onClickExit();
    void onDestroy() override;

  private:
    bool _initialised = false;
};

}  // namespace qm
