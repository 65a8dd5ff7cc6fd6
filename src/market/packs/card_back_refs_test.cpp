/*
 * Drives a back made from the PackCardBack template through the reveal and checks its state, its
 * sounds and its callbacks. makeBack runs the usual order, showHidden, showFrom, a step past the
 * flight and then setup, so a test starts with a known card that has not turned yet. Time moves by
 * explicit steps, which lets the tests look just before and just after a delay. Sounds are read as
 * recorded lines, and two counters stand in for the popup's callbacks.
 */
#include "market/packs/card_back_refs.h"

#include <gtest/gtest.h>

#include "core/content/json_cards_manager.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "market/packs/packs_test_fixture.h"
#include "ui/multi_particle_effect.h"

namespace qm {
namespace {

class CardBackTest : public testing::PacksTest {
  protected:
    // A back shown, flown in and given the card.
    CardBackRefs* makeBack(const std::string& cardId, bool disableAutoTurn = false) {
        auto* made = world.engine.instantiate("PackCardBack", world.canvas);
        auto* back = made->getComponent<CardBackRefs>();
        back->showHidden([this](CardBackRefs*) { ++turned; }, [this](CardBackRefs*) { ++waiting; });
        back->showFrom({0.f, 0.f, 0.f});
        // 0.6 s is longer than the 0.55 s flight, so presentationReady is set and hovering works.
        step(0.6);
        back->setup(nullptr, JsonCardsManager::getAllyOrSpell(cardId), disableAutoTurn, false);
        return back;
    }
    // Keeps the sound lines alone, so other recorded calls do not disturb the comparisons.
    static std::vector<std::string> sounds() {
        return recordedLines({"sfx", "loop sfx", "stop loop sfx", "stop audio"});
    }

    int turned = 0;
    int waiting = 0;
};

TEST_F(CardBackTest, RarityGivesColourSoundsAndWhetherTheBackTurnsItself) {
    struct Case {
        const char* name;
        const char* card;
        engine::Color color;
        const char* flip;
        bool turnsItself;
    } cases[] = {
        {.name = "a common turns itself",
         .card = "c1",
         .color = CardBackRefs::commonColor,
         .flip = "ui_packOpener_common_flip",
         .turnsItself = true},
        {.name = "an uncommon is common to the eye",
         .card = "c2",
         .color = CardBackRefs::commonColor,
         .flip = "ui_packOpener_common_flip",
         .turnsItself = true},
        {.name = "a basic card (level 2) turns itself",
         .card = "b1",
         .color = CardBackRefs::commonColor,
         .flip = "ui_packOpener_common_flip",
         .turnsItself = true},
        {.name = "no rarity level: common looks, turns itself",
         .card = "x1",
         .color = CardBackRefs::commonColor,
         .flip = "ui_packOpener_common_flip",
         .turnsItself = true},
        {.name = "a rare waits for a click",
         .card = "r1",
         .color = CardBackRefs::rareColor,
         .flip = "ui_packOpener_rare_click",
         .turnsItself = false},
        {.name = "an epic plays its own click",
         .card = "e1",
         .color = CardBackRefs::epicColor,
         .flip = "ui_packOpener_epic_click",
         .turnsItself = false},
        {.name = "a legendary",
         .card = "l1",
         .color = CardBackRefs::legendaryColor,
         .flip = "ui_packOpener_legendary_click",
         .turnsItself = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        auto* back = makeBack(c.card);
        ASSERT_NE(back->mouseOverEffect.get(), nullptr);
        EXPECT_EQ(back->mouseOverEffect->tintColor(), c.color);
        EXPECT_EQ(back->flipAudioName, c.flip);
        // 0.15 s is short of the 0.2 s delay; the next step brings the total to 0.25 s.
        step(0.15);
        EXPECT_FALSE(back->isCardTurned) << "not before 0.2 s";
        step(0.1);
        EXPECT_EQ(back->isCardTurned, c.turnsItself);
        if (!c.turnsItself) {
            EXPECT_TRUE(sounds().empty());
            back->onClickBack();
            EXPECT_TRUE(back->isCardTurned);
        }
        // One line in either case, since the timed turn and the click both pass through
        // onClickBack.
        EXPECT_EQ(sounds(), (std::vector<std::string>{std::string("sfx ") + c.flip + ":UI_GAME"}));
        back->onClickBack();
        EXPECT_EQ(sounds().size(), 1u) << "a turned back does nothing more";
    }
    EXPECT_EQ(CardBackRefs::commonColor.a * 255.f, 100.f);
    EXPECT_EQ(CardBackRefs::epicColor.r * 255.f, 220.f);
}

TEST_F(CardBackTest, ASingleCardPackNeverTurnsItself) {
    auto* back = makeBack("c1", /*disableAutoTurn=*/true);
    // Five times the 0.2 s delay, so a timed turn would have shown by now.
    step(1.0);
    EXPECT_FALSE(back->isCardTurned);
    back->onClickBack();
    EXPECT_TRUE(back->isCardTurned);
}

TEST_F(CardBackTest, TheTurnFinishesWithTheFlipAndThenTellsThePopup) {
    // A rare does not turn by itself, so the turn begins exactly with the flipCard call below.
    auto* back = makeBack("r1");
    back->flipCard();
    EXPECT_TRUE(back->isCardTurned);
    EXPECT_FALSE(back->cardFinishedTurning);
    // setup has made the turn effect inactive, and the start of the flip does not show it yet.
    EXPECT_TRUE(back->turnAroundEffect.get() && !back->turnAroundEffect->gameObject().activeSelf());
    step(kCardTurnSeconds / 2 + 0.1);
    // destroyWhenDone may have removed the effect already, in which case 1 stands in for the
    // count.
    EXPECT_EQ(back->turnAroundEffect.get() ? back->turnAroundEffect->shownCount() : 1, 1)
        << "the turn effect shows half-way";
    // Together with the step above this makes one and a half turns plus 0.1 s, so the turn is
    // over.
    step(kCardTurnSeconds);
    EXPECT_TRUE(back->cardFinishedTurning);
    EXPECT_EQ(turned, 1);
    EXPECT_FALSE(back->button->interactable);
    EXPECT_FALSE(back->cardBack->enabled());
}

// showFrom and setup are left out, so cardSetupReady is false and flipCard takes its waiting path.
TEST_F(CardBackTest, AClickBeforeTheCardIsKnownOnlyMarksTheBackWaiting) {
    auto* made = world.engine.instantiate("PackCardBack", world.canvas);
    auto* back = made->getComponent<CardBackRefs>();
    back->showHidden([this](CardBackRefs*) { ++turned; }, [this](CardBackRefs*) { ++waiting; });
    back->onClickBack();
    // waitingToTurn is already true, so this click returns before the callback.
    back->onClickBack();
    EXPECT_FALSE(back->isCardTurned);
    EXPECT_TRUE(back->waitingToTurn);
    EXPECT_EQ(waiting, 1) << "the popup is told once";
    EXPECT_FALSE(back->canTurn());
}

// On the epic, the first enter starts the loop, the second finds it running and plays the clip
// once, and the exit fades the loop over 0.3 s.
TEST_F(CardBackTest, HoverLoopsTheSpecialRolloverAndFadesItOnExit) {
    engine::PointerEventData e;
    auto* epic = makeBack("e1");
    epic->onPointerEnter(e);
    epic->onPointerEnter(e);
    epic->onPointerExit(e);
    EXPECT_EQ(sounds(),
              (std::vector<std::string>{"loop sfx ui_packOpener_epic_rollover",
                                        "sfx ui_packOpener_epic_rollover:UI_GAME",
                                        "stop loop sfx ui_packOpener_epic_rollover 0.3"}));
    engine::Recorder::current().clear();
    // A level below 3 does not set mouseOverAudio, so the exit between the two enters records no
    // stop line.
    auto* common = makeBack("c1", true);
    common->onPointerEnter(e);
    common->onPointerExit(e);
    common->onPointerEnter(e);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx ui_packOpener_rollover:UI_GAME",
                                                  "sfx ui_packOpener_rollover:UI_GAME"}));
}

