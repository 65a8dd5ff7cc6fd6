/*
 * Tests the registry of card views, the pairing of slots with drop zones, and what the board shows
 * of champions, on a screen built from a small JSON board. A test calls build, takes cards and
 * slots from the battle state, calls the view code directly, and compares widgets, parents and
 * labels with that state. Removal, dissolving and label changes take effect over frames, so a test
 * calls frames before it looks at them. The state and the screen are shared through the fixture's
 * board and screen members, which a new build replaces.
 */
#include "battle/view/battle_view_cards.h"

#include <gtest/gtest.h>

#include "battle/flow/actions/ability_action_factory.h"
#include "battle/flow/actions/action_reduce_health.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/abilities/ability_template.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_card_dissolver.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/effects/damage_hit.h"
#include "battle/view/info/champion_skin.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/content/cosmetic.h"
#include "core/user/user_services.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "ui/card_battle_refs.h"
#include "ui/card_stats_refs.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// The board most tests start from: side a, the player, has an ally in field slot 2 and a spell in
// hand slot 0, and side b has an ally in field slot 1. Tests address slots by side, zone and
// index, so "aF2" is the player's field slot 2 and "aH0" the first hand slot. Field slot 0 is not
// listed here because the champion stands in it.
const Json kBoard = Json::parse(R"({
  "a": {"field": {"2": {"card": "ally_imp"}}, "hand": {"0": {"card": "spell_bolt"}}},
  "b": {"field": {"1": {"card": "ally_ogre"}}}
})");

class BoardTest : public BattleScreenTest {};

// Compares the slot map with the widget lists index by index, once for the player and once for the
// opponent, so a pairing that is shifted or crosses sides fails with the index in the message.
TEST_F(BoardTest, SlotsPairWithTheirSidesZonesAndChampionsStandInSlotZero) {
    build(kBoard);
    BattleViewSlots& slots = *screen->slots;
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "opponent");
        GameUser& user = *board.battle->GetGameUser(isPlayer);
        BattleViewUserReferences& refs = side(isPlayer);
        for (std::size_t i = 0; i < user.slots.size(); ++i)
            EXPECT_EQ(slots.GetDropZone(*user.slots[i]), refs.slots[i].get()) << i;
        for (std::size_t i = 0; i < user.cardsInHand.size(); ++i)
            EXPECT_EQ(slots.GetDropZone(*user.cardsInHand[i]), refs.handSlots[i].get()) << i;
        // Three equipment slots, four widgets: the pairing stops at three.
        ASSERT_EQ(user.equipmentSlots.size(), 3u);
        // Index 2 is the last equipment slot and index 3 the widget left over, so the two lines
        // check both sides of the boundary. The spare widget still has a drop zone, but one
        // without a slot.
        EXPECT_EQ(refs.abilities[2]->dropZone->slot, user.equipmentSlots[2]);
        EXPECT_EQ(refs.abilities[3]->dropZone->slot, nullptr);
        // The champion's view: registered, in its side's first zone, on the field layer.
        CardBattleRefs* champion = refs.champion.get();
        ASSERT_NE(champion, nullptr);
        EXPECT_EQ(cards().GetCardViewByInstanceId(user.champion()->id), champion);
        EXPECT_EQ(champion->gameObject().parent(), &refs.slots[0]->gameObject());
        EXPECT_EQ(champion->currentLayer, BattleViewLayer::FIELD);
    }
    // Per side there are 7 field, 8 hand and 3 equipment slots, 18 together, so the map holds 36
    // entries. The spare fourth widget adds none.
    EXPECT_EQ(slots.map.size(), 2u * (7 + 8 + 3));
}

