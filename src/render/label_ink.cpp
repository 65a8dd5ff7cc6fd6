/*
 * Finds text that is drawn wrongly by rendering a scene with and without a label and comparing the
 * pixels; those that change are the label's ink. One entry point checks a single label line by
 * line, the other checks all visible labels of a screen for ink outside their rectangle, ink over
 * another label and lines hidden by later graphics. Both hide graphics by setting their alpha to
 * 0, so colours must be put back, and the canvases updated, before returning. Boxes are compared
 * in target pixels with y pointing down, while the canvas has y pointing up.
 */
#include "render/label_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"
#include "render/offscreen_renderer.h"

namespace qm::render {

namespace {

struct Box {
    float x0, y0, x1, y1;  // target pixels, top-left origin
    // The slack widens the box on all four sides, which allows for antialiased edges that spill
    // over by a pixel.
    bool contains(float x, float y, float slack) const {
        return x >= x0 - slack && x <= x1 + slack && y >= y0 - slack && y <= y1 + slack;
    }
};

}  // namespace

// Renders twice, then matches the changed pixels to the laid-out lines. The label's colour is
// restored before the pixels are examined, so the returns further down need no clean-up.
LabelInk checkLabelInk(engine::Engine& engine, engine::Text& label, int width, int height) {
    LabelInk out;
    OffscreenRenderer target(width, height);
    if (!target.render(engine).empty()) {
        out.problems.push_back("no render");
        return out;
    }
    const platform::DecodedImage shown = target.pixels();
    const engine::DrawItem* item = nullptr;
    // There is no early exit, so if the label has several draw items the last one supplies the
    // transform and clip.
    for (const engine::DrawItem& d : engine.canvases().drawList())
        if (d.graphic == &label)
            item = &d;
    if (!item) {
        out.problems.push_back("not drawn");
        return out;
    }
    // Copied by value before the next render, so nothing below depends on the pointer into the
    // draw list.
    const engine::Affine2 toScreen = item->toScreen;
    const bool clipped = item->clipped;
    const engine::Rect clip = item->clip;
    const engine::Color colour = label.color();
    // Only alpha changes; the text and its layout stay as they were, so the two pictures can be
    // compared pixel by pixel.
    label.setColor({colour.r, colour.g, colour.b, 0.f});
    target.render(engine);
    const platform::DecodedImage hidden = target.pixels();
    label.setColor(colour);
    // The last render saw the label with alpha 0, so the canvases are updated once its colour is
    // back.
    engine.canvases().update();

    const float h = static_cast<float>(height);
    const engine::Rect r = label.drawingRect();
    const engine::TextLayout& layout = label.layout();
    std::vector<Box> boxes, firstCells;
    std::vector<bool> askInk;
    // Lines without a visible glyph of positive width are left out, as no ink can be expected of
    // them. The line numbers in the problems therefore count only the lines kept here.
    for (const engine::TextLine& line : layout.lines()) {
        bool visible = false;
        float firstAdvance = 0.f;
        for (std::size_t i = line.firstGlyph; i < line.glyphEnd; ++i)
            if (layout.glyphs()[i].visible() && layout.glyphs()[i].advance > 0.f) {
                // Right edge of the first visible glyph, measured from the line's start. Leading
                // blanks are included: a glyph at x 6 with advance 10 gives 16.
                if (!visible)
                    firstAdvance = layout.glyphs()[i].x + layout.glyphs()[i].advance;
                visible = true;
            }
        if (!visible)
            continue;
        const float left = r.xMin() + line.offsetX, top = r.yMax() + line.topY;
        const engine::Vector2 a = toScreen.apply({left, top}), b = toScreen.apply({left + line.width, top - line.height});
        const engine::Vector2 c = toScreen.apply({left + firstAdvance, top});
        // Taking the minimum and maximum keeps the box upright if the transform mirrors it.
        // Flipping y swaps the edges: at height 1000, a line from y 700 to 740 becomes 260 to 300.
        boxes.push_back({std::min(a.x, b.x), h - std::max(a.y, b.y), std::max(a.x, b.x), h - std::min(a.y, b.y)});
        firstCells.push_back({boxes.back().x0, boxes.back().y0, std::max(a.x, c.x), boxes.back().y1});
        // Ink is demanded only of lines that lie within the clip to one pixel; a line scrolled
        // partly out of view may rightly show none.
        const bool inClip = !clipped || (std::max(a.y, b.y) <= clip.yMax() + 1.f && std::min(a.y, b.y) >= clip.yMin() - 1.f &&
                                         std::min(a.x, b.x) >= clip.xMin() - 1.f && std::max(a.x, b.x) <= clip.xMax() + 1.f);
        askInk.push_back(inClip);
        ++out.lines;
    }
    // Starts far to the right so that the first inked pixel of a line replaces it.
    std::vector<float> leftmost(boxes.size(), 1e9f);
    std::vector<bool> inked(boxes.size(), false);
    int stray = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            bool differs = false;
            // Compares red, green and blue only. A channel must move by more than 8, so 200
            // against 193 is ignored and 200 against 190 counts.
            for (int k = 0; k < 3; ++k)
                differs = differs || std::abs(shown.rgba[at + k] - hidden.rgba[at + k]) > 8;
            if (!differs)
                continue;
            // Pixels are tested at their centre, so column 10 counts as x 10.5.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = false;
            // No break after a hit: where line boxes overlap, a pixel counts as ink for each line
            // that contains it.
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].contains(px, py, 1.f)) {
                    inside = true;
                    inked[i] = true;
                    leftmost[i] = std::min(leftmost[i], px);
                }
            // Only the first three stray pixels are reported, which keeps a badly misplaced label
            // from flooding the list.
            if (!inside && stray++ < 3)
                out.problems.push_back("ink outside every line at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Lines cut by the clip count as inked, so a label without faults ends with linesWithInk
        // equal to lines.
        if (!askInk[i]) {
            ++out.linesWithInk;
            continue;
        }
        if (!inked[i]) {
            out.problems.push_back("line " + std::to_string(i) + " has no ink");
            continue;
        }
        ++out.linesWithInk;
        // Passing the cell's own y0 makes this a test of x alone. With a first cell from 100 to
        // 112, ink starting at 113.5 is past the slack and means the first glyph is missing.
        if (!firstCells[i].contains(leftmost[i], firstCells[i].y0, 1.f))
            out.problems.push_back("line " + std::to_string(i) + " starts its ink at x " +
                                   std::to_string(leftmost[i]) + ", past its first glyph");
    }
    return out;
}

}  // namespace qm::render

