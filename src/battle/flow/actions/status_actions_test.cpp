/*
 * Checks the actions that attach, refresh and remove statuses, and a few that edit other card
 * data. For statuses, freeze() makes the ability and update() runs a status action with it on a
 * slot; the outcome is read from the card's attachedAbilities and from the icons and effects the
 * screen recorded. The fixture builds no board by itself, so a test must call build() before it
 * uses a card, the battle or the context.
 */
#include <gtest/gtest.h>

#include "battle/flow/actions/action_add_lookup_value.h"
#include "battle/flow/actions/action_remove_summoning_sickness.h"
#include "battle/flow/actions/action_update_description.h"
#include "battle/flow/actions/action_update_status.h"
#include "battle/flow/actions/action_veil.h"
#include "battle/flow/actions/state_action_fixture.h"
#include "battle/rules/abilities/ability_template.h"

namespace qm::statetest {
namespace {

class StatusTest : public StateActionTest {
  protected:
    // `source` is the id of the slot the ability comes from, such as aF1.
    AbilityInstancePtr freeze(const std::string& source, int duration) {
        auto ability = fixture::makeAbility(board,
                                            {{"name", "freeze"},
                                             {"templateName", "FREEZE"},
                                             {"executionTime", "BEGIN_TURN"},
                                             {"duration", duration}},
                                            source, false);
        // Starts the countdown at the full duration, as for an ability not yet used; attaching one
        // of 3 turns then leaves 2 on the card.
        ability->currentDuration = duration;
        return ability;
    }
    // With `restore` false the status is attached, with true it is removed. The result tells only
    // that the action completed, not that the card changed: removing a status that was never there
    // also returns true.
    bool update(const std::string& slotId, const AbilityInstancePtr& ability, bool restore) {
        auto action = makeAbilityAction(BattleActionKind::ActionUpdateStatus, *ctx);
        action->Init(0, AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::FREEZE),
                     restore, board.slot(slotId), board.a, board.b, ability);
        return runs(*dynamic_cast<PlayableAction*>(action.get()));
    }
};

TEST_F(StatusTest, AStatusAppliedTwiceKeepsOneCopyAndItsRestoreRemovesIt) {
    build(
        {{"a", {{"field", {{"1", {{"id", "src"}}}}}}}, {"b", {{"field", {{"2", {{"id", "t"}}}}}}}});
    auto ability = freeze("aF1", 3);
    EXPECT_TRUE(update("bF2", ability, false));
    // A reference to the card's own list, so the later checks see each update without fetching it
    // again.
    const auto& attached = card("bF2").attachedAbilities;
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0]->currentDuration, 2);  // its full duration, less the current turn
    // Now the ability has 1 of its 3 turns left. Applying it again must not add a second entry,
    // and the one on the card has to show 1.
    ability->currentDuration = 1;
    EXPECT_TRUE(update("bF2", ability, false));
    ASSERT_EQ(attached.size(), 1u);
    // The card holds a clone, not the ability itself; refId leads back to the original.
    EXPECT_EQ(attached[0]->refId, ability->id);
    EXPECT_TRUE(attached[0]->isAttachedClone);
    EXPECT_EQ(attached[0]->currentDuration, 1);
    EXPECT_EQ(screen.statusIcons["t"].size(), 1u);

    EXPECT_TRUE(update("bF2", ability, true));
    EXPECT_TRUE(card("bF2").attachedAbilities.empty());
    EXPECT_TRUE(update("bF2", freeze("aF1", 1), true));  // never attached: nothing happens
    EXPECT_TRUE(card("bF2").attachedAbilities.empty());
}