// The catalogue and both skin ids have to be in place before the screen is created, as the
// champions' views get their cosmetic there. That is why build is told false here and create is
// called by hand afterwards.
TEST_F(BoardTest, EachChampionWearsTheSkinItsSidePlaysWith) {
    auto catalogue = std::make_shared<SimpleItemCatalogue>();
    auto skin = std::make_shared<Cosmetic>();
    skin->idString = "skin_frost";
    skin->itemType = ItemType::Skin;
    skin->image = "Frost";
    catalogue->add(skin);
    UserServices::setItems(catalogue);
    build(kBoard, false);
    board.a->skinId = "skin_frost";
    board.b->skinId = "skin_unknown";  // not in the catalogue: the plain look
    screen->create(board.battle);
    ASSERT_NE(side(true).champion.get(), nullptr);
    ASSERT_NE(side(false).champion.get(), nullptr);
    EXPECT_EQ(side(true).champion->cosmetic, skin);
    EXPECT_EQ(side(false).champion->cosmetic, nullptr);
    EXPECT_EQ(championSkin(board.battle.get(), true), skin);
    EXPECT_EQ(championSkin(nullptr, true), nullptr);
    // The item catalogue is global to the process, so it is taken out again to keep the skin from
    // reaching later tests.
    UserServices::setItems(nullptr);
}

// First looks zones up by type and index, where the challenger is the player and the challenged
// the opponent, then by slot with the map entry removed, then backwards from zone to slot.
TEST_F(BoardTest, LookupsByTypeAndSlotFallBackToTheSidesLists) {
    build(kBoard);
    BattleViewSlots& slots = *screen->slots;
    struct Case {
        const char* name;
        SlotType type;
        int index;
        BattleDropZone* expected;
    };
    const Case cases[] = {
        {.name = "challenger's field is the player's row",
         .type = SlotType::CHALLENGER_SLOT,
         .index = 3,
         .expected = side(true).slots[3].get()},
        {.name = "challenged hand is the opponent's hand",
         .type = SlotType::CHALLENGED_HAND,
         .index = 0,
         .expected = side(false).handSlots[0].get()},
        {.name = "index at the zone count", .type = SlotType::CHALLENGED_SLOT, .index = 7,
         .expected = nullptr},
        {.name = "negative index", .type = SlotType::CHALLENGER_HAND, .index = -1,
         .expected = nullptr},
        {.name = "equipment has no zone list", .type = SlotType::CHALLENGER_EQUIPMENT,
         .index = 0, .expected = nullptr},
        {.name = "relics have no zone list", .type = SlotType::CHALLENGED_RELIC, .index = 0,
         .expected = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slots.GetDropZone(c.type, c.index), c.expected);
    }
    // A slot missing from the map resolves through its side's lists; an equipment slot does not.
    GameUser& opponent = *board.b;
    // With these entries gone the lookup can't answer from the map, so a right answer below has to
    // come from the side's zone lists. The indexes 4 and 5 are not zero, so a fallback that
    // ignored the index would be caught.
    slots.map.erase(*opponent.slots[4]->id);
    slots.map.erase(*opponent.cardsInHand[5]->id);
    slots.map.erase(*opponent.equipmentSlots[0]->id);
    EXPECT_EQ(slots.GetDropZone(*opponent.slots[4]), side(false).slots[4].get());
    EXPECT_EQ(slots.GetDropZone(*opponent.cardsInHand[5]), side(false).handSlots[5].get());
    EXPECT_EQ(slots.GetDropZone(*opponent.equipmentSlots[0]), nullptr);
    EXPECT_EQ(slots.GetFieldCardSlot(*side(false).slots[4]), opponent.slots[4]);
    // The way back from zone to slot covers the field only: a hand zone gives null although it is
    // paired with a slot.
    EXPECT_EQ(slots.GetFieldCardSlot(*side(true).handSlots[0]), nullptr);
}

TEST_F(BoardTest, NewCardsRefuseBadIndexesAndKeepTheFirstViewOfAnId) {
    build(kBoard);
    const auto imp = board.slot("aF2")->card;
    // The field has zones 0 to 6, so -1 and 7 are the nearest indexes outside it on either end.
    // The log is cleared per index so that the message found belongs to this call.
    for (const int index : {-1, 7}) {
        SCOPED_TRACE(index);
        log.clear();
        EXPECT_EQ(cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, index, true, true), nullptr);
        EXPECT_TRUE(log.contains("Something went wrong! slotPos: " + std::to_string(index)));
    }
    EXPECT_EQ(cards().GetNewCard(nullptr, SlotType::CHALLENGER_SLOT, 2, true, true), nullptr);
    EXPECT_TRUE(log.contains("Trying to create a CardInfoRefs without the card instance info."));

    // The last argument asks for the drop: the view ends up under the zone of its slot, and its
    // draggable names that zone as the current one.
    CardBattleRefs* first = cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, 2, true, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().parent(), &side(true).slots[2]->gameObject());
    auto* draggable = dynamic_cast<BattleDraggable*>(first->iDraggable);
    ASSERT_NE(draggable, nullptr);
    EXPECT_EQ(draggable->cardObject(), first);
    // A new view can't be dragged yet, even one of the player's own; permission is granted
    // separately.
    EXPECT_FALSE(draggable->isDragAllowed());
    EXPECT_EQ(draggable->currentZone(), side(true).slots[2].get());

    // The same card again makes a second, separate view, but the id keeps leading to the first. A
    // caller that wants the new view must hold on to the returned pointer.
    CardBattleRefs* second = cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, 2, true, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(cards().GetCardViewByInstanceId(imp->id), first);
    // Not dropped: it waits on the drag panel.
    EXPECT_EQ(second->gameObject().parent(), refs().DragPanel.get());
}

