// The first pack's reveal as the tutorial meets it: opened through the view manager, its cards
// laid out and filled, and the cards step lifting the first and fifth of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/view/collection_view_fixture.h"
#include "core/content/card_pack_definition.h"
#include "core/content/open_pack_data.h"
#include "core/services/data_store.h"
#include "core/user/card_count.h"
#include "engine/game_object.h"
#include "market/packs/card_back_refs.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/pack_templates.h"
#include "tutorial/handlers/tutorial_market_screen_handlers.h"
#include "tutorial/tutorial_services.h"
#include "ui/card_info_refs.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {
namespace {

class FirstPackRevealTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        // The services are shared state, so they are reset before and after the test. The handler
        // then has to find the reveal's cards through the default services, not through recorded
        // ones.
        TutorialServices::restoreDefaults();
        // Five cards, to match the pack's amountOfCards below; the reveal later refers to them by
        // these ids.
        setCards({{.id = "c1"}, {.id = "c2"}, {.id = "c3"}, {.id = "c4"}, {.id = "c5"}});
        registerPackTemplates();
        pack = std::make_shared<CardPackDefinition>();
        pack->idString = "5d9e389f311b766ae57700b5";
        pack->name = "First Pack";
        pack->amountOfCards = 5;
    }
    void TearDown() override {
        // Takes the test's cards out of the session store, so that a later test does not start
        // with them.
        DataStore::session().RemoveData<OpenPackData>();
        TutorialServices::restoreDefaults();
        CollectionViewTest::TearDown();
    }
    // Null both when no such popup is open and when the open object lacks the component, which
    // lets the test assert on one pointer.
    OpenPackPopup* popup() {
        engine::GameObject* open = manager().getPopup(ViewType::OPEN_PACK);
        return open ? open->getComponent<OpenPackPopup>() : nullptr;
    }
    std::shared_ptr<CardPackDefinition> pack;
};

TEST_F(FirstPackRevealTest, TheRevealOpenedThroughTheViewManagerShowsItsCardsAndTheStepLiftsTwo) {
    // The popup is opened before any OpenPackData is stored, so the first checks see the card
    // backs alone, and the cards arrive in a second stage.
    OpenPackPopup::openCardPack(pack);
    frames(3);
    OpenPackPopup* reveal = popup();
    ASSERT_NE(reveal, nullptr) << "the view manager knows the popup";
    EXPECT_EQ(reveal->cardPack, pack) << "the opener's completion reached the popup";
    EXPECT_EQ(reveal->cardBacks.size(), 5u) << "one back per card of the pack";

    auto data = std::make_shared<OpenPackData>();
    for (const char* id : {"c1", "c2", "c3", "c4", "c5"})
        data->cards.push_back(std::make_shared<UserCardInfo>(id, 1));
    // Storing the data while the popup is open is what fills it; the frames that follow give it
    // time to react.
    DataStore::session().UpdateOrAddData(data);
    frames(3);
    ASSERT_EQ(reveal->visibleCards.size(), 5u) << "each back holds its card";
    for (const auto& back : reveal->cardBacks)
        ASSERT_NE(back.get(), nullptr);

    // The handler finds its anchor by tag, so a bare object tagged MAJUS_CARDS is enough to
    // collect the lifted cards.
    engine::GameObject* cardsAnchor = world.engine.createObject("Cards");
    auto* tag = cardsAnchor->addComponent<TutorialWidgetUI>();
    tag->widget = TutorialWidget::MAJUS_CARDS;
    TutorialStep step;
    step.widget = TutorialWidget::MAJUS_CARDS;
    TutorialMarketPacksScreenHandler().onEnterStep(step);
    std::vector<engine::GameObject*> lifted;
    for (const auto& object : tag->_objectOverBlackLayer)
        lifted.push_back(object.get());
    // Comparing whole vectors also checks the order and that nothing else was lifted: positions 0
    // and 4 of the five cards.
    EXPECT_EQ(lifted, (std::vector<engine::GameObject*>{&reveal->visibleCards[0]->gameObject(),
                                                         &reveal->visibleCards[4]->gameObject()}));
}

}  // namespace
}  // namespace qm
