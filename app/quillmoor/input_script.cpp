/*
 * Turns a text of JSON lines into input events and plays them into the engine frame by frame.
 * parse splits the text and lets read check each line, keeping good events in file order and
 * collecting an error for each bad one. feed is then called with a frame number and sends that
 * frame's events to the pointer or keyboard. It relies on checks made in read, so events built in
 * another way must keep the same rules.
 */
#include "input_script.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/ui/ui_driver.h"

namespace qm::showcase {
namespace {

using engine::KeyCode;
using nlohmann::json;

bool oneOf(const std::string& v, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (v == a)
            return true;
    return false;
}

// Reads one line into `e`; an error text when it cannot.
std::string read(const json& j, InputEvent& e) {
    if (!j.is_object())
        return "not a JSON object";
    const auto frame = j.find("frame");
    // Checked as a long long before the cast, so a frame of 5000000000 is refused instead of being
    // cut down to an int.
    if (frame == j.end() || !frame->is_number_integer() || frame->get<long long>() < 1 ||
        frame->get<long long>() > 1'000'000'000)
        return "\"frame\" must be a whole number from 1";
    e.frame = static_cast<int>(frame->get<long long>());
    // False when the key is missing, is not a number, or does not fit a float: 1e39 becomes
    // infinite and is refused.
    const auto number = [&](const char* key, float& out) -> bool {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number())
            return false;
        out = it->get<float>();
        return std::isfinite(out);
    };
    // A target wins over coordinates, which are then not even read. Having neither is fine here
    // and leaves the position empty, but one coordinate alone, such as only "x", is an error.
    const auto where = [&]() -> std::string {
        if (const auto t = j.find("target"); t != j.end()) {
            if (!t->is_string() || t->get<std::string>().empty())
                return "\"target\" must be a path";
            e.target = t->get<std::string>();
            return {};
        }
        float x = 0.f, y = 0.f;
        if (j.contains("x") || j.contains("y")) {
            if (!number("x", x) || !number("y", y))
                return "\"x\" and \"y\" must be numbers";
            e.position = engine::Vector2{x, y};
        }
        return {};
    };
    // The kinds are tried in a fixed order of pointer, touch, key, text and wheel, and the first
    // one present decides. A line with both "pointer" and "key" is a pointer event, and its key is
    // ignored.
    if (const auto p = j.find("pointer"); p != j.end()) {
        e.kind = InputEvent::Kind::Pointer;
        if (!p->is_string() || !oneOf(p->get<std::string>(), {"move", "down", "up"}))
            return "\"pointer\" must be move, down or up";
        e.action = p->get<std::string>();
        if (const auto b = j.find("button"); b != j.end()) {
            if (!b->is_number_integer() || b->get<int>() < 0 || b->get<int>() > 2)
                return "\"button\" must be 0, 1 or 2";
            e.button = b->get<int>();
        }
        return where();
    }
    if (const auto t = j.find("touch"); t != j.end()) {
        e.kind = InputEvent::Kind::Touch;
        if (!t->is_string() || !oneOf(t->get<std::string>(), {"down", "move", "up", "cancel"}))
            return "\"touch\" must be down, move, up or cancel";
        e.action = t->get<std::string>();
        if (const auto f = j.find("finger"); f != j.end()) {
            if (!f->is_number_integer() || f->get<long long>() < 0 || f->get<long long>() > 1000)
                return "\"finger\" must be a whole number from 0";
            e.finger = f->get<int>();
        }
        std::string error = where();
        // feed dereferences the position of a touch down or move without a test, so a line lacking
        // both a position and a target must be stopped here. An up or cancel needs only its
        // finger.
        if (error.empty() && (e.action == "down" || e.action == "move") && !e.position &&
            e.target.empty())
            error = "a touch down or move needs \"x\" and \"y\" or a \"target\"";
        return error;
    }
    if (const auto k = j.find("key"); k != j.end()) {
        e.kind = InputEvent::Kind::Key;
        // The key is assigned inside the condition, after the type test, so the name is looked up
        // only when the value is a string.
        if (!k->is_string() ||
            (e.key = engine::keyCodeFromName(k->get<std::string>())) == KeyCode::None)
            return "unknown \"key\"";
        e.action = "tap";
        if (const auto a = j.find("action"); a != j.end()) {
            if (!a->is_string() || !oneOf(a->get<std::string>(), {"press", "release", "tap"}))
                return "\"action\" must be press, release or tap";
            e.action = a->get<std::string>();
        }
        return {};
    }
    if (const auto t = j.find("text"); t != j.end()) {
        e.kind = InputEvent::Kind::Text;
        if (!t->is_string())
            return "\"text\" must be a string";
        e.text = t->get<std::string>();
        return {};
    }
    if (j.contains("wheel")) {
        e.kind = InputEvent::Kind::Wheel;
        if (!number("wheel", e.notches))
            return "\"wheel\" must be a number";
        return {};
    }
    return "no pointer, touch, key, text or wheel";
}

}  // namespace

InputScript InputScript::parse(std::string_view text) {
    InputScript script;
    int number = 0;
    while (!text.empty()) {
        // Without a final newline `end` is npos, so the line takes the rest of the text and the
        // loop ends after it.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // The last argument turns exceptions off; bad JSON then comes back as a discarded value,
        // tested below.
        const json j = json::parse(line, nullptr, false);
        InputEvent e;
        e.line = number;
        const std::string error = j.is_discarded() ? "not valid JSON" : read(j, e);
        // A line that fails may have filled part of `e`, so the event is dropped as a whole.
        if (!error.empty()) {
            script.errors.push_back("line " + std::to_string(number) + ": " + error);
            continue;
        }
        script.events.push_back(std::move(e));
    }
    return script;
}

void InputScript::feed(int frame, engine::UiDriver& driver) const {
    // A key tapped in frame 2 is released at the start of feed(3), before that frame's own events.
    // The caller must therefore feed every frame in turn, also those without events; if 3 were
    // left out, the key would stay down.
    engine::Engine& e = engine::Engine::current();
    // A tap's key goes up between the frame it was pressed in and the next.
    for (const InputEvent& ev : events)
        if (ev.kind == InputEvent::Kind::Key && ev.action == "tap" && ev.frame == frame - 1)
            e.keyboard().release(ev.key);
    // The whole list is searched each time, so the script's lines need not be sorted by frame.
    for (const InputEvent& ev : events) {
        if (ev.frame != frame)
            continue;
        std::optional<engine::Vector2> at = ev.position;
        if (!ev.target.empty()) {
            // The target is looked up now and not in parse, because the object may appear or move
            // while the script runs.
            at = driver.centreOf(ev.target);
            if (!at) {
                engine::writeLog(
                    engine::LogSeverity::Warning,
                    "input line " + std::to_string(ev.line) + ": no object at '" + ev.target + "'");
                // Only this event is lost. If it was a pointer "up", the button stays pressed
                // until a later event releases it.
                continue;
            }
        }
        switch (ev.kind) {
            case InputEvent::Kind::Pointer:
                // A pointer event without a position acts where the mouse already is; with one,
                // the mouse moves there before the button changes.
                if (at)
                    e.pointer().moveMouse(*at);
                if (ev.action == "down")
                    e.pointer().pressButton(ev.button);
                else if (ev.action == "up")
                    e.pointer().releaseButton(ev.button);
                break;
            case InputEvent::Kind::Touch:
                // `at` has a value for down and move: read demands a position or a target, and a
                // target that was not found has already been skipped.
                if (ev.action == "down")
                    e.pointer().touchDown(ev.finger, *at);
                else if (ev.action == "move")
                    e.pointer().touchMove(ev.finger, *at);
                else if (ev.action == "up")
                    e.pointer().touchUp(ev.finger);
                else
                    e.pointer().touchCancel(ev.finger);
                break;
            case InputEvent::Kind::Key:
                // "press" and "tap" do the same here; they differ only in the release that the
                // next frame's call makes for a tap.
                if (ev.action != "release")
                    e.keyboard().press(ev.key);
                if (ev.action == "release")
                    e.keyboard().release(ev.key);
                break;
            case InputEvent::Kind::Text:
                e.keyboard().type(ev.text);
                break;
            case InputEvent::Kind::Wheel:
                e.pointer().scroll(ev.notches);
                break;
        }
    }
}

}  // namespace qm::showcase
