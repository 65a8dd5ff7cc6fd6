/*
 * Defines the record of an ability together with the enums and sub-records it is built from. The
 * fields templates hand each member to a visitor under its key, and that one list serves reading
 * from JSON, writing and comparing. Member initialisers double as the defaults for keys absent
 * from the content. The attachable part, when present, overrides the ability's own time and target
 * in the getMain queries. Description texts are computed on demand and kept inside the record, so
 * they travel with its copies.
 */
#pragma once
// The content definition of one ability of a card or of a battle rule.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/record_mapping.h"
#include "core/content/target.h"

namespace qm {

// Names are matched with content text, and positions are fixed by the tests (TRANSFORM is 56,
// LOOKUP_DELETE 97). A value inserted in the middle shifts the numbers of those behind it.
QM_ENUM(AbilityTemplateName, DAMAGE, HEAL, SUMMON, STAGGER, LOSE_STRENGTH, GAIN_STRENGTH, LOSE_MANA,
        GAIN_MANA, GAIN_BLOOD, LOSE_BLOOD, BLIND, BURN, REBIRTH, REGENERATE, EVADE, DRAW, FREEZE,
        SPEED, ALLY_BLOCKER, CLEANSE, BLITZ, TOUGH, SUFFER, SILENCE, VEIL, CORNERED, GIANT, RUST,
        SUMMONING_SICKNESS, SHIELD, LOSE_HEALTH, REFLECT, PROTECT, FORTIFY, BOOMERANG, RAGE,
        ATTACK_AGAIN, DANGEROUS, LETHAL, FLIGHT, MORPH_ADD, LOSE_ATTACK_RATE, MORPH_DELETE, BLAST,
        CORRUPT, ANCHOR, MOBILIZE, VAST, LOYAL, PEEK, CONJURE, TRAIN, REDUCE_MANA_COST,
        INCREASE_MANA_COST, REDUCE_BLOOD_COST, INCREASE_BLOOD_COST, TRANSFORM, DRAIN, REACH,
        TRAMPLE, STILL, SLOW, WEAKENED, DESCRIPTION_ADD, DESCRIPTION_DELETE, UPKEEP, SWAP_STRENGTH,
        REPLACE_STRENGTH, REPLACE_HEALTH, CURSE, RIDDLE, DISCARD, INVULNERABLE, COPY, STEAL,
        GAIN_CARD, GAIN_CARD_BOTTOM_DECK, GAIN_CARD_TOP_DECK, GAIN_CARD_RANDOM_DECK, DOUBLE_BURY,
        DOUBLE_WARCRY, DISCARD_PILE, TARGETING, STEALTH, GAIN_STRENGTH_SPLIT_RANDOM,
        FORTIFY_SPLIT_RANDOM, AUTO_SUMMON, DEATH_PROTECT, BANISH, REMOVE, EXECUTE_ABILITIES_BURY,
        REACTIVATE_EQUIPMENTS, DRAW_VOID, VOID_PROTECT, DISCARD_VOID, DISCARD_PROTECT, LOOKUP_ADD,
        LOOKUP_DELETE)

QM_ENUM(ExecutionTime, NONE, BEGIN_TURN, END_TURN, BEFORE_ATTACK, AFTER_ATTACK, BEFORE_DEFENSE,
        AFTER_DEFENSE, DRAW_CARDS, CREATE, KILL, DEAD, REMOVED, IMMEDIATE, BEFORE_ATTACK_PHASE,
        AFTER_ATTACK_PHASE, BEFORE_DEFENSE_PHASE, AFTER_DEFENSE_PHASE, GAIN_MANA, LOSE_MANA,
        ACTIVATE, CARD_PLAYED_FRIENDLY, CARD_PLAYED_ENEMY, SPELL_PLAYED_FRIENDLY,
        SPELL_PLAYED_ENEMY, ALLY_PLAYED_FRIENDLY, ALLY_PLAYED_ENEMY, ALLY_DEATH_ANY,
        ALLY_DEATH_ENEMY, ALLY_DEATH_FRIENDLY, ALLY_ENTER_FRIENDLY, ALLY_ENTER_ENEMY,
        ALLY_ENTER_PLAYED_FRIENDLY, ALLY_ENTER_PLAYED_ENEMY, PLAY, ATTACKER_MISSED, ATTACK_DAMAGE,
        CARD_ENTER_HAND, END_TURN_HAND, BEGIN_TURN_HAND, AFTER_DEATH, CONSUME, CONSUMED, SURFACE,
        SURFACE_VOID, CHAMPION_DEATH_PROTECTED, CARD_DISCARDED, DISCARDED_SELF, BEGIN_TURN_VOID,
        START, CARD_EXIT_VOID, CARD_DISCARD_PROTECTED, ENTERED_HAND, BECOME_DAMAGED, BECOME_HEALED,
        OTHER_CARD_TOOK_DAMAGE, AFTER_ATTACK_OR_DAMAGE_TAKEN, GOT_TRANSFORMED)

QM_ENUM(AbilityProperty, NONE = 0, HEALTH = 1, STRENGTH = 2, LEVEL = 3, MANA = 4,
        MISSING_HEALTH = 5, FIXED = 6, BASE_HEALTH = 7, SHIELD = 8, BLOOD = 9, STRENGTH_SHIELD = 10,
        LOOKUP = 11)
QM_ENUM(AbilityCalculation, OWNER = 0, SOURCE = 1, TARGET = 2, CALCULATED_TARGET = 3)
QM_ENUM(FormulaOperation, SUM = 0, AVERAGE = 1, MIN = 2, MAX = 3)
QM_ENUM(AttachableSource, SOURCE = 0, TARGET = 1)
QM_ENUM(CardLookupFilterSource, ABILITY_PROPERTY = 0, CARD_ID = 1, CARD_INSTANCE_ID = 2)

// The attach part of an ability: copies of it are attached to cards instead of running directly.
struct Attachable {
    // Replaces executionTime as the main time whenever the attachable part exists, even while it
    // is NONE.
    ExecutionTime time = ExecutionTime::NONE;
    AttachableSource attachOn = AttachableSource::SOURCE;
    std::shared_ptr<Target> target;  // the ability's own target when absent
    std::string animation;
    std::string sourceAnimation;

