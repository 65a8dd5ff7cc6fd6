/*
 * Checks how cards turn into views, from the plain rules for stars, short numbers and sprite names
 * up to whole book and battle views. The view tests share a fixture that supplies the factory,
 * sample cards, a canvas and a record of sprite requests. Requested art waits until a test
 * delivers it, so a view can be looked at before and after its art arrives. Some tests then change
 * a finished view, by repurposing it or setting up its rarity again, and compare old objects with
 * new ones. The last tests feed odd JSON and an unreadable rarity list and still expect a view.
 */
#include "ui/card_factory.h"

#include <gtest/gtest.h>

#include "core/content/rarity.h"
#include "engine/log_capture.h"
#include "engine/ui/button.h"
#include "ui/card_content_refs.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_stats_refs.h"
#include "ui/testing/card_view_fixture.h"

namespace qm {
namespace {

using testing::CardViewTest;

// Stars come from a lookup by rarity and do not rise with the order of the cases: ULTRA_RARE has 0
// while LEGEND_RARE has 5. The count also picks the icon in RarityIconsByStarsAndRows, so a
// changed number here means a changed picture there. The value 42 matches none of the named cases
// and must fall back to 0.
TEST(CardFactoryRules, StarsOfEachRarity) {
    struct Case {
        CardRarity rarity;
        int stars;
    };
    const Case cases[] = {{CardRarity::COMMON, 1},
                          {CardRarity::UNCOMMON, 2},
                          {CardRarity::RARE, 3},
                          {CardRarity::EPIC_RARE, 4},
                          {CardRarity::ULTRA_RARE, 0},
                          {CardRarity::LEGEND_RARE, 5},
                          {CardRarity::DRAGON_HUNTER_RARITY, 4},
                          {CardRarity::SOUL_RARITY, 2},
                          {CardRarity::SPELL_RARITY, 0},
                          {static_cast<CardRarity>(42), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        EXPECT_EQ(getStarsAmount(c.rarity), c.stars);
    }
}

TEST(CardFactoryRules, ShortNumbers) {
    struct Case {
        const char* name;
        long long value;
        const char* text;
    };
    // Shortening starts at 10000 and drops the remainder instead of rounding: 12345 / 1000 gives
    // 12 K, 999999 stays at 999 K, and 2500000 / 1000000 gives 2 M. The pair 9999 and 10000 pins
    // the lower limit, and -20000 is written in full although its magnitude is past it.
    const Case cases[] = {
        {.name = "thousands", .value = 12345, .text = "12 K"},
        {.name = "just under a million", .value = 999999, .text = "999 K"},
        {.name = "a million", .value = 1000000, .text = "1 M"},
        {.name = "millions round down", .value = 2500000, .text = "2 M"},
        {.name = "ten thousand", .value = 10000, .text = "10 K"},
        {.name = "four digits stay", .value = 9999, .text = "9999"},
        {.name = "negatives stay plain", .value = -20000, .text = "-20000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardInfoRefs::GetFormatedValue(c.value), c.text);
    }
}

TEST(CardFactoryRules, SpriteNamesOfCardsAndSkins) {
    // The .png ending is taken off before [main] is added, while an ending such as .b stays part
    // of the name. Removal does not stop at one match, so .png.png leaves nothing in front of
    // [main].
    EXPECT_EQ(cardSpriteName("ally_risen_skeleton.png"), "ally_risen_skeleton[main]");
    EXPECT_EQ(cardSpriteName("a.b"), "a.b[main]");
    EXPECT_EQ(cardSpriteName(".png.png"), "[main]");
}

TEST_F(CardViewTest, RarityIconsByStarsAndRows) {
    const CardAssetsTemplate& assets = factory->assetsTemplateSmall;
    // The star count is the index into rarityIcons: 0 stars for ULTRA_RARE picks icon 0, and 5
    // stars for LEGEND_RARE picks icon 5.
    EXPECT_EQ(assets.getRarityIcon(CardRarity::ULTRA_RARE), assets.rarityIcons[0]);
    EXPECT_EQ(assets.getRarityIcon(CardRarity::LEGEND_RARE), assets.rarityIcons[5]);
    // These calls pass a plain star count. Counts just outside 0 to 5 must give no icon instead of
    // reading beyond the list.
    EXPECT_EQ(assets.getRarityIcon(-1), nullptr);
    EXPECT_EQ(assets.getRarityIcon(6), nullptr);
    Rarity soul;
    soul.rarity = "SOUL_RARITY";
    soul.starsAmount = 2;
    const auto someCard = ally();
    // One row gives two answers. With a card, the soul rarity takes icon 0, the same one
    // getSpellRarityIcon returns; without a card, the row's 2 stars pick icon 2.
    EXPECT_EQ(assets.getRarityIcon(someCard.get(), soul), assets.rarityIcons[0]);
    EXPECT_EQ(assets.getRarityIcon(nullptr, soul), assets.rarityIcons[2]);
    // Effects always take the row's stars.
    EXPECT_EQ(assets.getRarityIconVFX(someCard.get(), soul), "rarity_vfx_2");
    // Zero stars still have an icon but no effect name, so a caller has nothing to create for
    // them.
    EXPECT_EQ(assets.getRarityIconVFX(0), "");
    EXPECT_EQ(assets.getSpellRarityIcon(), assets.rarityIcons[0]);
}

TEST_F(CardViewTest, SizesOutsideTheFourUseLarge) {
    // The accessors return references, so equal addresses prove that the factory's own template is
    // handed out and not a copy that looks the same. The casts produce values on both sides of the
    // named sizes, 7 and -1, to reach the fallback.
    EXPECT_EQ(&factory->getContentTemplate(static_cast<CardSize>(7)),
              &factory->cardBattleTemplateLarge);
    EXPECT_EQ(&factory->getAssetsTemplate(static_cast<CardSize>(-1)),
              &factory->assetsTemplateLarge);
    EXPECT_EQ(&factory->getAssetsTemplate(CardSize::SIMPLE), &factory->assetsTemplateSimple);
}

TEST_F(CardViewTest, RealmArtByExactName) {
    const CardAssetsTemplate& assets = factory->assetsTemplateNormal;
    // The result points into the assets template itself. Null stands for a realm without an exact
    // match as well as for a missing card, so a caller has to check it before use.
    EXPECT_EQ(assets.getSpritesTemplate(ally(1, 1, 1, "lore_shadow").get()),
              &assets.shadowTemplate);
    EXPECT_EQ(assets.getSpritesTemplate(ally(1, 1, 1, "lore_lower").get()), nullptr);
    EXPECT_EQ(assets.getSpritesTemplate(ally(1, 1, 1, "lore_missing").get()), nullptr);
    EXPECT_EQ(assets.getSpritesTemplate(nullptr), nullptr);
}

TEST_F(CardViewTest, BookViewIsNamedPlacedAndAsksForItsArt) {
    CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), false);
    ASSERT_NE(view, nullptr);
    // A book view's object carries the suffix Core after the card's name; a battle view of the
    // same card is named plainly Test Footman.
    EXPECT_EQ(view->gameObject().name(), "Test Footman Core");
    EXPECT_EQ(view->cardLevel, 1);
    EXPECT_EQ(view->size, CardSize::SMALL);
    const auto p = view->transform().localPosition();
    EXPECT_EQ(p.x, 0.f);
    EXPECT_EQ(p.y, 0.f);
    EXPECT_EQ(view->transform().localScale().x, 1.f);
    // Building the view makes the request at once, but the sprite arrives later. Until then the
    // image is black with alpha 0, so nothing half-loaded shows; delivery sets the sprite and
    // brings alpha back to 1.
    ASSERT_EQ(spriteRequests.size(), 1u);
    EXPECT_EQ(spriteRequests[0].name, "ally_risen_skeleton[main]");
    const engine::Color waiting = view->CardImage->color();
    EXPECT_EQ(waiting.a, 0.f);
    EXPECT_EQ(waiting.r, 0.f);
    deliverSprites();
    EXPECT_EQ(view->CardImage->color().a, 1.f);
    ASSERT_TRUE(view->CardImage->sprite());
    EXPECT_EQ(view->CardImage->sprite()->name, "ally_risen_skeleton[main]");
    // Name, cost, stats and realm frame.
    EXPECT_EQ(view->topRefs->manaCost->text(), "3");
    EXPECT_EQ(view->statsRefs->attack->text(), "2");
    EXPECT_EQ(view->statsRefs->health->text(), "5");
    EXPECT_FALSE(view->statsRefs->shieldIcon->gameObject().activeSelf());
    ASSERT_TRUE(view->commonRefs->background->sprite());
    EXPECT_EQ(view->commonRefs->background->sprite()->name, "card_realm_order_small");
}

TEST_F(CardViewTest, TheDescriptionStartsBelowTheArtAtEverySize) {
    // Corner 0 is the bottom-left, corner 1 the top-left.
    const auto cornerY = [](const engine::Component* c, int corner) {
        engine::Vector3 corners[4];
        c->gameObject().rectTransform()->getWorldCorners(corners);
        return corners[corner].y;
    };
    // Each size is built from its own template, so a layout that holds for one proves nothing
    // about the others.
    for (CardInfoRefs* view : {factory->instantiateCardBookSmall(ally(), canvas(), false),
                               factory->instantiateCarBookNormal(ally(), canvas(), false),
                               factory->instantiateCardBookLarge(ally(), canvas())}) {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->descriptionRefs && view->descriptionRefs->description);
        // The top of the description is compared with the bottom of the art. Equality is allowed,
        // so the two may touch but not overlap.
        EXPECT_LE(cornerY(view->descriptionRefs->description.get(), 1),
                  cornerY(view->CardImage.get(), 0))
            << "size " << static_cast<int>(view->size);
    }
}

TEST_F(CardViewTest, ArtPathsWithoutADotAskNothing) {
    auto card = ally();
    // Two ways of having no usable path are tried on the same card: a name without a dot, then no
    // name at all. The record is checked after both builds, so neither may have added a request.
    card->setImage("no_extension");
    factory->instantiateCardBookSmall(card, canvas(), false);
    card->setImage(std::nullopt);
    factory->instantiateCardBookSmall(card, canvas(), false);
    EXPECT_TRUE(spriteRequests.empty());
}

TEST_F(CardViewTest, StatsBoxByKindOfCard) {
    struct Case {
        const char* name;
        std::shared_ptr<Card> card;
        bool statsActive;
        const char* attack;
    };
    // Three outcomes are told apart by two values. An ally writes its numbers into the box, a
    // spell hides the box, and equipment and relics leave it visible with the text the template
    // gave it.
    const Case cases[] = {
        {.name = "an ally fills it", .card = ally(), .statsActive = true, .attack = "2"},
        {.name = "a spell switches it off", .card = spell(), .statsActive = false, .attack = ""},
        {.name = "equipment leaves the template's",
         .card = equipment(),
         .statsActive = true,
         .attack = ""},
        {.name = "a relic leaves the template's",
         .card = relic(),
         .statsActive = true,
         .attack = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardInfoRefs* view = factory->instantiateCarBookNormal(c.card, canvas(), false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->statsRefs->gameObject().activeSelf(), c.statsActive);
        EXPECT_EQ(view->statsRefs->attack->text(), c.attack);
    }
}

TEST_F(CardViewTest, BattleViewsOfNonAlliesAreSpellsOfTheTemplateSize) {
    // The two sizes go through different entry points, and the view must report the size of the
    // template it was built from.
    for (CardSize size : {CardSize::SMALL, CardSize::SIMPLE}) {
        SCOPED_TRACE(cardSizeName(size));
        auto view = size == CardSize::SMALL
                        ? factory->instantiateCardBattleSmall(instance(spell(4)), canvas())
                        : factory->instantiateCardBattleSimple(instance(spell(4)), canvas());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->size, size);
        // A battle view of a spell has no stats box, so the reference is null. A book view of a
        // spell differs: its box exists and is merely inactive. Code that handles both kinds must
        // check the pointer before reading attack or health.
        EXPECT_EQ(view->statsRefs.get(), nullptr);
        EXPECT_EQ(view->topRefs->manaCost->text(), "4");
        EXPECT_EQ(view->gameObject().name(), "Test Bolt");
    }
    auto eq = factory->instantiateCardBattleNormal(instance(equipment()), canvas());
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->size, CardSize::NORMAL);
    EXPECT_EQ(eq->statsRefs.get(), nullptr);
}

