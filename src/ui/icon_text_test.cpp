/*
 * Exercises the turning of messages into rows of text with icon images laid over runs of blanks.
 * The fixture instantiates an IconTextFactory, gives it four sprites and makes a container; a test
 * then calls setup on that container and reads the result back from its child objects. The
 * container is handed no factory, so it depends on the static instance that SetUp checks. Expected
 * icon positions are computed with the layout code and the factory's own regular template, so they
 * follow the font instead of fixed pixel numbers.
 */
#include "ui/icon_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/utf8.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/text/text_layout.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/testing/card_view_fixture.h"
#include "ui/tooltip_templates.h"

namespace qm {
namespace {

using engine::Vector3;

// What a brace token leaves behind in a row, whatever the token's own length; the icon is drawn
// over these blanks.
const std::string kSix(6, ' ');

class IconTextTest : public testing::CardViewTest {
  protected:
    IconTextFactory* icons = nullptr;
    IconText* box = nullptr;

    // The templates are registered before the factory is instantiated by name. The ASSERT on
    // instance() matters because setup finds its factory that way, and without it the tests would
    // fail for a less obvious reason.
    void SetUp() override {
        CardViewTest::SetUp();
        registerTooltipTemplates();
        engine::GameObject* made = world.engine.instantiate("IconTextFactory", world.canvas);
        ASSERT_NE(made, nullptr);
        icons = made->getComponent<IconTextFactory>();
        ASSERT_EQ(IconTextFactory::instance(), icons);
        // "mana" is left out: a token whose sprite the factory lacks.
        for (const char* name : {"atk", "hp", "Order", "ascensionAtlas_2"})
            factory->cardDetailsImages.push_back(engine::Sprite::create(name, 8, 8));
        box = container("Box", true);
    }

    // The layout group has to be added before IconText, which looks for one as soon as it is added
    // and otherwise makes its own with a warning. The width of 980 matters too: half of it, 490,
    // is what the icon position checks subtract.
    IconText* container(const std::string& name, bool withLayout) {
        engine::GameObject* object = engine::UiFactory::object(name, world.canvas, {980.f, 400.f});
        if (withLayout)
            object->addComponent<engine::VerticalLayoutGroup>()->childControlWidth = false;
        return object->addComponent<IconText>();
    }
    // Reads the rows in child order. A later setup replaces the rows of an earlier one, so
    // children already marked as destroyed are skipped and do not count as rows of the new
    // message.
    std::vector<engine::Text*> rows() const {
        std::vector<engine::Text*> out;
        for (engine::GameObject* child : box->gameObject().children())
            if (!child->isDestroyed())
                if (auto* t = child->getComponent<engine::Text>())
                    out.push_back(t);
        return out;
    }
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        for (engine::Text* t : rows())
            out.push_back(t->text());
        return out;
    }
    // Icons are direct children of the row they belong to, which is why their local positions can
    // be compared with widths measured in that row's text.
    static std::vector<engine::Image*> iconsOf(engine::Text& row) {
        std::vector<engine::Image*> out;
        for (engine::GameObject* child : row.gameObject().children())
            if (auto* image = child->getComponent<engine::Image>())
                out.push_back(image);
        return out;
    }
    // The width a row of the regular template shows `text` at, unwrapped.
    float widthOf(const std::string& text, int size = 56) const {
        // Starting from the template's own settings keeps its font and style; only the size is
        // replaced, so the result matches a row made with that size in its options.
        engine::TextSettings s = icons->regularText.get()->generationSettings({});
        s.fontSize = size;
        return engine::TextLayout::preferredWidth(text, s);
    }
};

// Compares order as well as content. The sprite table has 21 entries: six realm sprites appear
// twice, under a long and a short token, and "bld " is not among the loaded names, which gives 21
// - 6 - 1 = 14.
TEST_F(IconTextTest, TheTablesHoldTheirEntriesInOrder) {
    const IconTable words{{"Power", "{at}"},         {"Health", "{hp}"},      {"Mana", "{mn}"},
                          {"Blood ", "{bd} "},       {"Order", "{orde}   "},  {"Chaos", "{chao}   "},
                          {"Nature", "{natu}   "},   {"Myth", "{myth}   "},   {"Light", "{ligh}   "},
                          {"Shadow", "{shad}   "},   {"Acolyte", "{a1}   "},  {"Immortal", "{a2}   "},
                          {"Avatar", "{a3}   "},     {"Demigod", "{a4}   "},  {"God", "{a5}   "}};
    const IconTable sprites{
        {"{at}", "atk"},           {"{hp}", "hp"},          {"{mn}", "mana"},
        {"{bd} ", "bld "},         {"{orde}", "Order"},     {"{chao}", "Chaos"},
        {"{natu}", "Nature"},      {"{myth}", "Myth"},      {"{ligh}", "Light"},
        {"{shad}", "Shadow"},      {"{ord}", "Order"},      {"{cha}", "Chaos"},
        {"{nat}", "Nature"},       {"{myt}", "Myth"},       {"{lig}", "Light"},
        {"{sha}", "Shadow"},       {"{a1}", "ascensionAtlas_4"}, {"{a2}", "ascensionAtlas_1"},
        {"{a3}", "ascensionAtlas_6"}, {"{a4}", "ascensionAtlas_2"}, {"{a5}", "ascensionAtlas_5"}};
    EXPECT_EQ(IconTextFactory::textToImageKeys, words);
    EXPECT_EQ(IconTextFactory::imageKeysToImages, sprites);
    const std::vector<std::string> loaded = cardDetailSpriteNames();
    EXPECT_EQ(loaded.size(), 14u) << "nine stat and realm sprites and five ascension ones";
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "bld "), 0);
}

