/*
 * Runs the menu header: which buttons and counters show for the current view, the news and friends
 * parts, and the header's place in the drawing order. HeadersInstanceUI picks the small-screen or
 * standalone pair of header and left buttons in awake(), and the other classes reach the left
 * buttons through its static getters, which give null until then. A view change arrives through
 * two overloads of onNewView(): one passes the view's type to the items, the other applies the
 * flags of the view's controller. Work that belongs to other menus goes through MenuHooks, and
 * navigation through the menu manager.
 */
#include "shell/menus/header_controller.h"

#include <algorithm>
#include <cctype>

#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/text/text_manager.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/game_platform.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "ui/anim_fade_ui.h"
#include "ui/back_button.h"

namespace qm {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object)
        object->setActive(on);
}

// The sizes are compared first, so std::equal never reads past the end of `b`. The casts are
// needed because tolower() is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Without a menu manager the request is dropped.
void goTo(ViewType type) {
    if (MenuManager* manager = MenuManager::Instance())
        manager->goToDialog(type);
}

// The back button shows its content, not its object.
void showBack(bool show) {
    BackButton::show(show);
}

// The single cardPack counts as one and each entry adds its amount: a cardPack with entries of 2
// and 3 gives 6. The sum is made in 64 bits and then limited to 0..INT32_MAX.
int packsIn(const Reward& reward) {
    std::int64_t packs = reward.cardPack ? 1 : 0;
    for (const auto& entry : reward.cardPacks)
        if (entry)
            packs += entry->amount;
    return static_cast<int>(std::clamp<std::int64_t>(packs, 0, INT32_MAX));
}

// Adds up the counts of all pack kinds in the inventory; no status or no inventory gives 0. Unlike
// packsIn(), a negative total is kept.
int userPacks() {
    const auto status = DataStore::session().GetData<UserLoginStatus>();
    if (!status || !status->inventory)
        return 0;
    std::int64_t total = 0;
    for (const auto& [id, count] : status->inventory->packs)
        total += count;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- left buttons

void HeaderButtonsLeft::init() {
    // init() may run more than once: the activation and the hiding of the pack button are
    // repeated, but each hook placement below happens once, guarded by its flag.
    gameObject().setActive(true);
    if (back)
        if (auto* button = back->getComponent<BackButton>())
            button->init();
    setActive(packButton, false);
    if (packButton && !packButtonPlaced) {
        // Set before the hook is called, so an init() started from within the hook would not place
        // the button twice.
        packButtonPlaced = true;
        MenuHooks::current().placeOpenPackButton(*packButton);
    }
    // The quest button is placed with the glory path button as its reference. Without that object
    // the flag stays clear, and a later init() can still place it.
    if (gloryPath && !questButtonPlaced) {
        questButtonPlaced = true;
        MenuHooks::current().placeQuestButton(gameObject(), *gloryPath);
    }
}

HeaderItemUI* HeaderButtonsLeft::gloryPathItem() const {
    return gloryPath ? gloryPath->getComponent<HeaderItemUI>() : nullptr;
}

HeaderItemUI* HeaderButtonsLeft::packItem() const {
    return packButton ? packButton->getComponent<HeaderItemUI>() : nullptr;
}

// ---- news

void HeaderNewsUI::start() {
    // The notification reports later changes only, so the present state is read once at the start.
    updateNewsButton();
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::NEWS_CHANGED_NOTIFICATION,
        NotificationCallback::bind<&HeaderNewsUI::updateNewsButton>(this));
}

void HeaderNewsUI::updateNewsButton() {
    // Both the button and its marker are required; the effect is optional and follows the marker.
    if (!newsButton || !newsNotificationGO)
        return;
    const bool unviewed = MenuHooks::current().hasUnviewedNews();
    newsNotificationGO->setActive(unviewed);
    setActive(vfxNotification, unviewed);
}

void HeaderNewsUI::onClickNews() {
    goTo(ViewType::NEWS);
}

// ---- friends

