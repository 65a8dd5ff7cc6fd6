/*
 * Drives the mass break bar through an opened collection and checks the rows, the total, the
 * button and the message sent. The tests set the owned cards first and open the bar afterwards,
 * because the bar takes its values when it is shown. Delays are checked by stepping time with
 * advance() to just before and just after the moment a refresh is due. The reply to a break is
 * held back until answerAll(), which lets a test look at the bar while it is still waiting.
 */
#include "collection/view/craft/edit_craft_ui.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/craft_manager.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

// One card for each of three rarities, with break rewards so far apart (5, 50 and 12,000) that a
// total shows which cards were counted.
class MassBreakTest : public testing::CollectionViewTest {
  protected:
    // Starts with 100 essence, so a later balance reads as 100 plus what the test gained.
    void SetUp() override {
        CollectionViewTest::SetUp();
        // UNCOMMON and LEGEND_RARE have no entry here, yet their rows are still expected, with x0
        // and 0.
        setList("FusionCost", R"([
            {"idString": "f_common", "rarity": "COMMON", "fusionLevel": "1",
             "cost": {"price": 40, "type": "CraftingEssence"}, "breakReward": {"price": 5, "type": "CraftingEssence"}},
            {"idString": "f_rare", "rarity": "RARE", "fusionLevel": "1",
             "cost": {"price": 400, "type": "CraftingEssence"}, "breakReward": {"price": 50, "type": "CraftingEssence"}},
            {"idString": "f_epic", "rarity": "EPIC_RARE", "fusionLevel": "1",
             "cost": {"price": 40000, "type": "CraftingEssence"}, "breakReward": {"price": 12000, "type": "CraftingEssence"}}])");
        // No cost entry is named DRAGON_HUNTER_RARITY, so the reward for dh has to be found
        // through the EPIC_RARE entry.
        setCards({{.id = "c1", .mana = 1}, {.id = "r1", .mana = 2, .rarity = "RARE"},
                  {.id = "dh", .mana = 3, .rarity = "DRAGON_HUNTER_RARITY"}});
        setEssence(100);
    }
    // Opens the bar by the player's route. The result may be null if the bar is not there, so
    // callers assert on it before use.
    EditCraftUI* openBar() {
        openCollection();
        frames(12);
        deckList()->clickGoToCraft();
        frames(2);
        return deckList()->editBars->getBar<EditCraftUI>();
    }
    using Rows = std::vector<std::tuple<std::string, std::string, std::string>>;
    // Keeps the order of the bar's own list, so comparing the result checks the order of the rows
    // as well as their texts.
    static Rows rows(const EditCraftUI& bar) {
        Rows out;
        for (const auto& ref : bar._rarities->_raritiesList)
            out.emplace_back(ref->getRarityName(), ref->_text1->text(), ref->_text2->text());
        return out;
    }
    // Takes interactable as the answer and also expects the grey effect to be its opposite. A
    // button without the effect counts as not greyed.
    static bool buttonOn(const EditCraftUI& bar) {
        const auto* grey = bar._craftButton->gameObject().getComponent<engine::SpriteEffect>();
        EXPECT_EQ(bar._craftButton->interactable, !(grey && grey->enabled()));
        return bar._craftButton->interactable;
    }
    const Rows surplus{{"COMMON", "x3", "15"},
                       {"UNCOMMON", "x0", "0"},
                       {"RARE", "x1", "50"},
                       {"EPIC_RARE", "x1", "12,000"},
                       {"LEGEND_RARE", "x0", "0"}};
    const Rows none{{"COMMON", "x0", "0"},
                    {"UNCOMMON", "x0", "0"},
                    {"RARE", "x0", "0"},
                    {"EPIC_RARE", "x0", "0"},
                    {"LEGEND_RARE", "x0", "0"}};
};

TEST_F(MassBreakTest, RowsShowTheSurplusPerRarityAndTheTotal) {
    struct Case {
        const char* name;
        std::vector<testing::OwnedCard> owned;
        bool withSurplus;
        std::string total;
    };
    const Case cases[] = {
        // c1: 5 owned, limit 2, 3 over (3 x 5); r1: 1 over (50); the dragon hunter card reads
        // as EPIC_RARE (12,000).
        {.name = "surplus in three rarities",
         .owned = {{.id = "c1", .amount = 5}, {.id = "r1", .amount = 3}, {.id = "dh", .amount = 3}},
         .withSurplus = true, .total = "12,065"},
        {.name = "nothing above the limits", .owned = {{.id = "c1", .amount = 2}},
         .withSurplus = false, .total = "0"},
    };
    // The second case reopens the bar after the first one filled it, so it also shows that old
    // surplus does not linger in the rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCollection(c.owned);
        EditCraftUI* bar = openBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->gameObject().activeSelf());
        EXPECT_EQ(rows(*bar), c.withSurplus ? surplus : none);
        EXPECT_EQ(bar->_totalEssence->text(), c.total);
        EXPECT_EQ(buttonOn(*bar), c.withSurplus);
        EXPECT_FALSE(bar->_craftFX->activeSelf());
    }
}