namespace qm::render {

namespace {

// Ink of less than this many pixels is antialiasing at an edge, not a glyph.
constexpr int kStrayPixels = 4;

// What the screen check gathers about one label before it changes any colour. The boxes come from
// the layout and are cheap; the ink mask needs a render and is filled only for suspects.
struct ScreenLabel {
    engine::Text* text = nullptr;
    std::string name;
    Box rect{};                // its rectangle, within its clip
    std::vector<Box> lines;    // laid-out lines with a visible glyph, within its clip
    // Set when a line leaves the rectangle or meets a line of another label. Labels without it are
    // spared the extra render.
    bool suspect = false;
    std::vector<bool> ink;     // per pixel, once drawn hidden
    std::vector<engine::Graphic*> covers;  // drawn after it, over one of its lines
    // Runs parallel to covers, one path per graphic.
    std::vector<std::string> coverNames;
};

// Draws with the graphics' alpha at 0 and puts their colours back.
platform::DecodedImage drawnWithout(OffscreenRenderer& target, engine::Engine& engine,
                                    const std::vector<engine::Graphic*>& hide) {
    std::vector<engine::Color> kept;
    for (engine::Graphic* g : hide) {
        // Colours are remembered in the order of the list, because the restoring loop pairs them
        // up by index.
        kept.push_back(g->color());
        g->setColor({kept.back().r, kept.back().g, kept.back().b, 0.f});
    }
    target.render(engine);
    for (std::size_t i = 0; i < hide.size(); ++i)
        hide[i]->setColor(kept[i]);
    return target.pixels();
}

// Here p is a pixel number, not a byte offset; it is multiplied by 4 for the RGBA bytes. Alpha is
// not compared.
bool differs(const platform::DecodedImage& a, const platform::DecodedImage& b, std::size_t p) {
    for (std::size_t k = 0; k < 3; ++k)
        if (std::abs(a.rgba[p * 4 + k] - b.rgba[p * 4 + k]) > 8)
            return true;
    return false;
}

// Maps two opposite corners to the target and flips y, so the corners may be given in either
// order.
Box screenBox(const engine::Affine2& toScreen, float h, float x0, float y0, float x1, float y1) {
    const engine::Vector2 a = toScreen.apply({x0, y0}), b = toScreen.apply({x1, y1});
    return {std::min(a.x, b.x), h - std::max(a.y, b.y), std::max(a.x, b.x), h - std::min(a.y, b.y)};
}

// Boxes that don't overlap come out inverted, with x1 below x0. empty() catches that, since a
// negative width is also less than 1.
Box within(Box b, Box clip) {
    return {std::max(b.x0, clip.x0), std::max(b.y0, clip.y0), std::min(b.x1, clip.x1),
            std::min(b.y1, clip.y1)};
}

bool empty(Box b) {
    return b.x1 - b.x0 < 1.f || b.y1 - b.y0 < 1.f;
}

// Overlap of two boxes by more than the slack on both axes.
bool meet(Box a, Box b) {
    // Boxes from 0 to 10 and from 9 to 20 share exactly one pixel and don't meet; the second has
    // to start before 9.
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 1.f &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1.f;
}

// True as soon as one side sticks out by more than a pixel, even if the rest lies well inside.
bool outside(Box inner, Box outer) {
    return inner.x0 < outer.x0 - 1.f || inner.y0 < outer.y0 - 1.f || inner.x1 > outer.x1 + 1.f ||
           inner.y1 > outer.y1 + 1.f;
}

// Gives the label's path and the start of its text on one line. A text of 50 bytes shows the first
// 40 and three dots; line breaks turn into blanks in the quoted part only.
std::string describe(const ScreenLabel& l) {
    const std::string& full = l.text->text();
    std::string out = l.name;
    out += " \"";
    out.append(full, 0, std::min<std::size_t>(full.size(), 40));
    if (full.size() > 40)
        out += "...";
    out += '"';
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(l.name.size()), out.end(), '\n', ' ');
    return out;
}

}  // namespace

