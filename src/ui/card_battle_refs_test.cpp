/*
 * Builds card views through the fixture's factory, drives them through their setters and checks
 * what shows: colours, texts, sorting orders, icons, effects and positions. Most tests start from
 * allyView(), which keeps the card instance in inst, so a test can change that instance behind the
 * view and call a setter again. Calls that need a battle get the recording battle view, whose
 * lists of requested effects are compared afterwards. Shield effects and tweens run over later
 * frames, so the number of frame() and step() calls is part of what those tests check. Two small
 * fakes of the drop zone and the dragged object stand in for the board where flight is reported.
 */
#include "ui/card_battle_refs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "battle/flow/moves/drop_zone.h"
#include "battle/flow/view/battle_view_layer.h"
#include "core/content/cosmetic.h"
#include "core/services/general_utility.h"
#include "engine/anim/particle_system.h"
#include "engine/log_capture.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprite_sheet.h"
#include "ui/ability_icon_subtext.h"
#include "ui/battle_card_effects.h"
#include "ui/battle_effect.h"
#include "ui/card_content_refs.h"
#include "ui/card_stats_refs.h"
#include "ui/idraggable.h"
#include "ui/rank_frame_ui.h"
#include "ui/show_asc_img.h"
#include "ui/status_icon_view.h"
#include "ui/testing/card_view_fixture.h"
#include "ui/testing/recording_card_battle_view.h"