    // A member left out here would be neither read from content nor written.
    template <class V>
    void fields(V& v) {
        v("time", time);
        v("attachOn", attachOn);
        v("target", target);
        v("animation", animation);
        v("sourceAnimation", sourceAnimation);
    }
};

// Names where a lookup takes its key from; a record without a source uses ABILITY_PROPERTY.
struct CardLookupFilter {
    CardLookupFilterSource source = CardLookupFilterSource::ABILITY_PROPERTY;

    template <class V>
    void fields(V& v) {
        v("source", source);
    }
};

// Declared ahead so that the list alias can name the type before its definition.
class Ability;
using AbilityList = std::vector<std::shared_ptr<Ability>>;

// Case options of ReplaceWholeWord.
enum class RegexOptions { None = 0, IgnoreCase = 1 };

// One ability as content describes it, plus a cached split of its description. Sub-records are
// held by shared_ptr and null means absent, so they must be tested before use. Copying the object
// with its copy constructor shares those sub-records; cloneAbilitiesForBattle gives separate ones.
class Ability {
  public:
    std::string name;  // a name beginning with "*" is never listed in the details box
    std::string nameKey;
    // Content without a templateName therefore reads as DAMAGE.
    AbilityTemplateName templateName = AbilityTemplateName::DAMAGE;
    std::string descriptionKey;  // "*" separates the base text from an attached copy's text
    // Arguments passed with descriptionKey to the text lookup, in this order.
    std::vector<std::string> descriptionParam;
    int duration = 0;
    // Not the main time when an attachable part is present; getMainTime then returns the part's
    // time.
    ExecutionTime executionTime = ExecutionTime::NONE;
    // Takes effect in HasAnyTime only while restorable is set.
    ExecutionTime restoreTime = ExecutionTime::NONE;
    // Takes effect in HasAnyTime only while removable is set.
    ExecutionTime removeTime = ExecutionTime::NONE;
    // Its mere presence switches getMainTime and getMainTarget over to it, even if its own fields
    // are at their defaults.
    std::shared_ptr<Attachable> attachable;
    std::shared_ptr<Target> target;
    std::string animation;
    std::string sourceAnimation;
    std::string specialAnimation;
    std::string statusAnimation;
    // LOOKUP lets needsToRecalculateSummonAlly go on without a card filter.
    AbilityProperty property = AbilityProperty::NONE;
    AbilityCalculation dependsOn = AbilityCalculation::OWNER;
    FormulaOperation formula = FormulaOperation::SUM;
    std::string lookupKey;
    double costFrom = 0;
    double costTo = 0;
    // Stays at 100 when the content does not mention it.
    int probability = 100;
    int mana = 0;
    bool restorable = false;
    bool repeatable = false;
    bool removable = false;
    bool active = false;
    // Empty means that no ally is chosen yet, which is what makes a SUMMON, REBIRTH or TRANSFORM
    // with a filter or lookup ask for one.
    std::string summonAlly;
    bool dynamicTargets = false;
    int bloodCost = 0;
    std::shared_ptr<Target> secondaryCondition;
    std::shared_ptr<Target> executionCondition;
    std::shared_ptr<Target> attachCondition;
    // Without it, and without the LOOKUP property, the summoned ally is never recalculated.
    std::shared_ptr<CardFilterTarget> cardFilter;
    std::shared_ptr<CardLookupFilter> lookupFilter;
    // Makes SUMMON and REBIRTH choose again although summonAlly is set; TRANSFORM ignores it.
    bool calculatedEveryTime = false;

