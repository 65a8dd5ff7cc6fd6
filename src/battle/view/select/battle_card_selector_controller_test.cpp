/*
 * Drives the card selector by hand over a board where no battle runs, and checks its fades, picks,
 * marks, sounds, caption and card replacement. A test makes a selector under the drag panel, opens
 * it in one of its modes with views of pile cards, then steps the engine clock until the fade has
 * ended. Timing matters throughout: picks and marks are refused until the opening fade is over, so
 * a test that skips settling checks the refusal or the opening setup itself. Tests that open
 * selectors in a loop close one before making the next, since they share one screen and one pile.
 */
#include "battle/view/select/battle_card_selector_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/card_battle_refs.h"
#include "ui/click_buttons.h"
#include "ui/helpers/menu_resolution_tools.h"

namespace qm {
namespace {

using Type = BattleCardSelectorController::SelectorType;
using ItemData = BattleCardSelectorItem::ItemData;

class CardSelectorTest : public testing::BattleScreenTest {
  protected:
    // Clip names in the order they were played. Opening a selector adds an entry too, so a test
    // that counts marks clears the list after settling.
    std::vector<std::string> sounds;

    void SetUp() override {
        // The cards p0 and p3 are the same kind, so the tests tell cards apart by id. At most
        // three are shown at once, which leaves p3 free to act as the replacement.
        build(Json::parse(R"({"a": {"pile": [{"card": "ally_imp", "id": "p0"},
            {"card": "ally_ogre", "id": "p1"}, {"card": "spell_bolt", "id": "p2"},
            {"card": "ally_imp", "id": "p3"}]}})"));
        // No battle runs: the selectors are driven by hand over a still board.
        screen->ownsBattle = false;
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
    }

    // Gives null when the template yields no object. The selector starts out unopened: the caller
    // still has to call discard, selectOne or display.
    BattleCardSelectorController* makeSelector() {
        engine::GameObject* object =
            world.engine.instantiate(BattleScreen::CARDS_SELECTOR_TEMPLATE, screen->getDragPanel());
        return object ? object->getComponent<BattleCardSelectorController>() : nullptr;
    }
    // Views of the first `n` pile cards of the player, as the screen makes them.
    std::vector<ItemData> pileItems(std::size_t n) {
        // Precondition: n is at most the pile size, as the index is not checked. Item i shows pile
        // position i, which the replacement test relies on.
        std::vector<ItemData> items;
        for (std::size_t i = 0; i < n; ++i) {
            const auto& card = board.a->pileCards[i];
            CardBattleRefs* view =
                screen->newSelectorCardView(*card, *board.a, BattleViewLayer::PLAYER_MULLIGANS);
            // EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
            // returns a value. On failure the item gets a null object and the loop goes on.
            EXPECT_NE(view, nullptr);
            items.emplace_back(view ? &view->gameObject() : nullptr, card, true);
        }
        return items;
    }
    // Game time in steps of 20 ms.
    void run(double seconds) {
        // The step count rounds up: 0.05 s takes three steps, or 0.06 s of game time, and 0.02 s
        // takes exactly one.
        for (double t = 0; t < seconds; t += 0.02)
            world.engine.step(0.02);
    }
    // Covers one fade plus 0.1 s, about five extra steps. Two fades in a row, as when cards are
    // replaced, need two calls.
    void settle() { run(BattleSelectorBase::adjustFadeDuration() + 0.1); }
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<CardInstance>>& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards)
            out.push_back(c->id);
        return out;
    }
    // Dismissed at once: the selector goes with its card views.
    void close(BattleCardSelectorController& s) {
        // Takes no animation and no callback, then runs one step. Callers must not use the
        // selector after this.
        s.dismiss(false, nullptr);
        run(0.02);
    }
    // The index is checked by at(), which throws when it is out of range.
    BattleCardSelectorItem& item(BattleCardSelectorController& s, std::size_t i) {
        return *s.itemViews.at(i).get();
    }
};