// Clears a hand card and an ally in play side by side, since the two leave the screen in different
// ways. An unknown id and an empty one are refused with false.
TEST_F(BoardTest, ClearingRemovesHandCardsAtOnceAndDissolvesAlliesInPlay) {
    build(kBoard);
    EXPECT_FALSE(cards().ClearCardViewByInstanceId("nobody", true));
    EXPECT_FALSE(cards().ClearCardViewByInstanceId("", true));

    const auto bolt = board.slot("aH0")->card;
    CardBattleRefs* hand = cards().GetNewCard(bolt, SlotType::CHALLENGER_HAND, 0, true, true);
    const auto imp = board.slot("aF2")->card;
    CardBattleRefs* ally = cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, 2, true, true);
    ASSERT_TRUE(hand && ally);
    // This flag decides the path: a view in play is dissolved, while the hand card, which is not
    // marked, is removed directly.
    ally->inPlay = true;
    // The raw pointers would dangle once the views are destroyed. The Ref reads null from then on,
    // which is how the test sees the removal.
    engine::Ref<CardBattleRefs> handRef = hand, allyRef = ally;

    EXPECT_TRUE(cards().ClearCardViewByInstanceId(bolt->id, true));
    EXPECT_TRUE(cards().ClearCardViewByInstanceId(imp->id, true));
    EXPECT_EQ(cards().GetCardViewByInstanceId(imp->id), nullptr);
    ASSERT_EQ(cards().activeDissolvers.size(), 1u);
    EXPECT_FALSE(cards().activeDissolvers[0]->playsParticles);
    EXPECT_EQ(ally->gameObject().parent(), refs().DragPanel.get());
    // A frame of zero seconds lets pending removals happen without moving the dissolve forward,
    // which separates the two cases. The ten frames of 0.1 below add up to one second, enough for
    // the dissolve to end.
    frames(1, 0.0);
    EXPECT_EQ(handRef.get(), nullptr) << "a hand card goes at once";
    EXPECT_NE(allyRef.get(), nullptr) << "an ally stays while it dissolves";
    frames(10, 0.1);
    EXPECT_TRUE(cards().activeDissolvers.empty());
    EXPECT_EQ(allyRef.get(), nullptr);
}

// A view may be cleared while a dissolve started elsewhere is still running. Clearing then only
// unregisters it; the running dissolver keeps the view and takes care of its end.
TEST_F(BoardTest, ClearingADissolvingViewLeavesItToTheDissolver) {
    build(kBoard);
    const auto imp = board.slot("aF2")->card;
    CardBattleRefs* ally = cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, 2, true, true);
    ASSERT_NE(ally, nullptr);
    engine::Ref<CardBattleRefs> allyRef = ally;
    int finished = 0;
    cards().DissolveCard(*ally, [&](CardBattleRefs&) { ++finished; }, true);
    ASSERT_EQ(cards().activeDissolvers.size(), 1u);
    EXPECT_TRUE(cards().activeDissolvers[0]->playsParticles);
    EXPECT_TRUE(cards().ClearCardViewByInstanceId(imp->id, true));
    // Not re-parented while dissolving.
    EXPECT_EQ(ally->gameObject().parent(), &side(true).slots[2]->gameObject());
    frames(1, 0.0);
    EXPECT_NE(allyRef.get(), nullptr);
    // Stopping ends the dissolve early but still completes it: the callback has run once and the
    // view, already cleared, is gone after the next frame.
    cards().StopDissolving(ally);
    frames(1, 0.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(allyRef.get(), nullptr);
}

