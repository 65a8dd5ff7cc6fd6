#pragma once
// Lays a rich text out in a rectangle: lines broken at blanks (never inside <nobr>, and
// between characters for a word wider than the whole line), each line as high as its largest
// glyph times the line spacing, lines aligned, lines that do not fit cut off when truncating,
// the last line shown ending in an ellipsis when lines were cut off (kept within the width
// when wrapping), and the largest font size that fits when best fit is on (a size that must
// split a word between characters does not fit). Linear in the text's length
// (best fit: times the log of the size range).
//
// One TextLayout keeps its buffers between builds, so laying the same text out again
// allocates nothing.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/text/font_metrics.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace qm::engine {

struct TextSettings {
    const FontMetrics* metrics = nullptr;  // null: the fixed metric
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    float lineSpacing = 1.f;
    bool wrap = true;       // false: lines run past the width
    bool truncate = false;  // true: lines below the height are cut off
    bool ellipsis = true;   // a cut text's last line shown ends in "…"
    float width = 0.f;
    float height = 0.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

struct TextLine {
    std::size_t startCharIdx = 0;  // byte offset of the line's first glyph, tags counted
    float topY = 0.f;              // from the rectangle's top, downwards negative, aligned
    float height = 0.f;
    float width = 0.f;    // without trailing blanks
    float offsetX = 0.f;  // from the rectangle's left edge, aligned
    std::size_t firstGlyph = 0;
    std::size_t glyphEnd = 0;
};

class TextLayout {
  public:
    void build(std::string_view text, const TextSettings& settings);

    const std::vector<TextLine>& lines() const { return lines_; }
    const RichText& rich() const { return rich_; }
    const std::vector<Glyph>& glyphs() const { return rich_.glyphs; }
    int usedFontSize() const { return usedSize_; }
    // The widest line and the height of all lines shown.
    float width() const { return width_; }
    float height() const { return height_; }

    // Without wrapping, at the settings' font size.
    static float preferredWidth(std::string_view text, const TextSettings& settings);
    // Wrapped at the settings' width (when wrapping), never cut off, no best fit.
    static float preferredHeight(std::string_view text, const TextSettings& settings);

  private:
    // Breaks and measures at one font size; every line, none cut off.
    void breakLines(const TextSettings& s, float size);
    void closeLine(std::size_t begin, std::size_t end, float baseSize, float spacing,
                   std::size_t startByte);
    bool fits(const TextSettings& s) const;
    void place(const TextSettings& s);
    void endWithEllipsis(const TextSettings& s);

    RichText rich_;
    std::vector<TextLine> lines_;
    const FontMetrics* metrics_ = nullptr;
    int usedSize_ = 0;
    bool brokeWord_ = false;  // the last break split a word between characters
    float width_ = 0.f, height_ = 0.f;
};

}  // namespace qm::engine
