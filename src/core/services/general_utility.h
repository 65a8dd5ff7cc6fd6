#pragma once
// Screen helpers shared by many views: component look-ups, template copies, pointer tests,
// small transform edits and Tab focus cycling between input fields.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/selectable.h"

namespace qm {

class GeneralUtility {
public:
    // The object's T, added when missing; null for no object.
    template <class T>
    static T* getOrAddComponent(engine::GameObject* object) {
        return object ? object->getOrAddComponent<T>() : nullptr;
    }
    // The object's T or null (also for no object).
    template <class T>
    static T* tryGetComponent(const engine::GameObject* object) {
        return object ? object->getComponent<T>() : nullptr;
    }

    // A copy of `objectTemplate` under `parent`, optionally moved to the parent's origin at unit
    // scale; returns the copy's T. A copy without a T is destroyed again, as nobody could reach
    // it.
    template <class T>
    static T* instantiateAndGet(const engine::GameObject* objectTemplate, engine::GameObject* parent,
                                bool resetScaleAndPosition) {
        if (!objectTemplate) {
            engine::writeLog(engine::LogSeverity::Log, "Template to instantiate is null");
            return nullptr;
        }
        engine::GameObject* copy = engine::Engine::current().instantiate(*objectTemplate, parent);
        return extract<T>(copy, resetScaleAndPosition,
                          "Could not extract type from object " + objectTemplate->name());
    }

    // The same from a template of the application's built-in resources, always reset.
    template <class T>
    static T* instantiateAndGetFromResources(std::string_view path, engine::GameObject* parent) {
        engine::Engine& engine = engine::Engine::current();
        if (!engine.hasTemplate(path)) {
            engine::writeLog(engine::LogSeverity::Error,
                             "Could not find mouseover effect on path " + std::string(path));
            return nullptr;
        }
        return extract<T>(engine.instantiate(path, parent), true,
                          "Could not extract type from object at path " + std::string(path));
    }

    // Whether a screen point lies in the rectangle, left and bottom edges included, right and
    // top excluded; false when the point cannot be brought into the rectangle's space.
    static bool isPointerInside(const engine::RectTransform& rectTransform,
                                engine::Vector2 pointerPosition);
    // Whether the point's x lies between the rectangle's left and right edges, both included.
    static bool isPointerInsideOnlyX(const engine::RectTransform& rectTransform,
                                     engine::Vector2 pointerPosition);
    // Whether a finger is on the screen; a mouse button does not count.
    static bool pressingMouseOrFinger();
    static bool hasInternetConnection();

    // Pivot and both anchors to the centre.
    static void resetRectTransform(engine::RectTransform& rect);
    static void setWidth(engine::RectTransform& rectTransform, float width);
    static void moveX(engine::Transform& transform, float dx);
    static void moveY(engine::Transform& transform, float dy);
    static void setX(engine::Transform& transform, float x, bool local);
    static void setY(engine::Transform& transform, float y, bool local);

    // Moves the selection to the next field of `tabFields` (the previous one with Shift held),
    // wrapping around; without a list, to the selection's navigation neighbour, else to the
    // first (last) selectable of the screen. An input field reached this way takes the
    // keyboard focus.
    static void tabBetweenInputFields(engine::EventSystem& eventSystem,
                                      const std::vector<engine::Selectable*>* tabFields);

private:
    template <class T>
    static T* extract(engine::GameObject* copy, bool reset, const std::string& failure) {
        T* found = copy ? copy->getComponent<T>() : nullptr;
        if (!found) {
            engine::writeLog(engine::LogSeverity::Error, failure);
            if (copy) engine::Object::destroy(copy);
            return nullptr;
        }
        if (reset) {
            copy->transform().setLocalPosition({0.f, 0.f, 0.f});
            copy->transform().setLocalScale(engine::Vector3::one());
        }
        return found;
    }
};

}  // namespace qm
