/*
 * Fills the news detail from one entry: texts, banner and timer at once, then the reward, link and
 * social blocks from a delayed task that reads the entry kept in the view. A web link goes to the
 * browser hook on the click itself. An in-game link takes two steps: the click stores the
 * destination and asks the top popup to leave, and the jump is made when the link component is
 * destroyed. Engine references are tested before use, so a template without one of these parts
 * still works with the rest.
 */
#include "modes/news/news_view.h"

#include "core/content/popup_definition.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/text/unicode_text.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/news/news_reward_ui.h"
#include "shell/menu_manager.h"
#include "ui/timer_text.h"
#include "ui/ui_hooks.h"

namespace qm {

// A toDate of zero or less means the entry does not run out: the timer object is hidden and onEnd
// is dropped without being called. Otherwise the object is switched on again, since an earlier
// entry may have hidden it.
void TimerNewsUI::init(const PopupDefinition& entry, std::function<void()> onEnd) {
    TimerText* timer = _timerLeft.get();
    if (entry.toDate <= 0) {
        if (timer)
            timer->gameObject().setActive(false);
        return;
    }
    if (!timer)
        return;
    timer->gameObject().setActive(true);
    timer->setEnabled(true);
    timer->setup(entry.validToDate(), "", std::move(onEnd));
}

// This is an allow-list, so a view added to ViewType stays closed to news links until it is named
// here.
bool NewsGoToUI::isLinkTarget(ViewType type) {
    switch (type) {
        case ViewType::MARKET:
        case ViewType::MARKET_PACK:
        case ViewType::MARKET_GOLD:
        case ViewType::MARKET_COINS:
        case ViewType::MARKET_CHAMPIONS:
        case ViewType::MARKET_SPECIAL_OFFERS:
        case ViewType::COLLECTION:
        case ViewType::GLORY_PATH:
        case ViewType::ARENA_SELECTOR:
        case ViewType::CAMPAIGN_SELECT:
            return true;
        default:
            return false;
    }
}

bool NewsGoToUI::openWebAddress(const std::string& address) {
    // The lower-case copy serves the prefix test only; the hook gets the address as written,
    // because the path of a web address can depend on case.
    const std::string lower = text::toLower(address);
    if (!lower.starts_with("http://") && !lower.starts_with("https://"))
        return false;
    if (UiHooks::current().openUrl)
        UiHooks::current().openUrl(address);
    // True means the text is a web address, even when no openUrl hook is set; onClick relies on
    // this to stop there and not go on to the in-game links.
    return true;
}

void NewsGoToUI::init(std::shared_ptr<PopupDefinition> entry) {
    // Decided before entry is moved into _news below, after which entry is null.
    const bool shows = entry && entry->group.empty() && !entry->url.empty();
    if (engine::Button* b = button.get())
        b->gameObject().setActive(shows);
    if (!shows)
        return;
    _news = std::move(entry);
    if (engine::Text* caption = _text.get())
        caption->setText(_news->getUrlButtonTranslated());
    if (engine::Button* b = button.get()) {
        // The listener holds a Ref and looks it up at click time, so a click arriving after the
        // component is gone does nothing. Old listeners are removed first, or a second init would
        // make one click run onClick twice.
        engine::Ref<NewsGoToUI> self(this);
        b->onClick.removeAllListeners();
        b->onClick.addListener([self] {
            if (auto* link = self.get())
                link->onClick();
        });
    }
}

void NewsGoToUI::onClick() {
    if (!_news)
        return;
    const std::string& url = _news->url;
    if (openWebAddress(url))
        return;
    // A web address that does not begin the link is never handed to the browser.
    if (const std::string lower = text::toLower(url);
        lower.find("http:") != std::string::npos || lower.find("https:") != std::string::npos) {
        Logger::warn("News", "News link is not a web address: {0}", url);
        return;
    }
    constexpr std::string_view kInternal = "internal:";
    // The prefix may stand anywhere in the link and must be in lower case. For "internal:MARKET"
    // it is found at 0, and the nine characters skipped leave "MARKET". Without it the click does
    // nothing and the popup stays open.
    const auto at = url.find(kInternal);
    if (at == std::string::npos)
        return;
    const auto type = viewTypeFromName(std::string_view(url).substr(at + kInternal.size()));
    // An unknown or refused name leaves _dialogToGo as it was, yet the popup is still asked to
    // close below.
    if (type && isLinkTarget(*type))
        _dialogToGo = *type;
    if (MenuManager* menus = MenuManager::Instance())
        menus->startExitingTopPopup();
}

void NewsGoToUI::onDestroy() {
    // Runs however the component ends, so NULL_VIEW is what tells a plain close from a followed
    // link.
    if (_dialogToGo == ViewType::NULL_VIEW)
        return;
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(_dialogToGo);
}

void NewsView::showNoNews() {
    if (engine::GameObject* block = _container.get())
        block->setActive(false);
    if (engine::GameObject* none = _noNews.get())
        none->setActive(true);
}

void NewsView::show(std::shared_ptr<PopupDefinition> entry) {
    if (!entry) {
        showNoNews();
        return;
    }
    // Kept as a member because the delayed task below needs the entry after this call has
    // returned.
    _newsData = std::move(entry);
    if (engine::GameObject* block = _container.get())
        block->setActive(true);
    if (engine::GameObject* none = _noNews.get())
        none->setActive(false);
    const PopupDefinition& news = *_newsData;
    if (engine::Text* t = _title.get())
        t->setText(news.getTitleTranslated());
    if (engine::Text* t = _subTitle.get())
        t->setText(news.getSubtitleTranslated());
    if (engine::Text* t = _body.get())
        t->setText(news.getBodyTranslated());
    if (engine::Text* t = _date.get())
        t->setText(DateUtils::getDateTranslated(news.validFromDate()));
    if (engine::Image* banner = _image.get(); banner && UiHooks::current().setSprite)
        UiHooks::current().setSprite(news.getImage(), banner, {}, true);
    // All three blocks are hidden first so that one left from the previous entry does not show
    // during the delay; the link's init shows its button again if the entry calls for it.
    for (engine::GameObject* block :
         {_rewards ? &_rewards->gameObject() : nullptr,
          _newsGoTo && _newsGoTo->button ? &_newsGoTo->button->gameObject() : nullptr,
          _rewardsSocial ? &_rewardsSocial->gameObject() : nullptr})
        if (block)
            block->setActive(false);
    if (TimerNewsUI* timer = _timerLeft.get())
        timer->init(news, [] {});
    // The task reads _newsData when it resumes, not when it starts: if show runs again within the
    // delay, both tasks set the blocks up for the newer entry. The references are also looked up
    // only after the wait.
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kBlocksDelaySeconds);
        if (NewsRewardUI* rewards = _rewards.get())
            rewards->init(_newsData);
        if (NewsGoToUI* link = _newsGoTo.get())
            link->init(_newsData);
        if (NewsRewardsSocialUI* social = _rewardsSocial.get())
            social->init(_newsData);
    });
}

// True while either block has a claim running; a block that is not there counts as not claiming.
bool NewsView::isClaiming() const {
    const NewsRewardsSocialUI* social = _rewardsSocial.get();
    const NewsRewardUI* rewards = _rewards.get();
    return (social && social->isClaiming()) || (rewards && rewards->isClaiming());
}

}  // namespace qm
