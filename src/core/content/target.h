#pragma once
// What an ability aims at: kinds of card or slot, side, target area and specification conditions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/record_mapping.h"

namespace qm {

QM_ENUM(AffiliationObject, CHAMPION = 0, ALLY = 1, SLOT = 2, SORCERY = 3, EQUIPMENT = 4, RELIC = 5)
QM_ENUM(Affiliation, NONE = 0, ENEMY = 1, FRIENDLY = 2, ANY = 3)
QM_ENUM(ConditionType, EQUALS = 0, CONTAINS = 1, DOES_NOT_CONTAIN = 2)
QM_ENUM(TargetAreaType, SINGLE, BLAST, ALL, OPPOSING, BURST, ALL_OTHERS, DEFENDER, RANDOM,
        LAST_ATTACKED, ATTACKER, REVEALED, HAND, LAST_DRAWN, ADJACENT_ONE, ADJACENT_BOTH, REACH,
        LAST_KILLED, LAST_PLAYED, FUSE, LOWEST_HEALTH, LOWEST_POWER, RANDOM_HAND, LAST_SUMMONED,
        ADJACENT_RIGHT, ADJACENT_LEFT, LOWEST_MANA_HAND, RANDOM_OTHERS, LOWEST_MANA_FIELD, VOID,
        LAST_CONSUMED, DECK, EQUIPMENTS, RELICS, SECONDARY_TARGET, HAND_OTHERS, HIGHEST_MANA_VOID,
        RANDOM_VOID)

// What the target tests read of a battle slot. The battle's card slot provides it; SlotFacts is
// a plain implementation for tools and tests.
class TargetSlotView {
  public:
    virtual ~TargetSlotView() = default;
    virtual bool hasCard() const = 0;
    // The card's definition has the card type CHAMPION / ALLY.
    virtual bool cardIsChampion() const = 0;
    virtual bool cardIsAlly() const = 0;
    // The card is a fighting card (an ally or champion in battle).
    virtual bool isFightingCard() const = 0;
    virtual bool cardVeiled() const = 0;
    virtual bool cardHasStealth() const = 0;
    // The card's specification words in battle.
    virtual std::string cardSpecification() const = 0;
};

struct SlotFacts final : TargetSlotView {
    bool card = false, champion = false, ally = false, fighting = false, veiled = false,
         stealth = false;
    std::string specification;
    bool hasCard() const override { return card; }
    bool cardIsChampion() const override { return champion; }
    bool cardIsAlly() const override { return ally; }
    bool isFightingCard() const override { return fighting; }
    bool cardVeiled() const override { return veiled; }
    bool cardHasStealth() const override { return stealth; }
    std::string cardSpecification() const override { return specification; }
};

// value1 is the condition's word (or number), value2 the card's specification text (or number).
class IConditionVerify {
  public:
    virtual ~IConditionVerify() = default;
    virtual bool verify(std::string_view value1, std::string_view value2) const = 0;
    virtual bool verify(int value1, int value2) const = 0;
};

class EqualsVerification final : public IConditionVerify {
  public:
    bool verify(std::string_view value1, std::string_view value2) const override;
    bool verify(int value1, int value2) const override { return value1 == value2; }
};

class ContainsVerification final : public IConditionVerify {
  public:
    bool verify(std::string_view value1, std::string_view value2) const override;
    bool verify(int value1, int value2) const override { return value1 == value2; }
};

class DoesNotContainVerification final : public IConditionVerify {
  public:
    bool verify(std::string_view value1, std::string_view value2) const override;
    bool verify(int value1, int value2) const override { return value1 != value2; }
};

// A comparison chosen by its type; travels in JSON as the type's name.
class Condition {
  public:
    std::shared_ptr<const IConditionVerify> validator;
    ConditionType validationMethod = ConditionType::EQUALS;

    Condition() : Condition(ConditionType::EQUALS) {}
    explicit Condition(ConditionType type);

    // Without a comparison (a type outside the table) nothing passes.
    bool verify(std::string_view value1, std::string_view value2) const;
    bool verify(int value1, int value2) const;

    void readJsonCustom(const Json& j);
    void writeJsonCustom(Json& j) const;
};

class SpecificationCondition {
  public:
    // Made from `condition` on first use.
    mutable std::shared_ptr<Condition> conditionVerifier;
    std::vector<std::string> specification;
    ConditionType condition = ConditionType::EQUALS;

    SpecificationCondition() = default;
    SpecificationCondition(std::vector<std::string> words, ConditionType type);

    // Cards that may block a flying / a stealthy attacker.
    static const SpecificationCondition& flightCondition();
    static const SpecificationCondition& stealthCondition();

    void initVerifier() const;
    // Every word passes the comparison against `specificity` (an empty word list passes).
    bool IsValidSpecification(std::string_view specificity) const;
    bool validateSingleSpecification(std::string_view spec, std::string_view specificity) const;
    bool validateSingleSpecification(int value1, int value2) const;

    template <class V>
    void fields(V& v) {
        v("conditionVerifier", conditionVerifier);
        v("specification", specification);
        v("condition", condition);
    }
};

struct Specification {
    std::string faction;
    std::string specification;

    template <class V>
    void fields(V& v) {
        v("faction", faction);
        v("specification", specification);
    }
};

class Target {
  public:
    std::vector<AffiliationObject> objects;
    Affiliation affiliation = Affiliation::NONE;
    TargetAreaType targetArea = TargetAreaType::SINGLE;
    std::vector<SpecificationCondition> conditions;

    // The slot's content matches one of `objects`; false without objects.
    bool isSlotValid(const TargetSlotView& targetSlot) const;
    // The slot's card meets every condition; an empty slot passes.
    bool isConditionValid(const TargetSlotView& targetSlot) const;
    bool hasObject(AffiliationObject object) const;

    template <class V>
    void fields(V& v) {
        v("objects", objects);
        v("affiliation", affiliation);
        v("targetArea", targetArea);
        v("conditions", conditions);
    }
};

// A target with the inclusive mana range and the lookup key of the cards a filter may pick.
class CardFilterTarget : public Target {
  public:
    int manaFrom = 0;
    int manaTo = 0;
    std::string lookupKey;

    template <class V>
    void fields(V& v) {
        v("manaFrom", manaFrom);
        v("manaTo", manaTo);
        v("lookupKey", lookupKey);
        Target::fields(v);
    }
};

}  // namespace qm
