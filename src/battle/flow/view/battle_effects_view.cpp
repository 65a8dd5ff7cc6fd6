/*
 * Holds the logic behind the effect and status records that card views show. A travelling effect
 * reports its arrival a single time. A status icon is built from a trigger moment or from
 * abilities, and that choice then decides its sprite name and log text, with the trigger moment
 * taking precedence over the template. A lasting effect resolves to its own animation or to a path
 * looked up by template.
 */
#include "battle/flow/view/battle_effects_view.h"

#include <algorithm>

#include "battle/rules/state/card_instance.h"
#include "core/services/utf8.h"

namespace qm {

void TargetedBattleEffect::reachTarget() {
    if (reached)
        return;
    // Set before the callback runs, so a callback that calls reachTarget again returns at once.
    reached = true;
    if (onReachTargetCallback)
        onReachTargetCallback();
}

}  // namespace qm

namespace qm {

// The template keeps its default here, which does no harm because a set execution time is tested
// first.
StatusIcon StatusIcon::forExecutionTime(ExecutionTime time, const CardInstance* owner) {
    StatusIcon icon;
    icon.executionTime = time;
    icon.owner = owner;
    return icon;
}

// A null ability still yields an icon, with no abilities and the default template.
StatusIcon StatusIcon::forAbility(std::shared_ptr<AbilityInstance> ability,
                                  const CardInstance* owner) {
    StatusIcon icon;
    icon.owner = owner;
    icon.addAbility(std::move(ability));
    return icon;
}

// The template comes from the caller, so it holds even when no ability passes the filter. With a
// null owner the ability list stays empty.
StatusIcon StatusIcon::forAbilities(const std::vector<std::shared_ptr<AbilityInstance>>& list,
                                    AbilityTemplateName templateName, const CardInstance* owner,
                                    std::string subtext) {
    StatusIcon icon;
    icon.owner = owner;
    icon.templateName = templateName;
    icon.subtext = std::move(subtext);
    for (const auto& ability : list)
        if (ability && owner && ability->showInZoomDetails(*owner))
            icon.abilities.push_back(ability);
    return icon;
}

void StatusIcon::addAbility(std::shared_ptr<AbilityInstance> ability) {
    if (!ability)
        return;
    // Read before the move below, which leaves the pointer null. With several abilities the last
    // one that has a definition sets the template.
    if (ability->ability)
        templateName = ability->ability->templateName;
    abilities.push_back(std::move(ability));
}

namespace {

bool namedVast(const std::shared_ptr<AbilityInstance>& a) {
    return a && a->ability && a->ability->name == "Vast";
}

}  // namespace

bool StatusIcon::isVast() const {
    if (basedOnExecutionTime())
        return false;
    // A morph counts as vast only if one of its abilities is named exactly "Vast"; the comparison
    // is case-sensitive.
    if (templateName == AbilityTemplateName::MORPH_ADD)
        return std::any_of(abilities.begin(), abilities.end(), namedVast);
    return templateName == AbilityTemplateName::VAST;
}

// Trigger moments use their word in lower case, so BEGIN_TURN gives "rally", and a moment without
// a word gives an empty name. RAGE and ATTACK_AGAIN share "bloodlust", the same name that KILL
// produces.
std::string StatusIcon::getImageName() const {
    if (basedOnExecutionTime())
        return utf8::toLower(executionTimeToString(executionTime));
    if (templateName == AbilityTemplateName::MORPH_ADD &&
        std::any_of(abilities.begin(), abilities.end(), namedVast))
        return "vast";
    if (templateName == AbilityTemplateName::RAGE ||
        templateName == AbilityTemplateName::ATTACK_AGAIN)
        return "bloodlust";
    return utf8::toLower(enumName(templateName));
}

std::string StatusIcon::toString() const {
    std::string out = "StatusIcon ";
    if (owner)
        out += owner->ToString() + ", ";
    if (basedOnExecutionTime()) {
        out += "Time: ";
        out += executionTimeToString(executionTime);
    } else {
        out += "Template: ";
        out += utf8::toLower(enumName(templateName));
    }
    return out;
}

// The views point at string literals, so callers may keep them.
std::string_view StatusIcon::executionTimeToString(ExecutionTime time) {
    switch (time) {
        case ExecutionTime::BEGIN_TURN: return "Rally";
        case ExecutionTime::END_TURN: return "Recover";
        case ExecutionTime::AFTER_ATTACK: return "Strike";
        case ExecutionTime::AFTER_DEFENSE: return "Counter";
        case ExecutionTime::DRAW_CARDS: return "Seek";
        case ExecutionTime::KILL: return "Bloodlust";
        case ExecutionTime::DEAD: return "Bury";
        case ExecutionTime::SPELL_PLAYED_FRIENDLY: return "Channel";
        case ExecutionTime::SPELL_PLAYED_ENEMY: return "Curse";
        case ExecutionTime::ATTACK_DAMAGE: return "Fatal";
        default: return {};
    }
}

// Returns an empty string when there is neither an own animation nor a path for the template.
std::string StatusEffect::getEffectPath() const {
    if (!statusAnimation.empty())
        return statusAnimation;
    return std::string(getEffectPath(templateName, cardType).value_or(std::string_view{}));
}

std::optional<std::string_view> StatusEffect::getEffectPath(AbilityTemplateName templateName,
                                                            CardType cardType) {
    using T = AbilityTemplateName;
    switch (templateName) {
        case T::CORRUPT: return "Corrupted";
        case T::FLIGHT: return "Flying";
        case T::STEALTH: return "Stealth";
        case T::DANGEROUS: return "Dangerous";
        case T::EVADE: return "Evade";
        case T::ALLY_BLOCKER: return "Guard";
        case T::LETHAL: return "Lethal";
        case T::PROTECT: return "Protect";
        case T::SLOW: return "Slow";
        case T::BLITZ: return "Blitz";
        case T::SPEED: return "Speed";
        case T::STILL: return "Still";
        case T::FREEZE: return "Stun";
        // The one path that depends on the card type.
        case T::VEIL: return cardType == CardType::CHAMPION ? "Veil Champion" : "Veil";
        case T::SUFFER: return "Suffer";
        case T::INVULNERABLE: return "Invulnerable";
        case T::REACH: return "Reach";
        default: return std::nullopt;
    }
}

}  // namespace qm
