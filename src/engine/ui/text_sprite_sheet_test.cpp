/*
 * Checks how a sprite tag in a label finds its sprite: the label's own sheet comes first, then the
 * default one, and a name that is not found is logged once. The default sheet is state shared by
 * the whole process, so a test that replaces it holds a DefaultSheet, which puts the earlier one
 * back when it goes out of scope. Tests about logging create their LogCapture before the lookups
 * whose warnings they count.
 */
#include "engine/ui/text_sprite_sheet.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

std::shared_ptr<TextSpriteSheet> sheetOf(const std::string& name, std::initializer_list<const char*> sprites) {
    auto sheet = std::make_shared<TextSpriteSheet>(name);
    for (const char* s : sprites)
        sheet->add(Sprite::create(s, 8, 8));
    return sheet;
}

// Counts warnings only: each match adds the condition's bool as 1, and entries of another severity
// add 0.
int linesNaming(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.entries())
        n += e.severity == LogSeverity::Warning && e.line.find(text) != std::string::npos;
    return n;
}

// Restores the default sheet a test changed.
struct DefaultSheet {
    // Read when the object is made, so it must be declared before setStandard is called. The
    // shared pointer also keeps the earlier sheet alive while another one is in its place.
    std::shared_ptr<const TextSpriteSheet> saved = TextSpriteSheet::standard();
    ~DefaultSheet() { TextSpriteSheet::setStandard(saved); }
};

TEST(TextSpriteSheet, ALabelFindsItsSpritesInItsOwnSheetElseTheDefault) {
    struct Case {
        const char* name;
        // A null here leaves the label without a sheet of its own, while a null fallback is still
        // passed to setStandard, so no default from elsewhere can leak into the case.
        std::shared_ptr<TextSpriteSheet> own = nullptr;
        std::shared_ptr<TextSpriteSheet> fallback = nullptr;
        const char* expectedSheet;  // whose sprite the glyph gets; null for none
    };
    const Case cases[] = {
        {.name = "no sheet at all", .expectedSheet = nullptr},
        {.name = "the default", .fallback = sheetOf("default", {"Power"}), .expectedSheet = "default"},
        {.name = "its own over the default", .own = sheetOf("own", {"Power"}),
         .fallback = sheetOf("default", {"Power"}), .expectedSheet = "own"},
        {.name = "the default for a name its own lacks", .own = sheetOf("own", {"Gold"}),
         .fallback = sheetOf("default", {"Power"}), .expectedSheet = "default"},
        {.name = "its own without a default", .own = sheetOf("own", {"Power"}), .expectedSheet = "own"},
        {.name = "a name neither holds", .own = sheetOf("own", {"Gold"}),
         .fallback = sheetOf("default", {"Mana"}), .expectedSheet = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the default is restored after each case, also when a
        // failed ASSERT returns early.
        DefaultSheet keep;
        TextSpriteSheet::setStandard(c.fallback);
        testing::UiWorld world;
        Text* label = UiFactory::text("Label", world.canvas, "a <sprite name=\"Power\"> b", 20, {300.f, 40.f});
        if (c.own)
            label->setSpriteSheet(c.own);
        const auto& glyphs = label->layout().glyphs();
        // A tag counts as one glyph: 'a', space, sprite, space, 'b' makes five, with the sprite at
        // index 2.
        ASSERT_EQ(glyphs.size(), 5u);
        EXPECT_EQ(label->inlineSprite(glyphs[0]), nullptr) << "a letter is no sprite";
        const Sprite* found = label->inlineSprite(glyphs[2]);
        if (!c.expectedSheet) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // Each sheet made its own "Power" sprite, so comparing pointers tells which of the two
        // sheets answered.
        const auto& from = std::string(c.expectedSheet) == "own" ? c.own : c.fallback;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, from->find("Power"));
    }
}

TEST(TextSpriteSheet, AMissingNameIsLoggedOncePerNameAndSheet) {
    LogCapture log;
    const auto first = sheetOf("first", {"Gold"});
    const auto second = sheetOf("second", {"Gold"});
    EXPECT_NE(first->find("Gold"), nullptr);
    // The two missing names alternate over three rounds, so a sheet that remembered just its
    // latest miss would log six lines instead of two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first->find("Nowhere"), nullptr);
        EXPECT_EQ(first->find("Elsewhere"), nullptr);
    }
    // The same name missed in another sheet gets a line of its own, because misses are remembered
    // per sheet.
    EXPECT_EQ(second->find("Nowhere"), nullptr);
    EXPECT_EQ(linesNaming(log, "'first' has no sprite 'Nowhere'"), 1);
    EXPECT_EQ(linesNaming(log, "'first' has no sprite 'Elsewhere'"), 1);
    EXPECT_EQ(linesNaming(log, "'second' has no sprite 'Nowhere'"), 1);
    // A lookup that succeeds logs nothing.
    EXPECT_EQ(linesNaming(log, "Gold"), 0);
}

TEST(TextSpriteSheet, ALabelsMissIsLoggedByTheLastSheetSearched) {
    DefaultSheet keep;
    TextSpriteSheet::setStandard(sheetOf("default", {"Mana"}));
    LogCapture log;
    testing::UiWorld world;
    // With no text between the tags there are two glyphs: "Power", which neither sheet holds, and
    // "Gold", which the label's own sheet holds.
    Text* label = UiFactory::text("Label", world.canvas, "<sprite name=\"Power\"><sprite name=\"Gold\">", 20,
                                  {300.f, 40.f});
    label->setSpriteSheet(sheetOf("own", {"Gold"}));
    const auto& glyphs = label->layout().glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(label->inlineSprite(glyphs[0]), nullptr);
    EXPECT_NE(label->inlineSprite(glyphs[1]), nullptr);
    EXPECT_EQ(linesNaming(log, "'default' has no sprite 'Power'"), 1);
    EXPECT_EQ(linesNaming(log, "'own'"), 0) << "the label's own sheet is backed by the default";
}

TEST(TextSpriteSheet, TheFirstSpriteOfANameStays) {
    TextSpriteSheet sheet;
    auto kept = Sprite::create("Mana", 8, 8);
    sheet.add(kept);
    // Neither a second sprite of the same name nor a null changes the sheet: the size stays 1, and
    // find still returns the 8 by 8 sprite, not the 16 by 16 one.
    sheet.add(Sprite::create("Mana", 16, 16));
    sheet.add(nullptr);
    EXPECT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet.find("Mana"), kept.get());
}

}  // namespace
}  // namespace qm::engine