// The token goes in front of the word with one more blank between them. "{orde}" with its three
// blanks therefore ends up four blanks before "Order", and "{bd} " two blanks before "Blood ".
TEST_F(IconTextTest, WordsGetTheirTokenInFront) {
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
        bool found;
    };
    // Matching is on plain substrings and respects case. "Demigod" holds "god" but not "God", so
    // it gets one token, while "Godlike" does match. The last "Blood" has no blank after it and
    // stays as it is.
    const Case cases[] = {
        {"a stat", "Gain Power", "Gain {at} Power", true},
        {"a realm keeps its three blanks", "Order", "{orde}    Order", true},
        {"Demigod is not God", "Demigod", "{a4}    Demigod", true},
        {"God inside a longer word", "Godlike", "{a5}    Godlike", true},
        {"case matters", "power and mana", "power and mana", false},
        {"every occurrence", "Mana, Mana", "{mn} Mana, {mn} Mana", true},
        {"blood needs its blank", "Blood magic, Blood", "{bd}  Blood magic, Blood", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.message;
        // The text is changed in place, and the result tells whether a word was found; the case
        // without a match checks that the text stays untouched.
        EXPECT_EQ(insertIconTokens(text, IconTextFactory::textToImageKeys), c.found);
        EXPECT_EQ(text, c.expected);
    }
}

// The last argument of setup is true here, which has the tokens processed although the options do
// not ask for images.
TEST_F(IconTextTest, AForcedTokenBecomesBlanksWithItsIconWhereItStood) {
    box->setup("Deal 2 {at} damage", IconTextOptions(), true);
    const auto made = rows();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->text(), "Deal 2 " + kSix + " damage");
    const auto drawn = iconsOf(*made[0]);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->sprite()->name, "atk");
    // The icon is a square of one and a half times the font size: 1.5 * 56 = 84. The template
    // checked below has another size, 1.9 * 56 = 106.4.
    EXPECT_EQ(drawn[0]->gameObject().rectTransform()->sizeDelta(), (engine::Vector2{84.f, 84.f}));
    // Local x counts from the middle of a 980 wide row, so its left edge is at -490. The icon
    // starts where the text in front of the token ends.
    EXPECT_NEAR(drawn[0]->transform().localPosition().x, widthOf("Deal 2 ") - 490.f, 1e-3);
    EXPECT_EQ(drawn[0]->transform().localScale(), (Vector3{1.f, 1.f, 1.f}));
    const auto* iconTemplate = icons->icon.get()->gameObject().rectTransform();
    EXPECT_NEAR(iconTemplate->sizeDelta().x, 1.9f * 56.f, 1e-3);
    EXPECT_FALSE(icons->regularText.get()->gameObject().activeSelf()) << "deactivated after";
    EXPECT_EQ(&icons->regularText.get()->transform().parent()->gameObject(), &icons->gameObject())
        << "the templates go back under the factory";
}

