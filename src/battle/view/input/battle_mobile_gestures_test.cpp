/*
 * Drives the touch gestures through simulated fingers and frames on a full battle screen, and
 * checks which gesture is current after each stage by its log name. The names carry their card in
 * brackets, while "none" stands for no current gesture. Timing is checked by counting frames of
 * kDt, 0.02 s, where the frame of the press itself counts. Side effects such as toasts, casts,
 * sounds and the emote selector are read from the screen or from callbacks that the tests install.
 */
#include "battle/view/input/battle_mobile_gestures.h"

#include <gtest/gtest.h>

#include "battle/rules/state/card_instance.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/info/battle_view_chat.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using testing::BattleInputTest;

class TouchTest : public BattleInputTest {
  protected:
    // The gesture after each frame of `frames` resting frames.
    std::vector<std::string> restFrames(int frames) {
        // One entry per frame, so a test can pin the exact frame on which a gesture changes and
        // not just the final state.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            step();
            seen.push_back(gesture());
        }
        return seen;
    }
    BattleViewChat* chat() { return screen->gameObject().getComponentInChildren<BattleViewChat>(); }
    // The id of the card enlarged in the player's hand, or an empty string when there is no hand,
    // no zoom or no card instance.
    std::string zoomedId() {
        const PlayerHand* hand = side(true).playerHand.get();
        const CardBattleRefs* card = hand && hand->isZoomingCard() ? hand->zoomInCard.get() : nullptr;
        return card && card->cardInstance ? card->cardInstance->id : "";
    }
};

TEST_F(TouchTest, TheHandZoomWaitsForTheFingerToRestOnOneCard) {
    startBattle(handAndField());
    // The press frame counts kDt: the zoom (0.05 s) comes on the third frame on a card.
    down(centre(*view("aH0")));
    EXPECT_EQ(gesture(), "BattleMobilePressHandGesture");
    move(centre(*view("aH1")));
    EXPECT_EQ(gesture(), "BattleMobilePressHandGesture") << "a new card restarts the wait";
    // The move frame restarts the wait, so these frames stand at 0.02, 0.04 and 0.06 s, and only
    // the last reaches 0.05. Without the restart the first of them, 0.06 s after the press, would
    // already zoom.
    EXPECT_EQ(restFrames(3), (std::vector<std::string>{"BattleMobilePressHandGesture",
                                                       "BattleMobilePressHandGesture",
                                                       "BattleMobileZoomHandGesture"}));
    EXPECT_EQ(zoomedId(), "ogre");
    up();
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
    EXPECT_EQ(zoomedId(), "") << "the release inside the hand resets the zoom, nothing played";
    EXPECT_TRUE(board.slot("aH1")->card) << "the tap played nothing";
}

