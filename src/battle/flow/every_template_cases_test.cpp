// Every ability template, run once through its handler on one board: no template is left without
// a case, and each shows its main effect.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "battle/flow/template_run.h"
#include "core/content/json_tools.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Records what the rules ask of the flow for summons and selections, and carries the summons out.
class RecordingContext : public TestBattleContext {
  public:
    using TestBattleContext::TestBattleContext;
    // One log for the three overrides, in call order. An entry is written before any nested step
    // runs, so a transform appears ahead of the summon it triggers.
    std::vector<std::string> calls;

    // Puts the ally in the slot without checking whether it is free and reports success, so the
    // caller carries on as after a completed summon. The slot has to be filled here, because the
    // test reads cards back from the board afterwards.
    bool summonAllyCard(GameUser*, CardInstancePtr ally, CardSlotPtr slot, AbilityInstancePtr,
                        bool) override {
        calls.push_back("summonAllyCard " + ally->card->idString + " " + slot->id.value_or(""));
        slot->card = ally;
        return true;
    }
    CommandPtr TransformCommand(GameInstance*, GameUser*, CardSlotPtr target, AbilityInstancePtr,
                                std::function<void()> summon) override {
        calls.push_back("TransformCommand " + target->id.value_or(""));
        // The old card must leave before the summon step runs, since that step may fill this same
        // slot. The TRANSFORM case logs "TransformCommand bF1" and then "summonAllyCard ally_imp
        // bF1"; clearing the slot afterwards would throw away the new card.
        target->card.reset();
        if (summon)
            summon();
        // The work is already done at this point, so there is no command to hand back for the
        // queue.
        return nullptr;
    }
    CommandPtr AutoSummonCommand(std::function<void()> step) override {
        calls.push_back("AutoSummonCommand");
        // Runs the step at once instead of queueing it, so a summon it makes is in the log by the
        // time the handler returns.
        if (step)
            step();
        return nullptr;
    }
};

// The default source is aF1 and the default target bF1, and both hold a card. Slots 3 and up are
// left out on both fields, which gives the summon cases a free aF3. Changing a card, a pile or a
// slot here can shift the expected results of many cases at once.
const char* kBoard = R"({
  "a": {"field": {"1": {"id": "src"}, "2": {"id": "mate"}},
        "hand": {"0": {"id": "ah0"}, "1": {"card": "spell_bolt", "id": "ah1"}},
        "pile": [{"id": "ap0"}, {"card": "ally_ogre", "id": "ap1"}, {"id": "ap2"}],
        "void": [{"id": "av0"}, {"card": "ally_ogre", "id": "av1"}],
        "champion": {"set": {"manaCurrent": 5, "skillCurrent": 5}}},
  "b": {"field": {"1": {"id": "foe", "card": "ally_ogre"}, "2": {"id": "foe2"}},
        "hand": {"0": {"id": "bh0"}},
        "pile": [{"id": "bp0"}, {"id": "bp1"}, {"id": "bp2"}], "void": [{"id": "bv0"}, {"id": "bv1"}],
        "champion": {"set": {"manaCurrent": 5, "skillCurrent": 5}}}
})";

