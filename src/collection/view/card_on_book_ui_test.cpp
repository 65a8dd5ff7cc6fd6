/*
 * Drives the card views of a book page through a simulated world and checks what a player would
 * see: looks, counters, glow, toasts, the craft zoom and the new mark. CardOnBookTest opens the
 * real collection, lets the book's task fill the page over several frames, then finds views by
 * card id and clicks them by their path. CardFXTest skips the book and drives the look components
 * by hand on one decorated view. Cards, essence and owned copies are set before the page fills,
 * because the views take their looks as they are made; later changes need an explicit refresh of
 * the book.
 */
#include "collection/view/card_on_book_ui.h"
#include <nlohmann/json.hpp>

#include "collection/view/card_book_edit_deck_ui.h"

#include <gtest/gtest.h>

#include "collection/view/card_fx.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "shell/game_platform.h"
#include "shell/toast_text.h"
#include "ui/card_content_refs.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_stats_refs.h"

namespace qm {
namespace {

class CardOnBookTest : public testing::CollectionViewTest {
  protected:
    // The base SetUp runs first, then the fixture's texts and cards are filled in. The four cards
    // differ in mana and, where it matters, in rarity; which of them are owned is left to the test
    // body, through setCollection.
    void SetUp() override {
        CollectionViewTest::SetUp();
        setTexts({{"toast_right_click_zoom", "Right-click a card to craft it"}});
        setCards({{.id = "cheap", .mana = 1},
                  {.id = "dear", .mana = 2, .rarity = "RARE"},
                  {.id = "owned", .mana = 3},
                  {.id = "soul", .mana = 4, .rarity = "SOUL_RARITY"}});
    }
    // The first page fills one view per frame, so four cards need at least four frames; twelve
    // leave room for the opening and for the looks that are applied a moment later.
    void openAndFill() {
        openCollection();
        frames(12);
    }
    // Finds a view by the id of its card among the views made so far. It gives null for a card
    // whose view is not filled yet, and skips references whose view is gone. The pointer goes
    // stale once the page is rebuilt, so look it up again after showPage.
    CardInfoRefs* view(const std::string& id) {
        for (const auto& ref : book()->currentCardsUI)
            if (auto* v = ref.get(); v && v->cardDataInfo && v->cardDataInfo->idString == id)
                return v;
        return nullptr;
    }
    // A view without a CanvasGroup counts as fully opaque, since the group is what a look uses to
    // fade the card.
    static float alphaOf(const CardInfoRefs& v) {
        auto* group = v.gameObject().getComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.f;
    }
    // The cast gives both branches of the conditional one common pointer type. A view that has no
    // such component counts as not applied.
    static bool applied(const CardInfoRefs& v, bool craft) {
        const CardFX* fx =
            craft ? static_cast<const CardFX*>(v.gameObject().getComponent<CardFXCraft>())
                  : v.gameObject().getComponent<CardFXSepia>();
        return fx && fx->_isApplied;
    }
    // An empty string stands both for no counter and for one that is switched off, so a case can
    // expect "" for an unowned card.
    static std::string counter(const CardInfoRefs& v) {
        auto* c = v.gameObject().getComponentInChildren<CardCounterUI>(true);
        return c && c->gameObject().activeSelf() ? c->counterText->text() : "";
    }
    std::size_t sentNamed(const std::string& name) {
        std::size_t n = 0;
        for (const auto& frame : sent())
            n += frame.value("message", "") == name;
        return n;
    }
};

// 100 essence lies between the two prices: it covers the 40 of "cheap" but not the 400 of "dear".
// So one unowned card gets the craft look and the other sepia, while "owned" with its three copies
// gets neither and shows "3".
TEST_F(CardOnBookTest, CopiesAndTheLooksOfUnownedCards) {
    setEssence(100);  // a common costs 40, a rare 400
    setCollection({{.id = "owned", .amount = 3}});
    openAndFill();
    struct Case {
        const char* name;
        const char* id;
        const char* counter;
        bool craft, sepia;
        float alpha;
    } cases[] = {
        {"unowned and craftable: the craft look", "cheap", "", true, false, 0.5f},
        {"unowned, too dear: the sepia look", "dear", "", false, true, 1.f},
        {"three copies: the counter, no look", "owned", "3", false, false, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardInfoRefs* v = view(c.id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(counter(*v), c.counter);
        EXPECT_EQ(applied(*v, true), c.craft);
        EXPECT_EQ(applied(*v, false), c.sepia);
        EXPECT_FLOAT_EQ(alphaOf(*v), c.alpha);
        // The glow belongs to the craft look alone. A view that never had one gives null here,
        // which counts as off.
        auto* glow = v->gameObject().find("Glow");
        EXPECT_EQ(glow && glow->activeSelf(), c.craft);
    }
    const auto* rarity = view("dear")->rarityRefs.get();
    ASSERT_NE(rarity, nullptr);
    EXPECT_TRUE(!rarity->rarityVFX.get() || !rarity->rarityVFX->activeSelf())
        << "the sepia look hides the rarity effect";
}

// "Captain of the Guard" and "Frostbound Hourglass" have to shrink to fit, while "Imp" keeps the
// title's own font size. The second half measures the counter plate, which must fit between the
// rule text above it and the realm name below.
TEST_F(CardOnBookTest, LongNamesShrinkWholeIntoTheTitleAndTheCounterClearsTheRealmName) {
    setTexts({{"cheap_name", "Frostbound Hourglass"},
              {"dear_name", "Captain of the Guard"},
              {"owned_name", "Imp"}});
    setCollection({{.id = "owned", .amount = 2}});
    openAndFill();
    struct Case {
        const char* id;
        bool shrinks;
    } cases[] = {{"cheap", true}, {"dear", true}, {"owned", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CardInfoRefs* v = view(c.id);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(v->topRefs, nullptr);
        engine::Text* title = v->topRefs->title.get();
        ASSERT_NE(title, nullptr);
        const auto& layout = title->layout();
        ASSERT_FALSE(layout.lines().empty());
        // The end of the last line has to reach the full glyph count; a smaller value would mean
        // that the layout dropped the tail of the name.
        EXPECT_EQ(layout.lines().back().glyphEnd, layout.glyphs().size()) << "no word cut off";
        EXPECT_LE(layout.height(), title->rectTransform().rect().height + 0.5f);
        EXPECT_EQ(layout.usedFontSize() < title->fontSize(), c.shrinks);
    }
    // The frame prints the realm name in the card's last 30 units (its foot at -140); the rule
    // text comes down to the plates' top.
    auto* plate = view("owned")->gameObject().getComponentInChildren<CardCounterUI>(true);
    ASSERT_NE(plate, nullptr);
    const auto& rect = *plate->gameObject().rectTransform();
    // The lower edge is the anchored height less half the plate's height, which assumes a pivot in
    // the middle of the plate. It must not fall below -140 + 30 = -110.
    const float bottom = rect.anchoredPosition().y - rect.sizeDelta().y / 2;
    EXPECT_GE(bottom, -140.f + 30.f);
    ASSERT_TRUE(view("owned")->descriptionRefs);
    const auto& rules = *view("owned")->descriptionRefs->gameObject().rectTransform();
    EXPECT_LE(rect.anchoredPosition().y + rect.sizeDelta().y / 2,
              rules.anchoredPosition().y - rules.sizeDelta().y / 2 + 0.01f)
        << "the count stays below the rule text";
    ASSERT_NE(plate->counterText.get(), nullptr);
    const engine::Text& count = *plate->counterText;
    EXPECT_LE(count.layout().height(), count.rectTransform().rect().height + 0.5f)
        << "the number's line fits its plate, or it is not drawn";
    EXPECT_EQ(counter(*view("owned")), "2");
}

TEST_F(CardOnBookTest, CraftingTheFirstCopyRemovesTheLookAndShowsOne) {
    setEssence(100);
    openAndFill();
    CardInfoRefs* v = view("cheap");
    ASSERT_TRUE(applied(*v, true));
    setCollection({{.id = "cheap", .amount = 1}});
    // The refresh works on the existing views and does not rebuild them, which is why v may still
    // be used below.
    book()->updateOnCrafting();
    EXPECT_FALSE(applied(*v, true));
    EXPECT_FLOAT_EQ(alphaOf(*v), 1.f);
    EXPECT_FALSE(v->gameObject().find("Glow")->activeSelf());
    EXPECT_EQ(counter(*v), "1");
}

TEST_F(CardOnBookTest, ARightClickAsksForTheCraftZoomALeftClickRemindsOfIt) {
    openAndFill();
    const std::string path = view("dear")->gameObject().path();
    // Opening the collection has already requested views, so the list is emptied to make the count
    // of one belong to this click alone.
    requested.clear();
    // Button 1 is the right button; the plain click further down uses the left one.
    world.driver.clickAt(*world.driver.centreOf(path), 1);
    frames(2);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "CardCraftZoom Popup@dialog"), 1)
        << ::testing::PrintToString(requested);
    EXPECT_EQ(toasts("Right-click a card to craft it"), 0u);
    // The zoom covers the screen: a tap on it closes it (0.05 s), and the book is reachable
    // again.
    world.driver.click(path);
    // 0.1 s is longer than the 0.05 s the zoom takes to close, and the extra frames let the view
    // go before it is looked up.
    advance(0.1);
    frames(2);
    EXPECT_EQ(DefineViews::find(ViewType::CARD_CRAFT)->getView(), nullptr);
    EXPECT_EQ(toasts("Right-click a card to craft it"), 0u);

    world.driver.click(path);
    EXPECT_EQ(toasts("Right-click a card to craft it"), 1u);

    // Enabling this component is what puts the card in deck-edit mode. The toast count adds up
    // over the test, so staying at 1 means that the third click added none.
    view("dear")->gameObject().getComponent<CardOnBookEditDeckUI>()->setEnabled(true);
    world.driver.click(path);
    EXPECT_EQ(toasts("Right-click a card to craft it"), 1u) << "none in deck-edit mode";
}

// The device is switched after the page is filled, so the handheld rule has to be read at the
// moment of the press. The click uses the left button, which on a desktop would bring the toast
// instead.
TEST_F(CardOnBookTest, OnAHandheldDeviceAnyPressAsksForTheZoom) {
    openAndFill();
    platform::DeviceInfo info = platform::Device::info();
    info.handheld = true;
    platform::Device::set(info);
    requested.clear();
    world.driver.click(view("dear")->gameObject().path());
    frames(2);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "CardCraftZoom Popup@dialog"), 1);
    EXPECT_EQ(toasts("Right-click a card to craft it"), 0u);
}

TEST_F(CardOnBookTest,
       TheNewMarkShowsOnUnseenOwnedCardsAndAClickInTheCollectionSendsOneMarkAsSeen) {
    setCollection({{.id = "owned", .amount = 2, .viewed = false},
                   {.id = "soul", .amount = 1, .viewed = false},
                   {.id = "cheap", .amount = 1, .viewed = true}});
    openAndFill();
    auto mark = [&](const char* id) {
        auto* m = view(id)->gameObject().find("NewMark");
        return m && m->activeSelf();
    };
    EXPECT_TRUE(mark("owned"));
    EXPECT_FALSE(mark("soul")) << "never on SOUL_RARITY";
    EXPECT_FALSE(mark("cheap")) << "already viewed";

    const std::string path = view("owned")->gameObject().path();
    world.driver.click(path);
    EXPECT_FALSE(mark("owned"));
    // The first click has already put the mark out, so this one finds nothing new to report and
    // the count of messages stays at 1.
    world.driver.click(path);
    EXPECT_EQ(sentNamed("MarkAsSeen"), 1u);
    const auto frames_ = sent();
    EXPECT_EQ(frames_.back().value("idCard", ""), "owned");

    // Turning to the same page builds new views from the collection, whose entry for "owned" still
    // says not viewed. The mark put out by the click belonged to the old view only.
    book()->showPage(1);
    frames(6);
    EXPECT_TRUE(mark("owned")) << "a later view shows it again until the server says otherwise";
}

TEST_F(CardOnBookTest, NoNewMarkWhileABattleRunsAndNoMarkAsSeenOutsideTheCollection) {
    setCollection({{.id = "owned", .amount = 2, .viewed = false}});
    // The hook is replaced before the book opens, because decorate() runs while the page fills.
    // During a battle the component is not there at all, rather than present and hidden.
    CollectionViewHooks::current().battleGameRunning = [] { return true; };
    openAndFill();
    EXPECT_EQ(view("owned")->gameObject().getComponent<CardIsNewUI>(), nullptr);
}

TEST_F(CardOnBookTest, AClickOnANewCardOutsideTheCollectionMarksNothing) {
    setCollection({{.id = "owned", .amount = 2, .viewed = false}});
    open(ViewType::MAIN);
    // With MAIN as the current view there is no book to make the card, so the test makes and
    // decorates the view itself. The frames that follow let the new mark's start() run before
    // isNew is read.
    auto* view =
        factory->instantiateCardBookSmall(JsonCardsManager::getCard("owned"), world.canvas, false);
    CardOnBookUI::decorate(*view);
    frames(2);
    auto* isNew = view->gameObject().getComponent<CardIsNewUI>();
    ASSERT_TRUE(isNew->isNew);
    world.driver.click(view->gameObject().path());
    EXPECT_TRUE(isNew->isNew);
    EXPECT_EQ(sentNamed("MarkAsSeen"), 0u);
}

class CardFXTest : public testing::CollectionViewTest {
  protected:
    // There is no CardOnBookUI::init here, so no rule about ownership or essence picks a look; the
    // tests apply and remove looks themselves.
    CardInfoRefs* makeView() {
        setCards({{.id = "plain"}});
        auto* view = factory->instantiateCardBookSmall(JsonCardsManager::getCard("plain"),
                                                       world.canvas, false);
        CardOnBookUI::decorate(*view);
        return view;
    }
};

TEST_F(CardFXTest, TheCraftLookAppliesOnceAndRemovesCleanly) {
    CardInfoRefs* view = makeView();
    auto* craft = view->gameObject().getComponent<CardFXCraft>();
    craft->setEnabled(true);
    craft->applyFX();
    ASSERT_TRUE(craft->_isApplied);
    auto* image = view->CardImage.get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->material(), craft->_materialCraft);
    EXPECT_FLOAT_EQ(view->gameObject().getComponent<engine::CanvasGroup>()->alpha, 0.5f);

