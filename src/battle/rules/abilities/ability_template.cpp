/*
 * Holds the fixed rules data for the kinds of ability: for each template name, the property it
 * touches, its sign, its handler, the actions that run and undo it, and a few flags and limits.
 * The data is written as constant rows, turned once into `AbilityTemplate` objects on the first
 * request and then shared read-only by every caller. Lookup by name scans that shared table and
 * hands out a pointer into it, so no caller owns a template. Apart from the table, one rule is
 * coded by name in a switch, so adding a template means looking at both places.
 */
#include "battle/rules/abilities/ability_template.h"

#include <algorithm>
#include <utility>

namespace qm {

// Copies its arguments into the fields with no checks, so a bad combination is accepted as it
// stands. Several neighbouring parameters convert into each other without an error: `runAction`
// and `undoAction` have the same type, and a bool passed as `preset` becomes 0 or 1. Members are
// initialised in the order the class declares them, not in the order listed here; that is harmless
// because each initialiser reads only its own parameter. `templateProperty` is taken by value and
// moved, so a caller's temporary string is not copied again.
AbilityTemplate::AbilityTemplate(AbilityTemplateName templateName, std::string templateProperty,
                                 bool accumulates, Sign valueSign,
                                 AbilityHandlerResolverType handler,
                                 std::optional<BattleActionKind> runAction,
                                 std::optional<BattleActionKind> undoAction, bool skipsShields,
                                 std::int32_t preset, bool multiAction,
                                 std::optional<std::int32_t> maximum, bool leavesOutDead)
    : name(templateName),
      property(std::move(templateProperty)),
      accumulate(accumulates),
      sign(valueSign),
      handlerType(handler),
      action(runAction),
      restoreAction(undoAction),
      avoidsShields(skipsShields),
      predefinedValue(preset),
      maxValue(maximum),
      customMultiAction(multiAction),
      ignoreDeadTargets(leavesOutDead) {}

// Answers from the template's name alone: it does not read `restoreAction`, so a caller that cares
// whether the ability can be undone has to test that separately. TOUGH gives true and BLIND gives
// false, although both change a property through SIMPLE_PROPERTY and neither has a restore action
// in the table.
bool AbilityTemplate::shouldAttachIfNotRestorable() const {
    using N = AbilityTemplateName;
    // The names listed here all have an empty `restoreAction` in the table, but the reverse does
    // not hold: BLIND, EVADE and FREEZE have none either and fall to the default. The list
    // therefore can't be replaced by a test on that field. If one of these rows is later given a
    // restore action, the answer here stays true until the case is removed.
    switch (name) {
        case N::SPEED:
        case N::ALLY_BLOCKER:
        case N::TOUGH:
        case N::SILENCE:
        case N::VEIL:
        case N::CORNERED:
        case N::GIANT:
        case N::RUST:
        case N::SHIELD:
        case N::REFLECT:
        case N::DANGEROUS:
        case N::LETHAL:
            return true;
        // Catches every other name, including any added to the enum later. Because a default is
        // present, compilers usually give no missing-case warning under their common settings, so
        // a new template that should attach without a restore action must be added above by hand.
        default:
            return false;
    }
}

namespace {

// Plain aggregate that mirrors the constructor's parameters in the same order, with a C string in
// place of std::string. Rows are filled by position, so a field inserted in the middle shifts the
// meaning of the values after it in each row. Trailing values left out compile too and become
// nullopt or false, which is why the rows spell out all twelve.
struct Row {
    // The key for lookup. It should appear in one row only, since a second row with the same name
    // would sit in the table but never be found by `GetTemplateByName`.
    AbilityTemplateName name;
    // Must not be null, because a std::string is built from it. It does not identify a template:
    // DAMAGE, HEAL, BURN and REPLACE_HEALTH all name "healthCurrent", and BLITZ shares
    // "summoningSickness" with SUMMONING_SICKNESS. Renaming a property therefore means changing
    // several rows together.
    const char* property;
    // Set row by row and not deducible from the sign or the handler: GAIN_BLOOD has true and
    // GAIN_MANA false, though both are positive and use SIMPLE_PROPERTY.
    bool accumulate;
    // Separates templates that share a property and a handler. GAIN_STRENGTH and LOSE_STRENGTH
    // both point at "strengthCurrent" through SIMPLE_PROPERTY and differ only in this sign and in
    // their swapped actions. NONE is a value of its own, so code that reads the sign has three
    // cases to consider, not two.
    Sign sign;
    AbilityHandlerResolverType handler;
    // Empty for templates that name no battle action, such as CONJURE, TRAIN and GAIN_CARD, so
    // test it before reading the value. In this table a row without an action has no restore
    // action either.
    std::optional<BattleActionKind> action;
    // The action for undoing the effect, empty where the table names none. Opposite templates
    // usually mirror each other: LOSE_MANA runs ActionManaDrain and restores with
    // ActionChampionGainedMana, and GAIN_MANA has the two the other way round. It may also equal
    // `action`, as in REDUCE_BLOOD_COST, so the kind alone does not tell running from undoing
    // there. Similar effects can differ: DAMAGE restores with ActionHeal, while BURN, on the same
    // property and handler, has nothing here.
    std::optional<BattleActionKind> restoreAction;
    // One of the differences between DAMAGE, which has false, and SUFFER and LOSE_HEALTH, which
    // have true although they reduce the same property through the same handler and action.
    bool avoidsShields;
    // `AbilityTemplate::NoPreset` marks a row without a fixed value. Zero is used as a real entry
    // by SUMMONING_SICKNESS, so compare with the constant and don't treat zero as "none". SPEED,
    // SILENCE and CORNERED carry 1.
    std::int32_t preset;
    // True for COPY alone. It sits between two numeric columns, and a bool converts silently to
    // either of them, so a value written one place off still compiles.
    bool multiAction;
    // Empty means the template sets no maximum, which is not the same as a maximum of 0. SPEED is
    // the one row with a limit: preset 1, maximum 2. LOSE_ATTACK_RATE, which works on the same
    // "strengthRate" with the opposite sign, has neither.
    std::optional<std::int32_t> maxValue;
    // True for HEAL, REGENERATE, SHIELD, FORTIFY, FORTIFY_SPLIT_RANDOM and REPLACE_HEALTH. A new
    // template of that sort needs it set explicitly, since nothing derives it from the property or
    // the sign.
    bool ignoreDeadTargets;
};

// Turns the constant rows into template objects, keeping their order. Nothing is validated:
// duplicate names, or an enum value with no row, go unnoticed here and show up only when a
// template is looked up.
std::vector<AbilityTemplate> buildTable() {
    using N = AbilityTemplateName;
    using H = AbilityHandlerResolverType;
    using K = BattleActionKind;
    // name, property, accumulates, sign, handler, action, restore action, avoids shields, preset,
    // multi-action, maximum, ignores dead targets
    static const Row rows[] = {
        {N::DAMAGE, "healthCurrent", true, Sign::NEGATIVE, H::HEALTH_HANDLER, K::ActionReduceHealth,
         K::ActionHeal, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::HEAL, "healthCurrent", true, Sign::POSITIVE, H::HEALTH_HANDLER, K::ActionHeal,
         K::ActionReduceHealth, false, AbilityTemplate::NoPreset, false, std::nullopt, true},
        {N::SUMMON, "", false, Sign::NONE, H::SUMMON_HANDLER, K::ActionSummon, std::nullopt, false,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::STAGGER, "disableSpecialAbility", false, Sign::NONE, H::ATTACHED_ABILITY_PROPERTY,
         K::ActionStagger, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::LOSE_STRENGTH, "strengthCurrent", true, Sign::NEGATIVE, H::SIMPLE_PROPERTY,
         K::ActionLoseStrength, K::ActionGainStrength, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::GAIN_STRENGTH, "strengthCurrent", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionGainStrength, K::ActionLoseStrength, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::LOSE_MANA, "manaCurrent", false, Sign::NEGATIVE, H::SIMPLE_PROPERTY, K::ActionManaDrain,
         K::ActionChampionGainedMana, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::GAIN_MANA, "manaCurrent", false, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionChampionGainedMana, K::ActionManaDrain, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::GAIN_BLOOD, "skillCurrent", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionGainSkill, K::ActionSkillDrain, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::LOSE_BLOOD, "skillCurrent", true, Sign::NEGATIVE, H::SIMPLE_PROPERTY,
         K::ActionSkillDrain, K::ActionGainSkill, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::BLIND, "missProbability", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::BURN, "healthCurrent", true, Sign::NEGATIVE, H::HEALTH_HANDLER, K::ActionReduceHealth,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::REBIRTH, "", false, Sign::NONE, H::SUMMON_HANDLER, K::ActionSummon, std::nullopt, false,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::REGENERATE, "healthCurrent", true, Sign::POSITIVE, H::HEALTH_HANDLER, K::ActionHeal,
         K::ActionReduceHealth, false, AbilityTemplate::NoPreset, false, std::nullopt, true},
        {N::EVADE, "dodgeProbability", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::DRAW, "", false, Sign::POSITIVE, H::DISCARD_HANDLER, K::ActionDraw, K::ActionDiscard,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::FREEZE, "frozen", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::SPEED, "strengthRate", true, Sign::POSITIVE, H::SIMPLE_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, 1, false, 2, false},
        {N::ALLY_BLOCKER, "blocker", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionAllyBlock,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::CLEANSE, "cleanse", false, Sign::NONE, H::ATTACHED_ABILITY_PROPERTY, K::ActionCleanse,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::BLITZ, "summoningSickness", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::TOUGH, "mitigateCurrent", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::SUFFER, "healthCurrent", true, Sign::NEGATIVE, H::HEALTH_HANDLER, K::ActionReduceHealth,
         std::nullopt, true, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::SILENCE, "silenced", false, Sign::POSITIVE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, 1, false, std::nullopt, false},
        {N::VEIL, "veiled", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::CORNERED, "cornered", false, Sign::POSITIVE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, 1, false, std::nullopt, false},
        {N::GIANT, "giant", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::RUST, "rust", false, Sign::NONE, H::SIMPLE_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::SUMMONING_SICKNESS, "summoningSickness", false, Sign::POSITIVE, H::FIXED_PROPERTY,
         K::ActionSummoningSickness, std::nullopt, false, 0, false, std::nullopt, false},
        {N::SHIELD, "absorbCurrent", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         true},
        {N::LOSE_HEALTH, "healthCurrent", true, Sign::NEGATIVE, H::HEALTH_HANDLER,
         K::ActionReduceHealth, std::nullopt, true, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::REFLECT, "reflect", false, Sign::POSITIVE, H::SIMPLE_PROPERTY, std::nullopt,
         std::nullopt, true, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::PROTECT, "protect", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::FORTIFY, "maxHealth", true, Sign::POSITIVE, H::SIMPLE_PROPERTY, K::ActionFortify,
         K::ActionReduceMaxHealth, false, AbilityTemplate::NoPreset, false, std::nullopt, true},
        {N::BOOMERANG, "", false, Sign::POSITIVE, H::DISCARD_HANDLER, K::ActionDraw,
         K::ActionDiscard, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::RAGE, "rage", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::ATTACK_AGAIN, "attackAgain", false, Sign::NONE, H::FIXED_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::DANGEROUS, "dangerous", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::LETHAL, "lethal", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::FLIGHT, "flight", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::MORPH_ADD, "specification", true, Sign::POSITIVE, H::STRING_HANDLER,
         K::ActionReduceHealth, std::nullopt, true, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::LOSE_ATTACK_RATE, "strengthRate", true, Sign::NEGATIVE, H::SIMPLE_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::MORPH_DELETE, "specification", true, Sign::NEGATIVE, H::STRING_HANDLER,
         K::ActionReduceHealth, std::nullopt, true, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::CORRUPT, "corrupted", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::PEEK, "", false, Sign::NONE, H::PEEK_HANDLER, K::ActionPeek, K::ActionStopPeeking, true,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::CONJURE, "", false, Sign::NONE, H::CONJURE_HANDLER, std::nullopt, std::nullopt, true,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::TRAIN, "", false, Sign::NONE, H::ENHANCEMENT_HANDLER, std::nullopt, std::nullopt, true,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::REDUCE_MANA_COST, "manaCost", true, Sign::NEGATIVE, H::SIMPLE_PROPERTY,
         K::ActionReduceManaCost, K::ActionIncreaseManaCost, false, AbilityTemplate::NoPreset,
         false, std::nullopt, false},
        {N::INCREASE_MANA_COST, "manaCost", true, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionIncreaseManaCost, K::ActionReduceManaCost, false, AbilityTemplate::NoPreset,
         false, std::nullopt, false},
        {N::REDUCE_BLOOD_COST, "", true, Sign::NEGATIVE, H::EQUIPMENT_HANDLER,
         K::ActionModifyBloodCost, K::ActionModifyBloodCost, false, AbilityTemplate::NoPreset,
         false, std::nullopt, false},
        {N::INCREASE_BLOOD_COST, "", true, Sign::POSITIVE, H::EQUIPMENT_HANDLER,
         K::ActionModifyBloodCost, K::ActionModifyBloodCost, false, AbilityTemplate::NoPreset,
         false, std::nullopt, false},
        {N::TRANSFORM, "", false, Sign::NONE, H::SUMMON_HANDLER, K::ActionSummon, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DRAIN, "drain", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::REACH, "reach", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::TRAMPLE, "trample", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::STILL, "still", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::WEAKENED, "weakened", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         K::ActionRestoreWeakened, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DESCRIPTION_ADD, "descriptionLong", true, Sign::POSITIVE, H::STRING_HANDLER,
         K::ActionUpdateDescription, K::ActionUpdateDescription, true, AbilityTemplate::NoPreset,
         false, std::nullopt, false},
        {N::DESCRIPTION_DELETE, "descriptionLong", true, Sign::NEGATIVE, H::STRING_HANDLER,
         K::ActionUpdateDescription, K::ActionUpdateDescription, true, AbilityTemplate::NoPreset,
         false, std::nullopt, false},
        {N::UPKEEP, "upkeep", true, Sign::POSITIVE, H::SIMPLE_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::SWAP_STRENGTH, "", false, Sign::NONE, H::CUSTOM_HANDLER, K::ActionSwapStrength,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::REPLACE_STRENGTH, "strengthCurrent", false, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionSetStrength, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::REPLACE_HEALTH, "healthCurrent", false, Sign::POSITIVE, H::SIMPLE_PROPERTY,
         K::ActionSetHealth, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         true},
        {N::CURSE, "", false, Sign::NONE, H::ENHANCEMENT_HANDLER, std::nullopt, std::nullopt, true,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::RIDDLE, "", false, Sign::NONE, H::ENHANCEMENT_HANDLER, std::nullopt, std::nullopt, true,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DISCARD, "", false, Sign::NEGATIVE, H::DISCARD_HANDLER, K::ActionDiscard, K::ActionDraw,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::INVULNERABLE, "invulnerable", false, Sign::NONE, H::FIXED_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::COPY, "", false, Sign::NONE, H::CUSTOM_HANDLER, K::ActionCopy, std::nullopt, false,
         AbilityTemplate::NoPreset, true, std::nullopt, false},
        {N::STEAL, "", false, Sign::NONE, H::CUSTOM_HANDLER, K::ActionSteal, std::nullopt, false,
         AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::GAIN_CARD, "", false, Sign::NONE, H::GAIN_CARD_HANDLER, std::nullopt, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::GAIN_CARD_BOTTOM_DECK, "", false, Sign::NONE, H::GAIN_CARD_HANDLER, std::nullopt,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::GAIN_CARD_TOP_DECK, "", false, Sign::NONE, H::GAIN_CARD_HANDLER, std::nullopt,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::GAIN_CARD_RANDOM_DECK, "", false, Sign::NONE, H::GAIN_CARD_HANDLER, std::nullopt,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DOUBLE_BURY, "doubleBury", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DOUBLE_WARCRY, "doubleWarcry", false, Sign::NONE, H::FIXED_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::DISCARD_PILE, "", false, Sign::NEGATIVE, H::DISCARD_HANDLER, std::nullopt, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::TARGETING, "", false, Sign::NEGATIVE, H::CUSTOM_HANDLER, std::nullopt, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::STEALTH, "stealth", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::GAIN_STRENGTH_SPLIT_RANDOM, "", false, Sign::NONE, H::CUSTOM_HANDLER,
         K::ActionGainStrengthSplitRandom, std::nullopt, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::FORTIFY_SPLIT_RANDOM, "", false, Sign::NONE, H::CUSTOM_HANDLER,
         K::ActionFortifySplitRandom, std::nullopt, false, AbilityTemplate::NoPreset, false,
         std::nullopt, true},
        {N::AUTO_SUMMON, "", false, Sign::NONE, H::SUMMON_HANDLER, K::ActionSummon, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DEATH_PROTECT, "deathProtected", false, Sign::NONE, H::FIXED_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::BANISH, "banished", false, Sign::NONE, H::FIXED_PROPERTY, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::REMOVE, "", false, Sign::POSITIVE, H::DISCARD_HANDLER, K::ActionDraw, K::ActionDiscard,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::EXECUTE_ABILITIES_BURY, "", false, Sign::NONE, H::CUSTOM_HANDLER,
         K::ActionExecuteAbilities, std::nullopt, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::REACTIVATE_EQUIPMENTS, "", true, Sign::POSITIVE, H::EQUIPMENT_HANDLER,
         K::ActionReactivateEquipment, std::nullopt, false, AbilityTemplate::NoPreset, false,
         std::nullopt, false},
        {N::DRAW_VOID, "", true, Sign::POSITIVE, H::DISCARD_HANDLER, K::ActionDraw,
         K::ActionDiscard, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::VOID_PROTECT, "voidProtect", false, Sign::NONE, H::FIXED_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::DISCARD_VOID, "", false, Sign::NEGATIVE, H::DISCARD_HANDLER, std::nullopt, std::nullopt,
         false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::DISCARD_PROTECT, "discardProtected", false, Sign::NONE, H::FIXED_PROPERTY,
         K::ActionUpdateStatus, std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt,
         false},
        {N::LOOKUP_ADD, "", false, Sign::POSITIVE, H::LOOKUP_HANDLER, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
        {N::LOOKUP_DELETE, "", false, Sign::NEGATIVE, H::LOOKUP_HANDLER, K::ActionUpdateStatus,
         std::nullopt, false, AbilityTemplate::NoPreset, false, std::nullopt, false},
    };
    std::vector<AbilityTemplate> table;
    // One allocation of the exact size, so no template is moved to a new block while the table
    // grows.
    table.reserve(std::size(rows));
    // Passes the fields by position, so this call, the order of fields in `Row` and the
    // constructor's parameters must change together. Swapping `action` with `restoreAction` here
    // would compile and reverse every template that has both.
    for (const Row& r : rows)
        table.emplace_back(r.name, r.property, r.accumulate, r.sign, r.handler, r.action,
                           r.restoreAction, r.avoidsShields, r.preset, r.multiAction, r.maxValue,
                           r.ignoreDeadTargets);
    return table;
}

}  // namespace

// Returns the one shared table by const reference. Its size and its elements' addresses stay fixed
// after it is built, so references and pointers into it can be kept without copying the templates.
const std::vector<AbilityTemplate>& AbilityTemplateFactory::AbilityTemplateList() {
    // Built on the first call, not at program start, so static initialisers in other translation
    // units can use it whatever their order. The language guarantees that threads arriving
    // together wait for a single build. It is destroyed at exit, so a static object constructed
    // before that first call must not use the table in its destructor, which runs later.
    static const std::vector<AbilityTemplate> table = buildTable();
    return table;
}

// Returns null when the table has no row for `name`, so check the result before use. Otherwise the
// pointer belongs to the table: don't delete it, but it may be cached, as it stays valid until the
// table is destroyed at exit.
const AbilityTemplate* AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName name) {
    const auto& table = AbilityTemplateList();
    // A linear scan that stops at the first match: HEAL, the second row, takes two comparisons,
    // while a name without a row costs a pass over the whole table. Code that asks for the same
    // template repeatedly can keep the pointer instead.
    const auto it = std::find_if(table.begin(), table.end(),
                                 [name](const AbilityTemplate& t) { return t.name == name; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace qm