TEST_F(CardSelectorTest, TheFadeIsOpaqueFromTwoThirdsAndScalesItemsFromATenth) {
    BattleCardSelectorController* s = makeSelector();
    ASSERT_NE(s, nullptr);
    s->discard(screen, board.a, pileItems(3), true, nullptr, nullptr);
    struct Case {
        float value, alpha, scale;
    };
    // Alpha is 1.5 times the value, capped at 1: 0.5 gives 0.75, while 0.67 would give 1.005 and
    // so reads 1. Scale runs from FADE_SIZE_SMALL to FADE_SIZE_BIG, 0.1 + 0.9 * value: 0.2 gives
    // 0.28.
    for (const Case c : {Case{0.f, 0.f, 0.1f}, Case{0.2f, 0.3f, 0.28f}, Case{0.5f, 0.75f, 0.55f},
                         Case{0.67f, 1.f, 0.703f}, Case{1.f, 1.f, 1.f}}) {
        // No engine step runs in this test, so the opening fade can't overwrite the value set
        // here.
        s->setFadeValue(c.value);
        EXPECT_NEAR(s->canvasGroup->alpha, c.alpha, 0.01f) << c.value;
        for (const auto& view : s->itemViews)
            EXPECT_NEAR(view->gameObject().transform().localScale().x, c.scale, 0.001f) << c.value;
    }
    s->setBattleViewLayer(BattleViewLayer::PLAYER_MULLIGANS);
    // The background must sort below the cards' own layer, or it would cover them.
    EXPECT_EQ(s->blackBackgroundCanvas->sortingOrder, BattleViewLayer::PLAYER_MULLIGANS - 3);
}

TEST_F(CardSelectorTest, TheOpeningFadeTakesTheScaledDurationThenPresentsOnce) {
    BattleCardSelectorController* s = makeSelector();
    int presented = 0;
    s->discard(screen, board.a, pileItems(3), true, [&presented](GameUser*) { ++presented; },
               nullptr);
    EXPECT_EQ(s->state, BattleSelectorState::PRESENTING);
    const double duration = BattleSelectorBase::adjustFadeDuration();
    EXPECT_FLOAT_EQ(duration, BattleSettings::ScaleTimeBySpeedSetting(0.3f));
    // The two runs add up to 1.2 durations, with the end of the fade between them. At an unscaled
    // 0.3 s they take 11 and 8 steps, so the checks fall at 0.22 s and 0.38 s.
    run(duration * 0.7);
    EXPECT_EQ(s->state, BattleSelectorState::PRESENTING);
    EXPECT_LT(s->currentFadeProgress, 1.f);
    run(duration * 0.5);
    EXPECT_EQ(s->state, BattleSelectorState::PRESENTED);
    EXPECT_EQ(presented, 1);
    // Hidden and shown again: presented once only, and the buttons follow the state.
    s->onClickShowHide();
    EXPECT_EQ(s->state, BattleSelectorState::HIDING);
    settle();
    EXPECT_EQ(s->state, BattleSelectorState::HIDDEN);
    EXPECT_TRUE(s->showButton->gameObject().activeSelf());
    EXPECT_FALSE(s->hideButton->gameObject().activeSelf());
    EXPECT_TRUE(s->hideButtonFullScreen->activeSelf());
    // While the selector is hidden the surrender button sits under another parent; showing the
    // selector again must put it back, as checked below.
    EXPECT_EQ(refs().surrenderButton->gameObject().parent(), refs().aboveTutorial.get());
    s->onClickShowHide();
    settle();
    EXPECT_EQ(s->state, BattleSelectorState::PRESENTED);
    EXPECT_EQ(presented, 1);
    EXPECT_FALSE(s->hideButtonFullScreen->activeSelf());
    EXPECT_EQ(refs().surrenderButton->gameObject().parent(), refs().notAboveTutorial.get());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_gen_zoom"), 3)
        << "opening, hiding, showing";
}

