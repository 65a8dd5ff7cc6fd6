/*
 * Checks the description panel of the enlarged card and the small widgets around it: text
 * colouring, the name, rarity and realm texts, the scrolling switch, the special icon and the
 * copies count. The colouring helpers are static and run without any scene. The other tests share
 * a fixture that builds the panel by hand from UiFactory objects, wires its references and fills
 * the text and card tables. A test then calls init, lets a few frames pass where layout matters,
 * and reads the widgets back.
 */
#include "collection/view/craft/card_description_zoom_ui.h"

#include <gtest/gtest.h>

#include "collection/view/collection_view_fixture.h"
#include "core/content/json_cards_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using engine::UiFactory;

// Table of plain calls, so no fixture is needed. The expected strings pin the exact tag order,
// link outside and colour inside, with the keyword itself as the link id.
TEST(CardDescriptionColours, KeywordsBecomeLinksInTheLinkColour) {
    // In hex this is FFCC33: 1.0 gives 255 (FF), 0.8 gives 204 (CC) and 0.2 gives 51 (33). The
    // expected strings depend on these numbers.
    const engine::Color gold{1.f, 0.8f, 0.2f, 1.f};
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::vector<std::string> keywords;
        std::string expected;
    };
    const std::string guard = "<link=Guard><color=#FFCC33>Guard</color></link>";
    const Case cases[] = {
        {.name = "no text gives the empty text", .text = std::nullopt, .keywords = {"Guard"},
         .expected = ""},
        {.name = "two keywords, both coloured",
         .text = "Guard. Flight.", .keywords = {"Guard", "Flight"},
         .expected = guard + ". <link=Flight><color=#FFCC33>Flight</color></link>."},
        {.name = "every occurrence, exact case only", .text = "Guard, guard, Guard",
         .keywords = {"Guard"}, .expected = guard + ", guard, " + guard},
        {.name = "a keyword not in the text changes nothing", .text = "Draw a card.",
         .keywords = {"Guard"}, .expected = "Draw a card."},
        // The second keyword runs on the text the first produced, tags included.
        {.name = "the replacements run on the growing text", .text = "Guard",
         .keywords = {"Guard", "link"},
         .expected = "<<link=link><color=#FFCC33>link</color></link>=Guard><color=#FFCC33>Guard"
                     "</color></<link=link><color=#FFCC33>link</color></link>>"},
    };
    // The trace adds the case name to a failure, as all cases share one expectation line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardDescriptionZoomUI::addColorToBoldSection(c.text, gold, c.keywords),
                  c.expected);
    }
    // Pins rounding and the dropped alpha: 0.5 × 255 is 127.5 and must come out as 80 (128), and
    // the 0.2 alpha leaves no digits.
    EXPECT_EQ(CardDescriptionZoomUI::hexColour({0.f, 0.5f, 1.f, 0.2f}), "#0080FF");
    // A full stop does not split the text: two sentences on one line stay a single ability.
    EXPECT_EQ(CardDescriptionZoomUI::separateAbilitiesString("a. b."),
              std::vector<std::string>{"a. b."});
}