namespace qm {
namespace {

using testing::CardViewTest;

// The colour expected of an ally's strength or health that stands at its printed value with
// nothing raised, lowered or damaged.
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

// Compares channel by channel with the float tolerance of EXPECT_FLOAT_EQ. The checks are not
// fatal, so one wrong colour reports each channel that differs instead of stopping at the first.
void expectColor(engine::Color actual, engine::Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

class BattleCardTest : public CardViewTest {
  protected:
    // Puts a fresh ally on the canvas in the small battle size and replaces inst with its
    // instance, so attack() refers to the ally of the latest call. The printed values default to
    // mana 3, strength 2, health 5, the numbers the colour cases below are measured against.
    CardBattleRefs* allyView(int mana = 3, int strength = 2, int health = 5) {
        inst = instance(ally(mana, strength, health));
        return factory->instantiateCardBattleSmall(inst, canvas());
    }
    // Call allyView() first, as inst is empty until then. The cast is to a reference, so an
    // instance of another kind throws std::bad_cast rather than giving a null to check.
    CardInstanceAttack& attack() { return dynamic_cast<CardInstanceAttack&>(*inst); }
    std::shared_ptr<CardInstance> inst;
    // Passed as the battle view where a setter may ask for effects; its played and iconEffects
    // lists keep the requests in order, over the whole test.
    testing::RecordingCardBattleView battle;
};

// Printed strength is 2, so 3 is green and 1 is red. The printed value comes last, after both
// colours have been used, so the check for white also proves that an earlier colour is taken off
// again.
TEST_F(BattleCardTest, StrengthColoursOfAnAlly) {
    CardBattleRefs* view = allyView(3, 2, 5);
    view->SetStrength(3);
    expectColor(view->statsRefs->attack->color(), GeneralUtility::greenTextColor);
    view->SetStrength(1);
    expectColor(view->statsRefs->attack->color(), GeneralUtility::belowValueRedColor);
    EXPECT_EQ(view->statsRefs->attack->text(), "1");
    view->SetStrength(2);
    expectColor(view->statsRefs->attack->color(), kWhite);
}

// Two references decide the colour of health: the current maximum and the printed 5. Below the
// maximum is red even above the printed value (6 of 7), and so is a full 4 of 4, since 4 is less
// than 5. Only a full value above the printed one (7 of 7) takes the raised colour, and 5 of 5
// stays white.
TEST_F(BattleCardTest, HealthColoursAgainstPrintedAndMaximum) {
    struct Case {
        const char* name;
        int maxHealth;
        int value;
        engine::Color expected;
    };
    const Case cases[] = {
        {.name = "healed above printed at a raised maximum",
         .maxHealth = 7,
         .value = 7,
         .expected = GeneralUtility::overValueHealth},
        {.name = "damaged below a raised maximum, above printed",
         .maxHealth = 7,
         .value = 6,
         .expected = GeneralUtility::belowValueRedColor},
        {.name = "at a maximum lowered below printed",
         .maxHealth = 4,
         .value = 4,
         .expected = GeneralUtility::belowValueRedColor},
        {.name = "full at printed", .maxHealth = 5, .value = 5, .expected = kWhite},
        {.name = "damaged",
         .maxHealth = 5,
         .value = 2,
         .expected = GeneralUtility::belowValueRedColor},
    };
    CardBattleRefs* view = allyView(3, 2, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The maximum is written to the instance before SetHealth, because the colour is chosen
        // within that call from the instance's values at that moment. One view serves all cases,
        // so each one also has to replace the colour left by the case before.
        attack().maxHealth = c.maxHealth;
        view->SetHealth(c.value);
        expectColor(view->statsRefs->health->color(), c.expected);
    }
}

// A view part's rectangle in world space: bottom left and top right.
std::pair<engine::Vector3, engine::Vector3> worldBox(const engine::GameObject& g) {
    engine::Vector3 c[4];  // bottom left, top left, top right, bottom right
    g.rectTransform()->getWorldCorners(c);
    // Opposite corners are enough for a rectangle that is not rotated, which is what apart() and
    // the bounds checks below take for granted.
    return {c[0], c[2]};
}

// Two rectangles are apart as soon as one axis separates them, and a shared edge counts as apart:
// a box ending at x = 10 and one starting at x = 10 pass. Depth is ignored.
bool apart(const engine::GameObject& a, const engine::GameObject& b) {
    const auto [aMin, aMax] = worldBox(a);
    const auto [bMin, bMax] = worldBox(b);
    return aMax.x <= bMin.x || bMax.x <= aMin.x || aMax.y <= bMin.y || bMax.y <= aMin.y;
}

TEST_F(BattleCardTest, PlatesShowTheSetsSymbolsAndTextsKeepOffTheArt) {
    struct Case {
        const char* name;
        // Kept as a function so that a view is built only when its case runs. The symbols' sprites
        // are given to the factory after this table is set up, and a view built before that would
        // show no symbols.
        std::function<CardInfoRefs*()> make;
        bool champion = false;
    };
    const Case cases[] = {
        {.name = "a champion on the board",
         .make = [&] { return factory->instantiateChampionSmall(champion(), canvas(), true, nullptr, false); },
         .champion = true},
        {.name = "a champion zoomed",
         .make = [&] { return factory->instantiateChampionLarge(champion(), canvas(), false, nullptr); },
         .champion = true},
        {.name = "an ally in battle", .make = [&] { return allyView(3, 2, 5); }},
        {.name = "an ally in the book",
         .make = [&] { return factory->instantiateCarBookNormal(ally(), canvas(), false); }},
    };
    // Two lines at the smallest rule size would not fit the old champion strip.
    const std::string flavour = "She rules a court of whispers from a throne of nothing, and it kneels.";
    // As the factory holds them once its sprites have loaded.
    factory->cardDetailsImages = {engine::Sprite::create("atk", 8, 8),
                                  engine::Sprite::create("hp", 8, 8)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardInfoRefs* view = c.make();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->statsRefs.get(), nullptr);
        CardStatsRefs& stats = *view->statsRefs;
        // Pairs each symbol object with the name of the sprite it must carry and the plate it
        // belongs to, so swapped attack and health sprites fail here as well as missing ones.
        for (const auto& [symbolName, sprite, plate] :
             {std::tuple{"AttackSymbol", "atk", &stats.attackIcon->gameObject()},
              std::tuple{"HealthSymbol", "hp", &stats.healthIcon->gameObject()}}) {
            SCOPED_TRACE(symbolName);
            engine::GameObject* symbol = stats.gameObject().find(symbolName);
            ASSERT_NE(symbol, nullptr);
            EXPECT_TRUE(symbol->activeInHierarchy());
            auto* image = symbol->getComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(image->sprite());
            EXPECT_EQ(image->sprite()->name, sprite);
            EXPECT_TRUE(apart(*symbol, *plate)) << "beside its plate, not over its number";
            const auto [symbolMin, symbolMax] = worldBox(*symbol);
            const auto [cardMin, cardMax] = worldBox(view->gameObject());
            // Only the sides are checked against the card's edges: a symbol placed beside its
            // plate may not stick out to the left or right of the card.
            EXPECT_GE(symbolMin.x, cardMin.x);
            EXPECT_LE(symbolMax.x, cardMax.x);
        }
        ASSERT_TRUE(view->descriptionRefs && view->descriptionRefs->description);
        engine::Text* text = view->descriptionRefs->description.get();
        // Replaces the card's own description with the long line, so the size checks below run
        // against a hard case. The ability text is measured with whatever the filling gave it.
        text->setText(flavour);
        ASSERT_NE(view->CardImage.get(), nullptr);
        for (engine::Text* t : {text, view->descriptionRefs->abilityDescription.get()}) {
            EXPECT_TRUE(apart(t->gameObject(), view->CardImage->gameObject()))
                << "its rectangle lies below the art";
            // Compares the height of the laid-out lines with the height of the rectangle, as a
            // text can lie in the right place and still run out of it. Half a unit is allowed for
            // rounding.
            EXPECT_LE(t->layout().height(), t->rectTransform().rect().height + 0.5f)
                << "its lines stay in its rectangle: " << t->text();
        }
        // A champion's texts lie on their own ground over its back's device.
        if (c.champion) {
            engine::GameObject* ground = view->descriptionRefs->gameObject().find("TextGround");
            ASSERT_NE(ground, nullptr);
            // More than half opaque, so that the ground really covers what is behind the text; an
            // object that is present but nearly transparent would not pass.
            EXPECT_GT(ground->getComponent<engine::Image>()->color().a, 0.5f);
            for (engine::Text* t : {text, view->descriptionRefs->abilityDescription.get()}) {
                const auto [tMin, tMax] = worldBox(t->gameObject());
                const auto [gMin, gMax] = worldBox(*ground);
                // Only top and bottom are compared, with a hundredth of a unit to spare; the width
                // of the ground is not checked here.
                EXPECT_TRUE(tMin.y >= gMin.y - 0.01f && tMax.y <= gMax.y + 0.01f)
                    << "the ground covers " << t->text();
            }
        }
        // The view is removed before the next case is built, so the cases do not pile up on the
        // shared canvas.
        world.engine.destroy(&view->gameObject());
        frame();
    }
    // Built before the factory has them: no symbol rather than a blank box.
    factory->cardDetailsImages.clear();
    CardBattleRefs* early = allyView(3, 2, 5);
    ASSERT_NE(early, nullptr);
    for (const char* symbolName : {"AttackSymbol", "HealthSymbol"}) {
        engine::GameObject* symbol = early->statsRefs->gameObject().find(symbolName);
        ASSERT_NE(symbol, nullptr);
        // The symbol object itself must still exist, found by name just above; it is only switched
        // off.
        EXPECT_FALSE(symbol->activeSelf()) << symbolName;
    }
}

TEST_F(BattleCardTest, ChampionValuesStayUncoloured) {
    auto hero = champion();
    CardBattleRefs* view = factory->instantiateChampion(hero, canvas(), true, nullptr);
    ASSERT_NE(view, nullptr);
    // The champion's stats box comes with its template: strength and health as the battle
    // has them, in the label's own colour whatever the values.
    ASSERT_NE(view->statsRefs.get(), nullptr) << "a champion shows its strength and health";
    CardStatsRefs& stats = *view->statsRefs;
    EXPECT_EQ(stats.gameObject().parent(), view->statsContainer.get());
    EXPECT_EQ(stats.attack->text(), std::to_string(hero->GetStrengthCurrent()));
    EXPECT_EQ(stats.health->text(), std::to_string(hero->healthCurrent));
    // The colours are read before any setter runs and serve as the reference, so the test does not
    // depend on which colour the template gives its labels.
    const engine::Color attackColour = stats.attack->color();
    const engine::Color healthColour = stats.health->color();
    // Values that would turn an ally's labels red: one strength less and health 1. The texts have
    // to follow while the colours stay as they were read above.
    view->SetStrength(hero->GetStrengthCurrent() - 1);
    view->SetHealth(1);
    EXPECT_EQ(stats.attack->text(), std::to_string(hero->GetStrengthCurrent() - 1));
    EXPECT_EQ(stats.health->text(), "1");
    expectColor(stats.attack->color(), attackColour);
    expectColor(stats.health->color(), healthColour);
    // A shield shows on the strip clear of the ascension badge, which would hide it.
    view->SetShield(nullptr, 3);
    ASSERT_TRUE(stats.shieldIcon->gameObject().activeInHierarchy());
    EXPECT_EQ(stats.shield->text(), "3");
    const auto bounds = [](engine::GameObject& g) {
        engine::Vector3 c[4];  // bottom left, top left, top right, bottom right
        g.ensureRectTransform().getWorldCorners(c);
        return std::pair{c[0], c[2]};
    };
    const auto [shieldMin, shieldMax] = bounds(stats.shieldIcon->gameObject());
    const auto [badgeMin, badgeMax] = bounds(view->ascensionIcon->gameObject());
    // The same rule as the free function of this name, which this local hides for the rest of the
    // test. The corners are kept as variables here so that a failure can print both x ranges.
    const bool apart = shieldMax.x <= badgeMin.x || badgeMax.x <= shieldMin.x ||
                       shieldMax.y <= badgeMin.y || badgeMax.y <= shieldMin.y;
    EXPECT_TRUE(apart) << "shield x " << shieldMin.x << ".." << shieldMax.x << ", badge x "
                       << badgeMin.x << ".." << badgeMax.x;
    EXPECT_EQ(view->championData, hero);
    EXPECT_EQ(view->ascensionIcon->shownLevel(), hero->level) << "the template's badges";
    EXPECT_EQ(view->ascensionIcon->image->sprite()->name,
              "champion_ascension_" + std::to_string(hero->level));
    view->ascensionIcon->levelImages.clear();
    view->ascensionIcon->showAscensionLevel(hero->level);
    EXPECT_EQ(view->ascensionIcon->shownLevel(), 1) << "no images configured: clamped to the first";
    view->ascensionIcon->levelImages = {engine::Sprite::create("asc1", 4, 4),
                                        engine::Sprite::create("asc2", 4, 4)};
    view->ascensionIcon->showAscensionLevel(hero->level);
    EXPECT_EQ(view->ascensionIcon->image->sprite()->name, "asc2");
    {
        // A badge without pixels shows the texts' icon of its level where the sheet has one.
        auto previous = engine::TextSpriteSheet::standard();
        auto sheet = std::make_shared<engine::TextSpriteSheet>("icons");
        auto icon = engine::Sprite::create("Asc_2", 4, 4);
        // Gives the icon real pixel data: 4 by 4 pixels of four bytes, 64 bytes in all. A sprite
        // from Sprite::create alone, such as asc1 and asc2 above, counts as having none, and that
        // is what lets the sheet's icon take its place.
        icon->texture->rgba = std::make_shared<std::vector<std::uint8_t>>(4 * 4 * 4, 255);
        sheet->add(icon);
        engine::TextSpriteSheet::setStandard(sheet);
        view->ascensionIcon->showAscensionLevel(2);
        EXPECT_EQ(view->ascensionIcon->image->sprite()->name, "Asc_2");
        EXPECT_EQ(view->ascensionIcon->image->sprite()->texture, icon->texture);
        view->ascensionIcon->showAscensionLevel(1);
        EXPECT_EQ(view->ascensionIcon->image->sprite()->name, "asc1") << "not in the sheet";
        auto drawn = engine::Sprite::create("drawn", 4, 4);
        drawn->texture->rgba = icon->texture->rgba;
        // Levels count from 1 and the images from 0, so level 2 is entry 1. This sprite shares the
        // icon's pixel buffer and so counts as drawn, which makes it win over the sheet's Asc_2.
        view->ascensionIcon->levelImages[1] = drawn;
        view->ascensionIcon->showAscensionLevel(2);
        EXPECT_EQ(view->ascensionIcon->image->sprite()->name, "drawn") << "its own art is kept";
        engine::TextSpriteSheet::setStandard(previous);
    }
    // Realm icons follow the champion's realms.
    auto& icons = view->topRefs->realmIcons;
    // The template holds three icon objects whatever the champion has. This champion's two realms
    // fill the first two, and the third is switched off rather than removed.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_TRUE(icons[0]->gameObject().activeSelf());
    EXPECT_TRUE(icons[1]->gameObject().activeSelf());
    EXPECT_FALSE(icons[2]->gameObject().activeSelf());
    // Collected over all requests, because the request for the realm's sprite may stand anywhere
    // among those the filling made.
    bool askedOrder = false;
    for (const auto& r : spriteRequests)
        askedOrder |= r.name == "realm_order";
    EXPECT_TRUE(askedOrder);
}

// For mana the direction is reversed against strength and health: a cost of 2 against the printed
// 3 is green, and 5 is red. The raised cost also moves the number to the thick label.
TEST_F(BattleCardTest, ManaCostColourAndThickOutline) {
    CardBattleRefs* view = allyView(3);
    CardTopRefs& top = *view->topRefs;
    view->SetManaCost(2);
    expectColor(top.manaCost->color(), GeneralUtility::greenTextColor);
    EXPECT_FALSE(top.usesThickOutline());
    view->SetManaCost(5);
    expectColor(top.manaCost->color(), GeneralUtility::redTextColor);
    // Both labels are coloured although only one shows at a time, so switching the outline on or
    // off does not bring up a label in an old colour.
    expectColor(top.manaCostThick->color(), GeneralUtility::redTextColor);
    EXPECT_TRUE(top.usesThickOutline());
    EXPECT_FALSE(top.manaCost->gameObject().activeSelf());
    view->replaceAssetsForSize(CardSize::LARGE);
    EXPECT_FALSE(top.usesThickOutline()) << "an art size change turns the outline off";
    EXPECT_EQ(view->currentAssetSize, CardSize::LARGE);
    // The size of the art and the size of the card are separate values: asking for larger art
    // changes currentAssetSize and leaves size as the view was built.
    EXPECT_EQ(view->size, CardSize::SMALL);
}

TEST_F(BattleCardTest, ShieldWritesOnceAndPlaysGainsTwoFramesLater) {
    CardBattleRefs* view = allyView();
    CardStatsRefs& stats = *view->statsRefs;
    EXPECT_EQ(stats.currentShield, 0) << "filling wrote the first value over -1";
    EXPECT_EQ(stats.shield->text(), "0");
    // A marker text that no setter would write. If SetShield wrote again for an unchanged value,
    // the marker would turn back into "0".
    stats.shield->setText("untouched");
    view->SetShield(&battle, 0);
    EXPECT_EQ(stats.shield->text(), "untouched") << "a repeat changes nothing";

    view->SetShield(&battle, 3);
    EXPECT_TRUE(stats.shieldIcon->gameObject().activeSelf());
    EXPECT_EQ(stats.shield->text(), "3");
    // The frame number before the wait. The icon and its number change at once, while the effect
    // is due two frames later, so the list must still be empty after the first frame and hold one
    // entry after the second.
    const auto asked = world.engine.frameCount();
    frame();
    EXPECT_TRUE(battle.played.empty());
    frame();
    ASSERT_EQ(battle.played.size(), 1u);
    EXPECT_EQ(battle.played[0].effectPath, "generic_shield_upgrade");
    EXPECT_EQ(battle.played[0].target, "ShieldIcon");
    EXPECT_EQ(battle.played[0].layer, BattleViewLayer::ABILITY_VFX);
    EXPECT_EQ(battle.played[0].frame, asked + 2);

    // Three frames pass, one more than a gain needs for its effect, so an effect wrongly asked for
    // here would have been recorded by the time the count is checked.
    view->SetShield(&battle, 0);
    frame();
    frame();
    frame();
    EXPECT_FALSE(stats.shieldIcon->gameObject().activeSelf());
    EXPECT_EQ(battle.played.size(), 1u) << "losing the shield plays nothing";
    // From 0 to 2 is a gain and would play with a battle view. The null one leaves out only the
    // effect, as the side log and the zoom need.
    view->SetShield(nullptr, 2);
    frame();
    frame();
    EXPECT_EQ(battle.played.size(), 1u) << "without a battle view nothing plays";
}

TEST_F(BattleCardTest, LayersOfHandPositionsAndNone) {
    struct Case {
        int index;
        int layer;
    };
    // Hand positions lie 10 apart, starting from 120: position 5 gives 120 + 50 = 170. No position
    // (-1) gives 190, the same as position 7, so such a card sorts with the rightmost of these
    // cases.
    const Case cases[] = {{0, 120}, {5, 170}, {6, 180}, {7, 190}, {-1, 190}};
    CardBattleRefs* view = allyView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(view->updateBattleViewLayerForHandIndex(c.index), c.layer);
        EXPECT_EQ(view->currentLayer, c.layer);
        // The picture sorts 2 below the card's layer and the left icons 2 above it. With layers 10
        // apart the cards do not mix: position 5 uses 168 to 172 and position 6 uses 178 to 182.
        EXPECT_EQ(view->imageCanvas->sortingOrder, c.layer - 2);
        EXPECT_EQ(view->leftIconsCanvas->sortingOrder, c.layer + 2);
        EXPECT_EQ(view->imageMask->gameObject().parent(), &view->imageCanvas->gameObject());
    }
    // Without a layer the view counts as layer 0, which puts the picture's order at -2. The
    // picture's mask also moves out of the canvas to the plain parent, while the canvas keeps its
    // own sorting switched on.
    view->updateBattleViewLayer(BattleViewLayer::NONE);
    EXPECT_EQ(view->imageCanvas->sortingOrder, -2);
    EXPECT_TRUE(view->imageCanvas->overrideSorting);
    EXPECT_EQ(view->imageMask->gameObject().parent(), view->imageNoCanvas.get());
    EXPECT_EQ(view->currentLayer, 0);
}

// Builds a record without subtext or attached effect; a test that needs them sets them on the
// result. The title is the enum's own name.
StatusIcon icon(AbilityTemplateName t, ExecutionTime when = ExecutionTime::NONE,
                bool below = false) {
    StatusIcon i;
    i.templateName = t;
    i.executionTime = when;
    i.tooltipBelow = below;
    i.title = std::string(enumName(t));
    return i;
}

// Follows three views through two changes of records. An unchanged list keeps each object, a
// changed one re-uses what it can before anything is destroyed, and the parent follows the record:
// upkeep goes to the left icons, the others to the abilities row.
TEST_F(BattleCardTest, StatusIconsAreKeptReusedAndPlaced) {
    CardBattleRefs* view = allyView();
    // The layer is set before any icon exists, so the check on viewLayer() below proves that a
    // newly made icon takes over the view's current layer.
    view->updateBattleViewLayer(BattleViewLayer::FIELD);
    const std::vector<StatusIcon> first{
        icon(AbilityTemplateName::SHIELD),
        icon(AbilityTemplateName::UPKEEP, ExecutionTime::NONE, true),
        icon(AbilityTemplateName::DAMAGE, ExecutionTime::BEGIN_TURN)};
    view->SetStatusIcons(&battle, &first);
    ASSERT_EQ(view->statusIconViews.size(), 3u);
    // Plain pointers are kept to compare identity: the test is about the same objects staying,
    // which equal contents alone would not show.
    std::vector<StatusIconView*> objects;
    for (auto& v : view->statusIconViews)
        objects.push_back(v.get());
    EXPECT_EQ(objects[0]->gameObject().parent(), view->Abilities.get());
    EXPECT_EQ(objects[1]->gameObject().parent(), view->leftIcons.get());
    // An icon with an execution time is named after that moment rather than after its template;
    // compare the upkeep icon in the next test, which has none and is named by its template.
    EXPECT_EQ(objects[2]->gameObject().name(), "StatusIcon Time: Rally");
    EXPECT_EQ(objects[1]->tooltipArrangement, AbilitiesZoomContentArrangement::BELOW);
    EXPECT_EQ(objects[0]->tooltipArrangement, AbilitiesZoomContentArrangement::ABOVE);
    EXPECT_EQ(objects[0]->viewLayer(), BattleViewLayer::FIELD);
    EXPECT_EQ(view->getShieldIcon(), objects[0]);
    auto upkeep = view->getUpkeepIcons();
    ASSERT_TRUE(upkeep.has_value());
    EXPECT_EQ(*upkeep, std::vector<StatusIconView*>{objects[1]});

    view->SetStatusIcons(&battle, &first);
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(view->statusIconViews[i].get(), objects[i])
            << "the same records keep the same objects";

    // A trigger icon of another moment re-uses a left-over view rather than making one.
    const std::vector<StatusIcon> second{icon(AbilityTemplateName::SHIELD),
                                         icon(AbilityTemplateName::HEAL, ExecutionTime::END_TURN)};
    // The shield keeps its view. No old view matches the heal icon, so it takes over the one
    // upkeep has left, which moves from the left icons to the abilities row. Two records for three
    // views leave the last one over, and it is hidden and destroyed.
    view->SetStatusIcons(&battle, &second);
    ASSERT_EQ(view->statusIconViews.size(), 2u);
    EXPECT_EQ(view->statusIconViews[0].get(), objects[0]);
    EXPECT_EQ(view->statusIconViews[1].get(), objects[1]);
    EXPECT_EQ(objects[1]->gameObject().parent(), view->Abilities.get());
    EXPECT_GE(objects[2]->hideCount(), 1);
    EXPECT_TRUE(objects[2]->gameObject().isDestroyed());
    EXPECT_FALSE(view->getUpkeepIcons().has_value());
}

// Label and effect belong to the icon's record: they stay as long as it is unchanged, change only
// where it differs, and go when it no longer asks for them. Setting the same icons again on each
// battle update therefore does not restart an effect.
TEST_F(BattleCardTest, IconNumbersAndEffectsAreKeptWhileTheRecordStays) {
    CardBattleRefs* view = allyView();
    StatusIcon upkeep = icon(AbilityTemplateName::UPKEEP);
    upkeep.subtext = "3";
    upkeep.attachedVfx = "Generic/Upkeep_Icon";
    const std::vector<StatusIcon> first{upkeep};
    view->SetStatusIcons(&battle, &first);
    ASSERT_EQ(view->statusIconViews.size(), 1u);
    StatusIconView* iconView = view->statusIconViews[0].get();
    ASSERT_TRUE(iconView->subtext);
    AbilityIconSubtext* label = iconView->subtext.get();
    BattleEffect* effect = iconView->attachedEffect.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(label->text->text(), "3");
    EXPECT_EQ(label->text->fontSize(), 40) << "one character: the large font";
    EXPECT_EQ(iconView->gameObject().name(), "StatusIcon Template: upkeep");

    view->SetStatusIcons(&battle, &first);
    EXPECT_EQ(iconView->subtext.get(), label) << "an unchanged record makes no new label";
    EXPECT_EQ(iconView->attachedEffect.get(), effect) << "and restarts no effect";
    // The list counts requests to the battle view. One entry after two calls shows that the effect
    // was not asked for again, which comparing the pointers alone would not prove.
    EXPECT_EQ(battle.iconEffects.size(), 1u);

    upkeep.subtext = "12";
    upkeep.attachedVfx = "Generic/Other";
    const std::vector<StatusIcon> second{upkeep};
    // Number and effect path change together but are treated differently: the label object stays
    // and only its text and font size change, from 40 for one character to 35 for two, while a new
    // path needs a new effect object.
    view->SetStatusIcons(&battle, &second);
    EXPECT_EQ(iconView->subtext.get(), label);
    EXPECT_EQ(label->text->fontSize(), 35) << "two characters: the small font";
    EXPECT_NE(iconView->attachedEffect.get(), effect) << "another path replaces the effect";
    EXPECT_EQ(battle.iconEffects, (std::vector<std::string>{"Generic/Upkeep_Icon", "Generic/Other"}));

    const std::vector<StatusIcon> bare{icon(AbilityTemplateName::UPKEEP)};
    view->SetStatusIcons(&battle, &bare);
    EXPECT_FALSE(iconView->subtext) << "no number: the label goes";
    EXPECT_FALSE(iconView->attachedEffect);
    EXPECT_TRUE(label->gameObject().isDestroyed());
}

TEST_F(BattleCardTest, AFailedIconTemplateIsLoggedAndSkipped) {
    CardBattleRefs* view = allyView();
    view->AbilityIconTemplate = "Nothing Here";
    // The capture has to exist before the call whose message is checked, here and in the other log
    // tests.
    engine::LogCapture log;
    const std::vector<StatusIcon> icons{icon(AbilityTemplateName::SHIELD)};
    view->SetStatusIcons(&battle, &icons);
    EXPECT_TRUE(view->statusIconViews.empty());
    EXPECT_TRUE(
        log.contains("The ability is invalid, status icon was not created for ability: "
                     "'SHIELD' of type: 'Nothing Here'."));
    EXPECT_FALSE(view->getUpkeepIcons().has_value()) << "no icons gives none, not an empty list";
}

StatusEffect effect(AbilityTemplateName t, std::string animation = "") {
    StatusEffect e;
    e.templateName = t;
    e.statusAnimation = std::move(animation);
    return e;
}

// Effects are matched by record and not by position: after the freeze record goes, the glow moves
// from place 1 to place 0 and must still be the same object.
TEST_F(BattleCardTest, StatusEffectsAreKeptOrRemoved) {
    CardBattleRefs* view = allyView();
    const std::vector<StatusEffect> first{effect(AbilityTemplateName::FREEZE),
                                          effect(AbilityTemplateName::TARGETING, "glow")};
    view->SetStatusEffects(&battle, &first, nullptr);
    ASSERT_EQ(view->statusEffects.size(), 2u);
    BattleEffect* frozen = view->statusEffects[0].get();
    BattleEffect* glow = view->statusEffects[1].get();
    const std::vector<StatusEffect> second{effect(AbilityTemplateName::TARGETING, "glow")};
    view->SetStatusEffects(&battle, &second, nullptr);
    ASSERT_EQ(view->statusEffects.size(), 1u);
    EXPECT_EQ(view->statusEffects[0].get(), glow);
    EXPECT_FALSE(frozen->gameObject().activeSelf());

    engine::LogCapture log;
    // No effect can be made for this animation name, so the failure is logged and the battle goes
    // on.
    const std::vector<StatusEffect> broken{effect(AbilityTemplateName::TARGETING, "missing")};
    view->SetStatusEffects(&battle, &broken, nullptr);
    EXPECT_TRUE(log.contains("Could not instantiate Battle Effect for Status Effect TARGETING"));
    // With this hook answering true the same failure stays silent. A second capture is opened
    // after it, because the first one already holds the message from the call above.
    UiHooks::current().autotestingWithoutVfx = [] { return true; };
    engine::LogCapture quiet;
    view->SetStatusEffects(&battle, &broken, nullptr);
    EXPECT_FALSE(quiet.contains("Could not instantiate"));
}

TEST_F(BattleCardTest, LeavingTheBoardHandsLiveOneShotsToTheDragPanel) {
    CardBattleRefs* view = allyView();
    // Adds an effect by hand under the view's effects parent. Playing on awake is switched off and
    // the particles are stopped and cleared first, so an effect counts as live only if the caller
    // asked for it, and "Spent" really has nothing left to show.
    auto add = [&](const char* name, bool persistent, bool playing) {
        auto* object = world.engine.createObject(name, view->effectsParent.get());
        auto* ps = object->addComponent<engine::anim::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->stop();
        ps->clear();
        if (playing)
            ps->play();
        auto* e = object->addComponent<BattleEffect>();
        e->persistent = persistent;
        return e;
    };
    BattleEffect* oneShot = add("OneShot", false, true);
    BattleEffect* lasting = add("Lasting", true, true);
    BattleEffect* spent = add("Spent", false, false);
    const std::vector<StatusEffect> none;
    // These effects were not made from records, so setting an empty list of records must leave the
    // playing one-shot alone.
    view->SetStatusEffects(&battle, &none, nullptr);
    engine::GameObject* panel = battle.getDragPanel();
    // The order matters: live one-shots are moved out first, then the effects still under the view
    // are hidden. The one-shot ends up on the panel's layer and active; the lasting effect keeps
    // its parent and is switched off, and so is the spent one.
    view->moveOneShotEffectsToDragPanel(panel);
    view->hideRemainingVFX();
    EXPECT_EQ(oneShot->gameObject().parent(), panel);
    EXPECT_EQ(oneShot->viewLayer(), BattleViewLayer::DRAG_PANEL);
    EXPECT_TRUE(oneShot->gameObject().activeSelf());
    EXPECT_EQ(lasting->gameObject().parent(), view->effectsParent.get());
    EXPECT_FALSE(lasting->gameObject().activeSelf());
    EXPECT_FALSE(spent->gameObject().activeSelf());
}

TEST_F(BattleCardTest, StatsBoxRisesWidensAndLocksDown) {
    CardBattleRefs* view = allyView();
    CardStatsRefs& stats = *view->statsRefs;
    EXPECT_EQ(stats.upPosition.y, 129.f);
    EXPECT_EQ(stats.upSize.x, 219.f);
    EXPECT_EQ(stats.downSize.x, 201.f);
    const float downY = stats.transform().localPosition().y;
    EXPECT_EQ(downY, 0.f);
    view->moveCardContentUp(true);
    // The first tween step comes one frame later; then 0.125 s of 0.25 s along easeOutCirc.
    frame();
    // Together with the frame before it this makes exactly 0.125 s, half of the tween. The ease
    // gives sqrt(1 - 0.5 * 0.5) = 0.866, so the height is 129 * 0.866 = 111.7 and the width 201 +
    // 18 * 0.866 = 216.6.
    world.engine.step(0.125 - 1.0 / 60.0);
    EXPECT_NEAR(stats.transform().localPosition().y, 111.7f, 0.1f);
    EXPECT_NEAR(stats.getSizeDelta().x, 216.6f, 0.1f);
    // Twenty frames are about 0.33 s, more than the 0.125 s still to run, so the tween has to stop
    // exactly at its end values.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FLOAT_EQ(stats.transform().localPosition().y, 129.f);
    EXPECT_FLOAT_EQ(stats.getSizeDelta().x, 219.f);
    // Locking puts the box down at once, without a tween, which is why no frame passes before the
    // checks. After it the three ways of raising the box tried below have no effect.
    view->lockCardContentDown();
    EXPECT_FLOAT_EQ(stats.transform().localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(stats.getSizeDelta().x, 201.f);
    view->moveCardContentUp(false);
    stats.moveUpInDropZone();
    stats.moveUpInDropZoneWorld({0.f, 500.f, 0.f}, {0.f, 0.f, 0.f});
    EXPECT_FALSE(stats.isUp);
    EXPECT_FLOAT_EQ(stats.transform().localPosition().y, 0.f);
}

TEST_F(BattleCardTest, AnInterruptedMoveRestartsFromTheFarEnd) {
    CardBattleRefs* view = allyView();
    CardStatsRefs& stats = *view->statsRefs;
    view->moveCardContentUp(true);
    frame();
    frame();
    // Two frames of the rise, 2/60 s of 0.25 s, bring the box to about 64 of 129, so it is stopped
    // well short of the top.
    const float stoppedAt = stats.transform().localPosition().y;
    view->moveCardContentDown(true);
    frame();
    // Going down starts at the top (t = 0), whatever height the rise had reached: one step of
    // 1/60 s of 0.25 s along easeOutCirc.
    const double u = (1.0 / 60.0) / 0.25;
    const double eased = std::sqrt(1.0 - (u - 1.0) * (u - 1.0));
    // Makes sure the rise was really cut short. After one step down the box stands at 129 * (1 -
    // 0.359), about 82.7, which is higher than where the rise stopped; a move that went on from
    // there could not give that number.
    EXPECT_LT(stoppedAt, 100.f);
    EXPECT_NEAR(stats.transform().localPosition().y, 129.0 * (1.0 - eased), 0.1);
}

// A null card is refused as a whole: the size asked for together with it is not taken over either,
// and the view goes on showing its former card.
TEST_F(BattleCardTest, NullCardWarnsAndKeepsTheView) {
    CardBattleRefs* view = allyView();
    engine::LogCapture log;
    view->SetValues(nullptr, CardSize::LARGE);
    EXPECT_TRUE(log.contains("CardInfoRefs received a null UserCard value."));
    EXPECT_EQ(view->size, CardSize::SMALL);
    EXPECT_EQ(view->getLogName(), "Test Footman");
}

TEST_F(BattleCardTest, SkinArtComesFromTheSkin) {
    auto skin = std::make_shared<Cosmetic>();
    skin->itemType = ItemType::Skin;
    skin->image = "winter";
    auto hero = champion();
    std::vector<std::string> art;
    // Records where the art was asked from instead of loading it: the skin's image when a cosmetic
    // is passed along, otherwise the card's own path. The exact list compared below also shows
    // that each view asks only once.
    UiHooks::current().setCardSpriteNormal = [&art](const std::string& path, engine::Image*,
                                                    const Cosmetic* cosmetic) {
        art.push_back(cosmetic ? "skin:" + cosmetic->image : path);
    };
    factory->instantiateChampionLarge(hero, canvas(), true, skin);
    factory->instantiateChampionLarge(hero, canvas(), true, nullptr);
    EXPECT_EQ(art, (std::vector<std::string>{"skin:winter", "champion_oren.png"}));
    // The part before the underscore comes from the skin's champion. Without one it stays empty
    // and the name is still formed.
    EXPECT_EQ(skinSpriteName(*skin), "_winter[main]") << "a skin without its champion";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A zone whose ability to fly is set by the test and which keeps the whole sequence of setFlying
// calls, not just the last value.
class FakeZone : public DropZone {
  public:
    bool animator = true;
    std::vector<bool> flying;
    bool canFly() const override { return animator; }
    void setFlying(bool value) override { flying.push_back(value); }
};

// Ties a view to its zone as a dragged card does. Both pointers are borrowed from the test, which
// has to keep the objects alive while the view uses them.
class FakeDrag : public IDraggable {
  public:
    FakeZone* zone = nullptr;
    CardBattleRefs* view = nullptr;
    DropZone* currentZone() const override { return zone; }
    CardBattleRefs* cardObject() const override { return view; }
};

TEST_F(BattleCardTest, StatusEffectsTellTheZoneAboutFlightAndTheCardAboutEvasion) {
    CardBattleRefs* view = allyView();
    FakeZone zone;
    FakeDrag drag;
    drag.zone = &zone;
    drag.view = view;
    view->iDraggable = &drag;
    // The evading state is kept on this component, so the view needs one before the last part of
    // the test can read it.
    view->effects = view->gameObject().addComponent<BattleCardEffects>();
    auto& fighter = attack();
    const std::vector<StatusEffect> flight{effect(AbilityTemplateName::FLIGHT)};
    const std::vector<StatusEffect> none;

    struct Case {
        const char* name;
        bool hasFlight;
        bool zoneAnimator;
        bool withAttack;
        const std::vector<StatusEffect>* records;
        bool flying;
    };
    // Flying needs four things at once: the card has flight, the zone can fly, the card is passed
    // to the call, and the records hold the flight effect. The first case has them all, and each
    // later one takes away exactly one.
    const Case cases[] = {
        {.name = "a flier with its effect",
         .hasFlight = true,
         .zoneAnimator = true,
         .withAttack = true,
         .records = &flight,
         .flying = true},
        {.name = "the effect gone",
         .hasFlight = true,
         .zoneAnimator = true,
         .withAttack = true,
         .records = &none,
         .flying = false},
        {.name = "a zone without an animator",
         .hasFlight = true,
         .zoneAnimator = false,
         .withAttack = true,
         .records = &flight,
         .flying = false},
        {.name = "no card given",
         .hasFlight = true,
         .zoneAnimator = true,
         .withAttack = false,
         .records = &flight,
         .flying = false},
        {.name = "a card without flight",
         .hasFlight = false,
         .zoneAnimator = true,
         .withAttack = true,
         .records = &flight,
         .flying = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fighter.flight = c.hasFlight;
        zone.animator = c.zoneAnimator;
        view->SetStatusEffects(&battle, c.records, c.withAttack ? &fighter : nullptr);
        ASSERT_FALSE(zone.flying.empty());
        // Only the latest call counts, as the zone is shared by the cases and its list still holds
        // their earlier answers.
        EXPECT_EQ(zone.flying.back(), c.flying);
    }
    // Evasion follows the card's dodge probability and not the records, which are empty in both
    // calls: 40 switches it on and 0 switches it off again.
    fighter.dodgeProbability = 40;
    view->SetStatusEffects(&battle, &none, &fighter);
    EXPECT_TRUE(view->effects->evading());
    fighter.dodgeProbability = 0;
    view->SetStatusEffects(&battle, &none, &fighter);
    EXPECT_FALSE(view->effects->evading());
}

TEST_F(BattleCardTest, TheIconUnderThePointer) {
    CardBattleRefs* view = allyView();
    const std::vector<StatusIcon> icons{icon(AbilityTemplateName::SHIELD),
                                        icon(AbilityTemplateName::UPKEEP)};
    view->SetStatusIcons(&battle, &icons);
    frame();
    ASSERT_EQ(view->statusIconViews.size(), 2u);
    // Index 1 is the upkeep icon, the one placed among the left icons, so the search has to look
    // beyond the abilities row.
    StatusIconView* left = view->statusIconViews[1].get();
    // The pointer is taken through the main camera, as on the battle's canvas.
    const engine::Vector3 at =
        engine::Camera::main().worldToScreenPoint(left->transform().position());
    EXPECT_EQ(view->getStatusIconAtPointerPosition({at.x, at.y}), left);
    // A point far outside the screen lies on no icon and gives null.
    EXPECT_EQ(view->getStatusIconAtPointerPosition({-500.f, -500.f}), nullptr);
}

TEST_F(BattleCardTest, SmallChampionsTakeTheirSidesBackAndRankFrame) {
    auto hero = champion();
    hero->rankPoints = 1234;
    factory->playerChampionSprites.background = engine::Sprite::create("back_player", 4, 4);
    factory->enemyChampionSprites.background = engine::Sprite::create("back_enemy", 4, 4);
    factory->enemyChampionSprites.mask = engine::Sprite::create("mask", 4, 4);
    // The third argument picks the side, and with it the background and mask; the last one asks
    // for the rank frame. Both views show the same champion, so the differences checked below come
    // from these arguments alone.
    CardBattleRefs* mine = factory->instantiateChampionSmall(hero, canvas(), true, nullptr, true);
    CardBattleRefs* theirs =
        factory->instantiateChampionSmall(hero, canvas(), false, nullptr, false);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->commonRefs->background->sprite()->name, "back_player");
    EXPECT_EQ(theirs->commonRefs->background->sprite()->name, "back_enemy");
    EXPECT_EQ(theirs->imageMask->sprite()->name, "mask");
    EXPECT_EQ(mine->rankFrame->points(), 1234);
    // The hero has 1234 points, yet the frame keeps -1, its value while nothing has been shown on
    // it.
    EXPECT_EQ(theirs->rankFrame->points(), -1) << "no rank frame asked";

    auto other = champion();
    other->card =
        card<Champion>(R"({"idString": "champion_two", "name": "Second", "cardType": "CHAMPION",
        "mana": 0, "strength": 2, "health": 25, "_image": "champion_two.jpg",
        "loreSpheres": [{"lore": {"refId": "lore_shadow"}}]})");
    // The realms are copied to the instance as well, so that card and instance agree on the single
    // one.
    other->loreSpheres = other->card->loreSpheres;
    // Fills the existing view with another champion instead of building a new one. Whatever the
    // first champion left has to be replaced, including the second realm icon, which must go off
    // because the new champion has one realm only.
    factory->repurposeChampion(*mine, other, nullptr);
    EXPECT_EQ(mine->championData, other);
    EXPECT_EQ(mine->size, CardSize::SMALL);
    EXPECT_EQ(mine->getLogName(), "Second");
    EXPECT_FALSE(mine->topRefs->realmIcons[1]->gameObject().activeSelf());
}

// A champion shown in the frame the factory asked for its art had a blank white frame.
TEST_F(BattleCardTest, ASmallChampionMadeBeforeItsBackArrivedLoadsItByName) {
    std::vector<std::string> asked;
    // Stands in for the loader: it notes the name and sets a sprite at once, so the background can
    // be checked without waiting.
    UiHooks::current().setSprite = [&](const std::string& name, engine::Image* image, auto,
                                       bool) {
        asked.push_back(name);
        image->setSprite(engine::Sprite::create(name, 4, 4));
    };
    // The state before the art has arrived: the factory knows the background's name but has no
    // sprite yet, so the view has to ask for it by name.
    factory->playerChampionSprites.background = nullptr;
    factory->playerChampionSprites.backgroundName = "champion_back_player";
    // A list with one rank from 0 to 99 points. The frame's art is named after it: rank_bronze
    // leads to a request for champion_frame_bronze.
    setList("ArenaRank", R"([{"idString": "rank_bronze", "name": "Bronze", "order": 1,
                               "rpFrom": 0, "rpTo": 99}])");
    engine::LogCapture logs;
    CardBattleRefs* view = factory->instantiateChampionSmall(champion(), canvas(), true, nullptr,
                                                             true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "champion_back_player"), 1);
    ASSERT_TRUE(view->commonRefs->background->sprite());
    EXPECT_EQ(view->commonRefs->background->sprite()->name, "champion_back_player");
    // The rank's frame art rims the card from behind; it needs no colour table.
    RankFrameUI* rank = view->rankFrame.get();
    ASSERT_NE(rank, nullptr);
    ASSERT_TRUE(rank->image.get());
    EXPECT_EQ(rank->gameObject().parent(), &view->gameObject());
    // The first child is drawn before its siblings, so the frame lies behind the rest of the card
    // and shows only around its edge.
    EXPECT_EQ(rank->gameObject().transform().siblingIndex(), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "champion_frame_bronze"), 1);
    EXPECT_FALSE(logs.contains("no frame colour"));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(BattleCardTest, ArtSizeFollowsReplicasAndStopsOnACycle) {
    CardBattleRefs* a = allyView();
    CardBattleRefs* b = factory->instantiateCardBattleSmall(instance(ally()), canvas());
    // Two views that mirror each other would otherwise pass the change back and forth forever.
    a->handReplica = b;
    b->handReplica = a;
    // The thick outline serves as the sign of an art size change: a change of size switches it
    // off, so whether it is still on tells if the change reached b.
    b->SetManaCost(9);
    ASSERT_TRUE(b->topRefs->usesThickOutline());
    // The change goes from a to its replica b and from there back to a, which already has the new
    // size and stops the round.
    a->replaceAssetsForSize(CardSize::NORMAL);
    EXPECT_EQ(a->currentAssetSize, CardSize::NORMAL);
    EXPECT_EQ(b->currentAssetSize, CardSize::NORMAL);
    EXPECT_FALSE(b->topRefs->usesThickOutline());
    // The outline is switched on again so that a repeat can be told from a change. Asking for
    // NORMAL a second time must end before it reaches b, or the outline would be lost.
    b->SetManaCost(9);
    a->replaceAssetsForSize(CardSize::NORMAL);
    EXPECT_TRUE(b->topRefs->usesThickOutline()) << "the same size again changes nothing";
}

}  // namespace
}  // namespace qm