// Each case: the template, its value (2 unless given), target (bF1 unless given), extra ability
// fields, card fields set before the run ("set": {slot: {field: value}}), an ability attached to
// the target first ("attach": template), and the main effect: the queued actions, the queued
// commands, the summon calls, card fields after the run, revealed cards.
const char* kCases = R"([
 {"t": "DAMAGE", "actions": [["ActionReduceHealth", 2]]},
 {"t": "HEAL", "actions": [["ActionHeal", 2]]},
 {"t": "SUMMON", "target": "aF3", "extra": {"summonAlly": "ally_ogre"}, "calls": ["summonAllyCard ally_ogre aF3"]},
 {"t": "STAGGER", "attach": "GAIN_STRENGTH", "attachedDisabled": true},
 {"t": "LOSE_STRENGTH", "actions": [["ActionLoseStrength", 2]]},
 {"t": "GAIN_STRENGTH", "actions": [["ActionGainStrength", 2]]},
 {"t": "LOSE_MANA", "target": "bF0", "actions": [["ActionManaDrain", 2]]},
 {"t": "GAIN_MANA", "target": "aF0", "actions": [["ActionChampionGainedMana", 2]]},
 {"t": "GAIN_BLOOD", "target": "aF0", "actions": [["ActionGainSkill", 2]]},
 {"t": "LOSE_BLOOD", "target": "bF0", "actions": [["ActionSkillDrain", 2]]},
 {"t": "BLIND", "actions": [["ActionUpdateStatus", 2]], "after": {"bF1": {"missProbability": 2}}},
 {"t": "BURN", "actions": [["ActionReduceHealth", 2]]},
 {"t": "REBIRTH", "target": "aF3", "extra": {"summonAlly": "ally_ogre"}, "calls": ["summonAllyCard ally_ogre aF3"],
  "after": {"aF1": {"rebirthed": 1}}},
 {"t": "REGENERATE", "actions": [["ActionHeal", 2]]},
 {"t": "EVADE", "actions": [["ActionUpdateStatus", 2]], "after": {"bF1": {"dodgeProbability": 2}}},
 {"t": "DRAW", "commands": ["DrawCardToHandSlot {b}", "DrawCardToHandSlot {b}"]},
 {"t": "FREEZE", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"frozen": 1}}},
 {"t": "SPEED", "actions": [["ActionUpdateStatus", 1]], "after": {"bF1": {"strengthRate": 2}}},
 {"t": "ALLY_BLOCKER", "actions": [["ActionAllyBlock", 0]], "after": {"bF1": {"blocker": 1}}},
 {"t": "CLEANSE", "set": {"bF1": {"absorbCurrent": 3, "mitigateCurrent": 1}}, "actions": [],
  "after": {"bF1": {"absorbCurrent": 0, "mitigateCurrent": 0}}},
 {"t": "BLITZ", "value": 0, "set": {"bF1": {"summoningSickness": true}}, "actions": [["ActionUpdateStatus", 1]],
  "after": {"bF1": {"summoningSickness": 0}}},
 {"t": "TOUGH", "actions": [["ActionUpdateStatus", 2]], "after": {"bF1": {"mitigateCurrent": 2}}},
 {"t": "SUFFER", "actions": [["ActionReduceHealth", 2]]},
 {"t": "SILENCE", "target": "bF0", "actions": [["ActionUpdateStatus", 0]], "after": {"bF0": {"silenced": 1}}},
 {"t": "VEIL", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"veiled": 1}}},
 {"t": "CORNERED", "target": "bF0", "actions": [["ActionUpdateStatus", 0]], "after": {"bF0": {"cornered": 1}}},
 {"t": "GIANT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"giant": 1}}},
 {"t": "RUST", "target": "bF0", "actions": [["ActionUpdateStatus", 0]], "after": {"bF0": {"rust": 1}}},
 {"t": "SUMMONING_SICKNESS", "actions": [["ActionSummoningSickness", 0]]},
 {"t": "SHIELD", "actions": [["ActionUpdateStatus", 2]], "after": {"bF1": {"absorbCurrent": 2}}},
 {"t": "LOSE_HEALTH", "actions": [["ActionReduceHealth", 2]]},
 {"t": "REFLECT", "actions": [], "result": 2},
 {"t": "PROTECT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"protect": 1}}},
 {"t": "FORTIFY", "actions": [["ActionFortify", 2]]},
 {"t": "BOOMERANG", "commands": ["RunCardSlotAbilities REMOVED bF1", "Boomerang {b} bF1"]},
 {"t": "RAGE", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"rage": 1}}},
 {"t": "ATTACK_AGAIN", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"attackAgain": 1}}},
 {"t": "DANGEROUS", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"dangerous": 1}}},
 {"t": "LETHAL", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"lethal": 1}}},
 {"t": "FLIGHT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"flight": 1}}},
 {"t": "MORPH_ADD", "extra": {"name": "Flight"}, "actions": [], "after": {"bF1": {"specification": "Vast, Flight"}}},
 {"t": "LOSE_ATTACK_RATE", "actions": [["ActionUpdateStatus", 1]], "after": {"bF1": {"strengthRate": 0}}},
 {"t": "MORPH_DELETE", "extra": {"name": "Flight"}, "set": {"bF1": {"specification": "Vast, Flight"}}, "actions": [],
  "after": {"bF1": {"specification": "Vast"}}},
 {"t": "CORRUPT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"corrupted": 1}}},
 {"t": "PEEK", "value": 1, "target": "bH0", "actions": [["ActionPeek", 0]]},
 {"t": "CONJURE", "extra": {"cardFilter": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "ALL", "manaFrom": 0, "manaTo": 9}},
  "target": "aF2", "revealed": {"a": 2}, "actions": [["ShowRevealedCards"], ["PreloadEffects"]]},
 {"t": "TRAIN", "extra": {"cardFilter": {"objects": ["SORCERY"], "affiliation": "ANY", "targetArea": "ALL", "manaFrom": 0, "manaTo": 9}},
  "revealed": {"a": 1}, "actions": [["ShowRevealedCards"], ["PreloadEffects"]]},
 {"t": "REDUCE_MANA_COST", "target": "aH1", "actions": [["ActionReduceManaCost", 2]]},
 {"t": "INCREASE_MANA_COST", "target": "bH0", "actions": [["ActionIncreaseManaCost", 2]]},
 {"t": "REDUCE_BLOOD_COST", "target": "aF0", "actions": [["ActionModifyBloodCost", -2]]},
 {"t": "INCREASE_BLOOD_COST", "target": "bF0", "actions": [["ActionModifyBloodCost", 2]]},
 {"t": "TRANSFORM", "extra": {"cardFilter": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "ALL", "manaFrom": 1, "manaTo": 1}},
  "calls": ["TransformCommand bF1", "summonAllyCard ally_imp bF1"]},
 {"t": "DRAIN", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"drain": 1}}},
 {"t": "REACH", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"reach": 1}}},
 {"t": "TRAMPLE", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"trample": 1}}},
 {"t": "STILL", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"still": 1}}},
 {"t": "WEAKENED", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"weakened": 1}}},
 {"t": "DESCRIPTION_ADD", "extra": {"name": "Ward"}, "set": {"bF1": {"descriptionLong": "Big."}},
  "actions": [["ActionUpdateDescription", 0]], "after": {"bF1": {"descriptionLong": "Big. <color=#0060D0>Ward</color>"}}},
 {"t": "DESCRIPTION_DELETE", "extra": {"name": "Ward"}, "set": {"bF1": {"descriptionLong": "Big, Ward"}},
  "actions": [["ActionUpdateDescription", 0]], "after": {"bF1": {"descriptionLong": "Big"}}},
 {"t": "UPKEEP", "target": "bF0", "actions": [["ActionUpdateStatus", 2]], "after": {"bF0": {"upkeep": 2}}},
 {"t": "SWAP_STRENGTH", "commands": ["AddAction"], "played": [["ActionSwapStrength"]]},
 {"t": "REPLACE_STRENGTH", "actions": [["ActionSetStrength", 2]]},
 {"t": "REPLACE_HEALTH", "actions": [["ActionSetHealth", 2]]},
 {"t": "CURSE", "extra": {"cardFilter": {"objects": ["SORCERY"], "affiliation": "ANY", "targetArea": "ALL", "manaFrom": 0, "manaTo": 9}},
  "revealed": {"a": 1}, "actions": [["ShowRevealedCards"], ["PreloadEffects"]]},
 {"t": "RIDDLE", "extra": {"cardFilter": {"objects": ["SORCERY"], "affiliation": "ANY", "targetArea": "ALL", "manaFrom": 0, "manaTo": 9}},
  "target": "aF2", "revealed": {"b": 1}, "actions": [["ShowRevealedCards"], ["PreloadEffects"]]},
 {"t": "DISCARD", "value": 1, "target": "bF0", "actions": [["DiscardCard SLOT bH0"]]},
 {"t": "INVULNERABLE", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"invulnerable": 1}}},
 {"t": "COPY", "commands": ["AddAction", "AddAction"], "played": [["ActionCopy"], ["ActionCopy"]]},
 {"t": "STEAL", "commands": ["AddAction"], "played": [["ActionSteal"]]},
 {"t": "GAIN_CARD", "target": "aF1", "extra": {"summonAlly": "ally_ogre"},
  "commands": ["GainCard ally_ogre ABILITY_SOURCE {a} aF1", "GainCard ally_ogre ABILITY_SOURCE {a} aF1"]},
 {"t": "GAIN_CARD_BOTTOM_DECK", "target": "aF1", "extra": {"summonAlly": "ally_ogre"}, "value": 1,
  "commands": ["GainCard ally_ogre ABILITY_SOURCE {a} aF1"]},
 {"t": "GAIN_CARD_TOP_DECK", "target": "aF1", "extra": {"summonAlly": "ally_ogre"}, "value": 1,
  "commands": ["GainCard ally_ogre ABILITY_SOURCE {a} aF1"]},
 {"t": "GAIN_CARD_RANDOM_DECK", "target": "aF1", "extra": {"summonAlly": "ally_ogre"}, "value": 1,
  "commands": ["GainCard ally_ogre ABILITY_SOURCE {a} aF1"]},
 {"t": "DOUBLE_BURY", "target": "aF0", "actions": [["ActionUpdateStatus", 0]], "after": {"aF0": {"doubleBury": 1}}},
 {"t": "DOUBLE_WARCRY", "target": "aF0", "actions": [["ActionUpdateStatus", 0]], "after": {"aF0": {"doubleWarcry": 1}}},
 {"t": "DISCARD_PILE", "value": 1, "commands": ["AddAction"], "played": [["DiscardCard PILE"]]},
 {"t": "TARGETING", "actions": [], "commands": []},
 {"t": "STEALTH", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"stealth": 1}}},
 {"t": "GAIN_STRENGTH_SPLIT_RANDOM", "commands": ["AddAction"], "played": [["ActionGainStrengthSplitRandom"]]},
 {"t": "FORTIFY_SPLIT_RANDOM", "commands": ["AddAction"], "played": [["ActionFortifySplitRandom"]]},
 {"t": "AUTO_SUMMON", "source": "aH0", "target": "aH0", "board": {"a": {"field": {"3": {}, "4": {}, "5": {}}}},
  "calls": ["AutoSummonCommand", "summonAllyCard ally_imp aF6"]},
 {"t": "DEATH_PROTECT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"deathProtected": 1}}},
 {"t": "BANISH", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"banished": 1}}},
 {"t": "REMOVE", "commands": ["RunCardSlotAbilities REMOVED bF1", "RemoveCard bF1"]},
 {"t": "EXECUTE_ABILITIES_BURY", "commands": ["AddAction"], "played": [["ActionExecuteAbilities"]]},
 {"t": "REACTIVATE_EQUIPMENTS", "target": "aF0", "actions": [["ActionReactivateEquipment", 2]]},
 {"t": "DRAW_VOID", "commands": ["VoidDraw {b}", "VoidDraw {b}"]},
 {"t": "VOID_PROTECT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"voidProtect": 1}}},
 {"t": "DISCARD_VOID", "value": 1, "commands": ["AddAction"], "played": [["DiscardCard VOID"]]},
 {"t": "DISCARD_PROTECT", "actions": [["ActionUpdateStatus", 0]], "after": {"bF1": {"discardProtected": 1}}},
 {"t": "LOOKUP_ADD", "actions": [["AddLookupValue"]]},
 {"t": "LOOKUP_DELETE", "actions": [["DeleteLookupValues"]]}
])";