void HeaderFriendsUI::awake() {
    NotificationListenerBehaviour::addTo(*this)
        .addObserver(NotificationManager::FRIEND_HIDE_PANEL,
                     NotificationCallback::bind<&HeaderFriendsUI::hidePanel>(this))
        .addObserver(NotificationManager::FRIEND_NOTIFICATION,
                     NotificationCallback::bind<&HeaderFriendsUI::checkShowNotifications>(this));
}

void HeaderFriendsUI::start() {
    MenuHooks::current().placeFriendsParts(*this);
}

// A guest, or a session without a user, is sent to create an account and the panel is left as it
// is. For other users each click toggles the panel.
void HeaderFriendsUI::onClickOnButton() {
    const auto user = DataStore::session().GetData<User>();
    if (!user || user->isGuest()) {
        goTo(ViewType::CREATE_ACCOUNT);
        return;
    }
    showFriendsPanel(!panelShowing);
}

void HeaderFriendsUI::showFriendsPanel(bool show) {
    // Stays true after the first show. Until then a request to hide ends here, so the hook is
    // never told to hide a panel that was never shown.
    panelCreated = panelCreated || show;
    if (!panelCreated)
        return;
    panelShowing = show;
    MenuHooks::current().showFriendsPanel(show);
}

void HeaderFriendsUI::hidePanel() {
    if (panelCreated && panelShowing)
        showFriendsPanel(false);
}

// Any change of view closes the panel, whichever view comes next.
void HeaderFriendsUI::onNewView(ViewType) {
    hidePanel();
}

// For "FRIEND" the line is the coloured name, a space and the online text. An unknown type leaves
// the key empty and gives just the name.
std::string HeaderFriendsUI::announcementLine(const std::string& userName,
                                              const std::string& type) {
    std::string key;
    if (type == "RECEIVED")
        key = "friend_notification_invite";
    else if (type == "FRIEND")
        key = "friend_notification_online";
    // A name from the server never opens a tag.
    std::string line = std::string(kNameColour) + engine::RichText::escape(userName) + "</color> ";
    if (!key.empty())
        line += TextManager::getText(key);
    return line;
}

void HeaderFriendsUI::checkShowNotifications() {
    auto next = MenuHooks::current().nextFriendAnnouncement();
    if (!next || !onlineFriendTemplate || !friendsOnlineContainer)
        return;
    engine::GameObject* line =
        engine::Engine::current().instantiate(*onlineFriendTemplate, friendsOnlineContainer.get());
    if (!line)
        return;
    // Activated explicitly, so the line shows even if the copy comes out inactive; the text is
    // then searched for among inactive children as well.
    line->setActive(true);
    if (auto* text = line->getComponentInChildren<engine::Text>(true))
        text->setText(announcementLine(next->userName, next->type));
}

// ---- header

void HeaderController::awake() {
    // The canvas is looked up once, here. If there is no HeaderCanvas yet, `canvasHeader` keeps
    // the value it had, and the code that uses it tests for null.
    if (HeaderCanvas::instance)
        canvasHeader = HeaderCanvas::instance->gameObject().getComponent<engine::Canvas>();
    instance = this;
    if (!newsHeaderUI)
        newsHeaderUI = getComponent<HeaderNewsUI>();
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::QUESTS_CHANGED_NOTIFICATION,
        NotificationCallback::bind<&HeaderController::onQuestsChanged>(this));
    backgroundMode = false;
    // The layer and order found now are what setBackgroundMode(false) restores, so this has to run
    // before anything moves the canvas.
    if (canvasHeader) {
        startedLayer = canvasHeader->sortingLayerName();
        startedLayerPos = canvasHeader->sortingOrder;
    }
}

void HeaderController::onDestroy() {
    // Another header may have taken over `instance` since; it must not be cleared by the old one.
    if (instance.get() == this)
        instance = nullptr;
}

