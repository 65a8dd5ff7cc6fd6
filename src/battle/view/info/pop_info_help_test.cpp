/*
 * Checks the icon tokens on bare strings, then the rows, pictures and fades of a box in a small UI
 * world. The fixture builds the box by hand from two row templates, a picture template and a
 * canvas group, and adds a CardFactory with three named sprites. It cleans the box once, so the
 * shared icon tables are filled before a test body runs. Results are read back through
 * visibleObjects, and a test that adds several sets of rows cleans the box between them.
 */
#include "battle/view/info/pop_info_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/info/testing/info_cards.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "engine/text/text_layout.h"
#include "ui/card_factory.h"
#include "ui/icon_text.h"

namespace qm {
namespace {

using engine::UiFactory;

TEST(PopInfoHelpTokens, TheBoxsWordsGetTheirPictureTokensByExactMatch) {
    // The search is for substrings, not whole words: "Ordered" gets a token because it holds
    // "Order", while "Bloody" gets none because the blood entry includes the blank after the word.
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
        bool images;
    };
    const Case cases[] = {
        {"power gets the attack token", "Gain 2 Power", "Gain 2 {at} Power", true},
        {"lower case matches nothing", "gain power", "gain power", false},
        {"a realm keeps its three blanks", "An Order card", "An {orde}    Order card", true},
        {"Ordered still holds Order", "Ordered", "{orde}    Ordered", true},
        {"Demigod only gets its own token", "Demigod", "{a4}    Demigod", true},
        {"every occurrence, several words", "Health and Health, Mana",
         "{hp} Health and {hp} Health, {mn} Mana", true},
        {"blood needs its blank", "Blood 3 or Bloody", "{bd}  Blood 3 or Bloody", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // insertIconTokens edits its argument in place, so each case works on a copy, and both the
        // result flag and the text are checked.
        std::string message = c.message;
        EXPECT_EQ(insertIconTokens(message, defaultTextToImageKeys()), c.images);
        EXPECT_EQ(message, c.expected);
    }
}

class PopInfoHelpTest : public ::testing::Test {
  protected:
    engine::testing::UiWorld world;
    PopInfoHelp* box = nullptr;

    void SetUp() override {
        engine::GameObject* root = UiFactory::object("Box", world.canvas, {300.f, 400.f});
        box = root->addComponent<PopInfoHelp>();
        box->canvasGroup = root->addComponent<engine::CanvasGroup>();
        box->regularText = row("Regular", 20, root);
        box->boldText = row("Bold", 22, root);
        engine::Image* picture = UiFactory::image("Picture", root, engine::Color::white(),
                                                  {24.f, 24.f});
        picture->gameObject().setActive(false);
        box->decorationTemplate = &picture->gameObject();
        // Pictures are found by sprite name, so these names must match the icon table to the
        // letter, including the blank at the end of "bld ".
        auto* factory = UiFactory::object("Factory", world.canvas)->addComponent<CardFactory>();
        factory->cardDetailsImages = {engine::Sprite::create("atk", 8, 8),
                                      engine::Sprite::create("bld ", 8, 8),
                                      engine::Sprite::create("Order", 8, 8)};
        box->initializeAndClean();
    }
    // Makes a template that is switched off, as addPlainRow turns on the copies it makes. The
    // width of 300 matters: half of it goes into the expected picture position.
    engine::GameObject* row(const char* name, int size, engine::GameObject* parent) {
        engine::Text* text = UiFactory::text(name, parent, "", size, {300.f, 30.f});
        text->gameObject().setActive(false);
        return &text->gameObject();
    }
    // Gives the labels in the order the rows were made and skips rows that are gone. Only the row
    // object itself is searched, which suffices because these templates carry their Text on the
    // root.
    std::vector<engine::Text*> rows() const {
        std::vector<engine::Text*> out;
        for (const auto& object : box->visibleObjects)
            if (object)
                out.push_back(object->getComponent<engine::Text>());
        return out;
    }
};

TEST_F(PopInfoHelpTest, APictureStandsWhereTheTextBeforeItsTokenEnds) {
    const std::string space(PopInfoHelp::PICTURE_SPACE);
    struct Case {
        const char* message;
        const char* before;  // the text the picture follows
        std::string shown;
        const char* sprite;
    };
    const Case cases[] = {
        {"Gain 2 Power", "Gain 2 ", "Gain 2 " + space + " Power", "atk"},
        // The blood token takes its own blank along; one blank stays before the word.
        {"Pay 2 Blood now", "Pay 2 ", "Pay 2 " + space + " Blood now", "bld "},
        // A realm's token leaves its three blanks behind the picture.
        {"Gain 2 Order", "Gain 2 ", "Gain 2 " + space + "    Order", "Order"},
    };
    // The picture's x: the width of "Gain 2 " or "Pay 2 " in this row, minus half the row, plus 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this the rows of earlier cases would still count, and the check for a single row
        // would fail from the second case on.
        box->initializeAndClean();
        const std::string message = c.message;
        // Null is the right answer here: a message with pictures has no single label to return.
        EXPECT_EQ(box->addText(&message, box->regularText.get(), false, false, true), nullptr);
        const auto made = rows();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->text(), c.shown);
        // A separate label measures the leading text. It needs the regular template's size of 20
        // and the same overflow mode, or the widths would not be comparable.
        engine::Text* probe = UiFactory::text("Probe", world.canvas, c.before, 20, {300.f, 30.f});
        probe->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        // A leading text 60 wide would put the picture at 60 - 150 + 50 = -40, left of the row's
        // middle.
        const float expectedX = probe->preferredWidth() - 150.f + 50.f;
        std::vector<engine::Image*> pictures;
        for (engine::GameObject* child : made[0]->gameObject().children())
            if (auto* image = child->getComponent<engine::Image>())
                pictures.push_back(image);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0]->sprite()->name, c.sprite);
        EXPECT_NEAR(pictures[0]->transform().localPosition().x, expectedX, 0.01f);
        EXPECT_FALSE(box->regularText->activeSelf()) << "the measuring template is off again";
    }
}

