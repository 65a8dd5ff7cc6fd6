/*
 * Turns the active object tree into text, one line per object. dump goes through the scenes'
 * roots, walk descends depth first, and line joins the fields in a fixed order, formatting values
 * with number and quoted. Writers registered with addField are kept in one list for the whole
 * process and run after the built-in fields, in the order their names were first added.
 */
#include "engine/ui/tree_dump.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace qm::engine {
namespace {

// A static inside the function is built on the first call, so addField works even from another
// file's static initialiser, whatever the order.
std::vector<std::pair<std::string, TreeDump::FieldWriter>>& writers() {
    static std::vector<std::pair<std::string, TreeDump::FieldWriter>> list;
    return list;
}

void walk(Engine& engine, GameObject& object, std::string& out) {
    // Returning here also leaves out everything below the object.
    if (!object.activeInHierarchy() || object.isDestroyed())
        return;
    out += TreeDump::line(engine, object);
    out += '\n';
    for (std::size_t i = 0; i < object.childCount(); ++i)
        walk(engine, *object.child(i), out);
}

}  // namespace

void TreeDump::addField(const std::string& name, FieldWriter writer) {
    for (auto& [n, w] : writers())
        if (n == name) {
            // A replaced writer keeps its place, so the order of fields does not change. A null
            // one stays listed but line skips it, which is how a field is turned off.
            w = std::move(writer);
            return;
        }
    writers().emplace_back(name, std::move(writer));
}

std::string TreeDump::number(double v) {
    // Handled apart because the trimming below expects digits, and so that the spelling is the
    // same on every platform.
    if (!std::isfinite(v))
        return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    // The point keeps the trimming away from the zeros before it: "100.00" becomes "100." and then
    // "100".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A small negative value rounds to zero but keeps its sign: -0.001 prints as "-0.00" and is
    // trimmed to "-0".
    if (s == "-0")
        s = "0";
    return s;
}

std::string TreeDump::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Escaping quotes and backslashes keeps the closing quote unambiguous, and escaping the
        // newline keeps an object on one line.
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

std::string TreeDump::line(Engine& engine, const GameObject& object) {
    std::string s = object.path();
    CanvasSystem& canvases = engine.canvases();
    Rect r;
    if (canvases.screenRectOf(object, r))
        s += " rect=(" + number(r.x) + "," + number(r.y) + "," + number(r.width) + "," +
             number(r.height) + ")";
    const float groupAlpha = canvases.groupAlphaOf(object);
    if (const Text* t = object.getComponent<Text>())
        s += " text=" + quoted(t->text());
    if (const Image* i = object.getComponent<Image>(); i && i->sprite())
        s += " sprite=" + i->sprite()->name;
    // The hex colour leaves the canvas groups out while alpha includes them: a colour alpha of 0.5
    // under a group at 0.5 gives alpha=0.25. A canvas group on the same object needs no field of
    // its own, as its share is already in groupAlpha.
    if (const Graphic* g = object.getComponent<Graphic>()) {
        const Color c = g->color() * g->tint();
        s += " color=" + colorHex(c);
        s += " alpha=" + number(c.a * groupAlpha);
    } else if (object.getComponent<CanvasGroup>()) {
        s += " alpha=" + number(groupAlpha);
    }
    s += SpriteEffect::describe(object);
    if (const Toggle* t = object.getComponent<Toggle>())
        s += std::string(" on=") + (t->isOn() ? "true" : "false");
    if (const Slider* sl = object.getComponent<Slider>())
        s += " value=" + number(sl->value());
    if (const Dropdown* d = object.getComponent<Dropdown>())
        s += " value=" + std::to_string(d->value());
    if (const InputField* f = object.getComponent<InputField>())
        s += " value=" + quoted(f->displayText());
    if (ScrollRect* sr = object.getComponent<ScrollRect>()) {
        const Vector2 p = sr->normalizedPosition();
        s += " value=(" + number(p.x) + "," + number(p.y) + ")";
    }
    if (const Canvas* c = object.getComponent<Canvas>())
        s +=
            " layer=" + quoted(c->sortingLayerName()) + " order=" + std::to_string(c->sortingOrder);
    for (const auto& [name, writer] : writers())
        if (writer)
            writer(object, s);
    return s;
}

std::string TreeDump::dump(Engine& engine) {
    std::string out;
    for (std::size_t i = 0; i < engine.sceneCount(); ++i)
        for (GameObject* root : engine.sceneAt(i)->rootObjects())
            walk(engine, *root, out);
    for (GameObject* root : engine.keepScene().rootObjects())
        walk(engine, *root, out);
    return out;
}

}  // namespace qm::engine
