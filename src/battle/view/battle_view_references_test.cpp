/*
 * Exercises the battle screen through its references object: mana, blood and pile displays, drag
 * permissions with their refusal texts, widget lookups, and layout at several screen shapes. Tests
 * on the fixture call build() to get a rules-side board and a drawn screen, change values on the
 * board, call into refs() and read the widgets back. Where each case needs a fresh screen, the old
 * one is destroyed and the engine stepped before the next build. The name formatting test needs no
 * screen.
 */
#include "battle/view/battle_view_references.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/moves/battle_moves_validator.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/toggle.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

class HudTest : public BattleScreenTest {
  protected:
    // Refusal reasons are expected as the text a key looks up, not as the key itself.
    std::string text(std::string_view key) { return TextManager::getText(key); }
};

// The limit of 22 characters holds for the result as well: a longer name keeps its first 19 and
// gains three dots, so the 23 letters a to w become a to s plus the dots, 22 in all. A missing
// name gives an empty string.
TEST(BattleViewReferencesNames, LongNamesAreCutToNineteenAndAnEllipsis) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::string expected;
    };
    const Case cases[] = {
        {.name = "none is empty", .value = std::nullopt, .expected = ""},
        {.name = "22 characters stay whole",
         .value = "abcdefghijklmnopqrstuv",
         .expected = "abcdefghijklmnopqrstuv"},
        {.name = "23 characters are cut",
         .value = "abcdefghijklmnopqrstuvw",
         .expected = "abcdefghijklmnopqrs..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BattleViewReferences::formatName(c.value), c.expected);
    }
}

// The third argument is the income, where -1 means leave it as it is; the last one asks for the
// player's available moves to be re-evaluated. The current mana is read from the champion, which
// is why manaCurrent is set before the call.
TEST_F(HudTest, ManaWithoutIncomeSetsOnlyTheCurrentManaAndOnlyThePlayerRefreshes) {
    build();
    BattleManaUI& mana = *side(true).manaSupply;
    CardInstanceChampion& champion = *board.a->champion();
    champion.manaCurrent = 4;
    refs().UpdateChampionMana(champion, true, 3, true);
    EXPECT_EQ(mana.mana, 4);
    EXPECT_EQ(mana.income, 3);
    EXPECT_EQ(mana.manaText->text(), "4/3");
    champion.manaCurrent = 2;
    refs().UpdateChampionMana(champion, true, -1, true);
    EXPECT_EQ(mana.mana, 2);
    EXPECT_EQ(mana.income, 3) << "-1 keeps the income";
    EXPECT_EQ(mana.manaText->text(), "2/3");
    // Zero is a real income and replaces the 3, unlike -1. With the last argument false, the
    // refresh counter stays at 2.
    refs().UpdateChampionMana(champion, true, 0, false);
    EXPECT_EQ(mana.income, 0);
    EXPECT_EQ(screen->availableActionsRefreshes, 2) << "the two asked for";
    // The opponent's displays never re-evaluate the player's moves.
    refs().UpdateChampionMana(*board.b->champion(), false, 1, true);
    refs().UpdateChampionBlood(*board.b->champion(), false, true);
    EXPECT_EQ(screen->availableActionsRefreshes, 2);
    // The blood display shows skillCurrent. This refresh is asked for the player's side, so the
    // counter goes from 2 to 3.
    board.a->champion()->skillCurrent = 7;
    refs().UpdateChampionBlood(*board.a->champion(), true, true);
    EXPECT_EQ(side(true).bloodSupply->text(), "7");
    EXPECT_EQ(screen->availableActionsRefreshes, 3);
}

