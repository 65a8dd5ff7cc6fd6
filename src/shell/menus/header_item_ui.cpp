/*
 * Shows currency amounts in the header and lets a reward's icon land before the number rises. A
 * counter keeps the shown amount apart from the user's real one, and an outside counter, when a
 * hook supplies one, takes over both. An item is lifted to the top layer with its updates off by
 * startIconFlightTo, counts up in finishIconFlightTo, and after a delay is put back by onNewView,
 * which reloads the real amount. A new view can cut in at any of these steps, so onNewView has to
 * undo them all.
 */
#include "shell/menus/header_item_ui.h"

#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/header_counter.h"
#include "shell/view_hooks.h"
#include "ui/anim_number.h"
#include "ui/helpers/resource_image_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

std::string_view guiMonetizationTypeName(GUIMonetizationType type) {
    switch (type) {
        case GUIMonetizationType::GOLD:
            return "GOLD";
        case GUIMonetizationType::SILVER:
            return "SILVER";
        case GUIMonetizationType::ESSENCE:
            return "ESSENCE";
        case GUIMonetizationType::SHARDS:
            return "SHARDS";
        case GUIMonetizationType::EMERALDS:
            return "EMERALDS";
    }
    // Reached when the value is none of the enumerators, as a cast from a number can give.
    return "";
}

std::string_view HeaderCurrencyCounter::resourceName() const {
    switch (type) {
        case GUIMonetizationType::GOLD:
            return UserResources::RESOURCE_GOLD;
        case GUIMonetizationType::SILVER:
            return "Silver";
        case GUIMonetizationType::ESSENCE:
            return UserResources::RESOURCE_CRAFTING;
        case GUIMonetizationType::SHARDS:
            return UserResources::RESOURCE_SHARDS;
        case GUIMonetizationType::EMERALDS:
            return UserResources::RESOURCE_EMERALDS;
    }
    return "";
}

// The amount the user owns, whatever the counter shows. Before a login status with resources is
// stored it is 0.
int HeaderCurrencyCounter::realAmount() const {
    if (external_)
        return external_->getAmountResource();
    const auto status = DataStore::session().GetData<UserLoginStatus>();
    if (!status || !status->userResources)
        return 0;
    return status->userResources->getResourceCount(resourceName());
}

int HeaderCurrencyCounter::shownAmount() const {
    return external_ ? external_->getCurrentAmount() : shown_;
}

// Changes what is shown and leaves the user's resources alone. An outside counter was handed the
// text when it was attached, so it writes the text itself.
void HeaderCurrencyCounter::setShownAmount(int amount) {
    shown_ = amount;
    if (external_) {
        external_->setCurrentAmount(amount);
        external_->setText(amount);
        return;
    }
    if (amountText)
        amountText->setText(std::to_string(amount));
}

void HeaderCurrencyCounter::enableUpdates(bool updates) {
    updates_ = updates;
    if (external_)
        external_->enableUpdate(updates);
}

// Drops any amount set for an animation and shows the real one. With an outside counter, shown_ is
// copied back so that the two agree.
void HeaderCurrencyCounter::refresh() {
    if (external_) {
        external_->updateText();
        shown_ = external_->getCurrentAmount();
        return;
    }
    setShownAmount(realAmount());
}

void HeaderCurrencyCounter::onResources() {
    // An attached counter follows the resources itself.
    if (updates_ && !external_)
        refresh();
}

void HeaderCurrencyCounter::awake() {
    if (const auto& setSprite = UiHooks::current().setSprite; setSprite && icon)
        setSprite(ResourceImageUI::spriteName(std::string(resourceName()), SizeImage::medium), icon.get(), {},
                  true);
    if (const auto& attach = ShellViewHooks::current().attachHeaderCounter)
        external_ = attach(gameObject(), amountText.get(), std::string(resourceName()));
    // Comes after the attach, so that the first amount already comes from the outside counter if
    // there is one.
    refresh();
    listener_ = UserResourcesChanged::bind<&HeaderCurrencyCounter::onResources>(this);
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->listenToUserResourcesChanges(listener_);
}

// The listener is bound to this object, so it has to leave the bus before the object goes.
void HeaderCurrencyCounter::onDestroy() {
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->stopListeningToUserResourcesChanges(listener_);
}

void HeaderItemUI::awake() {
    if (!monetizationController)
        monetizationController = getComponent<HeaderCurrencyCounter>();
    if (!highlightOnView)
        highlightOnView = getComponent<HeaderButtonHighlightOnView>();
    // Adds the landing point to the end of the path. If it is the only point it is added twice, so
    // the path has both a start and an end.
    if (flyTo) {
        const engine::Vector3 at = flyTo->transform().position();
        waypoints.push_back({at.x, at.y});
        if (waypoints.size() == 1)
            waypoints.push_back({at.x, at.y});
    }
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::ANIM_HEADER_VALUES,
        NotificationCallback::bind<&HeaderItemUI::onAnimHeaderValues>(this));
}

// Hiding switches off the content alone; the item's object stays active, so its timed reset and
// its observers are not cut off.
void HeaderItemUI::show(bool show) {
    if (show)
        gameObject().setActive(true);
    if (content)
        content->setActive(show);
}

bool HeaderItemUI::isVisible() const {
    return gameObject().activeInHierarchy() && (!content || content->activeSelf());
}

void HeaderItemUI::enableUpdates(bool updates) {
    if (monetizationController)
        monetizationController->enableUpdates(updates);
}

void HeaderItemUI::setOnTopLayer() {
    show(true);
    if (!canvas) {
        canvas = gameObject().getComponent<engine::Canvas>();
        if (!canvas)
            canvas = gameObject().addComponent<engine::Canvas>();
    }
    canvas->overrideSorting = true;
    canvas->setSortingLayerName(kOnTopLayer);
}