TEST_F(StatusTest, TheDisplayShowsStatsIconsAndEffectsWhereTheSideMayStillSeeThem) {
    build({{"a",
            {{"field",
              {{"1",
                {{"id", "src"},
                 {"set", {{"frozen", true}, {"strengthCurrent", 4}, {"weakened", true}}}}}}},
             {"hand", {{"0", {{"id", "ha"}}}}}}},
           {"b", {{"hand", {{"0", {{"id", "hb"}}}}}}}});
    // Tooltips open below the enemy's cards and above the player's.
    GameUser* player = battle().GetPlayer();
    EXPECT_TRUE(update("aF1", freeze("aF1", 2), false));
    // The card keeps its strength of 4, but a weakened card shows 0.
    EXPECT_EQ(screen.shownStrength["src"], 0);  // weakened
    ASSERT_EQ(screen.statusIcons["src"].size(), 1u);
    // Which side is the player is not fixed here, so the expected direction follows from it.
    EXPECT_EQ(screen.statusIcons["src"][0].tooltipBelow, player != board.a);
    EXPECT_EQ(screen.statusEffects["src"], (std::vector<std::string>{"frozen", "weakened"}));

    // The enemy's hand card changes but shows nothing.
    const std::string enemyHand = player == board.a ? "bH0" : "aH0";
    // Both sides have a hand card, so there is an enemy one whichever side is the player.
    const std::string enemyId = player == board.a ? "hb" : "ha";
    EXPECT_TRUE(update(enemyHand, freeze("aF1", 2), false));
    EXPECT_EQ(card(enemyHand).attachedAbilities.size(), 1u);
    // count() is used because indexing the map would itself create the entry.
    EXPECT_EQ(screen.shownHealth.count(enemyId), 0u);

    screen.visualEffectsEnabled = false;
    // Without an ability the action attaches nothing and only redraws the card. With visual
    // effects off the icon stays, while the two effects shown before are taken away.
    ActionUpdateStatus refresh(ctx.get(), nullptr, board.slot("aF1")->card, false);
    EXPECT_TRUE(runs(refresh));
    EXPECT_EQ(screen.statusIcons["src"].size(), 1u);
    EXPECT_TRUE(screen.statusEffects["src"].empty());
}

TEST_F(StatusTest, RemovingSummoningSicknessClearsBothFlagsAndRebuildsTheStatusFirst) {
    build({{"a", {{"field", {{"1", {{"id", "new"}}}}}}}});
    card("aF1").setSummoningSickness();
    // This action is never started; it only gives the pending list an entry that the status update
    // has to be placed ahead of.
    battle().AddAction(std::make_shared<ActionRemoveSummoningSickness>(ctx.get(), "other"));
    ActionRemoveSummoningSickness remove(ctx.get(), "new");
    // Started directly and not through the queue, so what it adds to the battle is still pending
    // and can be inspected.
    EXPECT_TRUE(runs(remove));
    EXPECT_FALSE(card("aF1").summoningSickness);
    EXPECT_FALSE(card("aF1").recentlySummoned);
    ASSERT_EQ(battle().actions.size(), 2u);
    auto* head = dynamic_cast<ActionUpdateStatus*>(battle().actions.front().get());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->target, "new");
    // No ability is attached to the update, which makes it a plain refresh of the card.
    EXPECT_EQ(head->abilityInstance, nullptr);
}

TEST_F(StatusTest, CardDataActionsKeepLookupValuesDescriptionAndVeil) {
    build({{"a", {{"field", {{"1", {{"id", "c"}}}}}, {"hand", {{"0", {{"id", "h"}}}}}}}});
    ActionAddLookupValue add(ctx.get(), board.slot("aF1"), "marks", LookupValue{Json(3)});
    ActionAddLookupValue again(ctx.get(), board.slot("aF1"), "marks", LookupValue{Json(4)});
    EXPECT_TRUE(runs(add));
    // A second value under the same key is added beside the first, so 3 and 4 give two entries.
    EXPECT_TRUE(runs(again));
    const auto* values = card<CardInstance>("aF1").GetLookupValues("marks");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->size(), 2u);
    ActionDeleteLookupValues clear(ctx.get(), board.slot("aF1"), "marks");
    EXPECT_TRUE(runs(clear));
    // Deleting removes the key as a whole: the lookup gives null, not an empty list.
    EXPECT_EQ(card<CardInstance>("aF1").GetLookupValues("marks"), nullptr);

    card<CardInstance>("aH0").descriptionLong = "Burns twice.";
    // The action carries no text; it shows the description the card holds when it runs, so the
    // card is changed first.
    ActionUpdateDescription describe(ctx.get(), board.slot("aH0"));
    EXPECT_TRUE(runs(describe));
    EXPECT_EQ(screen.shownDescription["h"], "Burns twice.");

    ActionVeil veil(ctx.get(), "c");
    EXPECT_TRUE(runs(veil));
    EXPECT_TRUE(card("aF1").veiled);
}

}  // namespace
}  // namespace qm::statetest
