/*
 * Tests the mana curve on real components: a fixture builds a curve with eight bars, and a table
 * of decks is run through init. Each bar's text and fill are read back as one string, so a failed
 * comparison shows the whole curve at once.
 */
#include "collection/view/mana_curve_ui.h"

#include <gtest/gtest.h>

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_fixture.h"
#include "core/user/card_count.h"
#include "core/user/user_deck.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

// Holds a curve whose bars are not collected yet; that happens in the first init a test calls.
class ManaCurveTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        // With eight bars the last index is 7, so "seven" falls on the last bar exactly and "nine"
        // lies beyond it.
        setCards({{.id = "two", .mana = 2}, {.id = "nine", .mana = 9}, {.id = "seven", .mana = 7}});
        root = engine::UiFactory::object("Curve", nullptr);
        curve = root->addComponent<ManaCurveUI>();
        engine::GameObject* bars = engine::UiFactory::object("Bars", root);
        curve->_manaBars = engine::Ref<engine::GameObject>(bars);
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* object = engine::UiFactory::object("Bar" + std::to_string(i), bars);
            auto* bar = object->addComponent<ManaBarUI>();
            bar->_text = engine::Ref<engine::Text>(engine::UiFactory::text("Count", object, ""));
            bar->_fillImage = engine::Ref<engine::Image>(engine::UiFactory::image("Fill", object));
        }
    }
    // "count@fill" per bar.
    std::vector<std::string> bars() const {
        // Reads the curve's own list, not the scene's objects, so it is empty before the first
        // init and follows the order in which the bars were collected.
        std::vector<std::string> out;
        for (const auto& ref : curve->_listBars) {
            char fill[16];
            // Two decimals make the fills comparable as text, without exact float comparison.
            std::snprintf(fill, sizeof fill, "%.2f", ref->_fillImage->fillAmount());
            out.push_back(ref->_text->text() + "@" + fill);
        }
        return out;
    }
    // Each entry is a card id and its number of copies; the ids must be among those given to
    // setCards for their mana to be known.
    static DeckForEdit deckOf(const std::vector<std::pair<std::string, int>>& entries) {
        auto deck = std::make_shared<UserDeck>(false, "champ", "d1");
        for (const auto& [id, n] : entries)
            deck->addCard(std::make_shared<UserDeckCard>(id, n));
        return DeckForEdit(deck, "champ");
    }

    engine::GameObject* root = nullptr;
    ManaCurveUI* curve = nullptr;
};

TEST_F(ManaCurveTest, BarsScaleToTheTallestAndTheLastCollectsTheHigherCosts) {
    // `bars` lists the expected strings from mana 0 up to the last bar. In the second case 2 + 2
    // copies make that bar 4, which is also the tallest, hence a fill of 1.00.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> deck;
        std::vector<std::string> bars;
    };
    const Case cases[] = {
        // 3 copies of mana 9 fall into the last bar (7 and more): 3/6 of the tallest.
        {.name = "six of two and three of nine",
         .deck = {{"two", 6}, {"nine", 3}},
         .bars = {"0@0.00", "0@0.00", "6@1.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "3@0.50"}},
        {.name = "seven and nine share the last bar",
         .deck = {{"seven", 2}, {"nine", 2}},
         .bars = {"0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "4@1.00"}},
        {.name = "an empty deck",
         .deck = {},
         .bars = {"0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00", "0@0.00"}},
    };
    // All cases share one curve, so each init must overwrite what the last one left. The empty
    // deck comes last and shows that old counts and fills return to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        curve->init(deckOf(c.deck));
        EXPECT_EQ(bars(), c.bars);
    }
    // After three inits the list still has 8 entries; collecting on each one would make 24.
    EXPECT_EQ(curve->_listBars.size(), 8u) << "collected once";
}

}  // namespace
}  // namespace qm
