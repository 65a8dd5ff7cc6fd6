/*
 * Formats pointer data as text and shows it on a label. The event handlers pass through SetText(),
 * which logs the event's name, then builds the rest with describe() only if a label is set.
 * OnValueChange() is separate and writes to a label shared by all instances.
 */
#include "devtools/testscene/test_rotated_scroll.h"

#include <cstdio>

#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

std::string vec(engine::Vector2 v) {
    // Very large floats can need more room than this; snprintf then cuts the text short instead of
    // writing past the buffer.
    char out[64];
    std::snprintf(out, sizeof out, "(%.1f, %.1f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return out;
}

std::string flag(bool on) {
    return on ? "True" : "False";
}

}  // namespace

std::string TestRotatedScroll::describe(const engine::PointerEventData& data) {
    const engine::GameObject* last = data.lastPress.get();
    char clickTime[32];
    // "%g" drops trailing zeros, so 1.5 prints as "1.5" where std::to_string would give
    // "1.500000".
    std::snprintf(clickTime, sizeof clickTime, "%g", data.clickTime);
    return "\nClickCount: " + std::to_string(data.clickCount) + "\nClickTime: " + clickTime +
           "\nDelta: " + vec(data.delta) + "\nDragging: " + flag(data.dragging) +
           "\nEligibleForClick: " + flag(data.eligibleForClick) +
           "\nIsPointerMoving: " + flag(data.delta.x != 0.f || data.delta.y != 0.f) +
           "\nIsScrolling: " + flag(data.scrollDelta.x != 0.f || data.scrollDelta.y != 0.f) +
           "\nLastPress: " + (last ? last->name() : "null") + "\nPosition: " + vec(data.position) +
           "\nPressPosition: " + vec(data.pressPosition);
}

void TestRotatedScroll::SetText(std::string_view eventName, const engine::PointerEventData& data) {
    engine::writeLog(engine::LogSeverity::Log, "EVENT " + std::string(eventName));
    engine::Text* label = text.get();
    if (!label)
        return;
    // describe() begins with a line break of its own, so two empty lines separate the name from
    // "ClickCount".
    label->setText(std::string(eventName) + "\n\n" + describe(data));
    engine::writeLog(engine::LogSeverity::Log, label->text());
}

void TestRotatedScroll::OnValueChange(engine::Vector2 position) {
    if (engine::Text* label = valueLabel.get())
        label->setText("On Value Change\n\n\npos: " + vec(position));
}

}  // namespace qm