void HeaderItemUI::removeCanvas() {
    if (canvas)
        engine::Object::destroy(canvas.get());
    canvas = nullptr;
}

void HeaderItemUI::startIconFlightTo(engine::GameObject* icon) {
    // Read before setOnTopLayer, which shows the item; afterwards a hidden item could not be told
    // from a visible one and would miss its entry animation.
    const bool wasVisible = isVisible();
    currentState = state::Flying;
    if (icon)
        iconFly.emplace_back(icon);
    setOnTopLayer();
    if (!wasVisible)
        if (auto* animator = getComponent<engine::anim::Animator>()) {
            animator->setEnabled(true);
            animator->play("HeaderItemIn");
        }
    enableUpdates(false);
}

engine::Vector2 HeaderItemUI::getFlyToLocation() const {
    if (!flyTo)
        return {};
    const engine::Vector3 at = flyTo->transform().position();
    return {at.x, at.y};
}

void HeaderItemUI::finishIconFlightTo(int amount, bool amountAdded, engine::GameObject* icon) {
    currentState = state::AnimNumbers;
    if (vfxIncrease) {
        vfxIncrease->setActive(true);
        if (auto* particles = vfxIncrease->getComponent<engine::anim::ParticleSystem>())
            particles->play();
    }
    // Repeated here because a landing may come without a flight that switched the updates off.
    enableUpdates(false);
    if (icon) {
        // Taken off the list before it is destroyed. Other icons still in flight stay listed for
        // onNewView to clean up.
        std::erase_if(iconFly,
                      [icon](const engine::Ref<engine::GameObject>& r) { return r.get() == icon; });
        engine::Object::destroy(icon);
    }
    if (gameObject().activeInHierarchy() && monetizationController)
        animNumbers(amount, amountAdded);
    else
        onFinishAnimNumbers();
}

// Works out the two ends from the shown amount. With 150 shown and an amount of 40, an amount
// already added counts from 110 to 150, and a new one from 150 to 190.
void HeaderItemUI::animNumbers(int amount, bool amountAdded) {
    if (!monetizationController)
        return;
    const int shown = monetizationController->shownAmount();
    // 64 bits, narrowed on purpose: the counters hold 32-bit amounts.
    if (amountAdded)
        animNumbers(static_cast<int>(std::int64_t{shown} - amount), shown);
    else
        animNumbers(shown, static_cast<int>(std::int64_t{shown} + amount));
}

void HeaderItemUI::animNumbers(int from, int to) {
    // An earlier landing may have its reset pending; left running, it would cut this count short.
    routineResetState_.stop();
    // The target is stored before the animation starts, so a second icon landing meanwhile adds to
    // the target and not to a number halfway.
    if (monetizationController)
        monetizationController->setShownAmount(to);
    if (numberAnimation)
        numberAnimation->startAnim(from, to, [ref = engine::Ref<HeaderItemUI>(this)] {
            // The animation may end after the item is gone; the Ref is then empty and nothing is
            // called.
            if (HeaderItemUI* item = ref.get())
                item->onFinishAnimNumbers();
        });
    else
        onFinishAnimNumbers();
}

// Leaves the finished number on top for kResetDelay before the reset. An inactive item resets at
// once, as there is nothing to look at.
void HeaderItemUI::onFinishAnimNumbers() {
    if (!gameObject().activeInHierarchy()) {
        onNewView(ViewType::NULL_VIEW);
        return;
    }
    routineResetState_.stop();
    routineResetState_ = startTask([this]() -> engine::Task {
        co_await engine::seconds(kResetDelay);
        onNewView(ViewType::NULL_VIEW);
    });
}

// An item hidden in the middle of a count would otherwise keep its canvas and its frozen updates.
void HeaderItemUI::onDisable() {
    if (currentState == state::AnimNumbers)
        onFinishAnimNumbers();
}

// Returns the item to rest from any state and may be called repeatedly. The item's own reset
// passes NULL_VIEW, which leaves the highlight as it is.
void HeaderItemUI::onNewView(ViewType viewType) {
    currentState = state::Idle;
    removeCanvas();
    if (auto* animator = getComponent<engine::anim::Animator>())
        animator->setEnabled(false);
    if (content)
        content->transform().setLocalPosition({0.f, 0.f, 0.f});
    for (auto& icon : iconFly)
        if (icon)
            engine::Object::destroy(icon.get());
    iconFly.clear();
    if (numberAnimation && numberAnimation->_onAnimNumbers) {
        // Stopping jumps to the end and would call the finish step again.
        numberAnimation->_onFinish = {};
        numberAnimation->stop();
    }
    if (monetizationController) {
        // Resource changes that came while updates were off were skipped, so the refresh that
        // follows is needed to catch up with them.
        monetizationController->enableUpdates(true);
        monetizationController->refresh();
    }
    routineResetState_.stop();
    if (highlightOnView)
        highlightOnView->checkShowHighLight(viewType);
}

// Counts from the shown amount to the real one, up or down. When they are equal it does nothing,
// so an idle item does not start a count and a reset.
void HeaderItemUI::onAnimHeaderValues() {
    if (!monetizationController)
        return;
    const int shown = monetizationController->shownAmount();
    const int real = monetizationController->realAmount();
    if (shown != real)
        animNumbers(shown, real);
}

void HeaderButtonHighlightOnView::checkShowHighLight(ViewType viewType) {
    if (viewType == ViewType::NULL_VIEW)
        return;
    const bool own = viewType == view;
    if (highlight)
        highlight->setActive(own);
    if (auto* button = getComponent<engine::Button>())
        button->interactable = !own;
}

}  // namespace qm