// The sync after every batch shows a side's values on the drawn screen each time: the champions'
// animations change the same widgets behind the headless record, and the sync puts them back.
TEST_F(HudTest, SyncAfterABatchShowsTheSideValuesOverTheirAnimations) {
    build();
    // A bare flow context that hands the command this test's battle, screen and queue. Members are
    // initialised in declaration order, so instance and view are set before the queue is given the
    // context's pointer.
    struct Flow : BattleFlowContext {
        GameInstance* instance;
        BattleView* view;
        BattleServiceHandler queue{this};
        Flow(GameInstance* battle, BattleView* screen) : instance(battle), view(screen) {}
        GameInstance* flowGameInstance() override { return instance; }
        BattleView* flowView() override { return view; }
        BattleServiceHandler& commandQueue() override { return queue; }
    } flow(board.battle.get(), screen);
    const auto sync = [&] { SynchronizeGameInstanceCommand::Run(flow, screen, board.battle.get()); };
    CardInstanceChampion& champion = *board.a->champion();
    champion.manaCurrent = 4;
    champion.skillCurrent = 2;
    sync();
    BattleManaUI& mana = *side(true).manaSupply;
    // Taken before anything changes, so it is the count the pile must show again after 99 has been
    // written over it.
    const std::string pile = std::to_string(board.a->pileCards.size());
    ASSERT_EQ(mana.mana, 4);
    ASSERT_EQ(side(true).bloodSupply->text(), "2");
    ASSERT_EQ(side(true).pileSize->text(), pile);
    // Animated to other values, the champion's own unchanged.
    champion.manaCurrent = 9;
    champion.skillCurrent = 8;
    // The display calls read the champion, so 9 and 8 are put there just long enough to reach the
    // widgets. The -1 leaves the income alone, and the false flags ask for no refresh of the
    // moves.
    refs().UpdateChampionMana(champion, true, -1, false);
    refs().UpdateChampionBlood(champion, true, false);
    // Restored before the sync: the widgets now say 9 and 8 while the rules say 4 and 2, and that
    // difference is what lets the last checks show that the sync rewrites the widgets.
    champion.manaCurrent = 4;
    champion.skillCurrent = 2;
    side(true).pileSize->setText("99");
    // Guards the setup: if the widget still stood at 4 here, the mana check below would pass even
    // if the sync did nothing.
    ASSERT_EQ(mana.mana, 9);
    sync();
    EXPECT_EQ(mana.mana, 4);
    EXPECT_EQ(side(true).bloodSupply->text(), "2");
    EXPECT_EQ(side(true).pileSize->text(), pile);
}

TEST_F(HudTest, NamesAndPilesShowAtCreation) {
    build();
    // The expected name goes through formatName too, so the check holds for a board name of any
    // length.
    EXPECT_EQ(side(false).nameText->text(),
              BattleViewReferences::formatName(board.b->getVisibleName()));
    EXPECT_EQ(side(true).pileSize->text(), std::to_string(board.a->pileCards.size()));
}

// The pending state leaves 3 mana and 2 blood. Card 0 costs 5 of each and fails both, so its
// reason shows which check comes first; card 1 can pay 1 mana but not 5 blood; cards 2 and 3 are
// affordable but fit no zone, and the reason then depends on whether the card is an ally or a
// spell; card 4 passes every check.
TEST_F(HudTest, HandCardsAreCheckedForManaThenBloodThenTargets) {
    build(Json::parse(R"({"a": {"hand": {
        "0": {"card": "ally_imp", "set": {"manaCost": 5, "bloodCost": 5}},
        "1": {"card": "ally_imp", "set": {"manaCost": 1, "bloodCost": 5}},
        "2": {"card": "ally_imp", "set": {"manaCost": 1}},
        "3": {"card": "spell_bolt", "set": {"manaCost": 1}},
        "4": {"card": "ally_ogre", "set": {"manaCost": 1}}}}})"));
    struct Case {
        const char* name;
        const char* slot;
        bool playable;  // some field zone accepts it
        bool allowed;
        std::optional<std::string_view> reason;
    };
    const Case cases[] = {
        {.name = "mana is checked before blood", .slot = "aH0", .playable = true,
         .allowed = false, .reason = BattleViewReferences::ERROR_NO_MANA},
        {.name = "then blood", .slot = "aH1", .playable = true, .allowed = false,
         .reason = BattleViewReferences::ERROR_NO_BLOOD},
        {.name = "an ally without a free slot", .slot = "aH2", .playable = false,
         .allowed = false, .reason = BattleViewReferences::ERROR_NO_TARGETS_ALLY},
        {.name = "a spell without a target", .slot = "aH3", .playable = false, .allowed = false,
         .reason = BattleViewReferences::ERROR_NO_TARGETS_SPELL},
        {.name = "affordable with a target", .slot = "aH4", .playable = true, .allowed = true,
         .reason = std::nullopt},
    };
    for (const Case& c : cases) {
        const auto card = board.slot(c.slot)->card;
        // The view has to exist before its draggable can be looked up by the card's id, so a null
        // result stops the test here.
        ASSERT_NE(cards().GetNewCard(card, SlotType::CHALLENGER_HAND, board.slot(c.slot)->slot,
                                     true, true),
                  nullptr);
        // Replaces the drop check, so whether a target exists depends on the case and not on the
        // board. A playable card still accepts just zones of type PlayerSlot.
        cards().GetDraggableByInstanceId(card->id)->dragValidationCallBack =
            [playable = c.playable](const DropZone& zone) {
                return playable && zone.DropType == ZoneType::PlayerSlot;
            };
    }
    BattlePendingState state;
    state.remainingMana = 3;
    state.remainingBlood = 2;
    // The return value counts the hand cards that may be dragged, here card 4 alone.
    EXPECT_EQ(refs().EnableHandCardDragging(true, state), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BattleDraggable* d = cards().GetDraggableByInstanceId(board.slot(c.slot)->card->id);
        EXPECT_EQ(d->isDragAllowed(), c.allowed);
        // An allowed card must carry no reason at all, so the comparison is with an empty optional
        // rather than an empty string.
        EXPECT_EQ(d->refusalReason(),
                  c.reason ? std::optional(text(*c.reason)) : std::optional<std::string>());
    }
    // Switched off: nothing may be dragged, champions included, and the answer is 0.
    EXPECT_EQ(refs().EnableHandCardDragging(false, state), 0);
    for (const auto& [id, entry] : cards().map) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(entry.draggable->isDragAllowed());
    }
}

