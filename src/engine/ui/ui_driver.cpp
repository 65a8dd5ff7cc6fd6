/*
 * Feeds mouse, touch and keyboard input to the engine and runs frames, so that an action has taken
 * effect when its call returns. The basic actions change one device and step one frame, and clicks
 * and drags are built from them. coveredControls and controlsOutsideScreen send no input: they
 * bring the canvases up to date, go through the draw list with forEachClickableControl and report
 * the controls that fail their test by path.
 */
#include "engine/ui/ui_driver.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/log_console.h"
#include <set>

#include "engine/ui/canvas_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tree_dump.h"

namespace qm::engine {

// A count of zero or less runs no frame.
void UiDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->step(dt);
}

std::optional<Vector2> UiDriver::centreOf(std::string_view path) {
    GameObject* object = engine_->findObject(path);
    Rect r;
    if (!object || !engine_->canvases().screenRectOf(*object, r))
        return std::nullopt;
    return r.center();
}

void UiDriver::moveTo(Vector2 screen) {
    engine_->pointer().moveMouse(screen);
    step();
}

void UiDriver::press(int button) {
    engine_->pointer().pressButton(button);
    step();
}

void UiDriver::release(int button) {
    engine_->pointer().releaseButton(button);
    step();
}

void UiDriver::clickAt(Vector2 screen, int button) {
    moveTo(screen);
    press(button);
    release(button);
}

bool UiDriver::click(std::string_view path) {
    // The centre is taken once, before the frames of the click run, so an object that moves
    // meanwhile is clicked where it was. True means that a click was sent, not that this object
    // got it: something drawn above may take it.
    const auto centre = centreOf(path);
    if (!centre) {
        writeLog(LogSeverity::Warning, "No object to click at '" + std::string(path) + "'");
        return false;
    }
    clickAt(*centre);
    return true;
}

