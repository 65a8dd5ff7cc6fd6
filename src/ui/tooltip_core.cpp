/*
 * Runs the hover tooltip as a state machine and places its panel. Entering an element moves it
 * from hidden to toShow, update() compares game time with the delays and calls show(), and leaving
 * leads through toHide back to hidden. The panel is created on first need from a template whose
 * name arrives through a load callback, then positioned by a task one frame later. Two static
 * pointers name the waiting and the shown tooltip, so one can close another; they must be cleared
 * before their object dies.
 */
#include "ui/tooltip_core.h"

#include <array>

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "ui/ui_hooks.h"

namespace qm {

using engine::Vector2;
using engine::Vector3;

// The table follows the enum's numeric order. A negative value turns into a huge index, so the
// single upper check catches it too and gives "Center".
std::string_view posFromName(posFrom pos) {
    static constexpr std::array<std::string_view, 5> names{"Center", "Top", "Bottom", "Left",
                                                           "Right"};
    const auto i = static_cast<std::size_t>(pos);
    return i < names.size() ? names[i] : "Center";
}

// Indexed by enum value as well, so reordering TooltipState means reordering these names; values
// out of range read as "hidden".
std::string_view tooltipStateName(TooltipState state) {
    static constexpr std::array<std::string_view, 4> names{"toShow", "showing", "toHide",
                                                           "hidden"};
    const auto i = static_cast<std::size_t>(state);
    return i < names.size() ? names[i] : "hidden";
}

// ---- the panel

void TooltipCoreUI::show(const std::string& text, const std::string&) {
    // An empty text leaves the old words in the label, which stay unseen because the panel is
    // switched off below.
    if (!text.empty())
        if (engine::Text* label = _text.get())
            label->setText(text);
    gameObject().setActive(!text.empty());
}

void TooltipCoreUI::updateLayoutAlignment(engine::TextAnchor alignment) {
    if (engine::HorizontalLayoutGroup* group = _layoutGroup.get())
        group->childAlignment = alignment;
}

void TooltipCoreUI::show() { gameObject().setActive(true); }

void TooltipCoreUI::hide() { gameObject().setActive(false); }

void TooltipCoreUI::setCanvasOverrideSortingEnabled(bool enabled) {
    if (engine::Canvas* canvas = getComponent<engine::Canvas>())
        canvas->overrideSorting = enabled;
}

void TooltipCoreTitleUI::setTitle(const std::string& title) {
    if (engine::Text* label = _title.get())
        label->setText(title);
}

// ---- the templates

namespace {

// The callback may run after this function has returned. It writes through the reference, so a
// slot must outlive the load, as the static names do.
void loadInto(std::string_view name, std::string& slot) {
    auto& load = UiHooks::current().loadTemplate;
    if (!load)
        return;
    // No memory tag: the panels live as long as the program.
    load(std::string(name), std::string(), [&slot](const std::string& templateName) {
        // An empty name keeps whatever an earlier load stored.
        if (!templateName.empty())
            slot = templateName;
    });
}

}  // namespace

// Requested again by each tooltip that starts; a repeated load just overwrites the slot.
void ToolTipCoreManager::loadToolTipTemplate() { loadInto(kTemplate, _tooltipUITemplate); }

void ToolTipCoreManager::loadToolTipKeyTemplate() { loadInto(kKeyTemplate, _tooltipUIKeyTemplate); }

TooltipCoreUI* ToolTipCoreManager::createToolTipUI(const std::string& templateName,
                                                   engine::GameObject* parent) {
    // The standard template gates the keyword panel as well: with only the keyword name loaded, no
    // panel is created.
    if (_tooltipUITemplate.empty() || templateName.empty())
        return nullptr;
    auto& engine = engine::Engine::current();
    // A name can be stored without being registered in the current engine, so the registry is
    // asked before instantiating.
    if (!engine.hasTemplate(templateName))
        return nullptr;
    engine::GameObject* instance = engine.instantiate(templateName, parent);
    if (!instance)
        return nullptr;
    auto* panel = instance->getComponent<TooltipCoreUI>();
    if (!panel) {
        Logger::error("createToolTipUI", "template {0} has no TooltipCoreUI", templateName);
        // Without this, the unusable instance would stay behind as a child of the element.
        engine.destroy(instance);
        return nullptr;
    }
    // Clears any scale or offset the template or the parenting brought along.
    instance->transform().setLocalScale({1.f, 1.f, 1.f});
    instance->transform().setLocalPosition({0.f, 0.f, 0.f});
    panel->hide();
    return panel;
}

void ToolTipCoreManager::reset() {
    _tooltipUITemplate.clear();
    _tooltipUIKeyTemplate.clear();
}

// ---- the tooltip

TooltipCore::TooltipCore(const TooltipCore& other)
    : engine::Component(other),
      _offset(other._offset),
      _offsetMobile(other._offsetMobile),
      _id(other._id),
      _pos(other._pos),
      _posMobile(other._posMobile),
      _useIcons(other._useIcons),
      _timeToShow(other._timeToShow),
      _timeToHide(other._timeToHide),
      _timeToShowMobile(other._timeToShowMobile),
      _timeToHideMobile(other._timeToHideMobile),
      _text(other._text) {}

// Last chance to clear the static pointers, for an object that goes away without onDestroy()
// having run.
TooltipCore::~TooltipCore() { forget(); }

// Compares before clearing, so a tooltip that goes away never unregisters another one that is
// waiting or showing.
void TooltipCore::forget() {
    if (_currentShow == this)
        _currentShow = nullptr;
    if (_currentToShow == this)
        _currentToShow = nullptr;
}

void TooltipCore::setEnabledToolTips(bool enabled) {
    _enabledToolTips = enabled;
    Logger::debug("TooltipCore", "_enabledToolTips set to {0}", enabled ? "True" : "False");
}

// Changes the stored text only; a panel already on screen keeps its words until the next show().
void TooltipCore::setText(std::string_view text, bool useIcons) {
    _text = useIcons ? TextIconsParser::parseTextIcons(text, false, TypeString::All, false)
                     : std::string(text);
}

void TooltipCore::setTextId(const std::string& id, bool useIcons) {
    // Stored even when empty, which turns off the new lookup in updatedLocalization() for texts
    // set directly.
    _id = id;
    if (id.empty())
        return;
    setText(TextManager::getText(id), useIcons);
}

void TooltipCore::setToShow() {
    if (_state != TooltipState::hidden)
        return;
    if (auto& moving = UiHooks::current().isMovingBattleObject; moving && moving())
        return;
    // Must come before this tooltip registers itself, or it would hide itself here.
    hideCurrentTooltip();
    _currentToShow = this;
    _timeMouse = engine::Time::time();
    _state = TooltipState::toShow;
}

// Accepts any state and leaves the static pointers alone; hide() clears them once the delay is
// over.
void TooltipCore::setToHide() {
    _timeMouse = engine::Time::time();
    _state = TooltipState::toHide;
}

void TooltipCore::onPointerEnter(engine::PointerEventData&) {
    _mouseOver = true;
    if (isOverHotspot() && !isShowingFtueTooltip() && _state == TooltipState::hidden)
        setToShow();
}

void TooltipCore::onPointerExit(engine::PointerEventData&) {
    _mouseOver = false;
    // On mobile there is no hide delay: hide() sets the state to hidden, so the check below no
    // longer matches.
    if (platform::Device::info().isMobile())
        hide();
    if (_state == TooltipState::toShow || _state == TooltipState::showing) {
        _timeMouse = engine::Time::time();
        _state = TooltipState::toHide;
    }
}

bool TooltipCore::isShowingFtueTooltip() const {
    auto& showing = UiHooks::current().isShowingTutorialStepTooltip;
    return showing && showing();
}

// Each hide() also clears the pointers through forget(). If one tooltip were both waiting and
// shown, the second read would find nothing and it would not be hidden twice.
void TooltipCore::hideCurrentTooltip() {
    if (TooltipCore* waiting = _currentToShow)
        waiting->hide();
    if (TooltipCore* shown = _currentShow)
        shown->hide();
}

void TooltipCore::show() {
    if (_text.empty())
        setTextId(_id, true);
    // After a normal wait this tooltip is still _currentToShow, so this call hides it too. The
    // state and _currentShow are therefore set only afterwards; set earlier, they would be wiped.
    hideCurrentTooltip();
    if (TooltipCoreUI* panel = getTooltipUI())
        panel->show(_text, _id);
    _state = TooltipState::showing;
    if (isActiveAndEnabled())
        startTask(setOnPositionDelayed());
    _currentShow = this;
}

// Strictly later: with a delay of 0.3 and a leave at 10.0, it still shows at 10.3 and hides on the
// first frame after that. A delay of 0 hides on the next frame with a later time.
void TooltipCore::checkHide() {
    if (_state == TooltipState::toHide && engine::Time::time() - _timeMouse > _timeToHide)
        hide();
}

void TooltipCore::hide() {
    _state = TooltipState::hidden;
    if (TooltipCoreUI* panel = getTooltipUI())
        panel->hide();
    forget();
}

// An empty reference leads to a new attempt on each call, so a tooltip used before its template
// loaded gets its panel later.
TooltipCoreUI* TooltipCore::getTooltipUI() {
    if (TooltipCoreUI* panel = _toolTipUI.get())
        return panel;
    _toolTipUI = ToolTipCoreManager::createToolTipUI(&gameObject());
    return _toolTipUI.get();
}

engine::Task TooltipCore::setOnPositionDelayed() {
    // Laid out away from view for one frame, then placed once its sizes are known.
    if (TooltipCoreUI* panel = getTooltipUI())
        panel->transform().setPosition({-100.f, 100.f, 0.f});
    co_await engine::endOfFrame();
    // Everything after the wait fetches the panel again, since it may have changed during the
    // frame. Clamping comes last because it corrects the position just set.
    setPositionUI();
    forceInsideScreen(getTooltipUI(), _paddingOutOfScreen);
}

// The distance is half of each box, so the edges touch. With a background of 200 by 60, an element
// of 100 by 40 and scale 1, dV is 30 + 20 = 50 and dH is 100 + 50 = 150. A panel 240 wide also
// shifts by (240 - 200) / 2 = 20 for Top and Bottom, which centres a background lying at the
// panel's left edge.
Vector3 TooltipCore::placement(posFrom pos, Vector2 panel, Vector2 background, Vector2 element,
                               Vector2 elementScale, Vector3 current) {
    const float dV = elementScale.y * (background.y / 2.f + element.y / 2.f);
    const float dH = elementScale.x * (background.x / 2.f + element.x / 2.f);
    switch (pos) {
        case posFrom::Top:
            return {(panel.x - background.x) / 2.f, dV, 0.f};
        case posFrom::Bottom:
            return {(panel.x - background.x) / 2.f, -dV, 0.f};
        case posFrom::Left:
            return {-dH, (panel.y - background.y) / 2.f, 0.f};
        case posFrom::Right:
            return {dH, (panel.y - background.y) / 2.f, 0.f};
        default:
            return current;
    }
}

namespace {

Vector2 sizeOf(const engine::RectTransform* rect) {
    if (!rect)
        return {};
    const engine::Rect r = rect->rect();
    return {r.width, r.height};
}

// Without a background image the panel's own rectangle counts as the visible box, and the size
// differences in placement() become 0.
const engine::RectTransform* backgroundRect(const TooltipCoreUI& panel) {
    const engine::Image* background = panel.getBackground();
    return background ? background->gameObject().rectTransform() : panel.gameObject().rectTransform();
}

// A screen point in the world the panel lives in: pixels on an overlay canvas, the camera's
// plane otherwise.
Vector3 screenToWorld(const TooltipCoreUI& panel, Vector2 point) {
    auto* canvas = panel.getComponentInParent<engine::Canvas>(true);
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // A panel outside any canvas is treated like one on an overlay canvas.
    if (!root || root->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        return {point.x, point.y, 0.f};
    const engine::Camera* camera = root->eventCamera();
    return (camera ? *camera : engine::Camera::main()).screenToWorldPoint(point);
}

}  // namespace

void TooltipCore::setPositionUI() {
    TooltipCoreUI* panel = getTooltipUI();
    const engine::RectTransform* element = gameObject().rectTransform();
    if (!panel || !element)
        return;
    const Vector3 scale = transform().localScale();
    Vector3 p = placement(_pos, sizeOf(panel->gameObject().rectTransform()),
                          sizeOf(backgroundRect(*panel)), sizeOf(element), {scale.x, scale.y},
                          panel->transform().localPosition());
    // The offset is added unscaled: a Bottom result of -50 with the default offset ends at -55.
    panel->transform().setLocalPosition(p + _offset);
}

void TooltipCore::forceInsideScreen(TooltipCoreUI* panel, Vector3 padding) {
    if (!panel)
        return;
    const engine::RectTransform* rect = panel->gameObject().rectTransform();
    const engine::RectTransform* background = backgroundRect(*panel);
    if (!rect || !background)
        return;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    Vector3 c[4];
    Vector3 b[4];
    rect->getWorldCorners(c);
    background->getWorldCorners(b);
    // Edges are measured once, before any move. The moves below take the transform's position as
    // the panel's centre.
    const float left = c[0].x, width = c[2].x - c[1].x, right = c[2].x;
    const float bottom = c[0].y, top = c[1].y, height = top - bottom;
    const float backgroundWidth = b[2].x - b[1].x;

    // A safe area of 1920 by 1080 at the origin with padding 5 and 35 leaves 5 to 1915 across and
    // 35 to 1045 up.
    const engine::Rect safe = engine::Screen::safeArea();
    const Vector3 min = screenToWorld(*panel, {safe.x + padding.x, safe.y + padding.y});
    const Vector3 max =
        screenToWorld(*panel, {safe.x + safe.width - padding.x, safe.y + safe.height - padding.y});

    engine::Transform& t = panel->transform();
    if (left < min.x)
        t.setPosition({min.x + width / 2.f, t.position().y, 0.f});
    // Only the background has to fit on the right. With a panel 240 wide, a background of 200 and
    // a limit of 1915, the centre goes to 1915 - 120 + 40 = 1835, so the panel ends at 1955 but
    // its background at 1915.
    if (right - (width - backgroundWidth) > max.x)
        t.setPosition({max.x - width / 2.f + (width - backgroundWidth), t.position().y, 0.f});
    if (bottom < min.y)
        t.setPosition({t.position().x, min.y + height / 2.f, 0.f});
    // Checked after the bottom edge, so a panel taller than the area keeps its top inside.
    if (top > max.y)
        t.setPosition({t.position().x, max.y - height / 2.f, 0.f});
}

void TooltipCore::start() {
    setTextId(_id, _useIcons);
    ToolTipCoreManager::loadToolTipTemplate();
    // Overwrites the normal values for good, so a side or offset set before start() is lost on
    // mobile; setTimeToShow() writes both delays and survives.
    if (auto& mobile = UiHooks::current().isMobileDevice; mobile && mobile()) {
        _timeToShow = _timeToShowMobile;
        _timeToHide = _timeToHideMobile;
        _pos = _posMobile;
        _offset = _offsetMobile;
    }
    // Runs after the mobile values are in place, so a subclass can still replace them.
    init();
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->addObserver(NotificationManager::UPDATED_TEXT_MANAGER,
                         NotificationCallback::bind<&TooltipCore::updatedLocalization>(this));
        observing_ = true;
    }
}

void TooltipCore::update() {
    // While tooltips are off the states freeze: a panel on screen stays, and a pending hide waits
    // too.
    if (!_enabledToolTips)
        return;
    // Comes before the show check, so a finger lifted during the wait cancels the tooltip instead
    // of letting it appear.
    if ((_state == TooltipState::toShow || _state == TooltipState::showing) &&
        platform::Device::info().isMobile() && engine::Input::touchCount() <= 0)
        hide();
    if (_state == TooltipState::toShow && engine::Time::time() - _timeMouse > _timeToShow)
        show();
    checkHide();
    onUpdate();
}

// Closes whichever tooltip is waiting or showing in the application, even if it belongs to another
// element.
void TooltipCore::onDisable() { hideCurrentTooltip(); }

void TooltipCore::onDestroy() {
    // Done before the early return, because a tooltip that never registered as an observer can
    // still be the current one.
    forget();
    if (!observing_)
        return;
    observing_ = false;
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::UPDATED_TEXT_MANAGER,
                            NotificationCallback::bind<&TooltipCore::updatedLocalization>(this));
}

// Looks the text up again by id, which also replaces a text set through setText() while an id is
// present.
void TooltipCore::updatedLocalization() {
    if (!_id.empty())
        setTextId(_id, _useIcons);
}

}  // namespace qm