// Each side has four ability widgets. Those beyond the champion's equipment stay in the list but
// inactive, so an index into the list keeps its meaning.
TEST_F(HudTest, ChampionsEquipmentSetsUpTwoWidgetsAndHidesTheRest) {
    build();
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "opponent");
        const auto& abilities = side(isPlayer).abilities;
        ASSERT_EQ(abilities.size(), 4u);
        EXPECT_TRUE(abilities[0]->gameObject().activeSelf());
        EXPECT_TRUE(abilities[1]->gameObject().activeSelf());
        EXPECT_FALSE(abilities[2]->gameObject().activeSelf());
        EXPECT_FALSE(abilities[3]->gameObject().activeSelf());
        // The opponent's widgets have no draggable, so code that walks both sides must check the
        // reference before using it.
        EXPECT_EQ(abilities[0]->draggable.get() != nullptr, isPlayer) << "only the player drags";
    }
    const auto& mine = side(true).abilities;
    EXPECT_FLOAT_EQ(mine[0]->draggable->dragScale.x, 1.5f);
    EXPECT_TRUE(mine[0]->draggable->isDragAllowed());
    // This widget was found active above: locking an ability stops the drag without hiding the
    // widget.
    EXPECT_FALSE(mine[1]->draggable->isDragAllowed()) << "the sample's second one is locked";
}

