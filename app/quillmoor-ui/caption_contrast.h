#pragma once
// How well each caption on screen stands out from what is drawn under it. The screen is drawn
// off-screen twice, with every label and with every label hidden; a label's ink is the pixels
// that differ, and its contrast is the highest over its ink of engine::contrastRatio between
// the pixel shown and the same pixel without the labels (a fully covered pixel, where the
// label's own colour lies on what is under it; the rest are antialiased edges). A label is not
// asked when it has no ink on screen, when a later drawn picture lies over the middle of its
// ink (a popup over the screen it opened from), while it fades (drawn at under 95% of its
// alpha) or when it is drawn under 9 pixels high (the print of a miniature card). Pixels inside
// another label's box are left out of both, and a label with most of its ink there is not asked.
#include <string>
#include <vector>

namespace qm::engine {
class Engine;
}  // namespace qm::engine

namespace qm::tools {

struct CaptionContrast {
    std::string path;  // the label's object
    std::string text;
    double ratio = 1.0;
    std::string ink, under;  // "#RRGGBBAA" of that best pixel and of what is under it
};

// The labels of the last canvas update's draw list below `minimum`, in draw order; an empty
// list when the screen cannot be drawn off-screen is told by `error`.
std::vector<CaptionContrast> lowContrastCaptions(engine::Engine& engine, int width, int height,
                                                 double minimum, std::string& error);

}  // namespace qm::tools
