/*
 * Implements the screen helpers: pointer tests, device queries, transform edits and Tab focus
 * cycling. The pointer tests first bring the screen point into the rectangle's own space through
 * toLocal and answer false when that fails. The transform edits read a position, change one axis
 * and write it back. Focus cycling tries the caller's list, then the navigation neighbours, then
 * the selectables of the screen, and stops at the first that yields a target.
 */
#include "core/services/general_utility.h"

#include <algorithm>

#include "core/services/transform_utils.h"
#include "engine/device_state.h"
#include "engine/input.h"

namespace qm {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Converts through the main camera. local may be used only when the result is true.
bool toLocal(const RectTransform& rect, Vector2 screen, Vector2& local) {
    return engine::RectTransformUtility::screenPointToLocalPointInRectangle(
        rect, screen, &engine::Camera::main(), local);
}

// fields must not be empty, as front() is the answer when current is null or not in the list, in
// either direction.
engine::Selectable* nextInList(const std::vector<engine::Selectable*>& fields,
                               const engine::Selectable* current, bool backwards) {
    const auto it = current ? std::find(fields.begin(), fields.end(), current) : fields.end();
    if (it == fields.end())
        return fields.front();
    const auto count = static_cast<std::ptrdiff_t>(fields.size());
    const std::ptrdiff_t i = it - fields.begin();
    // Adding count keeps the left side of % from going negative, since C++ would then give a
    // negative index. With 3 fields, going back from 0 gives (0 + 3 - 1) % 3 = 2, and going on
    // from 2 gives 0.
    return fields[static_cast<std::size_t>(backwards ? (i + count - 1) % count : (i + 1) % count)];
}

}  // namespace

bool GeneralUtility::isPointerInside(const RectTransform& rectTransform, Vector2 pointerPosition) {
    Vector2 local;
    if (!toLocal(rectTransform, pointerPosition, local))
        return false;
    return rectTransform.rect().contains(local);
}

bool GeneralUtility::isPointerInsideOnlyX(const RectTransform& rectTransform,
                                          Vector2 pointerPosition) {
    Vector2 local;
    if (!toLocal(rectTransform, pointerPosition, local))
        return false;
    const engine::Rect r = rectTransform.rect();
    return local.x >= r.xMin() && local.x <= r.xMax();
}

bool GeneralUtility::pressingMouseOrFinger() {
    return engine::DeviceState::touchCount() > 0;
}

bool GeneralUtility::hasInternetConnection() {
    return engine::DeviceState::internetReachability() != engine::NetworkReachability::NotReachable;
}

void GeneralUtility::resetRectTransform(RectTransform& rect) {
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
}

void GeneralUtility::setWidth(RectTransform& rectTransform, float width) {
    TransformUtils::setWidth(rectTransform, width);
}

void GeneralUtility::moveX(engine::Transform& transform, float dx) {
    Vector3 p = transform.localPosition();
    p.x += dx;
    // p is a copy, so the move takes effect only with this call.
    transform.setLocalPosition(p);
}

void GeneralUtility::moveY(engine::Transform& transform, float dy) {
    Vector3 p = transform.localPosition();
    p.y += dy;
    transform.setLocalPosition(p);
}

void GeneralUtility::setX(engine::Transform& transform, float x, bool local) {
    // The flag picks the same space for reading and writing; mixing them would carry y and z from
    // one space into the other.
    Vector3 p = local ? transform.localPosition() : transform.position();
    p.x = x;
    local ? transform.setLocalPosition(p) : transform.setPosition(p);
}

void GeneralUtility::setY(engine::Transform& transform, float y, bool local) {
    Vector3 p = local ? transform.localPosition() : transform.position();
    p.y = y;
    local ? transform.setLocalPosition(p) : transform.setPosition(p);
}

void GeneralUtility::tabBetweenInputFields(engine::EventSystem& eventSystem,
                                           const std::vector<engine::Selectable*>* tabFields) {
    engine::GameObject* selected = eventSystem.currentSelectedGameObject();
    if (!selected)
        return;
    const engine::Selectable* current = selected->getComponent<engine::Selectable>();
    const bool backwards = engine::Input::getKey(engine::KeyCode::LeftShift) ||
                           engine::Input::getKey(engine::KeyCode::RightShift);

    engine::Selectable* next = nullptr;
    // An empty list counts as no list, which also keeps nextInList from calling front() on it.
    if (tabFields && !tabFields->empty())
        next = nextInList(*tabFields, current, backwards);
    // current is null when the selected object has no Selectable; the search then goes straight to
    // the selectables of the screen.
    if (!next && current)
        next = backwards ? current->findSelectableOnUp() : current->findSelectableOnDown();
    if (!next) {
        const std::vector<engine::Selectable*> all = engine::Selectable::allSelectables();
        if (!all.empty())
            next = backwards ? all.back() : all.front();
    }
    if (!next)
        return;
    // Selecting alone is not relied on to start typing: an input field also gets a click.
    if (auto* field = next->getComponent<engine::InputField>())
        field->onPointerClick();
    eventSystem.setSelectedGameObject(&next->gameObject());
}

}  // namespace qm
