#pragma once
// Shared formatting rules of the screens: translated time-remaining texts, prices with thousands
// separators, the value colours of card stats, and small text helpers. Numbers follow the English
// (United States) rules. Unit names come from TextLookup ("time_day_short" and so on).
// Beside them, the screen helpers shared by many views.
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/color.h"
#include "core/services/time_span.h"
#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"

namespace qm {

class GeneralUtility {
  public:
    static constexpr Color greenTextColor{0.0f, 0.98823529f, 1.0f, 1.0f};
    static constexpr Color redTextColor{1.0f, 0.11372549f, 0.11372549f, 1.0f};
    static constexpr Color overValueHealth{0.0f, 0.99609375f, 0.984375f, 1.0f};
    static constexpr Color belowValueRedColor{1.0f, 0.4921875f, 0.0f, 1.0f};

    // unit: "day", "hour", "minute" or "second".
    static std::string getTextShort(std::string_view unit);
    // "1d, 2h, 3m, 4s"; the components of the span, not totals.
    static std::string toTimeRemainingString(const TimeSpan& span);
    // "2h, 3m, 4s": the days are dropped.
    static std::string toTimeRemainingStringOnlyHMS(const TimeSpan& span);
    // The two largest units: days and hours, hours and minutes, or minutes and seconds.
    static std::string toTimeRemainingStringDaysOrHours(const TimeSpan& span);
    // As above, but the seconds alone once days, hours and minutes are all 0 or less.
    static std::string toTimeRemainingStringDaysOrHoursOrSeconds(const TimeSpan& span);
    // The whole seconds of the span plus one.
    static std::string toTimeRemainingStringOnlySeconds(const TimeSpan& span);

    template <std::integral T>
    static std::string formatCost(T cost) {
        return addCommas(std::to_string(cost));
    }
    // At most 15 significant digits; the commas go into the whole part only.
    static std::string formatCost(double cost);
    // "," every three characters from the right, never at the start.
    static std::string addCommas(std::string_view text);

    static Color GetColor(int current, int base, bool higherIsBetter);
    static Color GetColorStrenght(int current, int base, bool higherIsBetter);
    static Color GetEquipmentColor(int current, int base);
    static Color GetHealthColor(int current, int base, int max);

    // Case-insensitive comparisons; a missing `s` never matches. IndexOf gives a byte position.
    static bool StartsWithTextPlatformDependent(std::optional<std::string_view> s,
                                                std::string_view element);
    static bool ContainsTextPlatformDependent(std::optional<std::string_view> s,
                                              std::string_view element);
    static bool EqualsTextPlatformDependent(std::optional<std::string_view> s,
                                            std::string_view element);
    static long IndexOfTextPlatformDependent(std::optional<std::string_view> s,
                                             std::string_view element);

    static std::string capitalizeFirstLetter(std::string_view text);
    // Removes every shortest "<...>" stretch that does not span a line break.
    static std::string removeHtmlTags(std::string_view text);
    // Rich text: "<color=" colour ">" text "</color>".
    static std::string colorText(std::string_view color, std::string_view text);
    // The text when shorter than `limit` characters; else its first limit - 3 characters and
    // "...". Throws std::invalid_argument for a limit below 3 on a text that must be cut.
    static std::string turncateText(std::string_view text, std::size_t limit);
    // The whole file; empty (with an error line) when it cannot be read.
    static std::string loadTextFromFile(const std::string& path);

    // ---- screen helpers: component look-ups, template copies, pointer tests, transform edits,
    // Tab focus cycling (general_utility_screen.cpp)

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
    static T* instantiateAndGet(const engine::GameObject* objectTemplate,
                                engine::GameObject* parent, bool resetScaleAndPosition) {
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
            if (copy)
                engine::Object::destroy(copy);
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