// What the stats box of a card's view shows: "attack/health", or "none" without one.
std::string shownStats(const CardBattleRefs* view) {
    const CardStatsRefs* stats = view ? view->statsRefs.get() : nullptr;
    // Asks for the whole hierarchy, so a box that is itself active under a hidden parent also
    // counts as not shown.
    if (!stats || !stats->attack || !stats->health || !stats->gameObject().activeInHierarchy())
        return "none";
    return stats->attack->text() + "/" + stats->health->text();
}

// The texts of the damage numbers showing now.
std::vector<std::string> damageNumbers(BattleScreen& screen) {
    std::vector<std::string> out;
    engine::GameObject* parent = screen.refs->effectsManager->damageHitsParent.get();
    if (!parent)
        return out;
    for (DamageHit* hit : parent->getComponentsInChildren<DamageHit>(false))
        if (hit->text)
            out.push_back(hit->text->text());
    return out;
}

// Follows one champion at a time through damage and a heal. With health h the label goes from h to
// h-3 and then to h-1, while the strength in front of the slash stays the same.
TEST_F(BoardTest, BothChampionsShowTheirStatsAndFollowDamageAndHeals) {
    struct Case {
        const char* name;
        const char* slot;
    };
    const Case cases[] = {
        {.name = "the player's champion", .slot = "aF0"},
        {.name = "the opponent's champion", .slot = "bF0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(kBoard);
        frames(2);
        auto& fighter = board.card<CardInstanceAttack>(c.slot);
        CardBattleRefs* view = cards().GetCardViewByInstanceId(fighter.id);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view, side(c.slot[0] == 'a').champion.get());
        const int strength = fighter.GetStrengthCurrent();
        const int health = fighter.healthCurrent;
        // The champion has to survive the 3 damage, otherwise the heal and the later label checks
        // would run on a dead one.
        ASSERT_GT(health, 3);
        EXPECT_EQ(shownStats(view), std::to_string(strength) + "/" + std::to_string(health));

        // 3 damage, no ability: the health label and a damage number follow.
        ActionReduceHealth damage(screen->battleController, board.slot(c.slot), board.b, 3, true);
        damage.StartAction();
        frames(1, 0.0);
        EXPECT_EQ(fighter.healthCurrent, health - 3);
        EXPECT_EQ(shownStats(view), std::to_string(strength) + "/" + std::to_string(health - 3));
        EXPECT_EQ(damageNumbers(*screen), std::vector<std::string>{"-3"});

        // A heal of 2 brings it back up by 2.
        auto heal = makeAbilityAction(BattleActionKind::ActionHeal, *screen->battleController);
        ASSERT_NE(heal, nullptr);
        heal->Init(2, AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::DAMAGE),
                   false, board.slot(c.slot), board.a, board.b, nullptr);
        // The cast is to a reference, so an action of the wrong type throws and fails the test
        // instead of passing a null on.
        dynamic_cast<PlayableAction&>(*heal).StartAction();
        frames(1, 0.0);
        EXPECT_EQ(shownStats(view), std::to_string(strength) + "/" + std::to_string(health - 1));
        // Takes the board down before the next case builds its own, so no damage number of the
        // first case is counted in the second. The framework runs TearDown once more after the
        // body, so it must cope with having nothing left to take down.
        TearDown();
    }
}

// Upkeep alone launches nothing: with 0 the call has nothing to pay for, and with 2 it still needs
// a registered view whose icon is aimed at the champion.
TEST_F(BoardTest, UpkeepProjectilesFlyOnlyToIconsAimedAtTheSidesChampion) {
    build(kBoard);
    // No upkeep, no projectile.
    board.a->champion()->upkeep = 0;
    cards().showUpkeepVFX(*board.a);
    EXPECT_TRUE(screen->effectFlights.empty());
    board.a->champion()->upkeep = 2;
    cards().showUpkeepVFX(*board.a);
    // No registered view shows an upkeep icon aimed at the champion yet.
    EXPECT_TRUE(screen->effectFlights.empty());
}

}  // namespace
}  // namespace qm