TEST_F(IconTextTest, RowsFollowTheGeneratorsLines) {
    // One pixel more than "aaaa " leaves room for one such word on a line but not for two, so with
    // wrapping each word gets its own row.
    const float word = widthOf("aaaa ");
    struct Case {
        const char* name;
        std::string message;
        std::vector<std::string> rows;
    };
    // The generator breaks lines only when the options ask for wrapping.
    box->setup("aaaa bbbb", IconTextOptions().setAvailableWidth(word + 1.f), true);
    frame();
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"aaaa bbbb"});
    // The blank at which a line wraps stays at the end of its row, as in "aaaa ", while a line
    // break is dropped. An unclosed "{at" is kept as ordinary text, though the complete token
    // before it has already become blanks.
    const Case cases[] = {
        {"three lines", "aaaa bbbb cccc", {"aaaa ", "bbbb ", "cccc"}},
        {"a line break is removed from the rows", "aaaa\nbbbb cccc", {"aaaa", "bbbb ", "cccc"}},
        {"an unknown token is still six blanks", "{zz} aaaa", {kSix + " ", "aaaa"}},
        {"an unclosed brace ends the scan", "{hp} {at", {kSix + " ", "{at"}},
        // Twelve lines of 56 are taller than the generator's 500: none is lost.
        {"a tall text keeps every row", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll",
         {"aaaa ", "bbbb ", "cccc ", "dddd ", "eeee ", "ffff ", "gggg ", "hhhh ", "iiii ", "jjjj ",
          "kkkk ", "llll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setup(c.message,
                   IconTextOptions().setAvailableWidth(word + 1.f).setHorizontalOverflow(
                       engine::HorizontalWrapMode::Wrap),
                   true);
        frame();
        EXPECT_EQ(rowTexts(), c.rows);
    }
}

// Tokens are replaced from left to right, and each icon is placed by the text as it stands by
// then. The second icon therefore starts after six blanks, not after the four characters of
// "{at}".
TEST_F(IconTextTest, ASecondIconIsMeasuredOnTheBlanksOfTheFirst) {
    box->setup("{at}{hp} and {mn} {Order}", IconTextOptions().setFontSize(40), true);
    const auto made = rows();
    ASSERT_EQ(made.size(), 1u);
    // "{mn}" and "{Order}" turn into six blanks as well, though neither gets an image: the blanks
    // do not depend on a sprite being found.
    EXPECT_EQ(made[0]->text(), kSix + kSix + " and " + kSix + " " + kSix);
    const auto drawn = iconsOf(*made[0]);
    ASSERT_EQ(drawn.size(), 2u) << "mana has no sprite, {Order} is no token";
    EXPECT_EQ(drawn[0]->sprite()->name, "atk");
    EXPECT_EQ(drawn[1]->sprite()->name, "hp");
    EXPECT_NEAR(drawn[0]->transform().localPosition().x, widthOf("", 40) - 490.f, 1e-3);
    EXPECT_NEAR(drawn[1]->transform().localPosition().x, widthOf(kSix, 40) - 490.f, 1e-3);
    EXPECT_EQ(drawn[1]->gameObject().rectTransform()->sizeDelta(), (engine::Vector2{60.f, 60.f}));
}

// With the last argument false, the option decides. "Gain Power" first becomes "Gain {at} Power",
// then the token becomes blanks, so the word itself stays visible behind its icon.
TEST_F(IconTextTest, CheckedWordsBecomeIconsOnlyWithTheOption) {
    box->setup("Gain Power", IconTextOptions().setCheckForImages(true), false);
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"Gain " + kSix + " Power"});
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(iconsOf(*rows()[0]).size(), 1u);

    box->setup("Gain Power", IconTextOptions(), false);
    // Lets the rows of the first setup go before the new ones are read.
    frame();
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"Gain Power"});
}