void UiDriver::drag(Vector2 from, Vector2 to, int steps) {
    moveTo(from);
    press();
    // Avoids a division by zero and makes sure that the pointer still reaches `to`.
    steps = std::max(steps, 1);
    // Starts at 1 because the pointer is already at `from`. Four steps go to 0.25, 0.5, 0.75 and 1
    // of the way, so the release happens at `to`.
    for (int i = 1; i <= steps; ++i)
        moveTo(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    release();
}

void UiDriver::wheel(float notches) {
    engine_->pointer().scroll(notches);
    step();
}

void UiDriver::touchDown(int finger, Vector2 screen) {
    engine_->pointer().touchDown(finger, screen);
    step();
}

void UiDriver::touchMove(int finger, Vector2 screen) {
    engine_->pointer().touchMove(finger, screen);
    step();
}

void UiDriver::touchUp(int finger) {
    engine_->pointer().touchUp(finger);
    step();
}

void UiDriver::key(KeyCode k) {
    engine_->keyboard().press(k);
    // Without a frame between press and release, no frame would run with the key held down.
    step();
    engine_->keyboard().release(k);
    step();
}

void UiDriver::type(std::string_view text) {
    engine_->keyboard().type(text);
    step();
}

std::vector<GameObject*> UiDriver::hitsAt(Vector2 screen) {
    return engine_->eventSystem().objectsAt(screen);
}

namespace {

// A control a click reaches: a disabled selectable takes the click and does nothing with it.
bool isClickable(const GameObject& control) {
    // The first selectable found decides. A click handler without one counts as clickable.
    for (std::size_t i = 0; i < control.componentCount(); ++i)
        if (const auto* s = dynamic_cast<const Selectable*>(control.componentAt(i)))
            return s->isInteractable();
    return true;
}

// Each clickable control that draws, once, with the draw item that first reaches it. The list is
// copied: raycasts made by `visit` may bring the canvases' own list up to date.
template <class Visit>
void forEachClickableControl(CanvasSystem& canvases, Visit visit) {
    std::set<const GameObject*> seen;
    const std::vector<DrawItem> items = canvases.drawList();
    for (const DrawItem& item : items) {
        // Only what can take a raycast can lead a click to a control.
        if (!item.raycastable || !item.object)
            continue;
        // The drawn object may be a part of the control, such as a button's label, so several
        // items can lead to the same control. insert succeeds for the first of them only, which
        // keeps each control to one visit in draw order.
        GameObject* control = EventSystem::getEventHandler<PointerClickHandler>(item.object);
        if (control && seen.insert(control).second && isClickable(*control))
            visit(*control, item);
    }
}

}  // namespace

std::vector<std::string> UiDriver::coveredControls() {
    CanvasSystem& canvases = engine_->canvases();
    // Updated first, so that the rectangles and the draw list match the tree as it is now.
    canvases.update();
    const float width = static_cast<float>(engine_->screen().width());
    const float height = static_cast<float>(engine_->screen().height());
    const Rect screen{0.f, 0.f, width, height};
    // Nine tenths in both directions counts as filling: on a 1920 by 1080 screen, 1728 by 972 or
    // more.
    const auto fills = [width, height](const Rect& r) {
        return r.width >= 0.9f * width && r.height >= 0.9f * height;
    };
    std::vector<std::string> out;
    forEachClickableControl(canvases, [&](GameObject& control, const DrawItem&) {
        Rect rect;
        // A centre off the screen cannot be clicked, so nothing can be said to cover it.
        if (!canvases.screenRectOf(control, rect) || !screen.contains(rect.center()) ||
            fills(rect))
            return;
        const auto hits = engine_->eventSystem().objectsAt(rect.center());
        if (hits.empty())
            return;
        // The front hit is the topmost object, and its click handler is what would get the click.
        // With no handler there is no other control to name, and a hit on the control itself or on
        // something inside it is no cover.
        GameObject* cover = EventSystem::getEventHandler<PointerClickHandler>(hits.front());
        if (!cover || cover == &control || cover->isChildOf(control))
            return;
        Rect coverRect;
        // A cover that fills the screen is taken for an open popup's backdrop.
        if (canvases.screenRectOf(*cover, coverRect) && fills(coverRect))
            return;
        out.push_back(control.path() + " under " + cover->path());
    });
    return out;
}

std::vector<std::string> UiDriver::controlsOutsideScreen() {
    CanvasSystem& canvases = engine_->canvases();
    canvases.update();
    const float width = static_cast<float>(engine_->screen().width());
    const float height = static_cast<float>(engine_->screen().height());
    // Half a pixel of rounding either way is no cut.
    constexpr float slack = 0.5f;
    std::vector<std::string> out;
    forEachClickableControl(canvases, [&](GameObject& control, const DrawItem& item) {
        Rect rect;
        if (!canvases.screenRectOf(control, rect) || canvases.groupAlphaOf(control) <= 0.f)
            return;
        if (rect.width >= 0.9f * width && rect.height >= 0.9f * height)
            return;
        // Judges just the part that the mask lets through: a row 40 high with 15 inside its list
        // is tested as 15 high.
        if (item.clipped)
            rect = intersect(rect, item.clip);
        // Nothing is left after clipping, so the mask hides the control completely.
        if (rect.width <= 0.f || rect.height <= 0.f)
            return;
        // On a screen 1920 wide a right edge at 1920.4 passes, while one at 1921 is reported.
        if (rect.xMin() >= -slack && rect.yMin() >= -slack && rect.xMax() <= width + slack &&
            rect.yMax() <= height + slack)
            return;
        char place[96];
        // Position and size are those left after clipping, not the control's full rectangle.
        std::snprintf(place, sizeof place, " at %.1f,%.1f %.1fx%.1f", rect.x, rect.y, rect.width,
                      rect.height);
        out.push_back(control.path() + place);
    });
    return out;
}

std::string UiDriver::dump() {
    return TreeDump::dump(*engine_);
}

}  // namespace qm::engine
