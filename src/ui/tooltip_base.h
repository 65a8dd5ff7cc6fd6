#pragma once
// Tooltips around the hover tooltip: the press-and-hold tooltip of the battle screen (hold an
// element for TOOLTIP_DELAY seconds of frames and a tooltip object shows; release hides it;
// subclasses build and place the object and may veto), the adapter that lets other code drive
// an element's hover tooltip, a holder that sends a list of them to their hide delay, and the
// mobile switch that turns an element's button off while its tooltip shows. Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "core/services/ui_component_base.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class TooltipCore;

class TooltipBase : public UIComponentBase,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler {
  public:
    TooltipBase() = default;
    TooltipBase(const TooltipBase& other)
        : UIComponentBase(other), managedByOther(other.managedByOther) {}
    ~TooltipBase() override = default;

    static inline float TOOLTIP_DELAY = 0.2f;
    // The pointer does nothing; only direct calls drive the tooltip.
    bool managedByOther = false;
    // Built by a subclass; destroyed on hide.
    engine::Ref<engine::GameObject> tooltipGO;
    bool showingTooltip = false;
    float timer = 0.f;
    bool pointing = false;
    // For subclasses; the base never calls them.
    std::function<void()> showCallback;
    std::function<void()> hideCallback;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    virtual bool canShowTooltip() { return true; }
    virtual void showTooltip() { showingTooltip = true; }
    virtual void hideTooltip();

    void checkStart();
    void startTooltipCounter();
    void stop();
    void stopTooltipCounter() { stop(); }

    void start() override;
    void update() override;
    void onEnable() override { reset(); }
    void onDisable() override { reset(); }
    void onDestroy() override;

  private:
    void OnChangedResolution() {}
    void reset();
    int resolutionHandler_ = 0;
};

class Tooltip : public UIComponentBase {
  public:
    Tooltip() = default;
    Tooltip(const Tooltip& other) : UIComponentBase(other) {}

    engine::Ref<TooltipCore> _toolTipCore;

    void SetTooltipText(std::string_view text, std::string_view title);
    void showLabel();
    void checkStart() { showLabel(); }
    void hideLabel();
    void stop(bool stopImmediately);
    // Whether any hover tooltip shows, not only this one.
    static bool isTooltipVisible();

    void start() override;
};

class HideToolTips : public engine::Component {
  public:
    HideToolTips() = default;
    HideToolTips(const HideToolTips&) = default;

    std::vector<engine::Ref<TooltipCore>> _tooltip;
    void removeAllToolTips();
};

// Does nothing on desktops: it switches itself off when created there.
class DisableButtonOnToolTip : public engine::Component {
  public:
    DisableButtonOnToolTip() = default;
    DisableButtonOnToolTip(const DisableButtonOnToolTip&) = default;

    engine::Ref<TooltipCore> _tooltipCore;
    engine::Ref<engine::Button> _button;

    void awake() override;
    void update() override;
};

}  // namespace qm
