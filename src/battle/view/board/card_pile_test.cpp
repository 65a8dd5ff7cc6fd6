/*
 * Drives a side's draw pile on a whole battle screen: a test puts cards into the battle state,
 * calls refresh, and compares the card backs, the tooltip or the void with that state. Changing
 * the state alone does not touch the view, so a refresh follows each change of the pile.
 * Animations and their end events move only when a test steps the engine, which settle does in
 * frame-sized steps. Hooks that outlive a test, such as the default card back cosmetic and the
 * text archive, have to be put back at its end.
 */
#include "battle/view/board/card_pile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/content/battle_config.h"
#include "core/content/cosmetic.h"
#include "core/content/record_json.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/image.h"
#include "ui/battle_effect.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// One card in the player's pile, to copy from.
const Json kPile = Json::parse(R"({"a": {"pile": [{"card": "ally_imp"}]}})");

class CardPileTest : public BattleScreenTest {
  protected:
    // One test replaces the static getDefault hook of the card back cosmetics. It would stay
    // replaced for later tests, so the defaults come back here, whichever test ran.
    void TearDown() override {
        CardBackCosmetics::restoreDefaults();
        BattleScreenTest::TearDown();
    }
    CardPile& pile() const { return *side(true).cardPile; }
    GameUser& player() const { return *board.a; }
    // The player's pile holds `n` cards (copies of its first).
    void pileOf(std::size_t n) {
        // The first card is remembered because pileOf(0) empties the pile and a later pileOf(2)
        // still needs something to copy. The first call needs a pile with at least one card, as
        // at(0) throws on an empty one.
        if (!first)
            first = player().pileCards.at(0);
        player().pileCards.assign(n, first);
    }
    CardInstancePtr first;
    // Runs the engine in steps of 1/60 s until the time is covered, so a part of a frame rounds
    // up: 0.51 s is 30.6 frames and takes 31 steps.
    void settle(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
            world.engine.step(1.0 / 60.0);
    }
    // The name of the animator's current state, which is separate from the card back's own
    // CardBackState; the two can differ, as after fakeTurned.
    std::string state(const BattleCardBack& back) const {
        return std::string(back.animator->currentState().name);
    }
};

TEST_F(CardPileTest, TheScreensPilesShowOneCardBackPerCardOfTheirSide) {
    build();
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "opponent");
        const GameUser& user = *board.battle->GetGameUser(isPlayer);
        CardPile& p = *side(isPlayer).cardPile;
        EXPECT_EQ(p.getVisibleCount(), static_cast<int>(user.pileCards.size()));
        EXPECT_EQ(p.isPlayer, isPlayer);
        // Being listed in cardsInPile is not enough: each card back must also hang under the
        // container of its own side's pile.
        for (const auto& back : p.cardsInPile)
            EXPECT_EQ(back->gameObject().parent(), p.cardBackContainer.get());
    }
}

