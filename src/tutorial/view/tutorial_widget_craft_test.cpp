/*
 * Checks the crafting lesson's card alone and inside its tooltip. The fixture supplies the card
 * content and an engine with a canvas; make() builds a single widget, and applied() reads which
 * look its card wears. The last test goes through the registered template instead, so it also
 * covers the builder's wiring and the choice of layout.
 */
#include "tutorial/view/tutorial_widget_craft.h"

#include <gtest/gtest.h>

#include <string>

#include "collection/view/card_fx.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/log_capture.h"
#include "engine/screen.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "ui/tutorial/tutorial_widget_crafting.h"
#include "ui/card_info_refs.h"

namespace qm {
namespace {

class TutorialWidgetCraftTest : public testing::CollectionViewTest {
  protected:
    // The illustration made inactive, set, then switched on as a template's clone would be.
    TutorialWidgetCraft* make(TutorialWidgetCraft::state state, bool withContainer = true) {
        engine::GameObject* holder = world.engine.createObject("Craft", world.canvas);
        // awake runs on activation and reads the fields at once, so they must be filled while the
        // object is still inactive.
        holder->setActive(false);
        auto* craft = holder->addComponent<TutorialWidgetCraft>();
        // Without this the reference stays null, which is the missing container case.
        if (withContainer) {
            craft->_cardContainer = world.engine.createObject("Cards", holder);
        }
        craft->_state = state;
        holder->setActive(true);
        return craft;
    }
    // A missing effect component counts as not applied, just like one that is present but off. The
    // cast gives both branches a common type, since the two effect pointers do not convert to each
    // other.
    static bool applied(const CardInfoRefs& view, bool craftLook) {
        const CardFX* fx =
            craftLook ? static_cast<const CardFX*>(view.gameObject().getComponent<CardFXCraft>())
                      : view.gameObject().getComponent<CardFXSepia>();
        return fx && fx->_isApplied;
    }
};

TEST_F(TutorialWidgetCraftTest, TheCraftCardShowsInTheLookOfItsState) {
    setCards({{.id = std::string(TutorialWidgetCraft::kCardId)}});
    struct Case {
        const char* name;
        TutorialWidgetCraft::state state;
        bool craftLook, sepia;
    };
    // Each case states both looks, so a card that wears the wrong one in addition to the right one
    // fails too.
    const Case cases[] = {
        {"normal: as it is", TutorialWidgetCraft::state::normal, false, false},
        {"craft: the craft look", TutorialWidgetCraft::state::craft, true, false},
        {"not owned: the sepia look", TutorialWidgetCraft::state::notOwned, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialWidgetCraft* craft = make(c.state);
        // The card is there as soon as make() returns; no engine step is needed.
        CardInfoRefs* card = craft->card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->cardDataInfo->idString, TutorialWidgetCraft::kCardId);
        EXPECT_EQ(&card->transform().parent()->gameObject(), craft->_cardContainer.get());
        EXPECT_EQ(applied(*card, true), c.craftLook);
        EXPECT_EQ(applied(*card, false), c.sepia);
        if (c.craftLook) {
            auto* look = card->gameObject().getComponent<CardFXCraft>();
            ASSERT_NE(look->glow(), nullptr);
            // Compares the glow with the field, and the next check pins the field's default, so
            // together they fix the scale at 1.7.
            EXPECT_FLOAT_EQ(look->glow()->transform().localScale().x, craft->_zoomedCardVFX);
            EXPECT_FLOAT_EQ(craft->_zoomedCardVFX, 1.7f);
        }
    }
}

TEST_F(TutorialWidgetCraftTest, WithoutTheCardOrAContainerNothingShows) {
    // The content holds a card, but not the one the widget asks for, so the lookup by kCardId
    // finds nothing.
    setCards({{.id = "another"}});
    engine::LogCapture log;
    TutorialWidgetCraft* noCard = make(TutorialWidgetCraft::state::craft);
    EXPECT_EQ(noCard->card(), nullptr);
    // The container exists here and must stay empty: nothing half made is left behind.
    EXPECT_EQ(noCard->_cardContainer->transform().childCount(), 0);
    // Now the card exists, so the missing container is the sole reason for showing nothing.
    setCards({{.id = std::string(TutorialWidgetCraft::kCardId)}});
    EXPECT_EQ(make(TutorialWidgetCraft::state::craft, false)->card(), nullptr);
    EXPECT_TRUE(log.contains("no craft card to show"));
}

// The crafting step's custom tooltip carries the illustration: one layout by the screen's shape,
// each the craft card unowned, being crafted and owned.
TEST_F(TutorialWidgetCraftTest, TheCraftingTooltipShowsTheCardInEachLookInTheLayoutOfTheScreen) {
    setCards({{.id = std::string(TutorialWidgetCraft::kCardId)}});
    registerTutorialViewTemplates();
    // The screen size is shared state; it is kept here and put back at the end for the tests that
    // follow.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    struct Case {
        const char* name;
        int width, height;
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {
        {"16:9", 1920, 1080, "Frame/Cards", "Frame/Cards43"},
        {"4:3", 1024, 768, "Frame/Cards43", "Frame/Cards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the tooltip is created, so that it wakes with the screen shape under test.
        engine::Screen::setSize(c.width, c.height);
        engine::GameObject* tooltip =
            world.engine.instantiate("TutorialCollectionCrafting", world.canvas);
        ASSERT_NE(tooltip, nullptr);
        // Runs one frame without letting time pass, so the components have done their work before
        // the checks.
        world.engine.step(0.0);
        ASSERT_NE(tooltip->getComponent<TutorialWidgetCrafting>(), nullptr);
        engine::GameObject* shown = tooltip->find(c.shown);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(tooltip->find(c.hidden)->activeSelf());
        const auto crafts = shown->getComponentsInChildren<TutorialWidgetCraft>();
        ASSERT_EQ(crafts.size(), 3u);
        // Pairs of craft look and sepia look, in the order of the slots: unowned, being crafted,
        // owned.
        const bool looks[][2] = {{false, true}, {true, false}, {false, false}};
        for (std::size_t i = 0; i < crafts.size(); ++i) {
            ASSERT_NE(crafts[i]->card(), nullptr) << i;
            EXPECT_EQ(applied(*crafts[i]->card(), true), looks[i][0]) << i;
            EXPECT_EQ(applied(*crafts[i]->card(), false), looks[i][1]) << i;
        }
        engine::Object::destroy(tooltip);
    }
    engine::Screen::setSize(width, height);
}

}  // namespace
}  // namespace qm
