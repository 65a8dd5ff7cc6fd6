#pragma once
// Where a label's drawn ink lies against its layout. The screen is drawn
// off-screen twice, with the label and with it hidden; the pixels that differ are its ink.
// Each laid-out line with a visible glyph must have ink inside its box, starting within its
// first glyph's cell, and no ink may lie outside every line's box (1 pixel of slack for
// antialiasing and overhangs). Lines outside the label's clip are not asked for ink.
#include <string>
#include <vector>

namespace qm::engine {
class Engine;
class Text;
}  // namespace qm::engine

namespace qm::render {

struct LabelInk {
    int lines = 0;         // laid-out lines with a visible glyph
    int linesWithInk = 0;  // of those, the ones drawn
    std::vector<std::string> problems;
};

// The label must be in the last canvas update's draw list.
LabelInk checkLabelInk(engine::Engine& engine, engine::Text& label, int width, int height);

// Every label a whole screen draws, by the same measure: its ink stays inside its rectangle (1
// pixel of slack), covers no other label's ink, and no line of it lies a quarter or more under
// a graphic drawn after it (a label wholly under one, as a screen under a popup, is left be).
// Labels whose laid-out lines keep inside their rectangles and clear of every other label's
// lines and of later graphics are taken as they are; the others are drawn off-screen hidden,
// one at a time, to find their ink. One line per fault, naming
// the label by its path and text; labels under a path starting with one of `skip` are left
// out (a tool's own captions, a fading toast), and graphics under one of `overlays` lie over
// the screen by design (a popup layer, a card held or in flight): they cover labels without fault.
std::vector<std::string> checkScreenLabels(engine::Engine& engine, int width, int height,
                                           const std::vector<std::string>& skip = {},
                                           const std::vector<std::string>& overlays = {});

}  // namespace qm::render
