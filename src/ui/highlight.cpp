/*
 * Drives the colour and alpha of glow sprites. Highlight's setters store a flag and call
 * updateHighlight, which turns the flags into the enabled state and a fixed alpha; update writes
 * the moving alpha of a pulse. A solid glow wins over a pulse, and a drag silences only the pulse.
 * HighlightPulser has no such states and writes its alpha on every update.
 */
#include "ui/highlight.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "ui/card_factory.h"

namespace qm {

namespace {

// Without a card factory the glow falls back to white.
engine::Color factoryColor(CardHighlightColor which) {
    CardFactory* factory = CardFactory::instance();
    return factory ? factory->GetHighlightColor(which) : engine::Color::white();
}

}  // namespace

// Runs from 0.6 to 1 and repeats every pi / 5, about 0.63 s: 0.6 at 0 s, 1 at about 0.31 s.
float Highlight::pulseAlpha(double seconds) {
    return static_cast<float>(std::fabs(std::sin(seconds * 5.0)) * 0.4 + 0.6);
}

void Highlight::start() {
    if (!highlightedSprite)
        highlightedSprite = getComponent<engine::Image>();
}

void Highlight::update() {
    if (pulseHighlight && !pausedByDrag && !showHighlight)
        setAlphaValue(pulseAlpha(engine::Engine::current().time()));
}

// While locked, the setters still store their flags, but the enabled state and alpha stay as they
// are.
void Highlight::updateHighlight() {
    if (lockHighlight)
        return;
    if (pulseHighlight || showHighlight) {
        // The component must be enabled for update() to run the pulse. For an unpaused pulse no
        // alpha is set here, as the next update() does it.
        setEnabled(true);
        if (!gameObject().activeSelf())
            gameObject().setActive(true);
        if (showHighlight)
            setAlphaValue(1.f);
        else if (pausedByDrag)
            setAlphaValue(0.f);
    } else {
        // Once disabled, update() no longer writes the alpha, so it is zeroed here.
        setEnabled(false);
        setAlphaValue(0.f);
    }
}

void Highlight::setPulsing(bool value) {
    if (pulseHighlight == value)
        return;
    pulseHighlight = value;
    updateHighlight();
}

void Highlight::setPausedByDrag(bool value) {
    if (pausedByDrag == value)
        return;
    pausedByDrag = value;
    updateHighlight();
}

// The lock is released before the change and taken after it, since updateHighlight does nothing
// while locked.
void Highlight::setVisibleSolid(bool value, bool _lock) {
    if (_lock && !value)
        lockHighlight = false;
    if (showHighlight != value) {
        showHighlight = value;
        updateHighlight();
    }
    if (_lock && value)
        lockHighlight = true;
}

void Highlight::setValidColor(bool alsoSetVisibleSolid) {
    if (alsoSetVisibleSolid && !showHighlight) {
        showHighlight = true;
        updateHighlight();
    }
    if (highlightedSprite)
        highlightedSprite->setColor(factoryColor(CardHighlightColor::VALID));
}

void Highlight::setInvalidColor() {
    if (!showHighlight) {
        showHighlight = true;
        updateHighlight();
    }
    if (highlightedSprite)
        highlightedSprite->setColor(factoryColor(CardHighlightColor::INVALID));
}

// Keeps the current alpha, so resetting the colour doesn't make a hidden glow appear.
void Highlight::resetColor() {
    if (!highlightedSprite)
        return;
    const engine::Color c = factoryColor(CardHighlightColor::DEFAULT);
    highlightedSprite->setColor({c.r, c.g, c.b, highlightedSprite->color().a});
}

// The colour goes first: if the glow was not solid and not locked, the update that follows puts
// alpha 1 over the alpha of the factory's colour.
void Highlight::setVisibleWithColor(bool validColor) {
    if (highlightedSprite)
        highlightedSprite->setColor(
            factoryColor(validColor ? CardHighlightColor::VALID : CardHighlightColor::INVALID));
    setVisibleSolid(true, false);
}

void Highlight::stopAll() {
    showHighlight = false;
    pulseHighlight = false;
    updateHighlight();
}

void Highlight::setAlphaValue(float val) {
    if (engine::Image* image = highlightedSprite.get())
        image->setColor(engine::withAlpha(image->color(), val));
}

// Runs from 0.3 to 1 and repeats every pi / 2, about 1.57 s.
float HighlightPulser::pulseAlpha(double seconds) {
    return static_cast<float>(std::fabs(std::sin(2.0 * seconds)) * 0.7 + 0.3);
}

// The base colour is taken once; update() rebuilds the image's colour from it, so a later change
// to the image's own colour is overwritten.
void HighlightPulser::start() {
    if (engine::Image* img = image.get())
        color = img->color();
}

void HighlightPulser::update() {
    const float alpha = pulseAlpha(engine::Engine::current().time());
    // The group takes precedence; the image is touched only when there is no group.
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = alpha;
    else if (engine::Image* img = image.get())
        img->setColor(engine::withAlpha(color, alpha));
}

}  // namespace qm