// Checks which card backs survive a refresh, not just how many there are. The end of the vector is
// the top, so shrinking has to leave the front of it untouched.
TEST_F(CardPileTest, ARefreshDestroysTheSurplusAtTheTopAndMakesWhatIsMissing) {
    struct Case {
        const char* name;
        std::size_t from, to;
    };
    const Case cases[] = {
        {.name = "30 to 28: the top two go", .from = 30, .to = 28},
        {.name = "0 to 2: two are made", .from = 0, .to = 2},
        {.name = "5 to 5: nothing changes", .from = 5, .to = 5},
        {.name = "3 to 0", .from = 3, .to = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(kPile);
        // Each case builds a new battle, so the card remembered from the previous one is dropped
        // and pileOf picks up the new battle's card.
        first = nullptr;
        pileOf(c.from);
        pile().refresh(player());
        ASSERT_EQ(pile().getVisibleCount(), static_cast<int>(c.from));
        // Plain pointers are kept so that identity can be compared after the second refresh; a
        // pile that was rebuilt from scratch would have the right count but fail here.
        std::vector<BattleCardBack*> before;
        for (const auto& back : pile().cardsInPile)
            before.push_back(back.get());
        pileOf(c.to);
        pile().refresh(player());
        ASSERT_EQ(pile().getVisibleCount(), static_cast<int>(c.to));
        // For 30 to 28 this compares indexes 0 to 27 and the next loop expects 28 and 29 to be
        // destroyed. For 0 to 2 neither loop runs and the count above is the whole check.
        for (std::size_t i = 0; i < std::min(c.from, c.to); ++i)
            EXPECT_EQ(pile().cardsInPile[i].get(), before[i]) << "the bottom stays: " << i;
        for (std::size_t i = c.to; i < c.from; ++i)
            EXPECT_TRUE(before[i]->gameObject().isDestroyed()) << "the top goes: " << i;
        // The old screen goes before the next case builds its own. The step of zero seconds lets
        // the engine handle the destruction without moving any animation on.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

// The void text needs both conditions at once: the side draws from the void and its pile is empty.
// One card back in the pile is enough to return to the pile text, even with 7 cards in the
// graveyard.
TEST_F(CardPileTest, TheTooltipCountsTheGraveyardOnceTheSideDrawsFromTheVoid) {
    // The client's English table.
    TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
        // Only the English table is answered; a request for another name gets nothing.
        if (name != "English")
            return std::nullopt;
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/content/English.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Loaded after the archive hook is set and before the screen is built, so that the tooltip
    // shows the sentences the cases spell out.
    TextManager::loadTranslation(LoadFrom::Remote);
    build(kPile);
    struct Case {
        const char* name;
        bool drawFromVoid;
        std::size_t pileCards;
        std::size_t graveyard;
        std::string text;
    };
    const Case cases[] = {
        {.name = "from the void, empty pile", .drawFromVoid = true, .pileCards = 0, .graveyard = 7, .text = "The void holds 7 cards"},
        {.name = "from the void, one card back again", .drawFromVoid = true, .pileCards = 1, .graveyard = 7, .text = "1 cards left in the pile"},
        {.name = "no void, empty pile", .drawFromVoid = false, .pileCards = 0, .graveyard = 7, .text = "0 cards left in the pile"},
        {.name = "no void, three cards", .drawFromVoid = false, .pileCards = 3, .graveyard = 2, .text = "3 cards left in the pile"},
    };
    // A copy of the pointer, taken before the loop, because the first case leaves the pile empty
    // and front() would then have nothing to return.
    const auto card = player().pileCards.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.battle->config = std::make_shared<BattleConfig>(fromJson<BattleConfig>(
            Json{{"_drawBehaviour", {{"drawFromVoid", c.drawFromVoid}}}}));
        // Guards the cases themselves: if the JSON key did not reach the draw behaviour, the texts
        // below would be compared under the wrong setting.
        ASSERT_EQ(board.battle->drawBehaviour()->drawFromVoid, c.drawFromVoid);
        player().pileCards.assign(c.pileCards, card);
        player().graveyard.assign(c.graveyard, card);
        pile().refresh(player());
        EXPECT_EQ(pile().tooltip->_text, c.text);
    }
    // The hook and the loaded table are global, so both are cleared for the tests that follow.
    TextEnvironment::archiveEntry = nullptr;
    TextManager::reset();
}

// Follows ownership of a drawn card back: it leaves cardsInPile but stays alive. The same is then
// checked through the screen, which hands out a CardObject instead of a pointer.
TEST_F(CardPileTest, DrawingTakesTheTopCardBackAndAnEmptyPileStillAnswersOne) {
    build(kPile);
    pileOf(3);
    pile().refresh(player());
    BattleCardBack* top = pile().cardsInPile.back().get();
    EXPECT_EQ(pile().drawOne(), top);
    EXPECT_EQ(pile().getVisibleCount(), 2);
    EXPECT_FALSE(top->gameObject().isDestroyed()) << "it belongs to the caller now";
    pileOf(0);
    pile().refresh(player());
    ASSERT_EQ(pile().getVisibleCount(), 0);
    BattleCardBack* last = pile().drawOne();
    ASSERT_NE(last, nullptr);
    // The card back made for the empty pile goes straight to the caller, so the count stays 0 and
    // does not rise to 1.
    EXPECT_EQ(pile().getVisibleCount(), 0);
    // Through the screen: a named card back the later calls find again.
    pileOf(2);
    pile().refresh(player());
    const CardObject drawn = screen->drawCardBackFromPile(true);
    ASSERT_TRUE(drawn.isBack());
    BattleCardBack* back = screen->cardBacks.find(drawn);
    ASSERT_NE(back, nullptr);
    // The name is passed back to the screen, and the state is read from the object found earlier;
    // this shows that both mean the same card back.
    screen->playCardBackAnimation(drawn, "turn");
    EXPECT_EQ(back->state, CardBackState::TURNED);
}

// Breaks the template in the middle of a battle and checks three things: card backs already made
// stay, filling gives up at the first refusal, and a working template brings the pile back to its
// full count.
TEST_F(CardPileTest, ACardBackTemplateThatCannotBeMadeShowsFewerAndLogsOnce) {
    build(kPile);
    pileOf(4);
    // Two card backs made while the template works, then the template breaks.
    engine::GameObject* working = pile().cardBackTemplate.get();
    pileOf(2);
    pile().refresh(player());
    ASSERT_EQ(pile().getVisibleCount(), 2);
    pileOf(4);
    // A template without its card back: every copy is refused.
    engine::GameObject* broken = engine::GameObject::createUI("BrokenCardBack");
    broken->setActive(false);
    pile().cardBackTemplate = broken;
    log.clear();
    pile().refresh(player());
    EXPECT_EQ(pile().getVisibleCount(), 2) << "as far as they go";
    // The pile is emptied first so that all 4 card backs are missing in the next refresh. Trying
    // each of them would log 4 lines; stopping at the first refusal logs 1.
    pile().showCardBacks(0);
    world.engine.step(0.0);
    log.clear();
    pile().refresh(player());
    EXPECT_EQ(pile().getVisibleCount(), 0);
    std::size_t refused = 0;
    // Each line that names the broken template adds one. The count is taken before drawOne below,
    // which makes an attempt of its own.
    for (const std::string& line : log.lines())
        refused += line.find("BrokenCardBack") != std::string::npos;
    EXPECT_EQ(refused, 1u) << "filling stops at the first failure";
    EXPECT_EQ(pile().drawOne(), nullptr) << "nothing to answer";
    // The earlier refusals must leave no lasting mark: with the old template back, one refresh
    // makes all 4 card backs.
    pile().cardBackTemplate = working;
    pile().refresh(player());
    EXPECT_EQ(pile().getVisibleCount(), 4) << "the battle goes on";
    world.engine.destroy(broken);
}

// Each case brings a card back into a starting state with prepare, then calls act and checks the
// clip and the logical state separately. The clip depends on where the card back came from: draw
// ends in drawTurned after a peek, in drawEnlarged when enlarged, and in draw from the pile.
TEST_F(CardPileTest, ACardBackPlaysTheTriggerOfItsStateAndSettlesInIt) {
    struct Case {
        const char* name;
        void (BattleCardBack::*prepare)();
        void (BattleCardBack::*act)();
        bool withCard;
        std::string clip;  // the state it ends in
        CardBackState state;
    };
    const Case cases[] = {
        {.name = "draw when drawn plays nothing", .prepare = &BattleCardBack::showDrawn, .act = &BattleCardBack::draw, .withCard = false, .clip = "drawn", .state = CardBackState::DRAWN},
        {.name = "draw when peeked", .prepare = &BattleCardBack::peek, .act = &BattleCardBack::draw, .withCard = false, .clip = "drawTurned", .state = CardBackState::DRAWN},
        {.name = "draw when enlarged", .prepare = &BattleCardBack::showEnlarged, .act = &BattleCardBack::draw, .withCard = false, .clip = "drawEnlarged", .state = CardBackState::DRAWN},
        {.name = "draw from the pile", .prepare = &BattleCardBack::idle, .act = &BattleCardBack::draw, .withCard = false, .clip = "draw", .state = CardBackState::DRAWN},
        {.name = "stop peeking without a card", .prepare = &BattleCardBack::peek, .act = &BattleCardBack::stopPeeking, .withCard = false, .clip = "drawEnlarged", .state = CardBackState::PILE},
        {.name = "stop peeking with a card", .prepare = &BattleCardBack::peek, .act = &BattleCardBack::stopPeeking, .withCard = true, .clip = "stopPeeking", .state = CardBackState::PILE},
        {.name = "banish", .prepare = &BattleCardBack::turn, .act = &BattleCardBack::banish, .withCard = false, .clip = "banish", .state = CardBackState::BANISHED},
        {.name = "fake turn plays nothing", .prepare = &BattleCardBack::showDrawn, .act = &BattleCardBack::fakeTurned, .withCard = false, .clip = "drawn", .state = CardBackState::TURNED},
    };
    // The hand card is there for the case with a card, which needs a real card instance to build a
    // view from.
    build(Json::parse(R"({"a": {"hand": {"0": {"card": "ally_imp"}}}})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case takes its own card back, so no state is carried over from the case before.
        // drawOne makes one if the pile has none.
        BattleCardBack* back = pile().drawOne();
        ASSERT_NE(back, nullptr);
        // Having a card changes what stopPeeking plays: stopPeeking with one, drawEnlarged
        // without. Both end in the PILE state.
        if (c.withCard)
            back->setCard(cards().GetNewCard(board.a->cardsInHand[0]->card, SlotType::CHALLENGER_HAND,
                                             0, true, false));
        (back->*c.prepare)();
        // Lets the clip started by prepare come to rest first, so that the state read at the end
        // is the result of act alone.
        settle(0.6);
        (back->*c.act)();
        settle(0.6);
        EXPECT_EQ(state(*back), c.clip);
        EXPECT_EQ(back->state, c.state);
        EXPECT_FLOAT_EQ(back->animator->speed(), BattleSettings::ScaleSpeedBySpeedSetting(1));
    }
}

// A picture that cannot be found must leave the image as it was, both its colour and its missing
// sprite.
TEST_F(CardPileTest, ACardBackWithoutItsCosmeticsPictureKeepsItsImage) {
    build();
    auto cosmetic = std::make_shared<Cosmetic>();
    cosmetic->image = "no_such_card_back";
    BattleCardBack* back = pile().drawOne();
    ASSERT_NE(back, nullptr);
    engine::Image& image = *back->cardBackImage;
    // An unusual colour, so that a reset to white or to any other usual value would show up in the
    // comparison.
    const engine::Color before{0.2f, 0.3f, 0.4f, 1.f};
    image.setColor(before);
    back->setup(false, cosmetic);
    // Gives a load that finishes in a later frame the time to do so before the image is checked.
    settle(0.2);
    EXPECT_EQ(image.color(), before);
    EXPECT_EQ(image.sprite(), nullptr);
    // No cosmetic and no default one: nothing is loaded, nothing breaks.
    CardBackCosmetics::getDefault = [] { return std::shared_ptr<Cosmetic>(); };
    back->setup(false, nullptr);
    EXPECT_EQ(image.color(), before);
}

// Walks through the whole sequence: the holder closes, the end of its clip activates the void, and
// the end of the void's clip marks it as opened. The stages are separate flags, so each is checked
// before and after the time it needs.
TEST_F(CardPileTest, AnEmptyPileClosesItsHolderThenOpensTheVoidOncePerBattle) {
    build(kPile);
    // Drops the sounds recorded while the screen was built, so that the counts below cover the
    // void alone.
    engine::Recorder::current().clear();
    pileOf(1);
    pile().refresh(player());
    pile().closeCardHolderAndOpenVoid();
    EXPECT_FALSE(pile().cardHolder->closed()) << "cards are left";
    pileOf(0);
    pile().refresh(player());
    screen->closeCardHolderAndOpenVoid(true);
    BattleCardPileDeckHolder& holder = *pile().cardHolder;
    BattleCardPileVoid& pileVoid = *pile().pileVoid;
    // The holder counts as closed from the moment it starts closing, while the void waits for the
    // clip to end.
    EXPECT_TRUE(holder.closed());
    EXPECT_EQ(holder.animator->currentState().name, "deck_holder_close");
    EXPECT_FALSE(screen->isVoidActivated(true));
    const float speed = BattleSettings::ScaleSpeedBySpeedSetting(1);
    // Clip time is divided by the battle speed: at a speed of 2, half a second of clip takes 0.25
    // s. The extra 0.05 s is a margin of three frames for the end event to arrive.
    settle(0.5 / speed + 0.05);
    EXPECT_TRUE(screen->isVoidActivated(true));
    EXPECT_FALSE(screen->isVoidOpened(true));
    EXPECT_EQ(pileVoid.animator->currentState().name, "void_inBattle");
    EXPECT_EQ(engine::Recorder::current().count("sfx"), 1u);
    EXPECT_EQ(engine::Recorder::current().last("sfx")->payload, "void_open:BATTLEFIELD");
    for (BattleEffect* fx : {pileVoid.openEffect.get(), pileVoid.persistentEffect.get()}) {
        EXPECT_TRUE(fx->gameObject().activeSelf());
        EXPECT_EQ(fx->viewLayer(), BattleViewLayer::CARD_PILE_VFX_BELOW);
    }
    // The shadow lies above the card backs and the other two effects below them. It stays hidden
    // here because the pile is empty and there is nothing to cast it on.
    EXPECT_EQ(pileVoid.persistentShadowEffect->viewLayer(), BattleViewLayer::CARD_PILE_VFX_ABOVE);
    EXPECT_FALSE(pileVoid.persistentShadowEffect->gameObject().activeSelf());
    settle(1.0 / speed + 0.05);
    EXPECT_TRUE(screen->isVoidOpened(true));
    // Cards back in the pile show the void's shadow over it; none left hides it again.
    pileOf(2);
    pile().refresh(player());
    EXPECT_TRUE(pileVoid.persistentShadowEffect->gameObject().activeSelf());
    pileOf(0);
    pile().refresh(player());
    EXPECT_FALSE(pileVoid.persistentShadowEffect->gameObject().activeSelf());
    // Once per battle.
    holder.closeCallback = nullptr;
    pile().closeCardHolderAndOpenVoid();
    pile().openVoid();
    EXPECT_EQ(engine::Recorder::current().count("sfx"), 1u);
}

// One missing effect must not keep the void from being activated or the remaining effects from
// showing.
TEST_F(CardPileTest, AnAbsentVoidEffectIsReportedAndSkipped) {
    build();
    BattleCardPileVoid& pileVoid = *pile().pileVoid;
    pileVoid.openEffect = nullptr;
    pileVoid.persistentShadowEffect = nullptr;
    log.clear();
    pileVoid.activate();
    EXPECT_TRUE(pileVoid.isActivated());
    EXPECT_TRUE(pileVoid.persistentEffect->gameObject().activeSelf()) << "the others still show";
    EXPECT_TRUE(log.contains("vfx is null"));
    // Activation has already logged the same text, so the log is cleared; otherwise the last check
    // would pass without the shadow call reporting anything.
    log.clear();
    pileVoid.SetVoidShadowVisible(true);
    EXPECT_TRUE(log.contains("vfx is null"));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The screen finds these card backs by where they hang, under a hand slot or the drag panel, and
// gives each a cardId as its name. The name must be the same on every lookup and differ between
// card backs.
TEST_F(CardPileTest, CardBacksInAHandSlotOrOnTheDragPanelAreFoundByTheirNames) {
    build(Json::parse(R"({"a": {"pile": [{"card": "ally_imp"}]},
                          "b": {"hand": {"2": {"card": "ally_ogre"}}}})"));
    CardPile& opponentPile = *side(false).cardPile;
    BattleCardBack* inHand = opponentPile.drawOne();
    BattleCardBack* onPanel = opponentPile.drawOne();
    ASSERT_NE(inHand, nullptr);
    ASSERT_NE(onPanel, nullptr);
    const CardSlot& slot = *board.b->cardsInHand[2];
    EXPECT_FALSE(screen->GetBattleCardBack(slot)) << "none there yet";
    EXPECT_FALSE(screen->getCardBackFromDragPanel());
    // Moving the card back under the slot is all it takes for the lookup to find it; nothing is
    // registered by hand.
    inHand->gameObject().setParent(&side(false).handSlots[2]->gameObject(), false);
    onPanel->gameObject().setParent(refs().DragPanel.get(), false);
    const CardObject a = screen->GetBattleCardBack(slot);
    ASSERT_TRUE(a.isBack());
    EXPECT_EQ(screen->cardBacks.find(a), inHand);
    EXPECT_EQ(screen->GetBattleCardBack(slot).cardId, a.cardId) << "one name per card back";
    const CardObject b = screen->getCardBackFromDragPanel();
    EXPECT_EQ(screen->cardBacks.find(b), onPanel);
    EXPECT_NE(a.cardId, b.cardId);
    screen->setCardBackTurned(b);
    EXPECT_EQ(onPanel->state, CardBackState::TURNED);
    // A destroyed card back reads as none.
    world.engine.destroy(&onPanel->gameObject());
    // The step lets the destruction take effect. The old name is then still held by the test but
    // no longer leads to a card back.
    world.engine.step(0.0);
    EXPECT_EQ(screen->cardBacks.find(b), nullptr);
}

}  // namespace
}  // namespace qm
