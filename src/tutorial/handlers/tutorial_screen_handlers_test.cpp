/*
 * Tests the screen handlers by their effect on a battle board, the tutorial services, the tooltip
 * switch and the cards' black layer. The battle tests build a sample board and compare the slots
 * found with the anchors the screen gives. The others replace functions of TutorialServices with
 * recorders that append to one list of calls, so a case can check which services ran and in what
 * order. Many tests loop over a table within one fixture, so they reset the shared state they
 * depend on for each entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tutorial_hooks.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "tutorial/handlers/tutorial_battle_screen_handler.h"
#include "tutorial/handlers/tutorial_collection_screen.h"
#include "tutorial/handlers/tutorial_market_screen_handlers.h"
#include "tutorial/handlers/tutorial_quests_screen_handler.h"
#include "tutorial/tutorial_test_fixture.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_cards_black_layer.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm {
namespace {

// ---- the battle's anchors, over the sample board (side a is the challenging player)

class BattleHandlerTest : public testing::BattleScreenTest {
  protected:
    // No board is built here: each test calls build() itself, once the hooks or the contents it
    // needs are ready.
    void SetUp() override { idleOpponents(); }
    // Takes a slot id made of side, zone letter and index, such as "bF4". The slot must exist and
    // hold a card, since both are dereferenced unchecked.
    void name(const std::string& slotId, const std::string& cardName) {
        fixture::renameCard(*board.slot(slotId)->card, cardName);
    }
    TutorialBattleScreenHandler handler;
};

// Runs each board through findSlot and, where a slot is expected, through findWidget as well, so
// the rules lookup and the view lookup are checked against each other.
TEST_F(BattleHandlerTest, SlotWidgetsFindTheNamedCardsSlot) {
    struct Case {
        const char* name;
        // Maps a side to its zones, and a zone to cards by index; a side or zone left out gets no
        // card renamed.
        Json board;
        TutorialWidget widget;
        const char* reference;
        const char* expected;  // slot id, or "" for none
    };
    // The same card is used in each place, so only side, zone and lane can tell the results apart.
    const Json imp = {{"card", "ally_imp"}};
    // Two cases worth tracing. With enemies in lanes 3 and 5 and no name given, lane 4 holds no
    // enemy and lane 5 matches, so bF5 is found although lane 3 is unopposed too. With enemies in
    // lanes 1 and 3 and a player card in lane 1, lanes 4 and 5 fail, lane 1 is opposed, and lane 3
    // gives aF3.
    const Case cases[] = {
        {"a field card on both sides is the player's copy",
         {{"a", {{"field", {{"1", imp}}}}}, {"b", {{"field", {{"1", imp}}}}}},
         TutorialWidget::FIELD_CARD,
         "Goblin",
         "aF1"},
        {"a field card only the enemy has",
         {{"b", {{"field", {{"2", imp}}}}}},
         TutorialWidget::POWER_HEALTH_DESCRIPTION,
         "Goblin",
         "bF2"},
        {"a hand card is the player's",
         {{"a", {{"hand", {{"0", imp}}}}}},
         TutorialWidget::HAND_CARD,
         "Goblin",
         "aH0"},
        {"an unopposed enemy in lane 4",
         {{"b", {{"field", {{"4", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "Goblin",
         "bF4"},
        {"the empty lane in front of it",
         {{"b", {{"field", {{"4", imp}}}}}},
         TutorialWidget::EMPTY_SLOT_IN_FRONT_OF_ENEMY,
         "Goblin",
         "aF4"},
        {"lane 5 when lane 4 is opposed",
         {{"a", {{"field", {{"4", imp}}}}}, {"b", {{"field", {{"4", imp}, {"5", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "Goblin",
         "bF5"},
        {"an enemy in lane 3 is never looked at",
         {{"b", {{"field", {{"3", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "Goblin",
         ""},
        {"a player card in front of it",
         {{"a", {{"field", {{"4", imp}}}}}, {"b", {{"field", {{"4", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "Goblin",
         ""},
        {"a step naming no card takes the unopposed enemy there",
         {{"b", {{"field", {{"3", imp}, {"5", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "",
         "bF5"},
        {"and the empty lane in front of it",
         {{"b", {{"field", {{"5", imp}}}}}},
         TutorialWidget::EMPTY_SLOT_IN_FRONT_OF_ENEMY,
         "",
         "aF5"},
        {"a step naming no card takes an unopposed enemy in another lane after 4 and 5",
         {{"a", {{"field", {{"1", imp}}}}}, {"b", {{"field", {{"2", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "",
         "bF2"},
        {"but lanes 4 and 5 come first",
         {{"b", {{"field", {{"1", imp}, {"5", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "",
         "bF5"},
        {"and an opposed enemy in another lane is passed over",
         {{"a", {{"field", {{"1", imp}}}}}, {"b", {{"field", {{"1", imp}, {"3", imp}}}}}},
         TutorialWidget::EMPTY_SLOT_IN_FRONT_OF_ENEMY,
         "",
         "aF3"},
        {"a named enemy outside lanes 4 and 5 is never looked at",
         {{"b", {{"field", {{"2", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "Goblin",
         ""},
        {"naming no card still needs an enemy there",
         {{"a", {{"field", {{"4", imp}}}}}},
         TutorialWidget::UNOPPOSED_MINION,
         "",
         ""},
        {"a player slot by its number", Json::object(), TutorialWidget::EMPTY_PLAYER_SLOT, "2",
         "aF2"},
        {"a reference that is no number", Json::object(), TutorialWidget::EMPTY_PLAYER_SLOT, "two",
         ""},
        {"a number with a tail", Json::object(), TutorialWidget::EMPTY_PLAYER_SLOT, "2a", ""},
        {"no such lane", Json::object(), TutorialWidget::EMPTY_PLAYER_SLOT, "99", ""},
        {"another card's name",
         {{"a", {{"field", {{"1", imp}}}}}},
         TutorialWidget::FIELD_CARD,
         "Troll",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.board);
        // Renames the cards the case placed: side "b", letter "F" and index "4" make "bF4". All of
        // them become "Goblin", which is why the case asking for "Troll" must come back empty.
        for (const std::string side : {"a", "b"})
            for (const auto& [zone, letter] : {std::pair{"field", "F"}, std::pair{"hand", "H"}})
                if (c.board.contains(side) && c.board[side].contains(zone))
                    for (const auto& [index, spec] : c.board[side][zone].items())
                        name(side + letter + index, "Goblin");
        const CardSlotPtr found =
            TutorialBattleScreenHandler::findSlot(*board.battle, c.widget, c.reference);
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            // Compares pointers, so the result has to be the board's own slot and not an equal
            // copy.
            EXPECT_EQ(found, board.slot(c.expected));
            EXPECT_EQ(handler.findWidget(c.widget, c.reference),
                      screen->slots->getSlotTransform(*found))
                << "the anchor is the slot's place on the board";
        }
        // The handler finds its screen by type, so the old one must be gone before the next case
        // builds another. The engine step lets the destruction take effect, and the fixture's
        // pointer is cleared so that it does not dangle.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(BattleHandlerTest, BloodAbilityStepsShowTheHiddenAbilitiesEvenWithoutAnAnchor) {
    // A tutorial battle whose configuration hides the blood abilities.
    BattleTutorialHooks::current().active = [] { return true; };
    // The hooks have to be in place before build(), which is when the abilities get hidden. They
    // can be restored straight afterwards, because the hidden state then lives in each side.
    BattleTutorialHooks::current().showBloodAbilities = [] { return false; };
    build();
    BattleTutorialHooks::restoreDefaults();
    ASSERT_TRUE(side(false).bloodAbilitiesHidden);
    ASSERT_TRUE(side(true).bloodAbilitiesHidden);
    // Keeps hold of the enemy's row, because its tag is removed further down and the row itself
    // stays.
    engine::GameObject& enemyRow = side(false).abilitiesCanvasGroup->gameObject();
    EXPECT_EQ(handler.findWidget(TutorialWidget::PLAYER_BLOOD_ABILITY, std::nullopt),
              &side(true).abilitiesCanvasGroup->gameObject())
        << "the battle screen tags each side's abilities";
    // The lookup has a side effect: asking for the player's widget has already shown the player's
    // abilities.
    EXPECT_FALSE(side(true).bloodAbilitiesHidden);
    EXPECT_TRUE(side(false).bloodAbilitiesHidden) << "only the side the step names";
    // Without its tag the row can no longer be found by the base handler, though it still exists.
    // The frame lets the removal take effect before the next lookup.
    engine::Object::destroy(enemyRow.getComponent<TutorialWidgetUI>());
    frames(1);
    // Finding nothing must not stop the abilities from being shown, which proves that showing them
    // comes before the lookup and does not depend on its result.
    EXPECT_EQ(handler.findWidget(TutorialWidget::ENEMY_BLOOD_ABILITY, std::nullopt), nullptr);
    EXPECT_FALSE(side(false).bloodAbilitiesHidden);
}

// Covers the default branch with a widget the battle screen tags and one the test tags, then the
// early return when there is no battle.
TEST_F(BattleHandlerTest, OtherWidgetsAreTaggedOnesAndNoBattleFindsNothing) {
    build();
    EXPECT_EQ(handler.findWidget(TutorialWidget::ATTACK_BUTTON, std::nullopt),
              &refs().attackButton->gameObject());
    engine::GameObject* button = engine::UiFactory::object("Confirm", world.canvas);
    button->addComponent<TutorialWidgetUI>()->widget = TutorialWidget::MULLIGANS_CONFIRM_BUTTON;
    EXPECT_EQ(handler.findWidget(TutorialWidget::MULLIGANS_CONFIRM_BUTTON, std::nullopt), button);
    // The confirm button is on the world's canvas and keeps its tag, so the null below comes from
    // the missing battle screen and not from a missing button.
    world.engine.destroy(&screen->gameObject());
    screen = nullptr;
    world.engine.step(0.0);
    EXPECT_EQ(handler.findWidget(TutorialWidget::MULLIGANS_CONFIRM_BUTTON, std::nullopt), nullptr);
}

// ---- the other screens, with the tutorial's services recorded

class HandlerTest : public tutorialtest::TutorialTest {
  protected:
    // The replaced functions read the fixture's members when they are called, so a test may change
    // packCards, mobile or permitted at any point before it calls a handler.
    void SetUp() override {
        TutorialTest::SetUp();
        TutorialServices& s = TutorialServices::current();
        s.clearViewsHistory = [this] { note("clear history"); };
        s.removeAllPopups = [this] { note("remove popups"); };
        s.selectMarketTab = [this](MarketTab tab) {
            note("tab " + std::to_string(static_cast<int>(tab)));
        };
        s.enableMarketTabsAnim = [this] { note("tab anims"); };
        // Returns the optional as it stands: no value plays the missing popup, an empty vector a
        // popup that shows no cards.
        s.openPackShownCards = [this]() -> std::optional<std::vector<engine::GameObject*>> {
            return packCards;
        };
        s.isMobileDevice = [this] { return mobile; };
        s.pushPermitted = [this] { return permitted; };
        // The quest handler starts its dismissing task on this component; with a null host it
        // would start none and the step would stay.
        host = world.engine.createObject("Session")->addComponent<engine::testing::Probe>(
            world.journal);
        s.sessionTaskHost = [this] { return host; };
        // The switch is static and outlives a fixture, so it is set here and again in TearDown,
        // whatever a test left behind.
        TooltipCore::setEnabledToolTips(true);
    }
    void TearDown() override {
        TooltipCore::setEnabledToolTips(true);
        TutorialTest::TearDown();
    }
    // With the default argument the step has a text key that is present but empty, which is not
    // the same as having none.
    TutorialStep step(TutorialWidget widget, std::string key = "") {
        TutorialStep s;
        s.widget = widget;
        s.textKey = key;
        return s;
    }
    // Counts entries of Error severity only; each comparison adds 0 or 1.
    int errors() const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.severity == engine::LogSeverity::Error;
        return n;
    }

    // Builds the entry expected in the call list for an opened view, using the view's enum number,
    // so cases need not spell that number out.
    static std::string opened(ViewType view) {
        return "open " + std::to_string(static_cast<int>(view));
    }

    std::optional<std::vector<engine::GameObject*>> packCards;
    // These two defaults describe a device that is never asked for permission; a test must change
    // both to get the permission view.
    bool mobile = false;
    bool permitted = true;
    engine::Component* host = nullptr;
};

// Checks the manager's choice of handler through the layer and order it reports, then by type
// where those values alone would not tell handlers apart.
TEST_F(HandlerTest, EachScreenHasItsHandlerAndLayer) {
    struct Case {
        TutorialScreen screen;
        const char* layer;
        int order;
    };
    const Case cases[] = {
        {TutorialScreen::BATTLE, "Views", 290},
        {TutorialScreen::MARKET_PACKS, "TutorialView", 0},
        {TutorialScreen::OPEN_PACK_RESULT, "TutorialView", 0},
        {TutorialScreen::QUESTS, "TutorialView", 0},
        {TutorialScreen::ARENA, "TutorialView", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.screen));
        auto handler = manager().getScreenHandler(c.screen);
        EXPECT_EQ(handler->getLayerName(), c.layer);
        EXPECT_EQ(handler->getLayerSortingOrder(), c.order);
    }
    EXPECT_TRUE(dynamic_cast<TutorialBattleScreenHandler*>(
        manager().getScreenHandler(TutorialScreen::BATTLE).get()));
    EXPECT_EQ(manager().getScreenHandler(TutorialScreen::OPEN_PACKS),
              manager().getScreenHandler(TutorialScreen::MARKET_PACKS))
        << "one handler serves the three pack screens";
    EXPECT_TRUE(dynamic_cast<TutorialGloryPathScreenHandler*>(
        manager().getScreenHandler(TutorialScreen::GLORY_PATH).get()));
    EXPECT_TRUE(dynamic_cast<TutorialCollectionScreen*>(
        manager().getScreenHandler(TutorialScreen::COLLECTION_DECK).get()));
}

TEST_F(HandlerTest, SetupPutsTheStepViewOnTheHandlersLayer) {
    TutorialStepView* view = nullptr;
    // The callback must have run before the next line, as no frame passes in between.
    manager().loadStepView([&](TutorialStepView* made) { view = made; });
    ASSERT_NE(view, nullptr);
    const TutorialStep s = step(TutorialWidget::PLAYER_MANA);
    TutorialBattleScreenHandler().setupStepView(*view, s);
    auto* canvas = view->gameObject().getComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingLayerName(), "Views");
    EXPECT_EQ(canvas->sortingOrder, 290);
    EXPECT_TRUE(canvas->overrideSorting);
    // Reuses the view the battle handler has just set up, so this shows that a later setup
    // replaces both the layer and the order left by an earlier one.
    TutorialQuestsScreenHandler().setupStepView(*view, s);
    EXPECT_EQ(canvas->sortingLayerName(), "TutorialView");
    EXPECT_EQ(canvas->sortingOrder, 0);
}

// The number in each "tab" entry is the enum value of the tab. Only the currency key adds a second
// call, after the tab is selected, and a key outside the table makes no call at all.
TEST_F(HandlerTest, TheOffersScreenPicksTheTabOfTheStepsText) {
    struct Case {
        const char* key;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"tutorial_market_offers_1", {"tab 0"}},
        {"tutorial_market_packs", {"tab 1"}},
        {"tutorial_market_champions", {"tab 2"}},
        {"tutorial_market_currency_1", {"tab 3", "tab anims"}},
        {"tutorial_market_offers_2", {}},
        {"", {}},
    };
    TutorialMarketScreen handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        calls.clear();
        // Turned on first, so that finding it off after onEnterStep shows the handler did it.
        TooltipCore::setEnabledToolTips(true);
        TutorialStep s = step(TutorialWidget::MARKET_OFFERS, c.key);
        handler.onEnterStep(s);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(TooltipCore::enabledToolTips());
        handler.onHideStep(s);
        EXPECT_TRUE(TooltipCore::enabledToolTips());
    }
}

TEST_F(HandlerTest, TheOpenedPacksFirstAndFifthCardsRiseWithTheCardsWidget) {
    struct Case {
        const char* name;
        int shown;
        std::vector<int> lifted;
    };
    // Positions 0 and 4 are wanted. Five cards have both; with three, 0 is below the size and 4 is
    // not, so one card rises; with none, neither does.
    const Case cases[] = {
        {"a full pack", 5, {0, 4}},
        {"a pack of three", 3, {0}},
        {"an empty pack", 0, {}},
    };
    TutorialMarketPacksScreenHandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // A new anchor for each case starts with an empty list, so cards lifted earlier cannot
        // count.
        engine::GameObject* cardsWidget = world.engine.createObject("Cards");
        auto* tag = cardsWidget->addComponent<TutorialWidgetUI>();
        tag->widget = TutorialWidget::MAJUS_CARDS;
        std::vector<engine::GameObject*> cards;
        for (int i = 0; i < c.shown; ++i)
            cards.push_back(world.engine.createObject("Card" + std::to_string(i)));
        // Even with no cards this stores a vector, so the empty pack takes the normal path and
        // still clears the history, unlike a missing popup.
        packCards = cards;
        // Turned off first, so that finding it on afterwards shows the step turned it on.
        TooltipCore::setEnabledToolTips(false);
        TutorialStep s = step(TutorialWidget::MAJUS_CARDS);
        handler.onEnterStep(s);
        std::vector<engine::GameObject*> expected;
        for (int i : c.lifted)
            expected.push_back(cards[i]);
        std::vector<engine::GameObject*> got;
        for (const auto& ref : tag->_objectOverBlackLayer)
            got.push_back(ref.get());
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(TooltipCore::enabledToolTips());
        EXPECT_EQ(calls, (std::vector<std::string>{"clear history"}));
        // The anchor is found by tag, so the old one has to go before the next case creates
        // another with the same tag; the frame completes the removal.
        world.engine.destroy(cardsWidget);
        for (auto* card : cards)
            world.engine.destroy(card);
        frame();
    }
}

TEST_F(HandlerTest, PackStepsKeepThePlayerInThePackFlow) {
    TutorialMarketPacksScreenHandler handler;
    struct Case {
        TutorialWidget widget;
        std::vector<std::string> calls;
        bool tooltips;
    };
    // The order of calls matters in the first case: the realm view opens before the history is
    // cleared. PACK_TO_OPEN has no branch of its own, so it only clears the history and leaves
    // tooltips as they were.
    const Case cases[] = {
        {TutorialWidget::REALM_DETAILS, {opened(ViewType::REALMS_INFO), "clear history"}, true},
        {TutorialWidget::BUY_PACK_BUTTON_GOLD, {"clear history"}, false},
        {TutorialWidget::PACK_TO_OPEN, {"clear history"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.widget));
        calls.clear();
        TooltipCore::setEnabledToolTips(true);
        TutorialStep s = step(c.widget);
        handler.onEnterStep(s);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(TooltipCore::enabledToolTips(), c.tooltips);
    }
    calls.clear();
    // Ending the screen closes popups and, unlike entering a step, does not clear the history.
    handler.finishScreen();
    EXPECT_EQ(calls, (std::vector<std::string>{"remove popups"}));
}

// The early return comes before the shared end of onEnterStep, so the error is logged once and no
// service call is recorded.
TEST_F(HandlerTest, ACardsStepWithoutTheOpenPackPopupIsAnErrorAndChangesNothing) {
    packCards = std::nullopt;
    TutorialMarketPacksScreenHandler handler;
    TutorialStep s = step(TutorialWidget::MAJUS_CARDS);
    handler.onEnterStep(s);
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("TutorialMarketPacksScreenHandler missing open pack popup"));
    EXPECT_TRUE(calls.empty()) << "the history stays";
}

TEST_F(HandlerTest, TheFinishedQuestStepGivesWayToThePermissionViewOnAPhone) {
    struct Case {
        const char* name;
        bool mobile, permitted, replaced;
    };
    // Permission is missing in the last case too, so what keeps its step unchanged is that the
    // device is not mobile.
    const Case cases[] = {
        {"a phone without permission", true, false, true},
        {"a phone with permission", true, true, false},
        {"a desktop", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        mobile = c.mobile;
        permitted = c.permitted;
        loadSteps(R"([{"checkpoint": 12, "screen": "QUESTS", "widget": "QUEST_FINISH",
                       "textKey": "quest_done", "blackBackground": true,
                       "blockInteraction": true}])");
        TutorialManager& m = manager();
        m.startCheckpoint(static_cast<CheckPoints>(12));
        anchor(TutorialWidget::QUEST_FINISH);
        // The handler writes into the step it receives, so a copy is shown and the loaded step
        // keeps its text and flags.
        auto s = std::make_shared<TutorialStep>(*stepWithKey("quest_done"));
        bool dismissed = false;
        m.showStep(s, [&] { dismissed = true; });
        // Counts just this entry, so other calls recorded while the step is shown do not matter.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), opened(ViewType::NOTIFICATION_PERMISSION)),
                  c.replaced ? 1 : 0);
        // An absent key reads as "x" here, so the check passes for a replaced step only when its
        // text was set to the empty string.
        EXPECT_EQ(s->textKey.value_or("x").empty(), c.replaced);
        EXPECT_EQ(s->blackBackground, !c.replaced);
        EXPECT_EQ(s->blockInteraction, !c.replaced);
        // Gives the end-of-frame task time to run and the dismissal time to reach the callback.
        advance(0.3);
        EXPECT_EQ(dismissed, c.replaced) << "dismissed a frame later";
        // Where the step was not replaced nothing has dismissed it, so the test does, and the next
        // case starts without a step on screen.
        if (!dismissed) {
            m.dismiss(TutorialDismissType::CLICK);
            advance(0.3);
        }
    }
}

TEST_F(HandlerTest, TheGloryPathEndsOnThePermissionViewOnlyWhereItIsMissing) {
    TutorialGloryPathScreenHandler handler;
    // Permission is missing in both rounds and only the device changes. The list is cleared at the
    // start of each, so the check after the loop sees the phone's call alone.
    for (const bool phone : {false, true}) {
        calls.clear();
        mobile = phone;
        permitted = false;
        handler.finishScreen();
        EXPECT_EQ(calls.size(), phone ? 1u : 0u);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{opened(ViewType::NOTIFICATION_PERMISSION)}));
}

TEST_F(HandlerTest, TheCardsBlackLayerShowsOnlyForTheCraftingStep) {
    engine::GameObject* holder = world.engine.createObject("BlackLayer");
    // The holder stays inactive until the image is assigned, so the layer already has its image
    // when it is activated. The assertion below shows that the image is hidden from then on.
    holder->setActive(false);
    auto* layer = holder->addComponent<TutorialCardsBlackLayer>();
    layer->_image = world.engine.createObject("Image");
    holder->setActive(true);
    ASSERT_FALSE(layer->_image->activeSelf());
    TutorialCollectionScreen handler;
    // Crafting comes first, so the second entry has to hide an image that is showing; in the other
    // order, a handler that never hid it would pass.
    for (const auto& [widget, shown] : {std::pair{TutorialWidget::COLLECTION_CRAFTING, true},
                                        std::pair{TutorialWidget::COLLECTION_DECKS, false}}) {
        TutorialStep s = step(widget);
        handler.onEnterStep(s);
        EXPECT_EQ(layer->_image->activeSelf(), shown) << enumName(widget);
    }
}

}  // namespace
}  // namespace qm
