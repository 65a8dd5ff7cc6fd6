/*
 * Derives the status icons of a card from its attached abilities. Each ability is first assigned a
 * trigger moment, and if that moment may show, the ability joins the one icon for it. Otherwise
 * its template may earn an icon of its own, so an ability ends up under at most one icon. A card
 * that has vast but no vast icon by then gets one at the end. The small rule functions hold the
 * decisions, and GetIconsForCard calls them in that order.
 */
#include "battle/view/info/status_icon_factory.h"

#include <array>
#include <cstddef>

#include "battle/rules/state/fighting_cards.h"
#include "core/content/ability_description.h"
#include "core/services/logger.h"
#include "ui/status_icon_view.h"

namespace qm {

namespace {

using T = AbilityTemplateName;
using E = ExecutionTime;

// The largest size_t, which can never be an index into the result.
constexpr std::size_t NO_ICON = static_cast<std::size_t>(-1);

// The per-call "map" from trigger moment to the icon's index in the result: the enumeration is
// small and dense, so a stack table serves without allocating.
constexpr std::size_t TIME_COUNT = static_cast<std::size_t>(E::GOT_TRANSFORMED) + 1;

// AbilityInstance::showInDetailBox without filling the definition's text caches, which the
// battle signature hashes: showing the state must leave it as the headless screen leaves it.
bool shownInDetailBox(const AbilityInstance& ability) {
    // A leading '*' marks a name as hidden. The null check comes first because the name is read
    // through the pointer.
    const Ability* def = ability.ability.get();
    if (!def || (!def->name.empty() && def->name.front() == '*'))
        return false;
    // The base part is required in both cases, and an attached ability needs a non-empty attached
    // part as well.
    const AbilityDescriptionParts parts = splitAbilityDescription(def->description());
    return !parts.base.empty() && !(ability.attached ? parts.attached : parts.base).empty();
}

// True only while the card's matching flag is on; the same ability without the flag keeps its
// ordinary trigger moment.
bool flaggedBloodlust(const Ability& def, const CardInstanceAttack& card) {
    return (def.templateName == T::RAGE && card.rage) ||
           (def.templateName == T::ATTACK_AGAIN && card.attackAgain);
}

}  // namespace

// The time of the attachable part, if there is one, wins over the definition's own. Some moments
// are then folded together: an ability for any friendly card, spell or ally played returns
// SPELL_PLAYED_FRIENDLY, so all three share one icon.
ExecutionTime StatusIconFactory::getIconExecutionTime(const AbilityInstance& ability,
                                                      const CardInstanceAttack& card) {
    const Ability* def = ability.ability.get();
    if (!def)
        return E::NONE;
    const E time = def->attachable ? def->attachable->time : def->executionTime;
    // Comes before the switch so that a flagged rage or attack-again ability counts as KILL
    // whatever its own time is.
    if (flaggedBloodlust(*def, card))
        return E::KILL;
    switch (time) {
        case E::CARD_PLAYED_FRIENDLY:
        case E::SPELL_PLAYED_FRIENDLY:
        case E::ALLY_PLAYED_FRIENDLY: return E::SPELL_PLAYED_FRIENDLY;
        case E::CARD_PLAYED_ENEMY:
        case E::SPELL_PLAYED_ENEMY:
        case E::ALLY_PLAYED_ENEMY: return E::SPELL_PLAYED_ENEMY;
        // Suffer and burn join the after-attack icon; the rest keep ATTACK_DAMAGE, which later
        // shows only for the name "Fatal".
        case E::ATTACK_DAMAGE:
            if (def->templateName == T::SUFFER || def->templateName == T::BURN)
                return E::AFTER_ATTACK;
            return time;
        default: return time;
    }
}

bool StatusIconFactory::shouldShowIconForExecutionTime(const CardInstanceAttack& card,
                                                       const AbilityInstance& ability,
                                                       ExecutionTime effectTime) {
    // Must stay first: it also rejects an ability without a definition, which the next line
    // dereferences.
    if (!shownInDetailBox(ability))
        return false;
    const Ability& def = *ability.ability;
    // Attached clones are left out, except those that count as bloodlust.
    if (ability.isAttachedClone && !flaggedBloodlust(def, card))
        return false;
    switch (effectTime) {
        case E::BEGIN_TURN:
        case E::AFTER_ATTACK:
        case E::AFTER_DEFENSE:
        case E::DRAW_CARDS:
        case E::KILL:
        case E::SPELL_PLAYED_FRIENDLY:
        case E::SPELL_PLAYED_ENEMY: return true;
        case E::END_TURN: return def.templateName != T::LOSE_HEALTH;
        // A rebirth ability gets the death icon only under the name "Rebirth". With another name
        // it can still get an icon by template in shouldShowIconForAbility, which in turn refuses
        // that name, so it is not shown twice.
        case E::DEAD:
            if (def.templateName == T::REBIRTH)
                return def.name == "Rebirth";
            return def.templateName != T::TRANSFORM;
        case E::ATTACK_DAMAGE: return def.name == "Fatal";
        default: return false;
    }
}

// Asked only after the trigger moment gave no icon. A flagged rage or attack-again ability arrives
// here only if the detail box check refused it, since its KILL moment always shows otherwise.
bool StatusIconFactory::shouldShowIconForAbility(const CardInstanceAttack& card,
                                                 const AbilityInstance& ability) {
    const Ability* def = ability.ability.get();
    if (!def || def->attachable)
        return false;
    switch (def->templateName) {
        case T::REBIRTH: return def->name != "Fuse" && def->name != "Rebirth";
        case T::RAGE: return card.rage;
        case T::ATTACK_AGAIN: return card.attackAgain;
        case T::MORPH_ADD: return def->name == "Vast" && card.HasVast();
        case T::DRAIN: return card.drain;
        case T::REACH: return card.reach;
        case T::TRAMPLE: return card.trample;
        // Upkeep needs a real attachment; clones and detached abilities give no icon.
        case T::UPKEEP: return ability.attached && !ability.isAttachedClone;
        default: return false;
    }
}

bool StatusIconFactory::showSeparateIconsForEachAbility(const AbilityInstance& ability) {
    return ability.ability && ability.ability->templateName == T::UPKEEP;
}

// An upkeep value of 3 gives the subtext "3" and the attached effect. Zero or less leaves the icon
// plain.
void StatusIconFactory::setupIconChildren(StatusIcon& icon, const AbilityInstance& ability) {
    if (!ability.ability || ability.ability->templateName != T::UPKEEP)
        return;
    const std::int64_t value = ability.value.integer();
    if (value > 0) {
        icon.subtext = std::to_string(value);
        icon.attachedVfx = "Generic/Upkeep_Icon";
    }
}

std::string StatusIconFactory::getStatusIconImageName(AbilityTemplateName templateName,
                                                      bool isLargeCard) {
    return StatusIconView::imageName(templateName, isLargeCard);
}

std::vector<StatusIcon> StatusIconFactory::GetIconsForCard(const CardInstanceAttack* card) {
    std::vector<StatusIcon> icons;
    if (!card) {
        Logger::error("StatusIconFactory", "{0}",
                      "Card is null when asking for icons at 'StatusIconFactory.GetIconsForCard'");
        return icons;
    }
    // Unlike a null card, a card without a definition is a quiet case and logs nothing.
    if (!card->card)
        return icons;
    // Each ability adds at most one icon and vast at most one more, so the vector does not grow
    // past this and the references taken into it below stay valid.
    icons.reserve(card->attachedAbilities.size() + 1);
    std::array<std::size_t, TIME_COUNT> iconOfTime;
    iconOfTime.fill(NO_ICON);
    for (const auto& ability : card->attachedAbilities) {
        if (!ability || !ability->ability)
            continue;
        const E time = getIconExecutionTime(*ability, *card);
        if (shouldShowIconForExecutionTime(*card, *ability, time)) {
            // A reference into the table, so that setting it below records the new icon for later
            // abilities of the same moment. The time is used directly as index and must lie below
            // TIME_COUNT.
            std::size_t& at = iconOfTime[static_cast<std::size_t>(time)];
            if (at == NO_ICON) {
                at = icons.size();
                icons.push_back(StatusIcon::forExecutionTime(time, card));
            }
            icons[at].addAbility(ability);
            continue;
        }
        if (!shouldShowIconForAbility(*card, *ability))
            continue;
        const T templateName = ability->ability->templateName;
        // A second ability of a template already listed is dropped and not added to the existing
        // icon: two drain abilities give one icon holding one ability. Upkeep skips this search.
        if (!showSeparateIconsForEachAbility(*ability)) {
            bool listed = false;
            for (const StatusIcon& icon : icons)
                listed = listed || icon.basedOnAbilityTemplate(templateName);
            if (listed)
                continue;
        }
        StatusIcon& icon = icons.emplace_back(StatusIcon::forAbility(ability, card));
        setupIconChildren(icon, *ability);
    }
    // An ability may already have supplied the vast icon, so the list is searched first. The icon
    // added here holds no abilities.
    if (card->HasVast()) {
        bool vastShown = false;
        for (const StatusIcon& icon : icons)
            vastShown = vastShown || icon.isVast();
        if (!vastShown) {
            StatusIcon& vast = icons.emplace_back();
            vast.owner = card;
            vast.templateName = T::VAST;
        }
    }
    return icons;
}

}  // namespace qm
