#pragma once
// The header's friends button: the number of friends online (PLAYING counts as online), "0"
// from its off counter when none, and the action-required mark, set by any received request,
// else exactly while a recruit reward waits to be claimed. It refreshes whenever it becomes
// active and on "FRIEND_REQUESTS_UPDATED", "FRIEND_STATE_UPDATED", "FRIEND_REMOVED" and
// "CLAIMED_RECRUIT_REWARD"; its tooltip hides on every refresh and menu transition.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class TooltipCore;

class FriendsButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _iconOn;
    engine::Ref<engine::GameObject> _iconOff;
    engine::Ref<engine::Text> _counterOn;
    engine::Ref<engine::Text> _counterOff;
    engine::Ref<engine::GameObject> _notifications;  // may be absent
    engine::Ref<TooltipCore> _tools;
    bool _actionRequired = false;

    // Registers on the bus; the object's creation calls it (components added later call it).
    void setup();
    void updateState();
    void setCount(int count);
    void setActionRequired(bool set);
    static bool checkCanShowFriends();
    static bool isUnlocked() { return checkCanShowFriends(); }
    void stopShowingTip();
    void onMenuTransition() { stopShowingTip(); }
    void show(bool aShow);
    void checkShowLocked() {}

    void awake() override { setup(); }
    void onEnable() override { updateState(); }

  private:
    bool registered_ = false;
};

}  // namespace qm