// Works from cheap to costly: one render of the full screen, then box tests over the draw list,
// then extra renders only for labels those tests single out. The paths in skip leave labels out
// altogether, while those in overlays only stop graphics from counting as covers. An empty result
// means no problem was found.
std::vector<std::string> checkScreenLabels(engine::Engine& engine, int width, int height,
                                           const std::vector<std::string>& skip,
                                           const std::vector<std::string>& overlays) {
    std::vector<std::string> out;
    OffscreenRenderer target(width, height);
    if (const std::string error = target.render(engine); !error.empty())
        return {"no render: " + error};
    const platform::DecodedImage shown = target.pixels();
    const float h = static_cast<float>(height);
    const Box screen{0.f, 0.f, static_cast<float>(width), h};

    const auto under = [](const std::vector<std::string>& roots, const std::string& path) {
        // Paths are matched as plain string prefixes, so a root "a/b" also takes in "a/bc".
        return std::any_of(roots.begin(), roots.end(), [&](const std::string& r) { return path.starts_with(r); });
    };
    std::vector<ScreenLabel> labels;
    const std::vector<engine::DrawItem>& list = engine.canvases().drawList();
    for (std::size_t at = 0; at < list.size(); ++at) {
        const engine::DrawItem& d = list[at];
        auto* text = dynamic_cast<engine::Text*>(d.graphic);
        // Fully transparent text has no ink to check, whether the alpha comes from its own colour
        // or from the tint of the draw item.
        if (!text || d.tint.a <= 0.f || text->color().a <= 0.f)
            continue;
        ScreenLabel l;
        l.text = text;
        l.name = text->gameObject().path();
        if (under(skip, l.name))
            continue;
        Box clip = screen;
        // The clip's yMax becomes the upper edge once y is flipped, which is why the two y values
        // trade places.
        if (d.clipped)
            clip = within(clip, {d.clip.xMin(), h - d.clip.yMax(), d.clip.xMax(), h - d.clip.yMin()});
        const engine::Rect r = text->drawingRect();
        // Rectangle and lines are cut to the same clip, so a line that is merely scrolled out of
        // view isn't taken for one that leaves its rectangle.
        l.rect = within(screenBox(d.toScreen, h, r.xMin(), r.yMax(), r.xMax(), r.yMin()), clip);
        const engine::TextLayout& layout = text->layout();
        for (const engine::TextLine& line : layout.lines()) {
            bool visible = false;
            for (std::size_t i = line.firstGlyph; i < line.glyphEnd; ++i)
                visible = visible || (layout.glyphs()[i].visible() && layout.glyphs()[i].advance > 0.f);
            const float left = r.xMin() + line.offsetX, top = r.yMax() + line.topY;
            const Box box = within(screenBox(d.toScreen, h, left, top, left + line.width, top - line.height), clip);
            if (visible && !empty(box))
                l.lines.push_back(box);
        }
        // Labels that are blank, or lie wholly outside the clip or the screen, drop out here.
        if (l.lines.empty())
            continue;
        for (const Box& line : l.lines)
            l.suspect = l.suspect || outside(line, l.rect);
        // The draw list runs from back to front, so only later items can cover this label. Other
        // texts are passed over because overlapping labels are handled as pairs further down.
        for (std::size_t above = at + 1; above < list.size(); ++above) {
            const engine::DrawItem& c = list[above];
            // What another canvas draws over it is another layer (a popup, a toast).
            if (c.canvas != d.canvas || dynamic_cast<engine::Text*>(c.graphic) || c.tint.a <= 0.f ||
                c.graphic->color().a <= 0.f || under(overlays, c.graphic->gameObject().path()))
                continue;
            Box box{c.screenRect.xMin(), h - c.screenRect.yMax(), c.screenRect.xMax(), h - c.screenRect.yMin()};
            if (c.clipped)
                box = within(box, {c.clip.xMin(), h - c.clip.yMax(), c.clip.xMax(), h - c.clip.yMin()});
            // Tested against the lines and not the whole rectangle, so a graphic over the empty
            // part of a label's box is no cover.
            if (std::any_of(l.lines.begin(), l.lines.end(), [&](const Box& line) { return meet(line, box); })) {
                l.covers.push_back(c.graphic);
                l.coverNames.push_back(c.graphic->gameObject().path());
            }
        }
        labels.push_back(std::move(l));
    }
    // Holds indices into labels, which no longer grows from here on. As j starts after i, a pair
    // is entered once and a label is never paired with itself.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            bool close = false;
            for (const Box& a : labels[i].lines)
                for (const Box& b : labels[j].lines)
                    close = close || meet(a, b);
            if (close) {
                // Both labels need an ink mask, since the pair loop at the end indexes both;
                // without the mark those vectors would be empty.
                labels[i].suspect = labels[j].suspect = true;
                pairs.emplace_back(i, j);
            }
        }

    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // One render per suspect, with just that label hidden. The colour is put back before the next
    // label's turn, so the comparison is always against the full picture.
    for (ScreenLabel& l : labels) {
        if (!l.suspect)
            continue;
        const engine::Color colour = l.text->color();
        l.text->setColor({colour.r, colour.g, colour.b, 0.f});
        target.render(engine);
        const platform::DecodedImage hidden = target.pixels();
        l.text->setColor(colour);
        l.ink.assign(pixels, false);
        int strays = 0;
        for (std::size_t p = 0; p < pixels; ++p) {
            if (!differs(shown, hidden, p))
                continue;
            l.ink[p] = true;
            const float px = static_cast<float>(p % width) + 0.5f, py = static_cast<float>(p / width) + 0.5f;
            // The boolean adds 1 for a pixel more than one pixel outside the rectangle. Three such
            // pixels are still put down to antialiasing; four are reported.
            strays += !l.rect.contains(px, py, 1.f);
        }
        if (strays >= kStrayPixels)
            out.push_back(describe(l) + ": " + std::to_string(strays) + " pixels of ink outside its rectangle");
    }
    // A label partly under a graphic drawn after it (a plate, a badge) loses the lines it
    // covers; one wholly under it (a screen below a popup) is out of play, not a fault.
    for (ScreenLabel& l : labels) {
        if (l.covers.empty())
            continue;
        // Two pictures isolate the label from its covers: one without the covers, and one without
        // covers and label. Where they differ is the ink the label would show if nothing lay over
        // it.
        const platform::DecodedImage open = drawnWithout(target, engine, l.covers);
        std::vector<engine::Graphic*> alsoLabel = l.covers;
        alsoLabel.push_back(l.text);
        const platform::DecodedImage bare = drawnWithout(target, engine, alsoLabel);
        std::vector<int> inked(l.lines.size(), 0), covered(l.lines.size(), 0);
        int allInked = 0, allCovered = 0;
        for (std::size_t p = 0; p < pixels; ++p) {
            if (!differs(open, bare, p))
                continue;
            // An ink pixel counts as covered when drawing the covers changes it by more than the
            // threshold, so a translucent plate can count as well as a solid one.
            const bool under = differs(open, shown, p);
            const float px = static_cast<float>(p % width) + 0.5f, py = static_cast<float>(p / width) + 0.5f;
            // The line counts use the exact boxes, while the totals below also take in ink that
            // falls outside every line.
            for (std::size_t i = 0; i < l.lines.size(); ++i)
                if (l.lines[i].contains(px, py, 0.f)) {
                    ++inked[i];
                    covered[i] += under;
                }
            ++allInked;
            allCovered += under;
        }
        // At nine tenths or more the label counts as wholly hidden. Of 200 ink pixels, 180 covered
        // skips the label, while 179 goes on to the test of its lines. The first condition leaves
        // out labels that show no ink.
        if (allInked == 0 || allCovered * 10 >= allInked * 9)
            continue;
        for (std::size_t i = 0; i < l.lines.size(); ++i)
            if (covered[i] >= kStrayPixels && covered[i] * 4 >= inked[i]) {
                std::string by;
                // Stops at the first cover that has a name; any further covers are only hinted at
                // in the message.
                for (std::size_t c = 0; c < l.covers.size() && by.empty(); ++c)
                    by = l.coverNames[c];
                out.push_back(describe(l) + ": line " + std::to_string(i) + " is " +
                              std::to_string(covered[i] * 100 / std::max(inked[i], 1)) +
                              "% under " + (l.covers.size() > 1 ? by + " and others" : by));
            }
    }
    // The renders above ended with graphics hidden, so the canvases are updated now that all
    // colours are restored.
    engine.canvases().update();
    // Has to come after the suspect loop, because both masks must be complete. A shared pixel is
    // one that changes when either label is hidden, so boxes that overlap without ink meeting
    // aren't reported.
    for (const auto& [i, j] : pairs) {
        int shared = 0;
        for (std::size_t p = 0; p < pixels; ++p)
            shared += labels[i].ink[p] && labels[j].ink[p];
        if (shared >= kStrayPixels)
            out.push_back(describe(labels[i]) + ": ink over " + describe(labels[j]) + " (" +
                          std::to_string(shared) + " pixels)");
    }
    return out;
}

}  // namespace qm::render