TEST_F(CardViewTest, UnknownRealmKeepsNameCostAndTextsOnly) {
    auto card = ally(3, 2, 5, "lore_lower");
    auto view = factory->instantiateCardBattleSmall(instance(card), canvas());
    ASSERT_NE(view, nullptr);
    // In a battle view the stats box, frame and rarity icon all depend on finding the realm's art,
    // so they drop out together. Cost and name come from the card and stay.
    EXPECT_EQ(view->statsRefs.get(), nullptr);
    EXPECT_FALSE(view->commonRefs->background->sprite());
    EXPECT_FALSE(view->rarityRefs->icon->sprite());
    EXPECT_EQ(view->topRefs->manaCost->text(), "3");
    EXPECT_EQ(view->gameObject().name(), "Test Footman");

    // A book view of such a card only lacks its frame.
    CardInfoRefs* book = factory->instantiateCardBookSmall(card, canvas(), false);
    EXPECT_FALSE(book->commonRefs->background->sprite());
    EXPECT_TRUE(book->rarityRefs->icon->sprite());
    EXPECT_EQ(book->statsRefs->attack->text(), "2");
}

TEST_F(CardViewTest, RarityTakesTheFirstRowAndRemakesItsEffect) {
    CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), false);
    CardRarityRefs& rarity = *view->rarityRefs;
    // "RARE" is listed twice; the first row has 3 stars.
    EXPECT_EQ(rarity.icon->sprite(), factory->assetsTemplateSmall.rarityIcons[3]);
    // The raw pointer is kept to compare identity: the next two setups differ only in their last
    // argument. With true the existing effect object must survive; with false it must be destroyed
    // and replaced by a new one.
    engine::GameObject* first = rarity.rarityVFX.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), rarity.rarityContainerVFX.get());
    rarity.setup(view->cardDataInfo.get(), &factory->assetsTemplateSmall, nullptr, true);
    EXPECT_EQ(rarity.rarityVFX.get(), first) << "a size change keeps the effect";
    rarity.setup(view->cardDataInfo.get(), &factory->assetsTemplateSmall, nullptr, false);
    EXPECT_NE(rarity.rarityVFX.get(), first);
    EXPECT_TRUE(first->isDestroyed());
}