    // Clearing the material by hand makes a repeated apply visible: had applyFX run again, it
    // would have put the craft material back. The repeated removeFX below is probed the other way
    // round, with the material put back first.
    image->setMaterial(nullptr);
    craft->applyFX();
    EXPECT_EQ(image->material(), nullptr) << "a second apply does nothing";

    craft->setScaleFX(2.f);
    const auto scale = craft->glow()->transform().localScale();
    EXPECT_EQ(scale.x, 2.f);
    EXPECT_EQ(scale.y, 2.f);
    EXPECT_EQ(scale.z, 1.f);

    image->setMaterial(craft->_materialCraft);
    craft->removeFX();
    EXPECT_EQ(image->material(), nullptr);
    EXPECT_FLOAT_EQ(view->gameObject().getComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_FALSE(craft->glow()->activeSelf());
    image->setMaterial(craft->_materialCraft);
    craft->removeFX();
    EXPECT_EQ(image->material(), craft->_materialCraft) << "a second remove does nothing";
}

TEST_F(CardFXTest, OnASmallScreenTheCraftLookShowsTheSmallScreenGlow) {
    CardInfoRefs* view = makeView();
    // The small screen is forced only after the view is decorated, so the glow has to be chosen
    // when the look is applied and not when the component is made.
    GamePlatform::setForceMobile(true);
    auto* craft = view->gameObject().getComponent<CardFXCraft>();
    craft->applyFX();
    ASSERT_NE(craft->glow(), nullptr);
    EXPECT_TRUE(craft->glow()->activeSelf());
    EXPECT_EQ(craft->glow(), craft->_fxLoaderSmallScreen.created.get());
    EXPECT_EQ(craft->_fxLoader.created.get(), nullptr) << "the large glow is never made";
}

TEST_F(CardFXTest, TheNoCraftLookAddsSepiaTintsEnabledAtTheFramesEndAndNeverRemoved) {
    CardInfoRefs* view = makeView();
    auto* look = view->gameObject().addComponent<CardFXNoCraft>();
    look->applyFX();
    const auto tints = view->gameObject().getComponentsInChildren<engine::SpriteEffect>(true);
    ASSERT_FALSE(tints.empty());
    for (auto* tint : tints) {
        // The tints are created disabled and come on at the end of the frame, so a caller that
        // reads them straight after applyFX finds them off.
        EXPECT_FALSE(tint->enabled());
        EXPECT_EQ(tint->kind, engine::SpriteEffect::Kind::SepiaTint);
        EXPECT_FLOAT_EQ(tint->alpha, 0.5f);
        EXPECT_FLOAT_EQ(tint->strength, 0.4f);
    }
    frame();
    for (auto* tint : tints)
        EXPECT_TRUE(tint->enabled());
    look->removeFX();
    // The same number of tints before and after shows that removeFX leaves them on the view.
    EXPECT_EQ(view->gameObject().getComponentsInChildren<engine::SpriteEffect>(true).size(),
              tints.size());
    EXPECT_NE(engine::SpriteEffect::describe(view->gameObject()).find("fx=sepia(0.5,0.4)"),
              std::string::npos)
        << "the tree dump names the tint";
}

TEST_F(CardFXTest, ALookOnAViewWithoutStatsImagesTouchesOnlyTheOtherParts) {
    CardInfoRefs* view = makeView();
    auto* sepia = view->gameObject().addComponent<CardFXSepia>();
    const auto parts = sepia->parts();
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back(), &view->gameObject()) << "the view's own object last";
    const auto stats = view->statsRefs.get();
    const std::size_t statImages =
        stats ? stats->gameObject().getComponentsInChildren<engine::Image>(true).size() : 0;
    // image, common background, top, rarity, (two stats images), top again, the view
    EXPECT_EQ(parts.size(), (view->CardImage.get() ? 1u : 0u) + 5u + (statImages > 2 ? 2u : 0u));
}

}  // namespace
}  // namespace qm
