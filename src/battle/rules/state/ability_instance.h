#pragma once
// The live form of one ability in one battle: its run state (duration, disabled flag, stored
// targets, cached value) and the owner card's identity, for a card's own abilities and for the
// copies that runs attach to their targets.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/field_table.h"
#include "core/content/ability.h"
#include "core/content/card.h"
#include "core/content/record_copy.h"

namespace qm {

// The cached value of an ability instance: an integer or a text; -1 means not calculated.
struct AbilityValue {
    std::variant<std::int64_t, std::string> value = std::int64_t{-1};

    bool isInteger() const { return std::holds_alternative<std::int64_t>(value); }
    std::int64_t integer() const { return isInteger() ? std::get<std::int64_t>(value) : 0; }
    const std::string* text() const { return std::get_if<std::string>(&value); }
    bool operator==(const AbilityValue&) const = default;
};

template <>
struct JsonCodec<AbilityValue> {
    static void read(const Json& j, AbilityValue& out);
    static void write(const AbilityValue& in, Json& out);
};
template <>
struct PlainCopy<AbilityValue> : std::true_type {};

class AbilityInstance : public IDeepCloneable<AbilityInstance> {
  public:
    std::string id;
    std::string refId;
    std::shared_ptr<Ability> ability;
    std::int32_t currentDuration = 0;
    bool disabled = false;
    std::vector<std::string> targetList;
    std::int32_t probability = 0;
    std::string abilityIntanceReference;
    AbilityValue value;
    bool specialAbility = false;
    std::int64_t lastExecutionTime = 0;
    bool attached = false;
    bool ableToRestore = false;
    std::string ownerId;
    std::int32_t level = -1;
    bool lastExecutionDidSomething = false;
    bool hideInZoomDetails = false;
    std::string ownerName;
    std::string ownerNameTranslated;
    std::string ownerImage;
    CardType ownerType = CardType::ALLY;
    bool isAttachedClone = false;
    bool isDoubledAbility = false;
    std::int32_t stackedAbilities = 0;
    std::optional<std::vector<std::string>> cachedKeywords;

    AbilityInstance() = default;
    explicit AbilityInstance(std::shared_ptr<Ability> definition);

    // A fresh counter id followed by the template name; "null" without a definition.
    void generateID();
    bool hasOwner() const { return !ownerId.empty() && !ownerName.empty(); }
    void setOwner(const CardInstance& owner);
    void setOwner(const AbilityInstance& fromAbility);
    std::string ToString() const { return ability ? ability->name : std::string(); }

    void AddTargets(const std::vector<std::string>& targets);
    void AddTarget(std::string_view target);
    void AddTargets(const std::vector<CardSlotPtr>& targets);
    void AddTarget(const CardSlot* target);
    void RemoveTargets() { targetList.clear(); }
    bool IsDynamicTargets() const { return ability && ability->dynamicTargets; }

    void decreaseDuration();
    bool IsAlreadyExecuted() const { return ability && currentDuration != ability->duration; }

    std::shared_ptr<AbilityInstance> DeepClone() const override;
    std::shared_ptr<AbilityInstance> cloneToAttach(const CardSlot* targetSlot) const;
    void stackWith(const AbilityInstance& other);
    // The definition for a rule that changes it: first a copy of its own when a battle copy
    // shares it, so that the change stays in this battle.
    Ability& ownAbility();

    std::string description() const;
    bool showInDetailBox() const;
    bool showInZoomDetails(const CardInstance& owner) const;
    bool shouldAddLogEntryTarget() const;
    const std::vector<std::string>& getKeywords();

    static const FieldTable& fieldTable();
    FieldRef fieldRef(std::string_view name) { return fieldRefOf(*this, name); }

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("refId", refId);
        v("ability", ability);
        v("currentDuration", currentDuration);
        v("disabled", disabled);
        v("targetList", targetList);
        v("probability", probability);
        v("abilityIntanceReference", abilityIntanceReference);
        v("value", value);
        v("specialAbility", specialAbility);
        v("lastExecutionTime", lastExecutionTime);
        v("attached", attached);
        v("ableToRestore", ableToRestore);
        v("ownerId", ownerId);
        v("level", level);
        v("lastExecutionDidSomething", lastExecutionDidSomething);
        v("hideInZoomDetails", hideInZoomDetails);
        v("ownerName", ownerName);
        v("ownerNameTranslated", ownerNameTranslated);
        v("ownerImage", ownerImage);
        v("ownerType", ownerType);
        v("isAttachedClone", isAttachedClone);
        v("isDoubledAbility", isDoubledAbility);
        v("stackedAbilities", stackedAbilities);
        v("cachedKeywords", cachedKeywords);
    }
};

template <>
struct CopyConstructs<AbilityInstance> : std::true_type {};

}  // namespace qm