TEST_F(CardViewTest, RarityWithoutAnIconTurnsTransparent) {
    CardInfoRefs* view =
        factory->instantiateCardBookSmall(ally(1, 1, 1, "lore_order", "MANY"), canvas(), false);
    // Here the rarity list is present but gives no icon for MANY, so the image is hidden through
    // alpha 0. Without a list, as in the next test, the image keeps its alpha of 1.
    EXPECT_FALSE(view->rarityRefs->icon->sprite());
    EXPECT_EQ(view->rarityRefs->icon->color().a, 0.f);
    EXPECT_EQ(view->rarityRefs->rarityVFX.get(), nullptr);
}

class CardViewWithoutRarities : public CardViewTest {
  protected:
    // The flag is set in the constructor because GoogleTest runs that before SetUp, so the
    // fixture's setup already sees it.
    CardViewWithoutRarities() { withRarities = false; }
};

TEST_F(CardViewWithoutRarities, NoListWarnsAndKeepsTheTemplateIcon) {
    // The capture has to exist before the view is built, since the warning is logged during the
    // build.
    engine::LogCapture log;
    CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), false);
    EXPECT_TRUE(log.contains("Could not find jsons list of type Rarity"));
    EXPECT_EQ(view->rarityRefs->rarityVFX.get(), nullptr);
    EXPECT_EQ(view->rarityRefs->icon->color().a, 1.f);
}