TEST_F(TouchTest, AFlickOutOfTheHandDragsTheCardFirstPressed) {
    struct Case {
        const char* name;
        bool onCard;
        std::string after;
    };
    const Case cases[] = {
        {"the card first pressed, not the one crossed", true, "BattleDragDraggableGesture(Imp)"},
        {"a press on no card drags nothing", false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(handAndField());
        engine::Rect hand;
        world.engine.canvases().screenRectOf(side(true).playerHand->gameObject(), hand);
        // Two units inside the right edge of the hand, at half its height: within the hand's area
        // but on no card.
        const engine::Vector2 start =
            c.onCard ? centre(*view("aH0")) : engine::Vector2{hand.xMax() - 2.f, hand.center().y};
        // The three frames of 0.01 s add up to 0.03 s, below the 0.05 s zoom delay. The finger
        // therefore leaves during the plain press, which drags the card first touched; a zoom
        // would have picked the card at the exit.
        world.engine.pointer().touchDown(0, start);
        world.engine.step(0.01);
        world.engine.pointer().touchMove(0, centre(*view("aH1")));
        world.engine.step(0.01);
        world.engine.pointer().touchMove(0, fieldPoint(true, 4));
        world.engine.step(0.01);
        EXPECT_EQ(gesture(), c.after);
        up();
        // Each case starts a battle of its own, so the old screen is destroyed, and the engine is
        // stepped with no time passing, before the next one is built.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(TouchTest, ARefusedHandCardToastsItsReasonAndStaysPut) {
    startBattle(handAndField());
    draggable("aH1")->setDragAllowed(false, std::string("no mana here"));
    CardBattleRefs* ogre = view("aH1");
    engine::GameObject* parent = ogre->gameObject().parent();
    drag(centre(*ogre), fieldPoint(true, 4));
    EXPECT_EQ(screen->toasts, (std::vector<std::string>{"no mana here"}));
    EXPECT_EQ(ogre->gameObject().parent(), parent);
    // The list of toasts is not cleared in between, so a count that stays at one shows that this
    // second refusal added nothing.
    draggable("aH1")->setDragAllowed(false, std::string());
    drag(centre(*ogre), fieldPoint(true, 4));
    EXPECT_EQ(screen->toasts.size(), 1u) << "an empty reason shows nothing";
}

TEST_F(TouchTest, BloodAbilityTapsPlayTheAutoTargetOnesOnly) {
    struct Case {
        const char* name;
        bool autoTarget;
        bool allowed;
        std::optional<std::string> reason;
        bool locked;
        std::vector<std::string> toasts;
        bool played;
    };
    const std::string needsTarget =
        TextManager::getText(BattleViewReferences::ERROR_ABILITY_REQUIRES_TARGET);
    const Case cases[] = {
        {"an auto-target ability is played", true, true, std::nullopt, false, {}, true},
        {"one that needs a target says so", false, true, std::nullopt, false, {needsTarget}, false},
        {"a refused one gives its reason", true, false, "not yet", false, {"not yet"}, false},
        {"a locked one does nothing", true, true, std::nullopt, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(handAndField());
        BattleBloodAbility& ability = *side(true).abilities[0];
        ASSERT_TRUE(ability.gameObject().activeInHierarchy());
        BattleDraggable& d = *ability.draggable;
        d.autoTarget = c.autoTarget;
        // The last two cases separate refusal from locking: the refused ability reports its
        // reason, while the locked one is allowed but ends before that test, so it gives no toast.
        d.setDragAllowed(c.allowed, c.reason);
        if (c.locked)
            ability.setupLocked();
        bool played = false;
        // Replaces the real cast with a flag, so the test sees whether the tap reached the cast
        // without depending on its outcome.
        d.autoCastAction = [&played](BattleMovesController::ResultHandler) { played = true; };
        // Drops anything shown while the battle was starting, so the comparison below covers this
        // tap alone.
        screen->toasts.clear();
        tap(centre(ability));
        EXPECT_EQ(screen->toasts, c.toasts);
        EXPECT_EQ(played, c.played);
        EXPECT_FALSE(ability.isPressed) << "the release unpresses it";
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(TouchTest, SlidingOffAnAutoTargetAbilityNeitherPlaysNorDragsIt) {
    startBattle(handAndField());
    BattleBloodAbility& ability = *side(true).abilities[0];
    BattleDraggable& d = *ability.draggable;
    d.autoTarget = true;
    d.setDragAllowed(true, std::nullopt);
    bool played = false;
    d.autoCastAction = [&played](BattleMovesController::ResultHandler) { played = true; };
    down(centre(ability));
    EXPECT_TRUE(ability.isPressed);
    // The finger leaves the ability before the release. An auto-target ability ends its press at
    // that point, so the later release finds no gesture that could cast it.
    move(fieldPoint(false, 3));
    EXPECT_EQ(gesture(), "none") << "the press ends where the finger leaves it";
    up();
    EXPECT_FALSE(played);
    EXPECT_FALSE(ability.isPressed);
}

TEST_F(TouchTest, AnAbilityThatNeedsATargetAimsFromItsZoneAndNeverMoves) {
    startBattle(handAndField());
    BattleBloodAbility& ability = *side(true).abilities[0];
    BattleDraggable& d = *ability.draggable;
    d.autoTarget = false;
    d.setDragAllowed(true, std::nullopt);
    engine::GameObject* parent = ability.gameObject().parent();
    down(centre(ability));
    move(fieldPoint(false, 3));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the bracketed name after it is left open.
    ASSERT_EQ(gesture().rfind("BattleDragDraggableGesture(", 0), 0u) << gesture();
    const BattleArrowPointer& arrow = *input().arrowPointer;
    EXPECT_TRUE(arrow.isShowing());
    EXPECT_EQ(arrow.origin(), &ability.gameObject());
    EXPECT_EQ(arrow.fadeMode(), BattleArrowPointer::FadeMode::BY_DISTANCE);
    EXPECT_GT(arrow.length(), 100.f);
    EXPECT_EQ(ability.gameObject().parent(), parent);
    // The drag is still held when the turn ends. The arrow must go, and the ability must keep its
    // parent, since aiming does not lift it out of its place as dragging a hand card would.
    input().onEndTurnReceivedFromGameServer();
    EXPECT_FALSE(arrow.isShowing()) << "the end of the turn only hides its arrow";
    EXPECT_EQ(ability.gameObject().parent(), parent);
    up();
}

TEST_F(TouchTest, ChampionTapsOpenTheEmotesOrZoomOnTheSecondTap) {
    struct Case {
        const char* name;
        bool player;
        bool selectorAfterFirst;
    };
    const Case cases[] = {
        {"the player's own champion opens the emotes", true, true},
        {"the opponent's only starts the double tap", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(handAndField());
        ASSERT_NE(chat(), nullptr);
        const engine::Vector2 champion = fieldPoint(c.player, 0);
        tap(champion);
        EXPECT_EQ(chat()->isShowingSelector(), c.selectorAfterFirst);
        EXPECT_TRUE(input().isDoubleTapTimerRunning());
        // Pressed and released at the very same point, because a tap counts only if the finger has
        // not moved at all. The release is what creates the zoom.
        down(champion);
        up();
        EXPECT_FALSE(chat()->isShowingSelector()) << "the second tap closes it";
        EXPECT_EQ(gesture().rfind("BattleMobileFieldZoomGesture(", 0), 0u) << gesture();
        // A new press elsewhere on the board does not replace the zoom; only its release ends it.
        down(fieldPoint(true, 5));
        EXPECT_EQ(gesture().rfind("BattleMobileFieldZoomGesture(", 0), 0u) << "held to the release";
        up();
        EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(TouchTest, AMovedOrLateSecondTapIsNoDoubleTap) {
    startBattle(handAndField());
    const engine::Vector2 champion = fieldPoint(false, 0);
    down(champion);
    // One unit is enough to spoil a tap, as the start and end positions must be equal.
    move({champion.x + 1.f, champion.y});
    up();
    EXPECT_FALSE(input().isDoubleTapTimerRunning()) << "a tap that moved is no tap";
    tap(champion);
    ASSERT_TRUE(input().isDoubleTapTimerRunning());
    // The period of 0.5 s divided by 0.02 s is 25 frames, and one more carries the wait past it,
    // to 0.52 s.
    step(static_cast<int>(BattleInputManager::DOUBLE_TAP_PERIOD / kDt) + 1);
    EXPECT_FALSE(input().isDoubleTapTimerRunning());
    // With the timer run out this counts as a first tap again, so the free gesture returns and no
    // zoom appears.
    tap(champion);
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture") << "after 0.5 s it starts over";
}

TEST_F(TouchTest, AHeldAllyZoomsAfterAFifthOfASecondWithTheZoomsSoundOnly) {
    startBattle(handAndField());
    std::vector<std::string> heard;
    // Records the sounds played through the interface hook. The screen's own effect calls are read
    // separately below, so the test can tell the zoom's sound from a second one.
    UiHooks::current().playSfx = [&heard](const std::string& clip, const std::string& category) {
        heard.push_back(clip + ":" + category);
    };
    down(fieldPoint(false, 3));
    EXPECT_EQ(gesture(), "BattleMobilePressFieldCardGesture(Ogre)");
    // 0.2 s in frames of 0.02 s, the press frame counted.
    step(8);
    EXPECT_EQ(gesture(), "BattleMobilePressFieldCardGesture(Ogre)");
    step(2);
    EXPECT_EQ(gesture(), "BattleMobileFieldZoomGesture(Ogre)");
    const auto* zoom = dynamic_cast<BattleMobileFieldZoomGesture*>(input()._currentGesture.get());
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->fieldZoomObject);
    const auto& sfx = screen->attackCalls;
    EXPECT_EQ(std::count(sfx.begin(), sfx.end(), "PlaySFXClip(card_zoom_in,BATTLEFIELD)"), 0)
        << "the zoom plays its own sound";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "UI_card_zoom_in:UI_GAME"), 1);
    // A ref of its own is needed: the release ends the gesture that holds the other one, and this
    // copy turns empty once the object is destroyed.
    engine::Ref<engine::GameObject> overlay = zoom->fieldZoomObject;
    input().onEndTurnReceivedFromGameServer();
    EXPECT_EQ(gesture(), "BattleMobileFieldZoomGesture(Ogre)") << "the end of the turn keeps a zoom";
    up();
    world.engine.step(0.0);
    EXPECT_FALSE(overlay) << "the release destroys the zoom";
}

TEST_F(TouchTest, AFieldCardLeavingTheBoardEndsItsPress) {
    startBattle(handAndField());
    down(fieldPoint(false, 3));
    ASSERT_EQ(gesture(), "BattleMobilePressFieldCardGesture(Ogre)");
    // Removes the view while the finger is still down and before the zoom delay has passed, so it
    // is the removal that ends the press, not a timeout or a release.
    screen->ClearCardViewByInstanceId("foe", true);
    EXPECT_EQ(gesture(), "none");
    up();
}

TEST_F(TouchTest, AnyPressWhilePlayedCardDetailsShowHoldsThemForFiveSecondsAtMost) {
    struct Case {
        const char* name;
        bool hand;  // else the empty board
    };
    for (const Case c : {Case{"on a hand card", true}, Case{"on the empty board", false}}) {
        SCOPED_TRACE(c.name);
        startBattle(handAndField());
        screen->showCardDetails(*board.slot("aF1")->card, 30.f);
        auto* fader = refs().cardFader->getComponent<BattleCardFader>();
        ASSERT_TRUE(fader && fader->isShowingDetails());
        down(c.hand ? centre(*view("aH0")) : engine::Vector2{960.f, 560.f});
        EXPECT_EQ(gesture(), "BattleMobilePlayingCardDetailsGesture");
        // 4.9 s of holding, then past 5 s.
        step(244);
        EXPECT_EQ(gesture(), "BattleMobilePlayingCardDetailsGesture");
        EXPECT_TRUE(fader->shouldReactivateCardDetails());
        step(8);  // past 5 s, and the frame after, which makes the root again
        EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
        EXPECT_FALSE(fader->shouldReactivateCardDetails()) << "the details stop coming back";
        up();
        // Called by hand to clear the battle between the two cases. The framework calls it once
        // more after the test body, so it has to cope with being repeated.
        TearDown();
    }
}

TEST_F(TouchTest, APressOnTheSideLogReadsItUntilTheRelease) {
    startBattle(handAndField());
    const SideLogController* log = input().sideLog.get();
    ASSERT_TRUE(log && log->scrollRectTransform);
    // Aims at the scroll area of the log, the part the player reads.
    down(centre(*log->scrollRectTransform));
    EXPECT_EQ(gesture(), "BattleMobileSideLogGesture");
    move(fieldPoint(false, 3));
    EXPECT_EQ(gesture(), "BattleMobileSideLogGesture") << "it holds wherever the finger goes";
    up();
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
}

TEST_F(TouchTest, TheBackKeyDuringAPressLeavesItToTheSurrenderQuestion) {
    startBattle(handAndField());
    down(centre(*view("aH0")));
    // Together with the press frame this makes 0.06 s on one card, enough for the hand zoom to
    // have taken over.
    step(2);
    // False means that the input did not use up the back key. The gesture must also survive it,
    // which the next line checks.
    EXPECT_FALSE(input().onClickEscape());
    EXPECT_EQ(gesture(), "BattleMobileZoomHandGesture");
    move(fieldPoint(true, 4));
    EXPECT_FALSE(input().onClickEscape()) << "a drag does not end with the back key";
    up();
}

}  // namespace
}  // namespace qm
