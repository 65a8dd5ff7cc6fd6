#pragma once
// The hover tooltip: a TooltipCore on a UI element shows a localised panel with inline icons
// beside the element once the pointer has rested on it for `_timeToShow` seconds of game time,
// placed on a chosen side and pushed back inside the safe area, and hides it after leaving. On a
// mobile device it works as press-and-hold. One tooltip shows in the whole application at a time.
//
// TooltipCore and TooltipCoreUI are bases: the battle's equipment tooltip, the tutorial's keyword
// hint and the champion and chat-bubble panels replace single steps through the virtual
// operations, so the order of the steps and the protected fields are kept for them.
//
// The panel comes from the object template "TooltipCoreUI" (the keyword panel from
// "HintKeyword"), loaded through the template hook; before it has loaded, show() only changes
// the state. Main thread only; the statics are shared without locks.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/event_data.h"
#include "engine/ui/text_anchor.h"

namespace qm {

namespace engine {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

enum class posFrom { Center = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
enum class TooltipState { toShow = 0, showing = 1, toHide = 2, hidden = 3 };

std::string_view posFromName(posFrom pos);
std::string_view tooltipStateName(TooltipState state);

class TooltipCoreUI : public engine::Component {
  public:
    TooltipCoreUI() = default;
    TooltipCoreUI(const TooltipCoreUI&) = default;

    engine::Ref<engine::Text> _text;
    // Its rectangle is the visible box that placement measures.
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::HorizontalLayoutGroup> _layoutGroup;

    // Writes a non-empty text and activates the panel; an empty text leaves it inactive.
    virtual void show(const std::string& text, const std::string& id);
    virtual void updateLayoutAlignment(engine::TextAnchor alignment);
    void show();
    void hide();
    engine::Image* getBackground() const { return _background.get(); }
    // Only when the panel carries its own canvas.
    void setCanvasOverrideSortingEnabled(bool enabled);
};

class TooltipCoreTitleUI : public TooltipCoreUI {
  public:
    TooltipCoreTitleUI() = default;
    TooltipCoreTitleUI(const TooltipCoreTitleUI&) = default;

    engine::Ref<engine::Text> _title;
    void setTitle(const std::string& title);
};

class TooltipCoreTutorialUI : public TooltipCoreUI {
  public:
    TooltipCoreTutorialUI() = default;
    TooltipCoreTutorialUI(const TooltipCoreTutorialUI&) = default;
};

// The loaded panel templates, by their names in the engine's template registry; empty until a
// load completes, replaced by each later load, never released.
class ToolTipCoreManager {
  public:
    static constexpr std::string_view kTemplate = "TooltipCoreUI";
    static constexpr std::string_view kKeyTemplate = "HintKeyword";

    static inline std::string _tooltipUITemplate;
    static inline std::string _tooltipUIKeyTemplate;

    static void loadToolTipTemplate();
    static void loadToolTipKeyTemplate();
    // None while the standard template has not loaded, for an empty template, or when the
    // instance has no TooltipCoreUI. The panel comes hidden, at the parent's origin, scale 1.
    static TooltipCoreUI* createToolTipUI(const std::string& templateName,
                                          engine::GameObject* parent);
    static TooltipCoreUI* createToolTipUI(engine::GameObject* parent) {
        return createToolTipUI(_tooltipUITemplate, parent);
    }
    static TooltipCoreUI* createToolTipKeyUI(engine::GameObject* parent) {
        return createToolTipUI(_tooltipUIKeyTemplate, parent);
    }
    // Back to nothing loaded (tests).
    static void reset();
};

class TooltipCore : public engine::Component,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler {
  public:
    TooltipCore() = default;
    TooltipCore(const TooltipCore& other);
    ~TooltipCore() override;

    engine::Vector3 _offset{0.f, -5.f, 0.f};
    engine::Vector3 _offsetMobile{0.f, 5.f, 0.f};
    std::string _id;
    posFrom _pos = posFrom::Bottom;
    posFrom _posMobile = posFrom::Top;
    bool _useIcons = true;
    float _timeToShow = 0.5f;
    float _timeToHide = 0.f;
    float _timeToShowMobile = 0.65f;
    float _timeToHideMobile = 0.f;
    TooltipState _state = TooltipState::hidden;
    engine::Ref<TooltipCoreUI> _toolTipUI;
    // Game time of the enter or leave that started a delay.
    double _timeMouse = 0.0;
    std::string _text;
    bool _mouseOver = false;

    static inline engine::Vector3 _paddingOutOfScreen{5.f, 35.f, 0.f};
    static inline TooltipCore* _currentShow = nullptr;
    static inline TooltipCore* _currentToShow = nullptr;

    static bool enabledToolTips() { return _enabledToolTips; }
    static void setEnabledToolTips(bool enabled);
    void setTimeToHide(float seconds) { _timeToHide = seconds; }

    TooltipState getState() const { return _state; }
    void setState(TooltipState state) { _state = state; }
    void setPos(posFrom pos) { _pos = pos; }
    void setText(std::string_view text, bool useIcons);
    // An empty id keeps the text there is.
    void setTextId(const std::string& id, bool useIcons);
    void setTimeToShow(float seconds) {
        _timeToShow = seconds;
        _timeToShowMobile = seconds;
    }
    void setToShow();
    void setToHide();

    // Pointer events.
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;

    virtual void init() {}
    virtual void show();
    virtual void checkHide();
    virtual void hide();
    virtual TooltipCoreUI* getTooltipUI();
    virtual bool isOverHotspot() { return true; }
    virtual void onUpdate() {}
    virtual engine::Task setOnPositionDelayed();
    virtual void setPositionUI();

    bool isShowingFtueTooltip() const;
    static bool isShowingAnyTooltip() { return _currentShow != nullptr; }
    static void hideCurrentTooltip();
    static void forceInsideScreen(TooltipCoreUI* panel, engine::Vector3 padding);
    // The placement rule on plain numbers: the panel's local position for the side, before the
    // offset. Center (and any other side) keeps `current`.
    static engine::Vector3 placement(posFrom pos, engine::Vector2 panel,
                                     engine::Vector2 background, engine::Vector2 element,
                                     engine::Vector2 elementScale, engine::Vector3 current);

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void updatedLocalization();
    void forget();

    static inline bool _enabledToolTips = true;
    bool observing_ = false;
};

}  // namespace qm