// An action as "Kind" (with its value for template kinds) or a short description.
Json describe(const BattleAction& action, bool withValue) {
    // Template actions give a row such as ["ActionHeal", 2], or just ["ActionHeal"] without the
    // value. The other classes below give a row with one text and ignore withValue.
    if (const auto* t = dynamic_cast<const AbilityAction*>(&action)) {
        // The braces make this a JSON array with one element, not a plain string. That is what
        // lets the value be appended and what matches the nested arrays in the case table.
        Json row = {std::string(enumName(t->kind))};
        if (withValue)
            row.push_back(t->currentValue);
        return row;
    }
    if (dynamic_cast<const ShowRevealedCardsAction*>(&action))
        return {"ShowRevealedCards"};
    if (dynamic_cast<const PreloadEffectsAction*>(&action))
        return {"PreloadEffects"};
    if (dynamic_cast<const AddLookupValueAction*>(&action))
        return {"AddLookupValue"};
    if (dynamic_cast<const DeleteLookupValuesAction*>(&action))
        return {"DeleteLookupValues"};
    if (const auto* d = dynamic_cast<const DiscardCardAction*>(&action)) {
        // Indexed by the numeric value of d->from, so the order of these names has to follow the
        // order of that enum. A new enumerator needs a new entry here, or the lookup reads past
        // the end.
        static const char* from[] = {"SLOT", "PILE", "VOID"};
        std::string text = std::string("DiscardCard ") + from[static_cast<int>(d->from)];
        // Just the discards that name a slot get its id: "DiscardCard SLOT bH0" against plain
        // "DiscardCard PILE".
        if (d->slot)
            text += " " + d->slot->id.value_or("");
        return {text};
    }
    // An unlisted action class still takes up a row, so an unexpected action makes the comparison
    // fail instead of vanishing from it. A case that queues a new class needs a branch above.
    return {"other"};
}