    // The description text with its arguments; empty without a description key.
    std::string description() const;
    // Returns a reference into the cache. It lives as long as the ability, but its text changes
    // when the description is computed again after clearCalculatedDescription. The first call
    // writes to the object, so it also changes what fields reports.
    const std::string& descriptionBase();
    const std::string& descriptionAttached();
    // Drops only the flag; the old texts stay in place until the next read overwrites them. Needed
    // after the text tables or the description's key or arguments change.
    void clearCalculatedDescription() { descriptionCalculated = false; }
    // False for a starred name and for an empty base text, so a description that starts with "*"
    // is not shown either.
    bool showInDetailBox();
    bool isTheSame(const Ability& other) const;
    const std::string& toString() const { return name; }

    // Looks at the ability's own target only, not at that of the attachable part.
    bool targetsASlot() const;
    // The attachable part's target when there is an attachable part (even if absent), else
    // `target`.
    const Target* getMainTarget() const;
    ExecutionTime getMainTime() const;
    // Compares with the main time, and with the restore and remove times when these are enabled.
    bool HasAnyTime(ExecutionTime time) const;
    bool needsToRecalculateSummonAlly() const;
    // Whether a card with this ability may be played onto the slot.
    bool isTargetValid(const TargetSlotView& targetSlot, bool autoTarget,
                       bool playerOwnedSlot) const;

    // Whether a battle copy shares this definition with its source; a battle that changes it
    // then changes a copy of its own (AbilityInstance::ownAbility).
    bool sharedByCopies() const { return sharedByCopies_; }
    // Const because copying sees its source as const; the flag is mutable for that reason. Nothing
    // in this class resets it.
    void markShared() const { sharedByCopies_ = true; }

    // A deep copy (as the JSON round trip makes it); an empty list and an error line when that
    // fails.
    static AbilityList cloneAbilitiesForBattle(const AbilityList& abilities,
                                               std::string_view cardName);
    // Highlights the keywords that the text tables find in the text.
    static std::string getColoredKeysText(std::string_view text);
    // Takes the keywords from the caller, so it works without the text tables. Empty keywords are
    // skipped.
    static std::string getColoredKeysText(std::string_view text,
                                          const std::vector<std::string>& keywords);
    // Replaces every whole-word occurrence of `word` (taken literally) by `replacement`.
    static std::string ReplaceWholeWord(std::string_view text, std::string_view word,
                                        std::string_view replacement,
                                        RegexOptions options = RegexOptions::None);

    // The keys are the names used in content and in the written JSON, so renaming one breaks
    // existing data.
    template <class V>
    void fields(V& v) {
        v("name", name);
        v("nameKey", nameKey);
        v("templateName", templateName);
        v("descriptionKey", descriptionKey);
        v("descriptionParam", descriptionParam);
        v("duration", duration);
        v("executionTime", executionTime);
        v("restoreTime", restoreTime);
        v("removeTime", removeTime);
        v("attachable", attachable);
        v("target", target);
        v("animation", animation);
        v("sourceAnimation", sourceAnimation);
        v("specialAnimation", specialAnimation);
        v("statusAnimation", statusAnimation);
        v("property", property);
        v("dependsOn", dependsOn);
        v("formula", formula);
        v("lookupKey", lookupKey);
        v("costFrom", costFrom);
        v("costTo", costTo);
        v("probability", probability);
        v("mana", mana);
        v("restorable", restorable);
        v("repeatable", repeatable);
        v("removable", removable);
        v("active", active);
        v("summonAlly", summonAlly);
        v("dynamicTargets", dynamicTargets);
        v("bloodCost", bloodCost);
        v("secondaryCondition", secondaryCondition);
        v("executionCondition", executionCondition);
        v("attachCondition", attachCondition);
        v("cardFilter", cardFilter);
        v("lookupFilter", lookupFilter);
        v("calculatedEveryTime", calculatedEveryTime);
        // The cache is part of the record: a copy keeps the texts already computed even if the
        // tables have changed since. The flag must travel with the two strings, or the copy would
        // compute them afresh or trust empty ones.
        v("_descriptionBase", _descriptionBase);
        v("_descriptionAttached", _descriptionAttached);
        v("descriptionCalculated", descriptionCalculated);
    }

  private:
    static constexpr std::string_view COLOR_KEYS = "#0096ff";

    void calculateDescriptions();

    // These two are meaningful only while descriptionCalculated is true.
    std::string _descriptionBase;
    std::string _descriptionAttached;
    bool descriptionCalculated = false;
    // Left out of fields, so the mark is not written to JSON and does not appear in comparisons
    // made through it.
    mutable bool sharedByCopies_ = false;
};

// Lets the generic copy code mark an ability as shared without knowing the type; the mark is then
// read through sharedByCopies.
template <>
struct SharedInCopies<Ability> {
    static void share(const Ability& ability) { ability.markShared(); }
};

}  // namespace qm