TEST_F(CardBackTest, APressedPointerEnteringABackMarksThePressAsBegunOnACard) {
    auto* back = makeBack("r1");
    engine::PointerEventData e;
    back->onPointerEnter(e);
    EXPECT_FALSE(InputOpenPack::overCardOnLastClick);
    // The first enter had no press and left the mark alone; with the press flag up, the same event
    // sets it.
    InputOpenPack::pressedMouse = true;
    back->onPointerEnter(e);
    EXPECT_TRUE(InputOpenPack::overCardOnLastClick);
}

TEST_F(CardBackTest, TheContentFliesInFromHalfSizeToItsPlace) {
    auto* made = world.engine.instantiate("PackCardBack", world.canvas);
    made->transform().setPosition({400.f, 300.f, 0.f});
    auto* back = made->getComponent<CardBackRefs>();
    back->showHidden({}, {});
    EXPECT_FALSE(back->movableContentObject->activeSelf());
    back->showFrom({0.f, 0.f, 0.f});
    auto& content = back->movableContentObject->transform();
    EXPECT_EQ(content.localScale().x, 0.5f);
    EXPECT_EQ(content.position().x, 0.f);
    // About 0.18 of the flight. With the usual formula 1 - 2^(-10t) that is roughly 0.72 of the
    // way, well past the half tested for.
    step(0.1);
    EXPECT_GT(content.position().x, made->transform().position().x / 2)
        << "an exponential ease-out covers most of it at once";
    EXPECT_FALSE(back->presentationReady);
    // 0.1 s and 0.5 s together pass the 0.55 s flight, so the complete callback has run.
    step(0.5);
    EXPECT_TRUE(back->presentationReady);
    EXPECT_EQ(content.localScale().x, 1.f);
    EXPECT_FLOAT_EQ(content.position().x, made->transform().position().x)
        << "where the layout put it";
    EXPECT_FLOAT_EQ(content.position().y, made->transform().position().y);
}

}  // namespace
}  // namespace qm
