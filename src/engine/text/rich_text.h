#pragma once
// Rich text: a text as given (UTF-8, with optional tags) turned into one glyph per code point,
// each with the style its tags give. Tags take no room and make no glyph, except
// <sprite name="x">, which is one glyph of its own.
//
// Tags: <b> <i> <nobr> <color=#RRGGBB[AA]|name> <size=N> <link="id"> with their closing forms,
// and <sprite name="x"> (also <sprite name=x>, <sprite="x">). A tag that is broken (no '>'
// within 128 bytes), unknown, has a bad value, or closes what is not open shows as written.
// Invalid UTF-8 shows as U+FFFD. Parsing is linear in the text's length.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/color.h"

namespace qm::engine {

struct Glyph {
    char32_t codePoint = 0;
    std::uint32_t byteOffset = 0;  // into the text as given, tags counted
    float sizeOverride = 0.f;      // from <size>, 0 for the base size
    // Filled by the layout: position from the line's left edge, advance, and line index (-1
    // when the line was cut off).
    float x = 0.f;
    float advance = 0.f;
    std::int32_t line = -1;
    Color32 color;
    bool hasColor = false;
    bool bold = false;
    bool italic = false;
    bool noBreak = false;
    std::int16_t link = -1;    // index into RichText::links
    std::int16_t sprite = -1;  // index into RichText::sprites

    bool isSpace() const { return codePoint == U' ' || codePoint == U'\t'; }
    bool visible() const { return !isSpace() && codePoint != U'\n'; }
};

class RichText {
  public:
    void parse(std::string_view text, bool richTags);
    // The text shown as written wherever it stands: each '<' is followed by a zero-width space,
    // so that no tag opens (names from users and the server inside texts with tags).
    static std::string escape(std::string_view text);

    std::vector<Glyph> glyphs;
    std::vector<std::string> links;
    std::vector<std::string> sprites;

  private:
    // Length of the tag at `at` when it is a valid tag (and its effect applied), else 0.
    std::size_t tag(std::string_view text, std::size_t at);

    int bold_ = 0, italic_ = 0, noBreak_ = 0;
    std::vector<Color32> colors_;
    std::vector<float> sizes_;
    std::vector<std::int16_t> linkStack_;
};

}  // namespace qm::engine