TEST_F(PopInfoHelpTest, AWrappedMessageGivesOneRowPerLine) {
    const std::string message =
        "Order allies gain one Power each turn while this card stays in play and after that "
        "they also heal two Health at the end of every turn for the rest of the battle";
    box->addText(&message, box->regularText.get(), false, false, true);
    // The expected line count is worked out apart from the box. The tokens have to go in first,
    // since they lengthen the text and can move the line breaks.
    engine::TextLayout layout;
    std::string tokens = message;
    insertIconTokens(tokens, defaultTextToImageKeys());
    auto* measure = box->regularText->getComponent<engine::Text>();
    // 300 is the template's own width; another value would break the lines elsewhere.
    layout.build(tokens, measure->generationSettings({300.f, 500.f}));
    // Makes sure that the message really wraps, as equal counts of one line would show little.
    ASSERT_GE(layout.lines().size(), 3u);
    EXPECT_EQ(rows().size(), layout.lines().size());
    // The message has no brace of its own, so a brace left in a row could only come from a token.
    for (engine::Text* text : rows())
        EXPECT_EQ(text->text().find('{'), std::string::npos) << "every token became blanks";
}

TEST_F(PopInfoHelpTest, SizesTintsAndAbilityRows) {
    const std::string plain = "A line";
    engine::Text* large = box->addText(&plain, box->regularText.get(), true, true, false);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->fontSize(), 26) << "20 x 1.3, truncated";
    EXPECT_FLOAT_EQ(large->color().r, 222.f / 255.f);
    EXPECT_FLOAT_EQ(large->color().g, 205.f / 255.f);
    EXPECT_FLOAT_EQ(large->color().b, 0.f);
    EXPECT_EQ(box->addText(nullptr, box->regularText.get(), false, false, false), nullptr);
    // Empties the box so that the counts of three below each belong to one ability: spacer, name
    // and description.
    box->initializeAndClean();
    EXPECT_TRUE(box->visibleObjects.empty());

    auto attached = testing::makeAbility({.name = "Warden", .description = "guards"});
    box->addAbilityTexts(*attached);
    auto made = rows();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->text(), " ");
    EXPECT_EQ(made[1]->text(), "Warden");
    EXPECT_FLOAT_EQ(made[1]->color().g, 205.f / 255.f) << "an attached ability's name is gold";
    EXPECT_EQ(made[2]->text(), "guards");
    box->initializeAndClean();
    // The same ability through the other overload, which takes the definition: again three rows,
    // but no tint.
    box->addAbilityTexts(*attached->ability);
    made = rows();
    ASSERT_EQ(made.size(), 3u);
    // The gold tint has a blue of 0, so any other blue shows that it was not applied.
    EXPECT_NE(made[1]->color().b, 0.f) << "a definition's name keeps its colour";
    box->initializeAndClean();
    // Neither ability leaves even a spacer behind, because addAbilityTexts returns before its
    // first addText.
    auto hidden = testing::makeAbility({.name = "*hidden"});
    box->addAbilityTexts(*hidden);
    box->addAbilityTexts(*testing::makeAbility({.description = ""}));
    EXPECT_TRUE(rows().empty());
}

TEST_F(PopInfoHelpTest, TheBoxFadesInAndOutAsAWhole) {
    box->fadeIn(0.2f);
    EXPECT_TRUE(box->isShowingOrHiding);
    // Half of the 0.2 s has passed, so the alpha should be near 0.5.
    world.engine.step(0.1);
    EXPECT_NEAR(box->canvasGroup->alpha, 0.5f, 0.06f);
    // 0.25 s in all is past the end of the fade, so finishedShowing has cleared the flag and set
    // the alpha to exactly 1.
    world.engine.step(0.15);
    EXPECT_FALSE(box->isShowingOrHiding);
    EXPECT_FLOAT_EQ(box->canvasGroup->alpha, 1.f);
    box->fadeOut();
    // Longer than FADE_OUT_TIME (0.1 s), so the fade is over within this step and the object is
    // off, not just transparent.
    world.engine.step(0.15);
    EXPECT_FLOAT_EQ(box->canvasGroup->alpha, 0.f);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

}  // namespace
}  // namespace qm
