/*
 * Turns a label's text and settings into a laid-out block, cached measurements and one quad per
 * drawn glyph. Setters call changed(), which raises a revision and marks the vertices dirty;
 * nothing is laid out at that moment. layout(), preferredWidth() and preferredHeight() compare
 * their own remembered revision with the current one and recompute when it differs, so each cache
 * is refreshed independently. populateMesh() and inlineSprite() read through layout().
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/text_sprite_sheet.h"

namespace qm::engine {

void Text::changed() {
    ++revision_;
    setVerticesDirty();
}

void Text::setText(std::string_view text) {
    // Equal text leaves the revision alone and so keeps the caches; the setters below raise it
    // even for an equal value.
    if (text == text_)
        return;
    text_.assign(text);
    changed();
}
void Text::setFontSize(int size) {
    fontSize_ = std::max(size, 0);
    changed();
}
void Text::setFontStyle(FontStyle style) {
    style_ = style;
    changed();
}
void Text::setAlignment(TextAnchor a) {
    alignment_ = a;
    changed();
}
void Text::setHorizontalOverflow(HorizontalWrapMode m) {
    horizontal_ = m;
    changed();
}
void Text::setVerticalOverflow(VerticalWrapMode m) {
    vertical_ = m;
    changed();
}
void Text::setLineSpacing(float spacing) {
    lineSpacing_ = std::isfinite(spacing) ? spacing : 1.f;
    changed();
}
void Text::setSupportRichText(bool v) {
    rich_ = v;
    changed();
}
void Text::setResizeTextForBestFit(bool v) {
    bestFit_ = v;
    changed();
}
void Text::setResizeTextRange(int minSize, int maxSize) {
    minSize_ = std::max(minSize, 0);
    // The maximum is held at or above the minimum, so (20, 10) is stored as 20 to 20.
    maxSize_ = std::max(maxSize, minSize_);
    changed();
}
void Text::setFont(const FontMetrics* metrics) {
    font_ = metrics;
    changed();
}

const Sprite* Text::inlineSprite(const Glyph& glyph) const {
    const auto& names = layout().rich().sprites;
    if (glyph.sprite < 0 || static_cast<std::size_t>(glyph.sprite) >= names.size())
        return nullptr;
    const std::string& name = names[static_cast<std::size_t>(glyph.sprite)];
    const TextSpriteSheet* fallback = TextSpriteSheet::standard().get();
    // The label's own sheet is searched with get(), which does not log, because the default sheet
    // still follows. Only the last sheet uses find(), which logs a missing name.
    if (spriteSheet_ && fallback && fallback != spriteSheet_.get())
        if (const Sprite* own = spriteSheet_->get(name))
            return own;
    const TextSpriteSheet* last = fallback ? fallback : spriteSheet_.get();
    return last ? last->find(name) : nullptr;
}

TextSettings Text::settings(float width, float height) const {
    TextSettings s;
    s.metrics = font_;
    s.fontSize = fontSize_;
    s.bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic;
    s.italic = style_ == FontStyle::Italic || style_ == FontStyle::BoldAndItalic;
    s.richText = rich_;
    s.lineSpacing = lineSpacing_;
    s.wrap = horizontal_ == HorizontalWrapMode::Wrap;
    s.truncate = vertical_ == VerticalWrapMode::Truncate;
    s.width = width;
    s.height = height;
    s.alignment = alignment_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    return s;
}

const TextLayout& Text::layout() const {
    const Rect r = drawingRect();
    // A rebuild reuses layout_, so a reference returned earlier shows the new layout after it.
    if (layoutRevision_ != revision_ || layoutSize_ != r.size()) {
        layout_.build(text_, settings(r.width, r.height));
        layoutRevision_ = revision_;
        layoutSize_ = r.size();
    }
    return layout_;
}

float Text::preferredWidth() const {
    if (widthRevision_ != revision_) {
        preferredWidth_ = TextLayout::preferredWidth(text_, settings(0.f, 0.f));
        widthRevision_ = revision_;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const float width = drawingRect().width;
    // Wrapping depends on the width, so a new width alone makes the height stale, while a change
    // of the rectangle's height does not.
    if (heightRevision_ != revision_ || heightForWidth_ != width) {
        preferredHeight_ = TextLayout::preferredHeight(text_, settings(width, 0.f));
        heightRevision_ = revision_;
        heightForWidth_ = width;
    }
    return preferredHeight_;
}

void Text::populateMesh(Mesh& mesh) {
    const TextLayout& l = layout();
    const Rect r = drawingRect();
    const Color32 base = Color32::from(color());
    const float size = static_cast<float>(l.usedFontSize());
    for (const TextLine& line : l.lines())
        for (std::size_t i = line.firstGlyph; i < line.glyphEnd; ++i) {
            const Glyph& g = l.glyphs()[i];
            if (!g.visible() || g.advance <= 0.f)
                continue;
            const float glyphSize = g.sizeOverride > 0.f ? g.sizeOverride : size;
            const float top = r.yMax() + line.topY;
            Color32 c = base;
            // A glyph's own colour replaces the label's but is still faded by the label's alpha:
            // 128 x 128 / 255 gives 64. Inline sprites skip this and keep the label's colour.
            if (g.hasColor && g.sprite < 0)
                c = Color32{g.color.r, g.color.g, g.color.b,
                            static_cast<std::uint8_t>(g.color.a * base.a / 255)};
            mesh.addRect({r.xMin() + line.offsetX + g.x, top - glyphSize, g.advance, glyphSize}, c);
        }
}

}  // namespace qm::engine
