#pragma once
// Menu badges, recomputed from the user's records every frame (no state of their own):
//   - ButtonNotification: shows while its tutorial hint is not viewed (no tutorial record: not
//     viewed); without a hint id it stays hidden.
//   - ButtonShopNotification: the market button's timer badge while an expiring offer can still
//     be bought and the market hint is viewed, else the hint badge (market hint not viewed, or a
//     new special offer).
//   - NotificationIconUI: shows while any of its pending one-time actions is pending.
//   - ScrollNotificationUI: a strip suggesting the review (REVIEW_US) or, for a guest at the
//     tutorial's start, an account (SIGN_IN); its text changes only with its mode.
// The per-frame rules allocate nothing. Main thread only.
#include <set>
#include <string>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {

namespace engine {
class Text;
}

class ButtonNotification : public engine::Component {
  public:
    engine::Ref<engine::GameObject> container;
    std::string idHint;  // empty: none

    virtual void init() {}
    virtual void onUpdateNotifications() { checkShowNotification(); }
    virtual void checkShowNotification();
    virtual void showNotification(bool show);
    void checkShowNotification(const std::string& tutorialHint);

    void awake() override;
    void onEnable() override { checkShowNotification(); }
    void update() override { checkShowNotification(); }

    static bool isHintViewed(const std::string& hint);
};

class ButtonCollectionNotification : public ButtonNotification {
  public:
    void checkShowNotification() override { ButtonNotification::checkShowNotification(kHint); }

  private:
    inline static const std::string kHint = "collection";
};

class ButtonShopNotification : public ButtonNotification {
  public:
    engine::Ref<engine::GameObject> notificationTimer;
    bool hasNotificationTimer = false;

    void init() override;
    void onUpdateNotifications() override {}
    void checkShowNotification() override;
    void showNotification(bool show) override;
    bool checkShowNotificationTimer();
    bool checkShowHint();
    static bool hasExpirationBundles();
    static bool isOnTutorial();
    void showNotificationTimer(bool show);
    void closedStore() { checkShowNotification(); }

    void awake() override;
};

class NotificationIconUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> icon;
    std::vector<PendingAction> notifications;  // from the template

    void addNotifications(PendingAction action);
    void checkShow();
    void show(bool show);
    void updateNotificationActions() {
        if (isActiveAndEnabled())
            checkShow();
    }
    const std::set<PendingAction>& watched() const { return watched_; }

    void awake() override;
    void onEnable() override { checkShow(); }

  private:
    std::set<PendingAction> watched_;
};

// Collection pending (in memory) while the collection hint is unviewed; run at every start and
// with each login status.
class NotificationActionLoader {
  public:
    static void init();
    static void addNotifications();
    static void addNotifications(const class UserTutorialProgression* progression);
};

class ScrollNotificationUI : public engine::Component {
  public:
    enum class Mode { ToInit = 0, Disable = 1, Review = 2, Login = 3 };
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> text;
    Mode currentMode = Mode::ToInit;

    void updateMode();
    std::string getText() const;
    void onClick();

    void awake() override;
    void onEnable() override { updateMode(); }
};

}  // namespace qm
