/*
 * Finds where a label puts ink by rendering the engine twice, once as it stands and once with the
 * label's alpha at 0, and comparing the two pictures. The label's laid-out lines become boxes in
 * target pixels, and each changed pixel is matched against them. The result counts the lines with
 * a visible glyph and those with ink, and lists stray ink, lines without ink and ink that starts
 * too late. The label's colour is put back before its layout is read.
 */
#include "render/testing/label_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"
#include "render/offscreen_renderer.h"

namespace qm::render::testing {

namespace {

struct Box {
    float x0, y0, x1, y1;  // target pixels, top-left origin
    bool contains(float x, float y, float slack) const {
        return x >= x0 - slack && x <= x1 + slack && y >= y0 - slack && y <= y1 + slack;
    }
};

}  // namespace

LabelInk checkLabelInk(engine::Engine& engine, engine::Text& label, int width, int height) {
    LabelInk out;
    OffscreenRenderer target(width, height);
    if (!target.render(engine).empty()) {
        out.problems.push_back("no render");
        return out;
    }
    const platform::DecodedImage shown = target.pixels();
    const engine::DrawItem* item = nullptr;
    for (const engine::DrawItem& d : engine.canvases().drawList())
        if (d.graphic == &label)
            item = &d;
    if (!item) {
        out.problems.push_back("not drawn");
        return out;
    }
    // The transform and clip are copied before the second render, so nothing below depends on the
    // draw list staying as it was.
    const engine::Affine2 toScreen = item->toScreen;
    const bool clipped = item->clipped;
    const engine::Rect clip = item->clip;
    const engine::Color colour = label.color();
    label.setColor({colour.r, colour.g, colour.b, 0.f});
    target.render(engine);
    const platform::DecodedImage hidden = target.pixels();
    label.setColor(colour);
    engine.canvases().update();

    const float h = static_cast<float>(height);
    const engine::Rect r = label.drawingRect();
    const engine::TextLayout& layout = label.layout();
    std::vector<Box> boxes, firstCells;
    std::vector<bool> askInk;
    // boxes, firstCells and askInk get one entry per line with a visible glyph of positive
    // advance, so index i means the same line in each. Skipped lines don't count in the numbers
    // used in messages.
    for (const engine::TextLine& line : layout.lines()) {
        bool visible = false;
        float firstAdvance = 0.f;
        for (std::size_t i = line.firstGlyph; i < line.glyphEnd; ++i)
            if (layout.glyphs()[i].visible() && layout.glyphs()[i].advance > 0.f) {
                if (!visible)
                    firstAdvance = layout.glyphs()[i].x + layout.glyphs()[i].advance;
                visible = true;
            }
        if (!visible)
            continue;
        const float left = r.xMin() + line.offsetX, top = r.yMax() + line.topY;
        const engine::Vector2 a = toScreen.apply({left, top}), b = toScreen.apply({left + line.width, top - line.height});
        const engine::Vector2 c = toScreen.apply({left + firstAdvance, top});
        // Screen y grows upwards and picture rows grow downwards: in a target 100 pixels high, a
        // line from y 70 to 90 becomes rows 10 to 30. min and max keep the corners ordered if the
        // transform mirrors the label.
        boxes.push_back({std::min(a.x, b.x), h - std::max(a.y, b.y), std::max(a.x, b.x), h - std::min(a.y, b.y)});
        firstCells.push_back({boxes.back().x0, boxes.back().y0, std::max(a.x, c.x), boxes.back().y1});
        // The clip is compared before the flip, in the same y-up space, with one unit of
        // tolerance.
        const bool inClip = !clipped || (std::max(a.y, b.y) <= clip.yMax() + 1.f && std::min(a.y, b.y) >= clip.yMin() - 1.f &&
                                         std::min(a.x, b.x) >= clip.xMin() - 1.f && std::max(a.x, b.x) <= clip.xMax() + 1.f);
        askInk.push_back(inClip);
        ++out.lines;
    }
    std::vector<float> leftmost(boxes.size(), 1e9f);
    std::vector<bool> inked(boxes.size(), false);
    int stray = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            bool differs = false;
            // Alpha is not compared. One colour channel is enough: 100 against 108 is no ink, 100
            // against 109 is.
            for (int k = 0; k < 3; ++k)
                differs = differs || std::abs(shown.rgba[at + k] - hidden.rgba[at + k]) > 8;
            if (!differs)
                continue;
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = false;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].contains(px, py, 1.f)) {
                    inside = true;
                    inked[i] = true;
                    leftmost[i] = std::min(leftmost[i], px);
                }
            if (!inside && stray++ < 3)
                out.problems.push_back("ink outside every line at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // A line that reaches out of the clip may rightly show nothing, so it counts as inked
        // without a test.
        if (!askInk[i]) {
            ++out.linesWithInk;
            continue;
        }
        if (!inked[i]) {
            out.problems.push_back("line " + std::to_string(i) + " has no ink");
            continue;
        }
        ++out.linesWithInk;
        // The cell's own top is passed as y, so only x is tested. Ink further left was never
        // assigned to this line, which leaves the right edge of the first visible glyph as the
        // limit.
        if (!firstCells[i].contains(leftmost[i], firstCells[i].y0, 1.f))
            out.problems.push_back("line " + std::to_string(i) + " starts its ink at x " +
                                   std::to_string(leftmost[i]) + ", past its first glyph");
    }
    return out;
}

}  // namespace qm::render::testing