// Setup works with the shared template, so a size or text left on it would leak into the next
// message. The template gets values of its own here to show that they come back afterwards.
TEST_F(IconTextTest, ThePlainCaseIsOneRowAndLeavesTheTemplate) {
    engine::Text* regular = icons->regularText.get();
    regular->setFontSize(30);
    regular->setText("template text");
    struct Case {
        const char* name;
        IconTextOptions options;
        int fontSize;
    };
    const Case cases[] = {
        {"size 0 keeps the template's size", IconTextOptions().setFontSize(0), 30},
        {"a size is applied", IconTextOptions().setFontSize(44).setColor(1.f, 0.f, 0.f, 1.f).setShadow(2.f, -2.f), 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither the flag nor the option asks for icons, so the token stays in the row as typed.
        box->setup("Plain words {at}", c.options, false);
        frame();
        const auto made = rows();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->text(), "Plain words {at}");
        EXPECT_EQ(made[0]->gameObject().name(), "Plain words {at}");
        EXPECT_EQ(made[0]->fontSize(), c.fontSize);
        EXPECT_EQ(made[0]->color(), c.options.color);
        // A shadow component is expected just where the options set one, so the first case also
        // checks that a row has none by default.
        auto* shadow = made[0]->gameObject().getComponent<engine::Shadow>();
        EXPECT_EQ(shadow != nullptr, c.options.useShadow);
        if (shadow) {
            EXPECT_EQ(shadow->effectDistance(), c.options.shadow);
        }
        EXPECT_EQ(regular->text(), "template text");
        EXPECT_EQ(regular->rectTransform().sizeDelta().x, 980.f);
    }
    IconTextOptions shouting;
    // The preprocessor's result, not the message passed in, is what the row shows.
    shouting.setTextPreprocessor([](const std::string& s) { return s + "!"; });
    box->setup("Hello", shouting, false);
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"Hello!"});
}

// Wrapping cuts a string by characters that take several bytes in UTF-8. A cut inside one would
// make sanitize change the row, and a lost or doubled character would show up in the joined text.
TEST_F(IconTextTest, TextsInEveryLanguageAreCutOnCharacters) {
    const std::string korean = "기본 공격력이 두 배가 됩니다 {at} 그리고 체력 {hp} 회복";
    const std::string russian = "Наносит двойной урон {at} и лечит здоровье {hp} союзникам";
    for (const std::string& message : {korean, russian}) {
        SCOPED_TRACE(message);
        box->setup(message,
                   IconTextOptions().setAvailableWidth(200.f).setFontSize(30).setHorizontalOverflow(
                       engine::HorizontalWrapMode::Wrap),
                   true);
        frame();
        const auto texts = rowTexts();
        // At least three rows are needed for the cuts between them to be tested at all.
        ASSERT_GT(texts.size(), 2u);
        std::string joined;
        for (const auto& row : texts) {
            EXPECT_EQ(utf8::sanitize(row), row) << "valid UTF-8";
            joined += row;
        }
        // Builds the unwrapped text by hand. Each token is four bytes long and occurs once in both
        // messages, hence the fixed length of 4 in the replacement.
        std::string expected = message;
        for (const char* token : {"{at}", "{hp}"})
            expected.replace(expected.find(token), 4, kSix);
        EXPECT_EQ(joined, expected);
    }
}

TEST_F(IconTextTest, AContainerWithoutAVerticalLayoutGetsOne) {
    // The capture has to exist before the container is made, because the warning is logged while
    // the component is being added.
    engine::LogCapture log;
    IconText* bare = container("Bare", false);
    auto* group = bare->gameObject().getComponent<engine::VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->childControlWidth);
    EXPECT_EQ(bare->layoutGroup.get(), group);
    EXPECT_TRUE(log.contains("Warning! IconText without VerticalLayoutGroup found in object Bare"));
    EXPECT_FALSE(log.contains("found in object Box"));

    // Alignment is passed on to the layout group, whether the group was there before or was added
    // by IconText itself.
    bare->setup("Centred", IconTextOptions().setAlignment(engine::TextAnchor::MiddleCenter), false);
    EXPECT_EQ(group->childAlignment, engine::TextAnchor::MiddleCenter);
}

TEST_F(IconTextTest, NoMessageOrNoFactoryMakesNothing) {
    EXPECT_EQ(icons->addText(nullptr, "text", IconTextOptions(), false), nullptr);
    // The frame after the destruction lets the factory go and clears the static instance. Setup
    // must then log and return without rows, not reach for a template that is gone.
    engine::Object::destroy(&icons->gameObject());
    frame();
    EXPECT_EQ(IconTextFactory::instance(), nullptr);
    engine::LogCapture log;
    box->setup("Deal 2 {at} damage", IconTextOptions(), true);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(log.contains("no IconTextFactory"));
}

}  // namespace
}  // namespace qm
