#pragma once
// Input scripts for headless runs: one JSON object per line, each an event fed before the
// frame it names (frames count from 1). Blank lines and lines starting with '#' are skipped.
//
//   {"frame": 2, "pointer": "move", "x": 660, "y": 840}
//   {"frame": 3, "pointer": "down", "button": 0}        (button 0 left, 1 right, 2 middle)
//   {"frame": 4, "pointer": "up", "target": "Canvas/Count"}
//   {"frame": 5, "touch": "down", "finger": 0, "x": 10, "y": 20}   (down, move, up, cancel)
//   {"frame": 6, "key": "Return"}                        ("action": "press", "release" or
//                                                         "tap", the default: press, and
//                                                         release before the next frame)
//   {"frame": 7, "text": "héllo"}
//   {"frame": 8, "wheel": -1}                            (notches, up positive)
//
// A pointer or touch event may name a "target" (a tree-dump path) instead of "x" and "y":
// the centre of that object's screen rectangle when the event is fed. A line that cannot be
// read is reported with its number and skipped; the rest still runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace qm::engine {
class UiDriver;
}

namespace qm::showcase {

struct InputEvent {
    enum class Kind { Pointer, Touch, Key, Text, Wheel };
    int line = 0;
    int frame = 1;
    Kind kind = Kind::Pointer;
    std::string
        action;  // pointer: move, down, up; touch: down, move, up, cancel; key: press, release, tap
    std::optional<engine::Vector2> position;
    std::string target;
    int button = 0;
    int finger = 0;
    engine::KeyCode key = engine::KeyCode::None;
    std::string text;
    float notches = 0.f;
};

struct InputScript {
    std::vector<InputEvent> events;
    std::vector<std::string> errors;  // "line N: what"

    static InputScript parse(std::string_view text);
    // Feeds the events of `frame` (in file order) to the engine the driver drives.
    void feed(int frame, engine::UiDriver& driver) const;
};

}  // namespace qm::showcase