// Passes the view's type to the glory path, the packs and the currency counters, and lets each
// item decide what to do with it. The friends panel is closed and the news marker is read again on
// the way.
void HeaderController::onNewView(ViewType viewType) {
    // The battle covers the whole screen and the header draws above the views: no strip of it
    // may stay over the board.
    if (HeaderCanvas* canvas = HeaderCanvas::instance.get())
        canvas->gameObject().setActive(viewType != ViewType::BATTLE);
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    if (left) {
        if (HeaderItemUI* glory = left->gloryPathItem()) {
            glory->onNewView(viewType);
            MenuHooks::current().refreshGloryPathButton();
        }
        if (HeaderItemUI* pack = left->packItem())
            pack->onNewView(viewType);
        // Only hides: nothing in this method shows the profile button again when the main view
        // returns.
        if (viewType != ViewType::MAIN && left->profileButton)
            MenuHooks::current().showProfileButton(false);
    }
    for (const auto& counter : monetizationUI)
        if (counter)
            if (auto* item = counter->getComponent<HeaderItemUI>())
                item->onNewView(viewType);
    if (newsHeaderUI)
        newsHeaderUI->updateNewsButton();
    if (headerFriends)
        headerFriends->onNewView(viewType);
}

// Applies the controller's flags. When the header is hidden it stops after setVisible(), so the
// back and left buttons keep their last state until a view with a header arrives.
void HeaderController::onNewView(MenuController& controller) {
    setVisible(controller.showHeader);
    if (!controller.showHeader)
        return;
    showBack(controller.showHeaderBackButton);
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    if (!left)
        return;
    // The glory path and quest buttons also need the hook's permission, the pack button does not:
    // with showLeftButtons true and permission refused, just the packs show.
    const bool glory = controller.showLeftButtons && MenuHooks::current().gloryPathButtonAllowed();
    if (HeaderItemUI* item = left->gloryPathItem())
        item->show(glory);
    MenuHooks::current().showQuestButton(glory);
    if (HeaderItemUI* item = left->packItem())
        item->show(controller.showLeftButtons);
}

void HeaderController::setVisible(bool visible) {
    showHeaderItems(visible);
    setActive(rightContent, visible);
    // The header's own object stays active even for `visible` false; hiding it means hiding the
    // counters and the right content.
    gameObject().setActive(true);
}

void HeaderController::showHeaderItems(bool show) {
    for (const auto& counter : monetizationUI)
        if (counter)
            if (auto* item = counter->getComponent<HeaderItemUI>())
                item->show(show);
}

void HeaderController::showLeftButtons(bool show) {
    showBack(show);
    if (HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft()) {
        if (HeaderItemUI* item = left->gloryPathItem())
            item->show(show);
        MenuHooks::current().showQuestButton(show);
        if (HeaderItemUI* item = left->packItem())
            item->show(show);
    }
}

void HeaderController::showMainContent(bool show) {
    showHeaderItems(show);
    setActive(background, show);
    if (HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
        left && left->profileButton)
        MenuHooks::current().showProfileButton(false);
}

void HeaderController::showAll(bool aShow) {
    if (settingsButton)
        settingsButton->gameObject().setActive(aShow);
    setActive(newsButton, aShow);
    setActive(friendsButton, aShow);
    showMainContent(aShow);
    showLeftButtons(aShow);
}

// A repeated request changes nothing, so a fade already running is not started again. Turning the
// mode on fades the main content and moves the canvas to the background layer; turning it off
// undoes both.
void HeaderController::setBackgroundMode(bool on) {
    if (on == backgroundMode)
        return;
    backgroundMode = on;
    if (!fadeOutMainContent && mainContent)
        fadeOutMainContent = mainContent->getComponent<AnimFadeOutUI>();
    // A fade still running is stopped in both directions. Otherwise, when the mode is turned off
    // early, it could go on fading the content that is shown again below.
    if (fadeOutMainContent)
        fadeOutMainContent->stopFadeOut();
    if (on) {
        if (fadeOutMainContent)
            fadeOutMainContent->startFadeOut();
        if (canvasHeader) {
            canvasHeader->setSortingLayerName(layerNameOnBackgroundMode);
            canvasHeader->sortingOrder = layerOrderOnBackgroundMode;
        }
    } else {
        // Switched on explicitly, in case the fade left the content inactive.
        setActive(mainContent, true);
        if (canvasHeader) {
            canvasHeader->setSortingLayerName(startedLayer);
            canvasHeader->sortingOrder = startedLayerPos;
        }
    }
}