TEST_F(CardViewTest, RepurposingKeepsTheSizeAndSwapsTheStatsBox) {
    auto view = factory->instantiateCardBattleNormal(instance(ally()), canvas());
    ASSERT_NE(view->statsRefs.get(), nullptr);
    // The first art must have arrived, or the later check that it is cleared would pass without
    // proving anything.
    deliverSprites();
    ASSERT_TRUE(view->CardImage->sprite());
    // The address is taken now because repurposing to a spell sets statsRefs to null, and the old
    // box could no longer be reached through the view.
    engine::GameObject* oldStats = &view->statsRefs->gameObject();

    factory->repurposeCard(*view, instance(spell()));
    EXPECT_FALSE(view->CardImage->sprite()) << "the old art is cleared while the new one loads";
    EXPECT_EQ(view->size, CardSize::NORMAL);
    EXPECT_EQ(view->statsRefs.get(), nullptr);
    EXPECT_TRUE(oldStats->isDestroyed());

    // Going back to an ally needs a new box, since the old one was destroyed. It must hang under
    // statsContainer and show the new card's attack, 7, not the first ally's 2.
    factory->repurposeCard(*view, instance(ally(1, 7, 8)));
    ASSERT_NE(view->statsRefs.get(), nullptr);
    EXPECT_EQ(view->statsRefs->attack->text(), "7");
    EXPECT_EQ(view->statsRefs->gameObject().parent(), view->statsContainer.get());
}