Json readField(CardInstance& card, const std::string& name) {
    // The field's type isn't known from its name, so the readers are tried in turn and the first
    // that accepts the reference decides the result. If none does, the result is null, which
    // matches no value in the case table.
    const FieldRef ref = card.fieldRef(name);
    std::int64_t i = 0;
    bool b = false;
    std::string s;
    if (readIntField(ref, i))
        return i;
    // Flags come back as 1 or 0 so that the table can write them as numbers, like the counters.
    // The BLITZ case sets summoningSickness to true and expects 0 after the run.
    if (readBoolField(ref, b))
        return b ? 1 : 0;
    if (readTextField(ref, s))
        return s;
    return nullptr;
}

std::string withUsers(std::string text, const fixture::Board& board) {
    // User ids are known only once the board exists, so the table writes {a} and {b} in their
    // place. With an id of 12 for side b, "VoidDraw {b}" becomes "VoidDraw 12". The 3 in the
    // replace call is the length of a mark. Searching again from the start ends, because the
    // digits put in can't form a new mark.
    for (const auto& [mark, user] : {std::pair{"{a}", board.a}, std::pair{"{b}", board.b}})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, 3, std::to_string(user->userId()));
    return text;
}

TEST(EveryTemplate, RunsWithItsMainEffect) {
    const Json cases = Json::parse(kCases);
    // Names of the templates seen so far. It is a set, so a second case for the same template
    // wouldn't upset the count compared at the end.
    std::set<std::string> covered;
    for (const Json& c : cases) {
        const std::string name = c["t"];
        SCOPED_TRACE(name);
        covered.insert(name);
        // These are kept as named objects because items() refers to the Json it is called on;
        // looping over items() of a temporary returned by value() would leave that reference
        // dangling. A missing key gives an empty object, and its loop does nothing.
        const Json setOf = c.value("set", Json::object()),
                   afterOf = c.value("after", Json::object()),
                   revealedOf = c.value("revealed", Json::object());
        // Has to exist before the board is built and the handler runs, as its lines are checked at
        // the end of the case. Each case gets its own capture.
        engine::LogCapture log;
        Json board = Json::parse(kBoard);
        // The patch merges objects key by key, so AUTO_SUMMON's slots 3, 4 and 5 join the existing
        // 1 and 2, and the summon is expected in aF6. An array in a patch would replace the whole
        // array, and a null would remove the key.
        board.merge_patch(c.value("board", Json::object()));
        // The type of the default decides the type returned: 2.0 makes a "value" of 1 arrive as
        // the double 1.0.
        fixture::TemplateRun r(board, name, c.value("value", 2.0), c.value("extra", Json::object()),
                               c.value("source", "aF1"));
        // The recording context takes the place of the board's own before anything runs, on the
        // same battle. Moving the pointer doesn't move the object, so ctx stays usable after the
        // handover.
        auto owned = std::make_unique<RecordingContext>(r.board.battle);
        RecordingContext& ctx = *owned;
        r.board.ctx = std::move(owned);
        // The enhancements that trainings, curses and riddles offer.
        JsonTools::JsonCheckAndGet<Enhancement>(
            "Enhancement",
            R"([{"idString": "enh_hex", "name": "Hex", "cardType": "SPELL", "mana": 1,
                 "abilities": [{"name": "Hex", "templateName": "DAMAGE", "executionTime": "CREATE"}]}])");
        // Sets the starting state, so it comes before the run. The named slot must hold a card,
        // since the pointer is dereferenced without a check.
        for (const auto& [slot, values] : setOf.items())
            fixture::setFields(*r.board.slot(slot)->card, values);
        const std::string target = c.value("target", "bF1");
        // Declared outside the branch because its state is looked at after the run; it stays null
        // for cases without "attach". In the STAGGER case a GAIN_STRENGTH ability sits on bF1
        // first, and the run must then disable it.
        AbilityInstancePtr attached;
        if (c.contains("attach"))
            attached = fixture::makeAbility(
                r.board,
                {{"name", "Held"}, {"templateName", c["attach"]}, {"executionTime", "CREATE"}},
                target);

        const HandlerResult result = r.run(target);

        // A missing key and an empty list mean different things: without "actions" the queue isn't
        // compared at all, while [] demands that nothing was queued. The same goes for "commands"
        // below.
        if (c.contains("actions")) {
            // Starts as an array on purpose. A default Json is null, and null doesn't equal the []
            // of a case that expects no actions.
            Json queued = Json::array();
            for (const auto& a : r.board.battle->actions)
                queued.push_back(describe(*a, true));
            EXPECT_EQ(queued, c["actions"]);
        }
        if (c.contains("commands")) {
            Json expected = Json::array();
            for (const auto& text : c["commands"])
                expected.push_back(withUsers(text, r.board));
            EXPECT_EQ(Json(ctx.describeQueue()), expected);
        }
        // Unlike the checks around it, this one runs for each case. One that lists no "calls"
        // therefore asserts that the handler asked for no summon, transform or auto-summon.
        EXPECT_EQ(Json(ctx.calls), c.value("calls", Json::array()));
        // Reads the cards after the handler but before any drain, so these values must come from
        // the run itself and not from the commands it queued.
        for (const auto& [slot, values] : afterOf.items()) {
            for (const auto& [field, want] : values.items())
                EXPECT_EQ(readField(*r.board.slot(slot)->card, field), want)
                    << slot << "." << field;
        }
        // Only the number of cards is compared, per side. RIDDLE expects its card under "b", while
        // CONJURE, TRAIN and CURSE expect theirs under "a".
        for (const auto& [side, n] : revealedOf.items())
            EXPECT_EQ(Json(r.board.side(side)->GetRevealedCards().size()), n);
        if (c.contains("attachedDisabled")) {
            // Guards the dereference below. A failed ASSERT leaves the whole test, so the later
            // cases and the final coverage check don't run, whereas a failed EXPECT lets the loop
            // go on.
            ASSERT_TRUE(attached);
            EXPECT_EQ(attached->disabled, c["attachedDisabled"].get<bool>());
        }
        // REFLECT uses this: it queues no actions, and its value of 2 shows up only in what the
        // handler returns.
        if (c.contains("result")) {
            ASSERT_TRUE(std::holds_alternative<std::int32_t>(result));
            EXPECT_EQ(std::get<std::int32_t>(result), c["result"].get<std::int32_t>());
        }
        if (c.contains("played")) {
            // Must stay after the comparison of queued commands, because draining carries those
            // commands out. What they produce is read from playedActions.
            ctx.drain();
            Json played = Json::array();
            // Values are left out here, so "played" rows hold a kind or a short text alone, such
            // as ["ActionCopy"] twice for COPY with its value of 2.
            for (const auto& a : ctx.playedActions)
                played.push_back(describe(*a, false));
            EXPECT_EQ(played, c["played"]);
        }
        // The main case of every template is a clean run.
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.find(" WARN ") == std::string::npos &&
                        line.find(" ERROR ") == std::string::npos)
                << line;
    }
    // The loop finds templates without a case and names each one. The size check after it works
    // the other way: once every template is covered, a larger set means a case name that isn't in
    // the factory's list.
    for (const AbilityTemplate& t : AbilityTemplateFactory::AbilityTemplateList())
        EXPECT_TRUE(covered.count(std::string(enumName(t.name)))) << enumName(t.name);
    EXPECT_EQ(covered.size(), AbilityTemplateFactory::AbilityTemplateList().size());
}

}  // namespace
}  // namespace qm
