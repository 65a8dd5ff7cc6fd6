#pragma once
// The header's currency counters and the items reward icons fly into.
//
// HeaderCurrencyCounter shows one currency of the user (the session's resources): it follows
// every resource change while its updates are on; the shown amount can be set apart from the
// real one (a reward subtracted before its flight). When the market attaches its own counter to
// the item (ShellViewHooks::attachHeaderCounter), every step goes to that one instead.
//
// HeaderItemUI is on each counter and on the glory-path and open-pack buttons:
//   startIconFlightTo (Flying: drawn on "OverTopmostHUD", the counter paused) ->
//   finishIconFlightTo (AnimNumbers: the burst, the count-up from the shown amount) ->
//   1 s after the count ends (at once when the item is inactive) or at a view change: reset
//   (Idle; icons still in flight destroyed, the counter follows the user again).
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class Image;
class Text;
class Canvas;
}  // namespace engine
class AnimNumber;
class HeaderButtonHighlightOnView;
class HeaderCounter;

enum class GUIMonetizationType { GOLD = 0, SILVER = 1, ESSENCE = 2, SHARDS = 3, EMERALDS = 4 };
std::string_view guiMonetizationTypeName(GUIMonetizationType type);

class HeaderCurrencyCounter : public engine::Component {
  public:
    GUIMonetizationType type = GUIMonetizationType::GOLD;
    engine::Ref<engine::Text> amountText;
    // Shows the currency's sprite, the one its prices show elsewhere.
    engine::Ref<engine::Image> icon;

    // The resource name of the type in the user's resources ("Gold", "CraftingEssence", ...).
    std::string_view resourceName() const;
    virtual int realAmount() const;
    virtual int shownAmount() const;
    virtual void setShownAmount(int amount);
    virtual void enableUpdates(bool updates);
    bool updatesEnabled() const { return updates_; }
    // Back to the real amount (when following the user).
    virtual void refresh();

    void awake() override;
    void onDestroy() override;

  private:
    void onResources();
    HeaderCounter* external_ = nullptr;
    int shown_ = 0;
    bool updates_ = true;
    UserResourcesChanged listener_;
};

class HeaderItemUI : public engine::Component {
  public:
    enum class state { Idle = 0, Flying = 1, AnimNumbers = 2 };
    static constexpr std::string_view kOnTopLayer = "OverTopmostHUD";
    static constexpr double kResetDelay = 1.0;

    engine::Ref<engine::GameObject> flyTo;
    std::vector<engine::Vector2> waypoints;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> vfxIncrease;
    engine::Ref<HeaderCurrencyCounter> monetizationController;
    engine::Ref<AnimNumber> numberAnimation;  // counts the shown amount
    std::vector<engine::Ref<engine::GameObject>> iconFly;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<HeaderButtonHighlightOnView> highlightOnView;
    state currentState = state::Idle;

    void show(bool show);
    bool isVisible() const;
    void onNewView(ViewType viewType);
    void startIconFlightTo(engine::GameObject* icon);
    engine::Vector2 getFlyToLocation() const;
    std::vector<engine::Vector2> getFlyWayPoints() const { return waypoints; }
    void finishIconFlightTo(int amount, bool amountAdded, engine::GameObject* icon);
    // From the shown amount t: t - amount -> t when the amount was already added, else
    // t -> t + amount.
    void animNumbers(int amount, bool amountAdded);
    void animNumbers(int from, int to);
    void enableUpdates(bool updates);
    void setOnTopLayer();
    void removeCanvas();
    void onFinishAnimNumbers();

    void awake() override;
    void onDisable() override;

  private:
    void onAnimHeaderValues();
    engine::TaskHandle routineResetState_;
};

// A header button lit, and disabled, on its own view.
class HeaderButtonHighlightOnView : public engine::Component {
  public:
    engine::Ref<engine::GameObject> highlight;
    ViewType view = ViewType::NULL_VIEW;

    void checkShowHighLight(ViewType viewType);
};

}  // namespace qm
