/*
 * Checks that text passed through RichText::escape() and then parsed with tags on yields unstyled
 * glyphs that still show each original character.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace qm::engine {
namespace {

TEST(RichTextEscape, AnEscapedTextOpensNoTagAndShowsAsWritten) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {.name = "bold and colour", .text = "<b>Bo</b> <color=#FF0000>red</color>"},
        {.name = "a link and a sprite", .text = "<link=x>a</link><sprite name=\"s\">"},
        {.name = "no tag at all", .text = "plain, 3 < 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichText rich;
        rich.parse(RichText::escape(c.text), true);
        std::u32string shown;
        for (const Glyph& g : rich.glyphs) {
            EXPECT_FALSE(g.bold || g.hasColor || g.link >= 0 || g.sprite >= 0);
            // The inserted zero-width spaces become glyphs too, so they are left out before the
            // lengths are compared.
            if (g.codePoint != U'\u200B')
                shown += g.codePoint;
        }
        // Checked apart from the glyphs, since a link tag around nothing would add an entry but no
        // glyph.
        EXPECT_TRUE(rich.links.empty());
        EXPECT_TRUE(rich.sprites.empty());
        EXPECT_EQ(shown.size(), c.text.size()) << "every byte of these ASCII texts shows";
    }
    EXPECT_EQ(RichText::escape("no tags"), "no tags");
    EXPECT_EQ(RichText::escape("<"), "<\u200B");
}

}  // namespace
}  // namespace qm::engine