// Builds a fresh panel for each test, with every reference set in code that the tests read through
// it.
class CardDescriptionTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, because the lines below rely on the fixture's world and its
        // tables.
        CollectionViewTest::SetUp();
        setTexts({{"short_text", "Draw a card."},
                  {"long_text", "A very long text that needs many lines."},
                  {"rarity_common", "Common"}, {"rarity_basic", "Basic"},
                  {"realm_order", "Order realm"}, {"realm_chaos", "Chaos realm"},
                  {"card_icon_dragon", "{0} is a dragon"}, {"alpha_name", "Alpha"},
                  {"beta_name", "Beta"}});
        // Alpha names no rarity, and the first test expects it to read "Common"; beta covers the
        // soul rarity and the other realm.
        setCards({{.id = "alpha", .realm = "Order"},
                  {.id = "beta", .realm = "Chaos", .rarity = "SOUL_RARITY"}});
        auto* root = UiFactory::object("Description", world.canvas, {400.f, 600.f});
        panel = root->addComponent<CardDescriptionZoomUI>();
        panel->nameCardText = engine::Ref<engine::Text>(UiFactory::text("Name", root, ""));
        auto* scroll = UiFactory::scrollView("Scroll", root);
        // The view is 300 high. The scrolling test picks its heights, 120 and 900, on either side
        // of this number.
        UiFactory::place(scroll->gameObject(), {0.f, 0.f}, {400.f, 300.f});
        panel->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
        // The path must match the children that the scroll view factory creates; the result is
        // used at once without a null check.
        engine::GameObject* content = scroll->gameObject().find("Viewport/Content");
        content->addComponent<engine::Image>();
        panel->descriptionsContainer = engine::Ref<engine::GameObject>(content);
        // The template sits inside the container that also holds the shown texts, so tests must
        // tell it apart from the entries of descriptions().
        panel->descriptionText =
            engine::Ref<engine::Text>(UiFactory::text("Template", content, "template"));
        panel->background =
            engine::Ref<engine::Image>(UiFactory::image("ScrollBackground", root));
        auto* rarity = UiFactory::object("Rarity", root)->addComponent<RarityIconUI>();
        rarity->image = engine::Ref<engine::Image>(rarity->gameObject().addComponent<engine::Image>());
        rarity->nameText = engine::Ref<engine::Text>(UiFactory::text("Text", &rarity->gameObject(), ""));
        panel->rarityIconUI = engine::Ref<RarityIconUI>(rarity);
        auto* realm = UiFactory::object("Realm", root)->addComponent<RealmIconUI>();
        realm->nameText = engine::Ref<engine::Text>(UiFactory::text("Text", &realm->gameObject(), ""));
        panel->realmIconUI = engine::Ref<RealmIconUI>(realm);
    }
    // Fetches a card and points its long description at the given text key, which lets one card
    // serve both short and long texts. An id that is not found comes back as null.
    std::shared_ptr<Card> card(const std::string& id, const std::string& textKey) {
        auto made = JsonCardsManager::getCard(id);
        if (made)
            made->abilityDescriptionLongKey = textKey;
        return made;
    }
    // Forces the height of the content directly, so the scrolling test does not depend on how the
    // font wraps the text.
    void setContainerHeight(float h) {
        panel->descriptionsContainer->rectTransform()->setSizeDelta({400.f, h});
    }
    // A plain pointer: the component belongs to the "Description" object, and SetUp assigns it
    // anew for each test.
    CardDescriptionZoomUI* panel = nullptr;
};

// Covers two rules: what a first init shows, and that a second init with another card changes none
// of it while a card is already set.
TEST_F(CardDescriptionTest, TheFirstCardStaysAndItsBadgesAndTextsShow) {
    panel->init(card("alpha", "short_text"));
    frames(3);
    EXPECT_EQ(panel->nameCardText->text(), "Alpha");
    ASSERT_EQ(panel->descriptions().size(), 1u);
    EXPECT_EQ(panel->descriptions()[0]->text(), "Draw a card.");
    EXPECT_TRUE(panel->descriptions()[0]->gameObject().activeSelf()) << "shown again";
    EXPECT_FALSE(panel->descriptionText->gameObject().activeSelf()) << "the template stays hidden";
    EXPECT_EQ(panel->rarityIconUI->nameText->text(), "Common");
    EXPECT_EQ(panel->realmIconUI->nameText->text(), "Order realm");

    // Hidden by hand so that the next init has something to undo; without this the activeSelf
    // check below would prove nothing.
    panel->gameObject().setActive(false);
    panel->init(card("beta", "long_text"));
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "a later init shows the panel";
    EXPECT_EQ(panel->card->idString, "alpha");
    EXPECT_EQ(panel->nameCardText->text(), "Alpha");
    EXPECT_EQ(panel->descriptions().size(), 1u);
}