TEST_F(CardSelectorTest, ASingleRevealedCardIsTakenAtTheFirstPresentationOnly) {
    BattleCardSelectorController* s = makeSelector();
    std::vector<std::string> picks;
    s->selectOne(screen, board.a, pileItems(1), true,
                 [&picks](const ItemData& d) { picks.push_back(d.cardInstance->id); });
    settle();
    // With one item, the end of the opening fade picks it without a click.
    EXPECT_EQ(picks, (std::vector<std::string>{"p0"}));
    // A refused choice opens it again; hiding and showing does not pick a second time.
    s->onCardSelectionFailed();
    // The refusal has to come before hiding and showing: it clears the finished state, which would
    // otherwise block a second automatic pick and let the check pass for the wrong reason.
    s->onClickShowHide();
    settle();
    s->onClickShowHide();
    settle();
    EXPECT_EQ(picks, (std::vector<std::string>{"p0"}));
    s->onItemSelected(item(*s, 0));
    EXPECT_EQ(picks, (std::vector<std::string>{"p0", "p0"}));
}

TEST_F(CardSelectorTest, PicksCountOnlyWhilePresentedUnfinishedChoosableAndWithoutAutoplay) {
    struct Case {
        const char* name;
        Type type;
        bool presented, finished, autoplay;
        bool picked;
    };
    // The first case meets all the conditions, and the others each break a single one, so a
    // failure points at the condition named.
    const Case cases[] = {
        {"presented", Type::SELECT_ONE, true, false, false, true},
        {"still opening", Type::SELECT_ONE, false, false, false, false},
        {"finished", Type::SELECT_ONE, true, true, false, false},
        {"display", Type::DISPLAY, true, false, false, false},
        {"autoplay", Type::SELECT_ONE, true, false, true, false},
    };
    for (const Case& c : cases) {
        // Two items are used because a lone one would be picked automatically on presentation,
        // before the pick under test.
        BattleCardSelectorController* s = makeSelector();
        int picks = 0;
        if (c.type == Type::DISPLAY)
            s->display(screen, board.a, pileItems(2), false, nullptr);
        else
            s->selectOne(screen, board.a, pileItems(2), false,
                         [&picks](const ItemData&) { ++picks; });
        if (c.presented)
            settle();
        s->finished = c.finished;
        screen->autoplay = c.autoplay;
        s->onItemSelected(item(*s, 1));
        EXPECT_EQ(picks > 0, c.picked) << c.name;
        // An accepted pick sets finished and a refused one leaves it as it was. For DISPLAY this
        // is the check that counts, since no handler is passed and picks stays 0 regardless.
        EXPECT_EQ(s->finished, c.finished || c.picked) << c.name;
        // The screen outlives the case, so autoplay must be off again before the next selector
        // opens.
        screen->autoplay = false;
        close(*s);
    }
}

TEST_F(CardSelectorTest, MarksAreConfirmedInItemOrderAndAnEmptyConfirmSendsNoCards) {
    struct Case {
        std::vector<int> toggles;
        std::vector<std::string> confirmed;
    };
    // Toggles are item indexes in click order. Clicking 2 then 0 still confirms p0 before p2; 0,
    // 1, 0 marks p0 and p1, then unmarks p0, leaving p1.
    for (const Case& c : {Case{{}, {}}, Case{{2, 0}, {"p0", "p2"}}, Case{{1, 1}, {}},
                          Case{{0, 1, 0}, {"p1"}}}) {
        BattleCardSelectorController* s = makeSelector();
        std::vector<std::vector<std::string>> confirmed;
        std::vector<std::vector<std::string>> sent;
        s->sendStartingCardsSelected = [&sent](const std::vector<std::string>& ids) {
            sent.push_back(ids);
        };
        s->discard(screen, board.a, pileItems(3), true, nullptr,
                   [&confirmed](std::vector<std::shared_ptr<CardInstance>> cards) {
                       confirmed.push_back(ids(cards));
                   });
        settle();
        // Drops the opening sound so that the count below covers marks and unmarks alone.
        sounds.clear();
        for (int i : c.toggles)
            s->onItemSelected(item(*s, static_cast<std::size_t>(i)));
        EXPECT_EQ(sent.size(), c.toggles.size()) << "one frame per mark or unmark";
        EXPECT_EQ(sounds.size(), c.toggles.size());
        s->onClickConfirm();
        // The first confirm finishes the selector, so this one must not reach the handler.
        s->onClickConfirm();
        ASSERT_EQ(confirmed.size(), 1u) << "confirmed once";
        EXPECT_EQ(confirmed[0], c.confirmed);
        // Without toggles nothing was sent, and back() on an empty vector is undefined. Otherwise
        // the last list sent equals the confirmed one, because a send carries all current marks,
        // not just the change.
        if (!sent.empty()) {
            EXPECT_EQ(sent.back(), c.confirmed);
        }
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(item(*s, i).isCrossShown(),
                      std::find(c.confirmed.begin(), c.confirmed.end(), "p" + std::to_string(i)) !=
                          c.confirmed.end());
        close(*s);
    }
}