// Two separate answers are checked: the widget's available flag and whether the drag is allowed.
// Passive, untargetable, unaffordable and switched-off abilities stay available yet cannot be
// dragged, while one used this turn or by a pending move loses both. Switched-off and locked
// abilities give no reason text.
TEST_F(HudTest, BloodAbilitiesAreRefusedWithTheirReasons) {
    struct Case {
        const char* name;
        bool passive = false;
        bool locked = false;
        bool usedThisTurn = false;
        bool pendingUse = false;
        int blood = 5;
        bool playable = true;
        bool enable = true;
        bool available;
        bool allowed;
        std::optional<std::string_view> reason;
    };
    const Case cases[] = {
        {.name = "usable", .available = true, .allowed = true, .reason = std::nullopt},
        {.name = "passive is available but refused", .passive = true, .available = true,
         .allowed = false, .reason = BattleViewReferences::ERROR_ABILITY_IS_PASSIVE},
        {.name = "used this turn", .usedThisTurn = true, .available = false, .allowed = false,
         .reason = BattleViewReferences::ERROR_ABILITY_ALREADY_USED},
        {.name = "a pending move uses it", .pendingUse = true, .available = false,
         .allowed = false, .reason = BattleViewReferences::ERROR_ABILITY_ALREADY_USED},
        {.name = "no target", .playable = false, .available = true, .allowed = false,
         .reason = BattleViewReferences::ERROR_NO_TARGETS_SPELL},
        {.name = "short of blood", .blood = 1, .available = true, .allowed = false,
         .reason = BattleViewReferences::ERROR_NO_BLOOD},
        {.name = "switched off", .enable = false, .available = true, .allowed = false,
         .reason = std::nullopt},
        {.name = "locked", .locked = true, .available = false, .allowed = false,
         .reason = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        const auto equipment = board.a->champion()->equipmentInstances[0];
        equipment->equipment->passive = c.passive;
        equipment->locked = c.locked;
        // The cost of 2 lies between the two blood amounts in the cases: 5 pays for it and 1 does
        // not.
        equipment->bloodCost = 2;
        board.battle->actualTurn = 4;
        // An ability counts as used when its last activation turn equals the battle's current
        // turn: 4 against 4 is refused, 1 against 4 is not.
        equipment->lastTurnActivated = c.usedThisTurn ? 4 : 1;
        BattleBloodAbility& widget = *side(true).abilities[0];
        widget.available = !c.available;  // so the test sees the change
        // The callback holds c by reference, which works because the cases array outlives the
        // screen destroyed at the end of this pass.
        widget.draggable->dragValidationCallBack = [&c](const DropZone&) { return c.playable; };
        BattlePendingState state;
        state.remainingBlood = c.blood;
        // A pending move leaves lastTurnActivated at 1 here, so the use can be known just from the
        // id listed in the pending state.
        if (c.pendingUse)
            state.usedAbilities.push_back(equipment->id);
        const int allowedCount = refs().EnableEquipmentDragging(c.enable, state);
        EXPECT_EQ(allowedCount, c.allowed ? 1 : 0);
        EXPECT_EQ(widget.draggable->isDragAllowed(), c.allowed);
        // The flag is compared for unlocked abilities; for a locked one the test pins down the
        // refused drag and the lack of a reason.
        if (!c.locked) {
            EXPECT_EQ(widget.available, c.available);
        }
        EXPECT_EQ(widget.draggable->refusalReason(),
                  c.reason ? std::optional(text(*c.reason)) : std::optional<std::string>());
        // The passive flag sits on the object the instance points to, not on the instance itself,
        // so it is cleared before a later build could meet it still set.
        equipment->equipment->passive = false;
        // The old screen goes before the next build. The fixture's pointer is cleared so that
        // nothing reads the destroyed object, and the engine is stepped by zero seconds so that no
        // time passes for the next case.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

// The last argument of the slot-based lookups asks for the other side: from a player's slot, false
// gives the player's mana text and true the opponent's.
TEST_F(HudTest, WidgetLookupsFollowTheSlotsSide) {
    build();
    engine::GameObject* playerSlot = &side(true).slots[3]->gameObject();
    engine::GameObject* playerMana = &side(true).manaSupply->manaText->gameObject();
    engine::GameObject* opponentMana = &side(false).manaSupply->manaText->gameObject();
    EXPECT_EQ(refs().getBattleWidgetRectTransform(BattleWidget::MANA_ICON, playerSlot, false),
              playerMana);
    EXPECT_EQ(refs().getBattleWidgetRectTransform(BattleWidget::MANA_ICON, playerSlot, true),
              opponentMana);
    // The drag panel belongs to neither side, so there is no pile to choose and the answer is
    // null.
    EXPECT_EQ(refs().getBattleWidgetRectTransform(BattleWidget::CARD_PILE,
                                                  refs().DragPanel.get(), false),
              nullptr);
    EXPECT_EQ(refs().getEnemyChampion(playerSlot), &side(false).champion->gameObject());
    // A hand slot tells the side as well as a field slot does; starting from the opponent's, true
    // leads to the player's row.
    EXPECT_EQ(refs().getSlotsRow(&side(false).handSlots[0]->gameObject(), true),
              side(true).slotsRow.get());
    const std::string equipmentId = board.b->champion()->equipmentInstances[1]->id;
    // Ids are searched on both sides, and the equipment's index on its champion is also its
    // widget's index.
    EXPECT_EQ(refs().GetEquipmentWidget(equipmentId), side(false).abilities[1].get());
    EXPECT_EQ(refs().GetEquipmentWidget("no such equipment"), nullptr);
    // The four widgets have indexes 0 to 3, so 4 is the first past the end.
    EXPECT_EQ(refs().getEquipmentWidgetByIndex(4, true), nullptr);
}

// 1920 by 1080 is about 1.78 to 1 and keeps rows at the slots' span plus a margin at each end,
// with a spacing of 10. 1024 by 768 is about 1.33 to 1, so rows widen to 1200 and the spacing
// drops to 0.
TEST_F(HudTest, ScreensNarrowerThanSixteenByNineWidenEveryRowAndCloseTheAbilityRow) {
    struct Case {
        const char* name;
        int width, height;
        float rowWidth, spacing;
    };
    const Case cases[] = {
        {.name = "16:9 keeps the template", .width = 1920, .height = 1080,
         .rowWidth = BattleFieldLayout::kSlotsSpan + 2.f * BattleFieldLayout::kRowMargin,
         .spacing = 10.f},
        {.name = "4:3", .width = 1024, .height = 768, .rowWidth = 1200.f, .spacing = 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is set before building and a frame is run afterwards, so the widths are read
        // from a screen laid out for this shape.
        world.engine.screen().setSize(c.width, c.height);
        idleOpponents();
        build();
        frames(1);
        for (const auto& row : refs().slotContainers)
            EXPECT_FLOAT_EQ(row->ensureRectTransform().sizeDelta().x, c.rowWidth);
        EXPECT_FLOAT_EQ(refs().playerAbilitiesLayoutGroup->spacing, c.spacing);
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

// Slots of both sides are checked against the controls of both sides. Everything is compared as
// screen rectangles, which puts objects with different parents into one coordinate space.
TEST_F(HudTest, EveryRowCoversItsSlotsAndNoSlotLiesUnderAControlAtAnyShape) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {.name = "21:9", .width = 2560, .height = 1080},
        {.name = "16:9", .width = 1920, .height = 1080},
        {.name = "5:4", .width = 1280, .height = 1024},
        {.name = "4:3", .width = 1024, .height = 768},
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // Touching edges do not count; layout rounding may leave a hair of overlap.
        constexpr float kHair = 0.01f;
        // Rectangles must overlap on both axes by more than the hair. An edge ending at 100 and a
        // neighbour starting at 99.995 count as touching, since 99.995 + 0.01 is not below 100.
        return a.xMin() + kHair < b.xMax() && b.xMin() + kHair < a.xMax() &&
               a.yMin() + kHair < b.yMax() && b.yMin() + kHair < a.yMax();
    };
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        constexpr float kHair = 0.01f;
        // Here the hair forgives in the other direction: the inner rectangle may stick out by up
        // to 0.01 at an edge.
        return inner.xMin() + kHair >= outer.xMin() && inner.xMax() <= outer.xMax() + kHair &&
               inner.yMin() + kHair >= outer.yMin() && inner.yMax() <= outer.yMax() + kHair;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.engine.screen().setSize(c.width, c.height);
        idleOpponents();
        build();
        frames(1);
        engine::CanvasSystem& canvases = world.engine.canvases();
        // Measured once per shape and reused for every slot; the path is kept beside the rectangle
        // to name the control in a failure.
        std::vector<std::pair<std::string, engine::Rect>> controls;
        for (engine::GameObject* control :
             {&refs().attackButton->gameObject(), &refs().endTurnButton->gameObject(),
              &refs().surrenderButton->gameObject(), &refs().settingsButton->gameObject(),
              &refs().Autoplay->gameObject(), &side(true).manaSupply->gameObject(),
              &side(false).manaSupply->gameObject()}) {
            // End turn and autoplay show only at times, in their own places.
            control->setActive(true);
            engine::Rect r;
            ASSERT_TRUE(canvases.screenRectOf(*control, r)) << control->path();
            controls.emplace_back(control->path(), r);
        }
        for (bool isPlayer : {true, false}) {
            engine::Rect row;
            ASSERT_TRUE(canvases.screenRectOf(*side(isPlayer).slotsRow, row));
            // Without this count, an empty slot list would skip the loop below and the test would
            // pass having checked nothing.
            ASSERT_EQ(side(isPlayer).slots.size(), std::size_t{BattleFieldLayout::kSlots});
            for (const auto& slot : side(isPlayer).slots) {
                SCOPED_TRACE(slot->gameObject().path());
                engine::Rect r;
                ASSERT_TRUE(canvases.screenRectOf(slot->gameObject(), r));
                EXPECT_TRUE(inside(r, row)) << "the row's ground covers its slot";
                for (const auto& [name, control] : controls)
                    EXPECT_FALSE(overlap(r, control)) << "under " << name;
            }
        }
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

}  // namespace
}  // namespace qm