// SOUL_RARITY has no caption of its own here: the badge must show the "rarity_basic" text.
TEST_F(CardDescriptionTest, ASoulRarityCardReadsBasic) {
    panel->init(card("beta", "short_text"));
    EXPECT_EQ(panel->rarityIconUI->nameText->text(), "Basic");
    EXPECT_EQ(panel->realmIconUI->nameText->text(), "Chaos realm");
}

// One decision drives three switches: when the content is taller than the view, scrolling and the
// separate background go on and the content's own image goes off; otherwise all three are
// reversed.
TEST_F(CardDescriptionTest, ScrollingIsOnOnlyWhenTheTextsAreTallerThanTheView) {
    struct Case {
        const char* name;
        float containerHeight;
        bool scrolling;
    };
    for (const Case& c : {Case{.name = "the texts fit", .containerHeight = 120.f, .scrolling = false},
                          Case{.name = "taller than the 300 view", .containerHeight = 900.f,
                               .scrolling = true}}) {
        SCOPED_TRACE(c.name);
        // Init keeps the first card it got, so the card is cleared to make the second case take
        // effect on the same panel.
        panel->card = nullptr;
        setContainerHeight(c.containerHeight);
        panel->init(card("alpha", "long_text"));
        // The result is read only after two frames, not straight after init.
        frames(2);
        EXPECT_EQ(panel->scrollRect->enabled(), c.scrolling);
        EXPECT_EQ(panel->background->gameObject().activeSelf(), c.scrolling);
        EXPECT_EQ(panel->descriptionsContainer->getComponent<engine::Image>()->enabled(),
                  !c.scrolling);
    }
}

// The icon name gives one key, "card_icon_" plus the name, used both for the sprite and for the
// tooltip text, where {0} becomes the card's name.
TEST_F(CardDescriptionTest, TheSpecialIconTakesItsSpriteAndTooltipOrHides) {
    auto* place = UiFactory::object("Icon", world.canvas)->addComponent<CardIconPlaceUI>();
    place->image = engine::Ref<engine::Image>(place->gameObject().addComponent<engine::Image>());
    auto* tooltip = place->gameObject().addComponent<TooltipCore>();
    std::vector<std::string> sprites;
    // Records the requested sprite names instead of drawing, so the test can also count the
    // requests.
    UiHooks::current().setSprite = [&](const std::string& name, engine::Image*, auto, bool) {
        sprites.push_back(name);
    };
    auto alpha = card("alpha", "short_text");
    place->setIcon(std::string("dragon"), *alpha);
    EXPECT_TRUE(place->gameObject().activeSelf());
    EXPECT_EQ(sprites, std::vector<std::string>{"card_icon_dragon"});
    EXPECT_EQ(tooltip->_text, "Alpha is a dragon");
    for (const std::optional<std::string>& none : {std::optional<std::string>{},
                                                   std::optional<std::string>{""}}) {
        place->setIcon(none, *alpha);
        EXPECT_FALSE(place->gameObject().activeSelf());
    }
    place->setIcon(*alpha);  // the card names no icon
    EXPECT_FALSE(place->gameObject().activeSelf());
    // Still one request, the one for the dragon: hiding the place must not ask for a sprite.
    EXPECT_EQ(sprites.size(), 1u);
}

// The text is written even while the widget is hidden, and a single copy is still shown.
TEST_F(CardDescriptionTest, TheCopiesCountHidesAtZero) {
    auto* amount = UiFactory::object("Amount", world.canvas)->addComponent<CardAmountUI>();
    amount->text = engine::Ref<engine::Text>(UiFactory::text("Text", &amount->gameObject(), ""));
    struct Case {
        int count;
        bool shown;
        std::string text;
    };
    // Zero comes first so that the next case also proves that a hidden widget comes back.
    for (const Case& c : {Case{0, false, "0"}, Case{2, true, "2"}, Case{1, true, "1"}}) {
        SCOPED_TRACE(c.count);
        amount->setCount(c.count);
        EXPECT_EQ(amount->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(amount->text->text(), c.text);
    }
}

}  // namespace
}  // namespace qm