TEST_F(CardSelectorTest, TwoTogglesOfOneCardSendTwoListsTheSecondWithoutIt) {
    BattleCardSelectorController* s = makeSelector();
    std::vector<std::vector<std::string>> sent;
    s->sendStartingCardsSelected = [&sent](const std::vector<std::string>& ids) {
        sent.push_back(ids);
    };
    s->discard(screen, board.a, pileItems(3), true, nullptr, nullptr);
    settle();
    s->onItemSelected(item(*s, 1));
    s->onItemSelected(item(*s, 1));
    // An unmark is sent as well, here as an empty list; skipping it would leave the receiver with
    // p1 still marked.
    EXPECT_EQ(sent, (std::vector<std::vector<std::string>>{{"p1"}, {}}));
    EXPECT_EQ(sounds.back(), "ui_mulligan_deselect");
    EXPECT_EQ(sounds[sounds.size() - 2], "ui_mulligan_select");
}

TEST_F(CardSelectorTest, RowPaddingAndButtonsFollowTheModeAndTheScreen) {
    BattleCardSelectorController* s = makeSelector();
    s->discard(screen, board.a, pileItems(2), true, nullptr, nullptr);
    const bool wide = MenuResolutionTools::isIn16_9();
    // Checked without settling: padding and buttons are already set when the opening call returns.
    // On a 16:9 screen two starting cards get 250 and three revealed cards 150; on others both get
    // 50.
    EXPECT_FLOAT_EQ(s->gridLayout->padding.left, wide ? 250.f : 50.f);
    EXPECT_TRUE(s->confirmButton->gameObject().activeSelf());
    EXPECT_TRUE(s->textAboveHideButton->gameObject().activeSelf());
    BattleCardSelectorController* three = makeSelector();
    three->selectOne(screen, board.a, pileItems(3), false, nullptr);
    EXPECT_FLOAT_EQ(three->gridLayout->padding.right, wide ? 150.f : 50.f);
    EXPECT_FALSE(three->confirmButton->gameObject().activeSelf());
    EXPECT_FALSE(three->textAboveHideButton->gameObject().activeSelf());
    EXPECT_TRUE(three->hideButton->gameObject().activeSelf());
}

TEST_F(CardSelectorTest, TheCaptionNamesThePlayerNumberOfTheLocalSide) {
    TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
        if (name != "English")
            return std::nullopt;
        return testing::tableJson({{"battle_you_are_player", "You are player {0}"}});
    };
    // Must follow the hook above, which supplies the table this load reads.
    TextManager::loadTranslation(LoadFrom::Remote);
    for (const bool playerStarts : {true, false}) {
        // The starting user follows from the turn, so changing it flips the expected number
        // between 1 and 2 for the same local side.
        board.battle->turn = playerStarts ? Turn::CHALLENGER : Turn::CHALLENGED;
        const GameUser* starting = board.battle->getStartingUser();
        ASSERT_NE(starting, nullptr);
        BattleCardSelectorController* s = makeSelector();
        s->discard(screen, board.a, pileItems(1), true, nullptr, nullptr);
        const std::string expected = starting->isPlayer() ? "1" : "2";
        EXPECT_EQ(s->textAboveHideButton->text(), "You are player " + expected);
        close(*s);
    }
    // The hook and the loaded table are global, so both are undone here to keep them out of later
    // tests.
    TextEnvironment::archiveEntry = nullptr;
    TextManager::reset();
}

