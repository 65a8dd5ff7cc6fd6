#pragma once
// The news popup's detail of one entry (NewsView): title, subtitle, date, body, banner, the time
// left and, by kind of entry, the reward block, the social block or the link button, set up a
// moment after the texts so that the layout is built first. NewsGoToUI follows an entry's link: a
// web address in the browser, "internal:VIEW" to one of the views a news entry may lead to, once
// the popup has gone. TimerNewsUI counts an entry's time down; an entry without an end date has
// none.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class NewsRewardUI;
class NewsRewardsSocialUI;
class PopupDefinition;
class TimerText;

class TimerNewsUI : public engine::Component {
  public:
    engine::Ref<TimerText> _timerLeft;

    void init(const PopupDefinition& entry, std::function<void()> onEnd);
};

class NewsGoToUI : public engine::Component {
  public:
    // The views an "internal:" link may open; any other name only closes the popup.
    static bool isLinkTarget(ViewType type);
    // Opens `address` in the browser when it is a web address ("http://" or "https://", case
    // ignored); false otherwise.
    static bool openWebAddress(const std::string& address);

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> _text;
    std::shared_ptr<PopupDefinition> _news;
    ViewType _dialogToGo = ViewType::NULL_VIEW;

    void init(std::shared_ptr<PopupDefinition> entry);
    void onClick();
    // Follows an in-game link once the closing popup takes this button with it.
    void onDestroy() override;
};

class NewsView : public engine::Component {
  public:
    static constexpr double kBlocksDelaySeconds = 0.01;

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _subTitle;
    engine::Ref<engine::Text> _date;
    engine::Ref<engine::Text> _body;
    engine::Ref<engine::Image> _image;
    engine::Ref<NewsRewardUI> _rewards;
    engine::Ref<NewsRewardsSocialUI> _rewardsSocial;
    engine::Ref<NewsGoToUI> _newsGoTo;
    engine::Ref<TimerNewsUI> _timerLeft;
    engine::Ref<engine::GameObject> _noNews;
    engine::Ref<engine::GameObject> _container;
    std::shared_ptr<PopupDefinition> _newsData;

    void show(std::shared_ptr<PopupDefinition> entry);
    void showNoNews();
    bool isClaiming() const;
};

}  // namespace qm
