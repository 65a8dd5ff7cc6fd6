/*
 * Lays text out in stages: build() parses it into glyphs, breakLines() positions them and groups
 * them into lines at one font size, and place() cuts lines below the rectangle, adds the ellipsis
 * and aligns what is left. Best fit runs breakLines() and fits() over trial sizes before that. The
 * stages share the glyph and line vectors, and each break pass overwrites the lines and the
 * glyphs' x, advance and line index, so one parse serves all trial sizes.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace qm::engine {
namespace {

// Layout sums many float advances; this keeps an exact fit from reading as an overflow.
constexpr float kSlack = 1e-3f;

// NaN, negative and infinite values become 0, so an infinite width means no room, not unlimited
// room.
float clean(float v) {
    return std::isfinite(v) && v > 0.f ? v : 0.f;
}

}  // namespace

void TextLayout::closeLine(std::size_t begin, std::size_t end, float baseSize, float spacing,
                           std::size_t startByte) {
    TextLine line;
    line.firstGlyph = begin;
    line.glyphEnd = end;
    line.startCharIdx = startByte;
    float tallest = 0.f;
    for (std::size_t i = begin; i < end; ++i) {
        const Glyph& g = rich_.glyphs[i];
        const float size = g.sizeOverride > 0.f ? g.sizeOverride : baseSize;
        tallest = std::max(tallest, size);
        if (g.visible())
            line.width = g.x + g.advance;
        // Set before the push_back below, so the size is the index this line will get.
        rich_.glyphs[i].line = static_cast<std::int32_t>(lines_.size());
    }
    // No glyphs, as after a final newline: the empty line still takes the height of the base size.
    if (tallest == 0.f)
        tallest = baseSize;
    line.height = metrics_->lineHeight(tallest) * spacing;
    lines_.push_back(line);
}

void TextLayout::breakLines(const TextSettings& s, float size) {
    lines_.clear();
    brokeWord_ = false;
    auto& glyphs = rich_.glyphs;
    const float spacing = std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.f;
    const float width = clean(s.width);
    const std::size_t n = glyphs.size();
    if (n == 0)
        return;
    // lineStart is the open line's first glyph; breakAt is the glyph after its latest breakable
    // blank and counts only while canBreak is set.
    std::size_t lineStart = 0, breakAt = 0;
    bool canBreak = false;
    std::size_t startByte = 0;
    float x = 0.f;
    const auto newLine = [&](std::size_t end, std::size_t nextByte) {
        closeLine(lineStart, end, size, spacing, startByte);
        lineStart = end;
        startByte = nextByte;
        canBreak = false;
        x = 0.f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        Glyph& g = glyphs[i];
        const float glyphSize = g.sizeOverride > 0.f ? g.sizeOverride : size;
        if (g.codePoint == U'\n') {
            g.x = x;
            g.advance = 0.f;
            // The newline glyph stays on the line it ends. The next line starts at its first
            // glyph's byte, past any tags in between.
            newLine(i + 1, i + 1 < n ? glyphs[i + 1].byteOffset : g.byteOffset + 1);
            continue;
        }
        const float advance =
            g.sprite >= 0
                ? metrics_->spriteAdvance(glyphSize)
                : metrics_->advance(g.codePoint, glyphSize, g.bold || s.bold, g.italic || s.italic);
        // Blanks may hang past the width without starting a line. Asking for i > lineStart leaves
        // at least one glyph on each line, so even width 0 makes progress.
        if (s.wrap && !g.isSpace() && i > lineStart && x + advance > width + kSlack) {
            if (canBreak && breakAt > lineStart) {
                // The word moves down whole; its glyphs shift left by where it started.
                const float shift = breakAt < i ? glyphs[breakAt].x : x;
                // "Deal 2 damage" at 10 per glyph in 100: the 'g' overflows at x = 100, breakAt is
                // 7 and the shift 70, so "dam" moves to 0, 10, 20 and x becomes 30. When the blank
                // came just before this glyph, nothing moves and x returns to 0.
                const std::size_t from = breakAt;
                closeLine(lineStart, from, size, spacing, startByte);
                lineStart = from;
                startByte = from < i ? glyphs[from].byteOffset : g.byteOffset;
                canBreak = false;
                for (std::size_t j = from; j < i; ++j)
                    glyphs[j].x -= shift;
                x -= shift;
            }
            // A word still wider than the line breaks between characters, never inside
            // <nobr>.
            if (i > lineStart && x + advance > width + kSlack &&
                !(g.noBreak && glyphs[i - 1].noBreak)) {
                brokeWord_ = true;
                newLine(i, g.byteOffset);
            }
        }
        g.x = x;
        g.advance = advance;
        x += advance;
        // The break lies after the blank, which therefore stays on the upper line, where
        // closeLine() leaves it out of the width.
        if (g.isSpace() && !g.noBreak) {
            canBreak = true;
            breakAt = i + 1;
        }
    }
    // A final newline leaves lineStart at n, and the empty line after it is still added: "ab\n"
    // has two lines.
    if (lineStart < n || glyphs.back().codePoint == U'\n')
        closeLine(lineStart, n, size, spacing, startByte);
    if (!lines_.empty())
        lines_.front().startCharIdx = 0;
}

bool TextLayout::fits(const TextSettings& s) const {
    // A word split between characters reads as two; best fit takes a smaller size instead.
    if (brokeWord_)
        return false;
    float total = 0.f;
    for (const TextLine& line : lines_) {
        total += line.height;
        if (line.width > clean(s.width) + kSlack)
            return false;
    }
    return total <= clean(s.height) + kSlack;
}

// Needs at least one line left in lines_, which place() checks. Must run after the cut, since it
// treats the last line as the last one shown.
void TextLayout::endWithEllipsis(const TextSettings& s) {
    constexpr char32_t kEllipsis = U'\u2026';
    TextLine& line = lines_.back();
    auto& glyphs = rich_.glyphs;
    const std::size_t cutAt = line.glyphEnd;
    // The mark takes the look of the glyph it follows, so a coloured or bold word ends in kind.
    Glyph mark = line.firstGlyph < line.glyphEnd ? glyphs[line.glyphEnd - 1] : Glyph{};
    mark.codePoint = kEllipsis;
    mark.sprite = -1;
    mark.link = -1;
    // The mark points at the first glyph cut with the lines below, not at one that gives way on
    // this line.
    mark.byteOffset = cutAt < glyphs.size() ? glyphs[cutAt].byteOffset : mark.byteOffset;
    const float size = mark.sizeOverride > 0.f ? mark.sizeOverride : static_cast<float>(usedSize_);
    mark.advance = metrics_->advance(kEllipsis, size, mark.bold || s.bold, mark.italic || s.italic);
    // Glyphs leave the line's end until the mark fits; a word's trailing blank or comma goes
    // too, so that a cut list never reads as finished.
    const float width = clean(s.width);
    std::size_t end = line.glyphEnd;
    const auto endsAt = [&](std::size_t e) { return e > line.firstGlyph ? glyphs[e - 1].x + glyphs[e - 1].advance : 0.f; };
    // "Screaming " in 100 ends at 100, so the blank goes and the mark ends at exactly 100.
    while (end > line.firstGlyph && s.wrap && endsAt(end) + mark.advance > width + kSlack)
        --end;
    while (end > line.firstGlyph &&
           (!glyphs[end - 1].visible() || glyphs[end - 1].codePoint == U',' ||
            glyphs[end - 1].codePoint == U';' || glyphs[end - 1].codePoint == U':'))
        --end;
    for (std::size_t g = end; g < line.glyphEnd; ++g)
        glyphs[g].line = -1;
    mark.x = endsAt(end);
    mark.line = static_cast<std::int32_t>(lines_.size() - 1);
    // Later glyphs move up by one index. This is the last line kept, so no other line's glyph
    // range goes stale.
    glyphs.insert(glyphs.begin() + static_cast<std::ptrdiff_t>(end), mark);
    line.glyphEnd = end + 1;
    line.width = mark.x + mark.advance;
}

void TextLayout::place(const TextSettings& s) {
    const float w = clean(s.width), h = clean(s.height);
    if (s.truncate) {
        float total = 0.f;
        std::size_t keep = 0;
        // Even the first line is cut when it is too tall; then nothing shows, not even an
        // ellipsis.
        while (keep < lines_.size() && total + lines_[keep].height <= h + kSlack)
            total += lines_[keep++].height;
        bool cutVisible = false;
        for (std::size_t i = keep; i < lines_.size(); ++i)
            for (std::size_t g = lines_[i].firstGlyph; g < lines_[i].glyphEnd; ++g) {
                cutVisible = cutVisible || rich_.glyphs[g].visible();
                rich_.glyphs[g].line = -1;
            }
        lines_.resize(keep);
        if (s.ellipsis && cutVisible && keep > 0)
            endWithEllipsis(s);
    }
    width_ = height_ = 0.f;
    for (const TextLine& line : lines_) {
        width_ = std::max(width_, line.width);
        height_ += line.height;
    }
    // Must follow the cut, since height_ covers the lines kept. One line of 20 centred in 100
    // starts at -(100 - 20) * 0.5 = -40.
    float y = -(h - height_) * verticalFraction(s.alignment);
    const float across = horizontalFraction(s.alignment);
    for (TextLine& line : lines_) {
        line.topY = y;
        line.offsetX = (w - line.width) * across;
        y -= line.height;
    }
}

void TextLayout::build(std::string_view text, const TextSettings& s) {
    metrics_ = s.metrics ? s.metrics : &FontMetrics::standard();
    rich_.parse(text, s.richText);
    int size = std::max(s.fontSize, 0);
    if (s.bestFit) {
        // The largest size in range whose lines fit, by bisection: a larger size never fits
        // where a smaller one does not.
        int lo = std::max(std::min(s.minSize, s.maxSize), 0), hi = std::max(s.maxSize, lo);
        // Stands when no size fits. With minSize above maxSize, the range shrinks to maxSize
        // alone.
        size = lo;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            breakLines(s, static_cast<float>(mid));
            if (fits(s)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    usedSize_ = size;
    // The last trial may have been another size: for "Settings" in 70 x 40 with sizes 10 to 22,
    // the search tries 16, 19, 17, 18 and settles on 17.
    breakLines(s, static_cast<float>(size));
    place(s);
}

float TextLayout::preferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    // With wrapping and truncating off, the zero rectangle neither breaks nor cuts a line; it
    // affects just the alignment, which is not read here.
    s.width = s.height = 0.f;
    thread_local TextLayout layout;
    layout.build(text, s);
    return layout.width();
}

float TextLayout::preferredHeight(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.truncate = false;
    s.bestFit = false;
    s.height = 0.f;
    // One layout per thread keeps its buffers between calls; its contents last until the next call
    // on that thread.
    thread_local TextLayout layout;
    layout.build(text, s);
    return layout.height();
}

}  // namespace qm::engine