// Walks one break through its steps: essence and effect at once, rows next, total and button last.
TEST_F(MassBreakTest, ABreakRefreshesTheRowsAtPoint8AndTheBarAt1Point6) {
    setCollection({{.id = "c1", .amount = 5}, {.id = "r1", .amount = 3}, {.id = "dh", .amount = 3}});
    EditCraftUI* bar = openBar();
    ASSERT_NE(bar, nullptr);
    // Drops what opening the bar recorded, so the sound list below holds the break's sound alone.
    engine::Recorder::current().clear();
    bar->_craftButton->onClick.invoke();
    const auto sent = sentNamed("BreakMass");
    ASSERT_EQ(sent.size(), 1u);
    // Three copies of c1, one of r1 and one of dh make five entries.
    EXPECT_EQ(sent[0]["list"].size(), 5u) << "one entry per surplus copy";
    // Checked before any time is advanced: the balance is already 12,165 while the rows still show
    // the old surplus.
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 100 + 12065);
    EXPECT_TRUE(bar->_craftFX->activeSelf());
    std::vector<std::string> sounds;
    for (const auto& e : engine::Recorder::current().eventsNamed("sfx"))
        sounds.push_back(e.payload);
    EXPECT_EQ(sounds, std::vector<std::string>{"ui_collection_break:UI_GAME"});

    CraftManager::addUserCraftingEssence(7);  // the watcher is paused meanwhile
    // 0.7 s is several watcher periods but still short of the row delay, so a running watcher
    // would have reacted to the 7 essence by now.
    advance(0.7);
    EXPECT_EQ(rows(*bar), surplus);
    EXPECT_EQ(bar->_totalEssence->text(), "12,065");
    // 0.85 s after the break, just past the 0.8 s row refresh.
    advance(0.15);
    EXPECT_EQ(rows(*bar), none);
    EXPECT_EQ(bar->_totalEssence->text(), "12,065") << "the total waits for 1.6 s";
    EXPECT_TRUE(buttonOn(*bar));
    // 1.65 s after the break, just past the 1.6 s bar refresh.
    advance(0.8);
    EXPECT_EQ(bar->_totalEssence->text(), "0");
    EXPECT_FALSE(buttonOn(*bar));
    // 12,172: the 7 gained during the pause is picked up by the late refresh and not lost.
    EXPECT_EQ(bar->_currentEssence, 100 + 12065 + 7);
    EXPECT_TRUE(bar->_craftFX->activeSelf()) << "hidden only when the bar is set up anew";
}

TEST_F(MassBreakTest, LeavingBeforeTheReplyWaitsBehindALoadingPopup) {
    struct Case {
        const char* name;
        void (EditCraftUI::*leave)();
    };
    // Both ways out run through the same body by member pointer, so they must wait and leave
    // alike.
    for (const Case& c : {Case{.name = "back", .leave = &EditCraftUI::onClickBack},
                          Case{.name = "close", .leave = &EditCraftUI::onClickExit}}) {
        SCOPED_TRACE(c.name);
        setCollection({{.id = "c1", .amount = 5}});
        EditCraftUI* bar = openBar();
        ASSERT_NE(bar, nullptr);
        bar->onClickMassBreak();
        // Forgets the requests made so far, so the count below covers the popup asked for by
        // leaving.
        requested.clear();
        (bar->*c.leave)();
        frames(2);
        EXPECT_EQ(std::count(requested.begin(), requested.end(), "Loading Icon Popup@dialog"), 1)
            << ::testing::PrintToString(requested);
        EXPECT_EQ(deckList()->editBars->getCurrentBar(), bar) << "still on the bar";
        // Goes beyond the 1.6 s bar refresh, to show that the local refresh does not release the
        // exit.
        advance(2.0);
        EXPECT_EQ(deckList()->editBars->getCurrentBar(), bar) << "no reply, no exit";
        answerAll();
        frames(2);
        EXPECT_FALSE(bar->_waitingServerBreakResponse);
        EXPECT_EQ(deckList()->editBars->getCurrentBar(), deckList());
        EXPECT_FALSE(bar->gameObject().activeSelf());
        EXPECT_FALSE(static_cast<bool>(book()->onAddCard)) << "the book left craft mode";
    }
}

TEST_F(MassBreakTest, EssenceGainedElsewhereRefreshesTheBarWithinATenthOfASecond) {
    // Two copies are exactly the limit, so there is nothing to break and the watcher is tested on
    // an idle bar.
    setCollection({{.id = "c1", .amount = 2}});
    EditCraftUI* bar = openBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_currentEssence, 100);
    CraftManager::addUserCraftingEssence(250);
    // A little over one 0.1 s period, enough for a single check to see 100 + 250.
    advance(0.12);
    EXPECT_EQ(bar->_currentEssence, 350);
    EXPECT_TRUE(static_cast<bool>(book()->onAddCard)) << "the book is in craft mode";
}

}  // namespace
}  // namespace qm
