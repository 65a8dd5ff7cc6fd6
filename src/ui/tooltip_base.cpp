/*
 * Times a press until a tooltip is due, and adapts simpler calls to TooltipCore. In TooltipBase a
 * press starts the counter, update() calls showTooltip() once the delay has passed, and release or
 * stop() destroys what is shown. Tooltip forwards to a core found or added in start(), so its
 * calls do nothing while there is none. The last two classes act on existing cores.
 */
#include "ui/tooltip_base.h"

#include "core/text/text_icons_parser.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

// ---- press and hold

void TooltipBase::onPointerDown(engine::PointerEventData&) {
    if (!managedByOther)
        checkStart();
}

void TooltipBase::onPointerUp(engine::PointerEventData&) {
    if (managedByOther)
        return;
    pointing = false;
    hideTooltip();
}

void TooltipBase::hideTooltip() {
    showingTooltip = false;
    if (engine::GameObject* shown = tooltipGO.get())
        engine::Object::destroy(shown);
    tooltipGO = nullptr;
}

void TooltipBase::checkStart() {
    // An unset hook counts as nothing being moved.
    if (auto& moving = UiHooks::current().isMovingBattleObject; moving && moving())
        return;
    // A repeated press must not set the timer back to zero.
    if (pointing)
        return;
    startTooltipCounter();
}

void TooltipBase::startTooltipCounter() {
    timer = 0.f;
    pointing = true;
}

void TooltipBase::stop() {
    pointing = false;
    hideTooltip();
}

void TooltipBase::start() {
    if (auto& add = UiHooks::current().addChangedResolutionHandler)
        resolutionHandler_ = add([this] { OnChangedResolution(); });
}

void TooltipBase::update() {
    // While canShowTooltip() is false the timer pauses but keeps its value. showTooltip() is
    // called again every frame until showingTooltip is true.
    if (!pointing || !canShowTooltip() || showingTooltip)
        return;
    timer += static_cast<float>(engine::Time::deltaTime());
    if (timer >= TOOLTIP_DELAY)
        showTooltip();
}

void TooltipBase::reset() {
    // Twice on purpose: a subclass's hide callbacks run on both sides of the flag.
    hideTooltip();
    pointing = false;
    hideTooltip();
}

void TooltipBase::onDestroy() {
    if (engine::GameObject* shown = tooltipGO.get())
        engine::Object::destroy(shown);
    tooltipGO = nullptr;
    // The handler captured this object's pointer, so it must be removed before the object goes; 0
    // means none was added.
    if (resolutionHandler_ != 0)
        if (auto& remove = UiHooks::current().removeChangedResolutionHandler)
            remove(resolutionHandler_);
    resolutionHandler_ = 0;
}

// ---- the adapter

void Tooltip::start() {
    TooltipCore* core = getComponent<TooltipCore>();
    _toolTipCore = core ? core : gameObject().addComponent<TooltipCore>();
}

void Tooltip::SetTooltipText(std::string_view text, std::string_view) {
    if (TooltipCore* core = _toolTipCore.get()) {
        core->_text = TextIconsParser::parseTextIcons(text, false, TypeString::All, false);
        core->_timeToHide = 0.f;
    }
}

void Tooltip::showLabel() {
    if (TooltipCore* core = _toolTipCore.get()) {
        // An empty pointer event makes the core act as if the pointer had entered it.
        engine::PointerEventData none;
        core->onPointerEnter(none);
    }
}

void Tooltip::hideLabel() {
    if (TooltipCore* core = _toolTipCore.get())
        core->setToHide();
}

void Tooltip::stop(bool stopImmediately) {
    TooltipCore* core = _toolTipCore.get();
    if (!core)
        return;
    if (stopImmediately)
        core->hide();
    else
        core->setToHide();
}

bool Tooltip::isTooltipVisible() { return TooltipCore::isShowingAnyTooltip(); }

void HideToolTips::removeAllToolTips() {
    for (auto& tooltip : _tooltip)
        if (TooltipCore* core = tooltip.get())
            core->setToHide();
}

void DisableButtonOnToolTip::awake() {
    _tooltipCore = getComponent<TooltipCore>();
    _button = getComponent<engine::Button>();
    // Off mobile, or without the hook, the component switches itself off and leaves the button
    // alone.
    if (auto& mobile = UiHooks::current().isMobileDevice; !mobile || !mobile())
        setEnabled(false);
}

void DisableButtonOnToolTip::update() {
    TooltipCore* core = _tooltipCore.get();
    engine::Button* button = _button.get();
    if (!core || !button)
        return;
    // The button is disabled while the tooltip is in its showing state, and is written to only on
    // a change.
    const bool wanted = core->getState() != TooltipState::showing;
    if (button->enabled() != wanted)
        button->setEnabled(wanted);
}

}  // namespace qm