TEST_F(CardSelectorTest, OnlyMarkedItemsTakeThePileCardAtTheirPosition) {
    BattleCardSelectorController* s = makeSelector();
    s->discard(screen, board.a, pileItems(3), true, nullptr, nullptr);
    settle();
    // The move reordered the pile: positions 0 and 2 now hold new cards; position 2 is gone.
    const auto fresh = board.a->pileCards[3];
    // The pile becomes p3, p1. The list on the right copies its pointers before the assignment
    // replaces the vector, so reading pileCards[1] here is well defined.
    board.a->pileCards = {fresh, board.a->pileCards[1]};
    // Taken from the items, since the pile no longer holds p0 and p2.
    const auto oldFirst = item(*s, 0).data.cardInstance;
    const auto oldLast = item(*s, 2).data.cardInstance;
    bool replaced = false;
    s->setDiscardedCards({oldFirst, oldLast}, [&replaced] { replaced = true; });
    // Counts both marked items, including position 2, for which the two-card pile has no
    // replacement.
    EXPECT_EQ(s->getReplacingCount(), 2);
    run(BattleSelectorBase::adjustFadeDuration() * 0.5);
    // Only the replaced items fade; the popup stays.
    EXPECT_LT(item(*s, 0).canvasGroup->alpha, 1.f);
    EXPECT_FLOAT_EQ(item(*s, 1).canvasGroup->alpha, 1.f);
    EXPECT_FLOAT_EQ(s->canvasGroup->alpha, 1.f);
    settle();
    // By now 1.5 fades plus 0.1 s have run, about 0.55 s at an unscaled 0.3 s, while fading out
    // and in takes 0.6 s. A much longer margin in settle would break this check.
    ASSERT_FALSE(replaced) << "the new cards fade in first";
    CardBattleRefs* made = cards().GetCardViewByInstanceId(fresh->id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->currentLayer, BattleViewLayer::PLAYER_MULLIGANS);
    settle();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(item(*s, 0).data.cardInstance->id, fresh->id);
    EXPECT_EQ(item(*s, 1).data.cardInstance->id, "p1");
    EXPECT_EQ(item(*s, 2).data.cardInstance->id, "p2") << "no pile card at its position";
    EXPECT_EQ(cards().GetCardViewByInstanceId("p0"), nullptr);
    CardBattleRefs* view = cards().GetCardViewByInstanceId(fresh->id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentLayer, BattleViewLayer::DRAG_PANEL) << "handed to the drag panel";
    // Everything went to the drag panel, and the selector with it.
    EXPECT_TRUE(s->items.empty());
    EXPECT_EQ(s->gameObject().parent(), screen->getDragPanel());
    EXPECT_EQ(view->gameObject().parent(), screen->getDragPanel());
}

TEST_F(CardSelectorTest, PrepareToDismissShowsAHiddenSelectorAgain) {
    BattleCardSelectorController* s = makeSelector();
    s->discard(screen, board.a, pileItems(2), true, nullptr, nullptr);
    settle();
    s->onClickShowHide();
    settle();
    ASSERT_EQ(s->state, BattleSelectorState::HIDDEN);
    s->prepareToDismiss();
    // A dismissal fades out from the shown state, so a hidden selector first fades back in and
    // needs its own settle before dismiss.
    EXPECT_EQ(s->state, BattleSelectorState::SHOWING);
    settle();
    EXPECT_TRUE(s->isPresented());
    bool dismissed = false;
    engine::Ref<BattleCardSelectorController> ref(s);
    s->dismiss(true, [&dismissed] { dismissed = true; });
    settle();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(cards().GetCardViewByInstanceId("p0"), nullptr) << "its cards go with it";
}

}  // namespace
}  // namespace qm
