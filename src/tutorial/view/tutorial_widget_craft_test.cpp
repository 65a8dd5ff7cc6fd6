#include "tutorial/view/tutorial_widget_craft.h"

#include <gtest/gtest.h>

#include <string>

#include "collection/view/card_fx.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/log_capture.h"
#include "ui/card_info_refs.h"

namespace qm {
namespace {

class TutorialWidgetCraftTest : public testing::CollectionViewTest {
  protected:
    // The illustration made inactive, set, then switched on as a template's clone would be.
    TutorialWidgetCraft* make(TutorialWidgetCraft::state state, bool withContainer = true) {
        engine::GameObject* holder = world.engine.createObject("Craft", world.canvas);
        holder->setActive(false);
        auto* craft = holder->addComponent<TutorialWidgetCraft>();
        if (withContainer) {
            craft->_cardContainer = world.engine.createObject("Cards", holder);
        }
        craft->_state = state;
        holder->setActive(true);
        return craft;
    }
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
    const Case cases[] = {
        {"normal: as it is", TutorialWidgetCraft::state::normal, false, false},
        {"craft: the craft look", TutorialWidgetCraft::state::craft, true, false},
        {"not owned: the sepia look", TutorialWidgetCraft::state::notOwned, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialWidgetCraft* craft = make(c.state);
        CardInfoRefs* card = craft->card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->cardDataInfo->idString, TutorialWidgetCraft::kCardId);
        EXPECT_EQ(&card->transform().parent()->gameObject(), craft->_cardContainer.get());
        EXPECT_EQ(applied(*card, true), c.craftLook);
        EXPECT_EQ(applied(*card, false), c.sepia);
        if (c.craftLook) {
            auto* look = card->gameObject().getComponent<CardFXCraft>();
            ASSERT_NE(look->glow(), nullptr);
            EXPECT_FLOAT_EQ(look->glow()->transform().localScale().x, craft->_zoomedCardVFX);
            EXPECT_FLOAT_EQ(craft->_zoomedCardVFX, 1.7f);
        }
    }
}

TEST_F(TutorialWidgetCraftTest, WithoutTheCardOrAContainerNothingShows) {
    setCards({{.id = "another"}});
    engine::LogCapture log;
    TutorialWidgetCraft* noCard = make(TutorialWidgetCraft::state::craft);
    EXPECT_EQ(noCard->card(), nullptr);
    EXPECT_EQ(noCard->_cardContainer->transform().childCount(), 0);
    setCards({{.id = std::string(TutorialWidgetCraft::kCardId)}});
    EXPECT_EQ(make(TutorialWidgetCraft::state::craft, false)->card(), nullptr);
    EXPECT_TRUE(log.contains("no craft card to show"));
}

}  // namespace
}  // namespace qm
