/*
 * Checks that the settings a label hands out are enough to reproduce its line breaks elsewhere.
 * For each table row it configures a label, compares the settings field by field, then builds a
 * separate TextLayout from them and compares where the lines start.
 */
#include <gtest/gtest.h>

#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

// A generator laid out with a label's settings breaks its lines where the label does.
TEST(TextGeneration, SettingsFollowTheLabel) {
    testing::UiWorld world;
    struct Case {
        const char* name;
        HorizontalWrapMode wrap;
        FontStyle style;
        bool rich;
        int size;
    };
    const Case cases[] = {
        {"wrapping, bold, rich", HorizontalWrapMode::Wrap, FontStyle::Bold, true, 20},
        {"overflow, italic, plain", HorizontalWrapMode::Overflow, FontStyle::Italic, false, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = UiFactory::text(c.name, world.canvas, "one two three four five", c.size,
                                      {120.f, 400.f});
        label->setHorizontalOverflow(c.wrap);
        label->setFontStyle(c.style);
        label->setSupportRichText(c.rich);
        // The height of 500 differs from the label's 400, which shows that the size comes from the
        // argument and not from the label's rectangle.
        const TextSettings s = label->generationSettings({120.f, 500.f});
        EXPECT_EQ(s.width, 120.f);
        EXPECT_EQ(s.height, 500.f);
        EXPECT_EQ(s.fontSize, c.size);
        EXPECT_EQ(s.wrap, c.wrap == HorizontalWrapMode::Wrap);
        EXPECT_EQ(s.bold, c.style == FontStyle::Bold);
        EXPECT_EQ(s.italic, c.style == FontStyle::Italic);
        EXPECT_EQ(s.richText, c.rich);
        world.engine.step(1.0 / 60.0);
        TextLayout generator;
        generator.build(label->text(), label->generationSettings({120.f, 400.f}));
        // Must hold before the loop, which indexes both line lists by the same i.
        ASSERT_EQ(generator.lines().size(), label->lines().size());
        for (std::size_t i = 0; i < generator.lines().size(); ++i)
            EXPECT_EQ(generator.lines()[i].startCharIdx, label->lines()[i].startCharIdx);
        // Makes sure the wrapping row really wraps; a single line would make the comparison
        // trivial.
        EXPECT_EQ(generator.lines().size() > 1, c.wrap == HorizontalWrapMode::Wrap);
    }
}

}  // namespace
}  // namespace qm::engine
