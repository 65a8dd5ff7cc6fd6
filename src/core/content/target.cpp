/*
 * Tests whether a battle slot fits a target, first by what the slot holds and separately by the
 * specification words of its card. A word check runs from Target through each
 * SpecificationCondition to its Condition, which hands the comparison to a verifier chosen by
 * ConditionType. The verifiers hold no state, so one instance of each kind serves all conditions.
 * isSlotValid and isConditionValid don't call each other, and neither looks at affiliation or
 * target area.
 */
#include "core/content/target.h"

#include <algorithm>
#include <cctype>

#include "core/content/record_json.h"

namespace qm {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns a reference to a function-local static, so it stays valid after the call. A value
// outside the three cases gets the null pointer, which Condition::verify turns into false.
const std::shared_ptr<const IConditionVerify>& verifierOf(ConditionType type) {
    static const std::shared_ptr<const IConditionVerify> equals =
        std::make_shared<EqualsVerification>();
    static const std::shared_ptr<const IConditionVerify> contains =
        std::make_shared<ContainsVerification>();
    static const std::shared_ptr<const IConditionVerify> absent =
        std::make_shared<DoesNotContainVerification>();
    static const std::shared_ptr<const IConditionVerify> none;
    switch (type) {
        case ConditionType::EQUALS:
            return equals;
        case ConditionType::CONTAINS:
            return contains;
        case ConditionType::DOES_NOT_CONTAIN:
            return absent;
    }
    return none;
}

}  // namespace

bool EqualsVerification::verify(std::string_view value1, std::string_view value2) const {
    if (value1.empty() || value2.empty())
        return false;
    return lower(value1) == lower(value2);
}

bool ContainsVerification::verify(std::string_view value1, std::string_view value2) const {
    // Without this test an empty word would pass against any text, because find locates an empty
    // string at position 0.
    if (value1.empty() || value2.empty())
        return false;
    // Matches a substring, not a whole word: "vast" is found in "Vastness".
    return lower(value2).find(lower(value1)) != std::string::npos;
}

bool DoesNotContainVerification::verify(std::string_view value1, std::string_view value2) const {
    // Nothing can be contained when either side is empty, so the negative test passes where the
    // other two fail.
    if (value1.empty() || value2.empty())
        return true;
    return lower(value2).find(lower(value1)) == std::string::npos;
}

Condition::Condition(ConditionType type) : validator(verifierOf(type)), validationMethod(type) {}

bool Condition::verify(std::string_view value1, std::string_view value2) const {
    return validator && validator->verify(value1, value2);
}

bool Condition::verify(int value1, int value2) const {
    return validator && validator->verify(value1, value2);
}

void Condition::readJsonCustom(const Json& j) {
    if (!j.is_string())
        detail::throwWrongType("a string", j);
    // The whole text names the type, case ignored.
    const auto& text = j.get_ref<const std::string&>();
    // Replacing the whole Condition keeps validator and validationMethod in step.
    for (const auto& e : enumEntries<ConditionType>())
        if (detail::enumEqualNoCase(e.name, text)) {
            *this = Condition(static_cast<ConditionType>(e.value));
            return;
        }
    detail::throwUnknownEnum(enumTypeName<ConditionType>(), j);
}

void Condition::writeJsonCustom(Json& j) const {
    detail::writeValue(validationMethod, j);
}

SpecificationCondition::SpecificationCondition(std::vector<std::string> words, ConditionType type)
    : specification(std::move(words)), condition(type) {}

const SpecificationCondition& SpecificationCondition::flightCondition() {
    static const SpecificationCondition c = [] {
        // The verifier is built before the object is shared, so later const checks only read it.
        SpecificationCondition s({"Flight", "Vast"}, ConditionType::DOES_NOT_CONTAIN);
        s.initVerifier();
        return s;
    }();
    return c;
}

const SpecificationCondition& SpecificationCondition::stealthCondition() {
    static const SpecificationCondition c = [] {
        SpecificationCondition s({"Sentry"}, ConditionType::DOES_NOT_CONTAIN);
        s.initVerifier();
        return s;
    }();
    return c;
}

// Keeps a verifier that is already set, so changing `condition` afterwards has no effect on the
// checks.
void SpecificationCondition::initVerifier() const {
    if (!conditionVerifier)
        conditionVerifier = std::make_shared<Condition>(condition);
}

// Words combine with AND. For {"Flight", "Vast"} against "Vast", CONTAINS fails at "Flight", while
// DOES_NOT_CONTAIN passes "Flight" and fails at "Vast".
bool SpecificationCondition::IsValidSpecification(std::string_view specificity) const {
    initVerifier();
    for (const auto& word : specification)
        if (!conditionVerifier->verify(word, specificity))
            return false;
    return true;
}

bool SpecificationCondition::validateSingleSpecification(std::string_view spec,
                                                         std::string_view specificity) const {
    // Empty text passes here for every comparison type, whereas IsValidSpecification fails it for
    // EQUALS and CONTAINS once there is a word.
    if (specificity.empty())
        return true;
    initVerifier();
    return conditionVerifier->verify(spec, specificity);
}

bool SpecificationCondition::validateSingleSpecification(int value1, int value2) const {
    initVerifier();
    return conditionVerifier->verify(value1, value2);
}

bool Target::hasObject(AffiliationObject object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// One matching object is enough. SLOT matches only an empty slot, CHAMPION and ALLY only an
// occupied one; other kinds never match.
bool Target::isSlotValid(const TargetSlotView& targetSlot) const {
    for (const auto object : objects) {
        if (targetSlot.hasCard()) {
            if (object == AffiliationObject::CHAMPION && targetSlot.cardIsChampion())
                return true;
            if (object == AffiliationObject::ALLY && targetSlot.cardIsAlly())
                return true;
        } else if (object == AffiliationObject::SLOT) {
            return true;
        }
    }
    return false;
}

bool Target::isConditionValid(const TargetSlotView& targetSlot) const {
    if (!targetSlot.hasCard())
        return true;
    // The card's text is fetched only when a condition will read it.
    const std::string specificity =
        conditions.empty() ? std::string() : targetSlot.cardSpecification();
    for (const auto& condition : conditions)
        if (!condition.IsValidSpecification(specificity))
            return false;
    return true;
}

}  // namespace qm
