#pragma once
// A text label: the text laid out in the rectangle (see text/text_layout.h for the rules) and
// drawn as one quad per visible glyph. Measured through its font metrics, the fixed metric
// unless one is set. Its preferred width is the widest line unwrapped; its preferred height
// is the height of its lines wrapped at the current width. Inline sprites draw from its sprite
// sheet (text_sprite_sheet.h), tinted by the label's colour (white shows their own colours).
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace qm::engine {

struct Sprite;
class TextSpriteSheet;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public LayoutSource {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void setVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool supportRichText() const { return rich_; }
    void setSupportRichText(bool v);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return minSize_; }
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextRange(int minSize, int maxSize);
    // Null: the fixed metric. The metrics must outlive the label.
    const FontMetrics* font() const { return font_; }
    void setFont(const FontMetrics* metrics);

    // Its own sheet, searched before the default one; null for none.
    const std::shared_ptr<const TextSpriteSheet>& spriteSheet() const { return spriteSheet_; }
    void setSpriteSheet(std::shared_ptr<const TextSpriteSheet> sheet) { spriteSheet_ = std::move(sheet); }
    // The sprite a glyph of the layout shows: null for a glyph that is no inline sprite, and for a
    // name neither sheet holds (logged by the last one searched) or when there is no sheet.
    const Sprite* inlineSprite(const Glyph& glyph) const;

    // The layout in the current rectangle, brought up to date first.
    const TextLayout& layout() const;
    const std::vector<TextLine>& lines() const { return layout().lines(); }
    // What a text generator needs to lay this label's text out in a rectangle of that size.
    TextSettings generationSettings(Vector2 extents) const { return settings(extents.x, extents.y); }
    std::size_t lineCount() const { return layout().lines().size(); }

    LayoutSource* layoutSource() override { return this; }
    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void populateMesh(Mesh& mesh) override;

  private:
    TextSettings settings(float width, float height) const;
    void changed();

    std::string text_;
    const FontMetrics* font_ = nullptr;
    std::shared_ptr<const TextSpriteSheet> spriteSheet_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.f;
    bool rich_ = true;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;

    // Caches, keyed by the settings' revision (and the width or size they were made for).
    std::uint64_t revision_ = 1;
    mutable TextLayout layout_;
    mutable std::uint64_t layoutRevision_ = 0;
    mutable Vector2 layoutSize_;
    mutable float preferredWidth_ = 0.f;
    mutable std::uint64_t widthRevision_ = 0;
    mutable float preferredHeight_ = 0.f, heightForWidth_ = -1.f;
    mutable std::uint64_t heightRevision_ = 0;
};

// The rich-text kind of label that newer screens use beside the plain one: the same layout,
// with rich tags always read. Code that must tell the two apart asks for this type.
class RichTextLabel : public Text {
  public:
    RichTextLabel() { setSupportRichText(true); }
};

}  // namespace qm::engine