TEST_F(CardViewTest, ZoomOnClickAsksTheZoomWithTheCard) {
    CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), true);
    ASSERT_NE(view->button.get(), nullptr);
    // The click is invoked directly on the button. The zoom leaves a record whose payload is the
    // card's name, which shows that the handler kept the right card.
    view->button->onClick.invoke();
    const auto* zoom = engine::Recorder::current().last("card zoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->payload, "Test Footman");
}

TEST_F(CardViewTest, MissingTemplatesGiveNone) {
    // A template name that matches nothing must end in a null view, so callers of both the battle
    // and the book functions have to check the result.
    factory->_cardBattleTemplateSmall.cardTemplate = "No Such Template";
    EXPECT_EQ(factory->instantiateCardBattleSmall(instance(ally()), canvas()), nullptr);
    EXPECT_EQ(factory->instantiateCardBook(CardSize::SMALL, "", ally(), canvas(), false), nullptr);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Content is outside input: odd values give a view with what is known, never a crash.
TEST_F(CardViewTest, OddContentGivesAViewWithWhatIsKnown) {
    struct Case {
        const char* name;
        const char* json;
        const char* mana;
        const char* attack;
    };
    // The cases leave out or distort one part of the content at a time, and the remaining values
    // must still appear. A negative cost is shown as it is, and a strength of 2500000 goes through
    // the short number rule and reads 2 M.
    const Case cases[] = {
        {.name = "no lore spheres",
         .json =
             R"({"name": "Lost", "cardType": "ALLY", "mana": 2, "strength": 1, "health": 1, "_image": "lost.jpg"})",
         .mana = "2",
         .attack = "1"},
        {.name = "an unknown rarity and a negative cost",
         .json =
             R"({"name": "Odd", "cardType": "ALLY", "rarity": "MYTHIC", "mana": -3, "strength": 2, "health": 2,
                     "loreSpheres": [{"lore": {"refId": "lore_order"}}]})",
         .mana = "-3",
         .attack = "2"},
        {.name = "strength past a million",
         .json =
             R"({"name": "Huge", "cardType": "ALLY", "mana": 1, "strength": 2500000, "health": 12345,
                     "_image": "bad name", "loreSpheres": [{"lore": {"refId": "lore_order"}}]})",
         .mana = "1",
         .attack = "2 M"},
        {.name = "a lore sphere without its link",
         .json = R"({"name": "Unlinked", "cardType": "ALLY", "mana": 1, "strength": 3, "health": 1,
                     "loreSpheres": [{}]})",
         .mana = "1",
         .attack = "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto definition = card<Ally>(c.json);
        ASSERT_NE(definition, nullptr);
        CardInfoRefs* book = factory->instantiateCarBookNormal(definition, canvas(), false);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->topRefs->manaCost->text(), c.mana);
        EXPECT_EQ(book->statsRefs->attack->text(), c.attack);
        CardBattleRefs* battleView =
            factory->instantiateCardBattleNormal(instance(definition), canvas());
        ASSERT_NE(battleView, nullptr);
        // Only the cost is compared here. A battle view without a known realm has no stats box, so
        // reading its attack would go through a null reference in some of these cases.
        EXPECT_EQ(battleView->topRefs->manaCost->text(), c.mana);
    }
    // Only the image name with an extension asks for art, once per view.
    ASSERT_EQ(spriteRequests.size(), 2u);
    EXPECT_EQ(spriteRequests[0].name, "lost[main]");
    EXPECT_EQ(spriteRequests[1].name, "lost[main]");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

class CardViewWithBrokenRarities : public CardViewTest {
  protected:
    CardViewWithBrokenRarities() { withRarities = false; }
    void SetUp() override {
        CardViewTest::SetUp();
        // The regular list is switched off and this one is put in after the base setup. Its
        // starsAmount is a word where a number is expected, so reading the row fails.
        setList("Rarity", R"([{"rarity": "RARE", "starsAmount": "three"}])");
    }
};

TEST_F(CardViewWithBrokenRarities, AnUnreadableListIsLoggedAndTheViewStillBuilds) {
    engine::LogCapture log;
    CardInfoRefs* view = factory->instantiateCardBookSmall(ally(), canvas(), false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rarityRefs->rarityVFX.get(), nullptr);
    EXPECT_EQ(view->statsRefs->attack->text(), "2");
    // Content is outside input: the mapping error is logged with its place, not thrown.
    EXPECT_TRUE(log.contains("The rarity list could not be read"));
    // The message must name the list, the row and the key, so that the faulty entry can be found
    // in the content.
    EXPECT_TRUE(log.contains("list Rarity, index 0, key starsAmount"));
}

}  // namespace
}  // namespace qm