HeaderCurrencyCounter* HeaderController::getMonetizationControler(std::string_view resource) const {
    // The crafting resource is shown by the counter named "essence", so its name is translated
    // before the search.
    if (resource == UserResources::RESOURCE_CRAFTING)
        resource = "essence";
    // Letter case is ignored, and the first matching counter wins. A resource without a counter
    // gives null, which the callers test for.
    for (const auto& counter : monetizationUI)
        if (counter && equalsIgnoringCase(guiMonetizationTypeName(counter->type), resource))
            return counter.get();
    return nullptr;
}

// "Glory" and "CardPack" have to match exactly and lead to the left buttons; any other name is
// looked up among the counters, where case does not matter. An empty or unknown name gives null.
HeaderItemUI* HeaderController::getHeaderItem(std::string_view type) const {
    if (type.empty())
        return nullptr;
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    if (type == "Glory")
        return left ? left->gloryPathItem() : nullptr;
    if (type == "CardPack")
        return left ? left->packItem() : nullptr;
    HeaderCurrencyCounter* counter = getMonetizationControler(type);
    return counter ? counter->getComponent<HeaderItemUI>() : nullptr;
}

// Takes a reward back out of the numbers on display and leaves the user's records alone. Resources
// are subtracted from the amount shown, so a second call subtracts them again. The packs are
// worked out from the records: with 5 owned and 2 in the reward the counter shows 3, however often
// this is called.
void HeaderController::removeRewardValues(const Reward* reward) {
    if (!reward)
        return;
    for (const auto& [resource, amount] : reward->resources)
        if (HeaderCurrencyCounter* counter = getMonetizationControler(resource))
            counter->setShownAmount(
                static_cast<int>(std::int64_t{counter->shownAmount()} - amount));
    MenuHooks::current().setPackCounter(userPacks() - packsIn(*reward));
}

void HeaderController::goToMarketView(ViewType targetView, MarketTab tab) {
    // A true answer means the tab has been selected already, so no view is opened. Otherwise the
    // start tab is stored before the request, so that it is in place when the market opens.
    if (MenuHooks::current().selectMarketTab(static_cast<int>(tab)))
        return;
    ShellViewHooks::current().setMarketStartTab(tab);
    goTo(targetView);
}

void HeaderController::onClickAddEmeralds() {
    goToMarketView(ViewType::MARKET_COINS, MarketTab::MarketCurrency);
}
void HeaderController::onClickPacks() {
    goTo(ViewType::PACKS);
}
void HeaderController::onClickSettings() {
    goTo(ViewType::SETTINGS);
}
void HeaderController::onClickHome() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->goToMainAndRemoveAll(false);
}

// ---- the instance

void HeadersInstanceUI::awake() {
    instance = this;
    const bool small = GamePlatform::hasToShowSmallScreenUI();
    // The choice is made once. If the slot for this screen is empty the getters return null, and
    // the other variant is not used in its place.
    header_ = small ? headerMobile.get() : headerStandalone.get();
    left_ = small ? leftMobile.get() : leftStandalone.get();
    // Turns off the variants that were not chosen. The comparison keeps the chosen header on even
    // if both slots hold the same object.
    for (HeaderController* h : {headerMobile.get(), headerStandalone.get()})
        if (h && h != header_)
            h->gameObject().setActive(false);
    for (HeaderButtonsLeft* l : {leftMobile.get(), leftStandalone.get()})
        if (l && l != left_)
            l->gameObject().setActive(false);
    if (header_)
        header_->gameObject().setActive(true);
    // init() also activates the left buttons' object, so no separate call is needed as for the
    // header.
    if (left_)
        left_->init();
}

void HeadersInstanceUI::onDestroy() {
    // Cleared only by the current instance, so destroying an older one leaves its successor in
    // place.
    if (instance.get() == this)
        instance = nullptr;
}

HeaderController* HeadersInstanceUI::getHeader() {
    return instance ? instance->header_ : nullptr;
}

HeaderButtonsLeft* HeadersInstanceUI::getHeaderButtonsLeft() {
    return instance ? instance->left_ : nullptr;
}

// Empty entries in the list are skipped by setActive().
void MenuHeader::hideAllPanels() {
    for (const auto& panel : _panels)
        setActive(panel, false);
}

}  // namespace qm
