/*
 * Implements the cards that fight, allies and champions, from construction to cloning. The shared
 * part loads health and strength, answers questions about abilities and keywords, and removes
 * spent shields. Both BuildNew functions create an instance from a definition, and both Clone
 * functions carry the current combat values into a new one. UpdateFromCardData sets health and
 * strength from the loaders, so code that wants other values must assign them after calling it.
 */
#include "battle/rules/state/fighting_cards.h"

#include <algorithm>
#include <cctype>

#include "battle/rules/state/battle_definitions.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/card_services.h"
#include "core/content/content_lookup.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"

namespace qm {

QM_BATTLE_CARD_BASE_DEFINE(CardInstanceAttack)
QM_BATTLE_CARD_DEFINE(CardInstanceAlly)
QM_BATTLE_CARD_DEFINE(CardInstanceChampion)
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Wraps each ability in a level 1 instance and appends it to whatever the card already has. The
// specialAbility mark also lets CanStun take these instances into account.
void addBattleAbilities(CardInstance& card, const AbilityList& abilities) {
    for (const auto& ability : abilities) {
        auto instance = std::make_shared<AbilityInstance>(ability);
        instance->specialAbility = true;
        instance->level = 1;
        card.attachedAbilities.push_back(std::move(instance));
    }
}

}  // namespace

void CardInstanceAttack::UpdateFromCardData() {
    CardInstance::UpdateFromCardData();
    attackCount = 0;
    // Current health goes back to the maximum here, so calling this on a wounded card heals it
    // unless the caller restores the value.
    maxHealth = healthCurrent = LoadMaxHealth();
    strengthCurrent = LoadStrength();
}

// Starts from the base keywords and adds the ones found in the specification text. Duplicates are
// detected on the looked-up text, not on the key, so two keys with the same wording appear once.
std::vector<std::string> CardInstanceAttack::getKeywords() {
    auto keywords = CardInstance::getKeywords();
    const auto addOnce = [&keywords](std::string_view key) {
        std::string text = CardServices::text().getText(key, {}, 0);
        if (std::find(keywords.begin(), keywords.end(), text) == keywords.end())
            keywords.push_back(std::move(text));
    };
    if (HasVast())
        addOnce("keyword_vast");
    if (HasAnchor())
        addOnce("keyword_anchor");
    return keywords;
}

// True for a still card, or for a frozen one that carries an attached FREEZE with a duration of
// exactly 99. The frozen flag alone is not enough, nor is such an ability on a card that is not
// frozen.
bool CardInstanceAttack::IsPermanentlyFrozen() const {
    if (still)
        return true;
    if (!frozen)
        return false;
    return std::any_of(attachedAbilities.begin(), attachedAbilities.end(),
                       [](const AbilityInstancePtr& a) {
                           return a && a->attached && a->ability &&
                                  a->ability->templateName == AbilityTemplateName::FREEZE &&
                                  a->ability->duration == 99;
                       });
}

// Looks only at instances marked specialAbility. A FREEZE counts when it has an attachable part or
// when its target is the enemy side.
bool CardInstanceAttack::CanStun() const {
    return std::any_of(
        attachedAbilities.begin(), attachedAbilities.end(), [](const AbilityInstancePtr& a) {
            if (!a || !a->specialAbility || !a->ability ||
                a->ability->templateName != AbilityTemplateName::FREEZE)
                return false;
            return a->ability->attachable ||
                   (a->ability->target && a->ability->target->affiliation == Affiliation::ENEMY);
        });
}

// Unlike CanStun, this ignores the specialAbility mark and the target: what decides is a FREEZE
// whose attachable part has the time CREATE.
bool CardInstanceAttack::HasSnare() const {
    return std::any_of(
        attachedAbilities.begin(), attachedAbilities.end(), [](const AbilityInstancePtr& a) {
            return a && a->ability && a->ability->templateName == AbilityTemplateName::FREEZE &&
                   a->ability->attachable && a->ability->attachable->time == ExecutionTime::CREATE;
        });
}

// The search ignores case and finds the word anywhere in the text, so a specification of "Vast
// Anchor" satisfies both this and HasAnchor.
bool CardInstanceAttack::HasVast() const {
    return !specification.empty() && lowered(specification).find("vast") != std::string::npos;
}

bool CardInstanceAttack::HasAnchor() const {
    return !specification.empty() && lowered(specification).find("anchor") != std::string::npos;
}

// Either source is enough: the flag on the instance or the word in the specification.
bool CardInstanceAttack::HasFlight() const {
    return flight || lowered(specification).find("flight") != std::string::npos;
}

void CardInstanceAttack::ClearLastAttackTargets() {
    lastAttackSlot.clear();
    lastAttackTarget.clear();
}

// Stores the new shield value and, when the shield breaks, removes the abilities that supplied it.
// Going from 3 to 1 only stores 1. Going from 3 to -2 stores and logs -2, then sets the value to 0
// and drops the spent SHIELD instances.
void CardInstanceAttack::setCurrentShieldAbsorb(std::int32_t newValue) {
    if (newValue == absorbCurrent)
        return;
    const std::int32_t old = absorbCurrent;
    absorbCurrent = newValue;
    Logger::debug(this,
                  "Dealing damage through shield. <color=green>Current shield value after damage "
                  "is {0}</color>",
                  newValue);
    // Only the step from a positive value to zero or below counts as breaking, so the removal does
    // not run again for a shield already at 0.
    if (!(old > 0 && newValue <= 0))
        return;
    absorbCurrent = 0;
    // Collected first and removed afterwards, because removing while looping over
    // attachedAbilities would disturb the iteration. The list also keeps each instance alive
    // during its removal by raw pointer.
    AbilityInstanceList spent;
    // A shield that has not been executed stays, and so does a repeatable one unless it is an
    // attached clone.
    for (const auto& a : attachedAbilities)
        if (a && a->ability && a->ability->templateName == AbilityTemplateName::SHIELD &&
            a->IsAlreadyExecuted() && (!a->ability->repeatable || a->isAttachedClone))
            spent.push_back(a);
    Logger::debug(this, "Shield is now 0. Removing {0} shield AbilityInstances from the card",
                  spent.size());
    for (const auto& a : spent)
        RemoveAttachedAbility(a.get());
}

std::shared_ptr<CardInstanceAlly> CardInstanceAlly::BuildNew(const std::string& uuid,
                                                             const Card& summonAlly) {
    auto def = battleDefinition(summonAlly);
    auto ally = std::make_shared<CardInstanceAlly>();
    ally->id = uuid;
    ally->card = def;
    ally->currentLevel = 1;
    // Level and rate are set before the loaders below are called.
    ally->strengthRate = 1;
    ally->missProbability = 0;
    ally->dodgeProbability = 0;
    ally->healthCurrent = ally->LoadMaxHealth();
    ally->strengthCurrent = ally->LoadStrength();
    ally->AddAbilityInstances(def->abilities);
    // Here the update follows the abilities, while spells and champions run it before attaching
    // theirs. The CardInstanceAttack version loads health and strength once more and sets
    // attackCount to 0.
    ally->UpdateFromCardData();
    return ally;
}

// Copies the combat state field by field and does not call UpdateFromCardData, which would refill
// the health. A new combat field has to be added to this list, or clones start with its default.
CardInstancePtr CardInstanceAlly::Clone() const {
    auto copy = std::make_shared<CardInstanceAlly>();
    copyBasicFields(*copy);
    copy->maxHealth = maxHealth;
    copy->healthCurrent = healthCurrent;
    copy->strengthCurrent = strengthCurrent;
    copy->strengthRate = strengthRate;
    copy->mitigateCurrent = mitigateCurrent;
    copy->absorbCurrent = absorbCurrent;
    copy->previousAbsorbShield = previousAbsorbShield;
    copy->missProbability = missProbability;
    copy->dodgeProbability = dodgeProbability;
    copy->reflect = reflect;
    copy->giant = giant;
    copy->protect = protect;
    copy->veiled = veiled;
    copy->dangerous = dangerous;
    copy->lethal = lethal;
    copy->rage = rage;
    copy->attackAgain = attackAgain;
    copy->drain = drain;
    copy->blocker = blocker;
    copy->reach = reach;
    copy->trample = trample;
    copy->frozen = frozen;
    copy->still = still;
    copy->weakened = weakened;
    copy->summoningSickness = summoningSickness;
    copy->recentlySummoned = recentlySummoned;
    copy->invulnerable = invulnerable;
    copy->flight = flight;
    copy->stealth = stealth;
    copy->corrupted = corrupted;
    copy->deathProtected = deathProtected;
    copy->voidProtect = voidProtect;
    copy->dead = dead;
    // The clone has made no attacks yet, whatever the source had counted.
    copy->attackCount = 0;
    return copy;
}

// Builds a champion with its equipment, relics and optional battle ability. One unknown id, be it
// the champion's, an equipment's or a relic's, logs an error and returns null for the whole build,
// so callers must check the result.
std::shared_ptr<CardInstanceChampion> CardInstanceChampion::BuildNew(
    const ChampionInstanceData& data, const BattleAbility* battleAbility) {
    const auto definition = tryGet<Champion>(data.id);
    if (!definition) {
        Logger::error("CardInstanceChampion", "No champion definition with id {0}", data.id);
        return nullptr;
    }
    // The next lines write this champion's strength and health into the definition, so it has to
    // be a clone; otherwise the looked-up definition itself would change.
    auto def = std::static_pointer_cast<Champion>(definition->cloneForBattle());
    def->strength = data.strength;
    def->health = data.health;

    auto champion = std::make_shared<CardInstanceChampion>();
    champion->id = data.instanceId;
    champion->card = def;
    // currentLevel is at least 1 while level keeps the given number: a level of 0 gives
    // currentLevel 1 and level 0, and a level of 3 gives 3 for both.
    champion->currentLevel = data.level < 2 ? 1 : data.level;
    champion->level = data.level;
    champion->rankPoints = data.rankPoints;
    // Must precede the assignments below, which replace the loaded health and strength with the
    // values from data.
    champion->UpdateFromCardData();
    champion->specification = def->specification;
    champion->descriptionLong = def->abilityDescriptionLong();
    // The battle copy of a champion carries none of its own mana: the turn start sets it.
    champion->manaCost = champion->manaCurrent = def->mana;
    champion->bloodCost = champion->skillCurrent = def->blood;
    champion->healthCurrent = def->health;
    champion->strengthRate = 1;
    champion->doubleBury = false;
    champion->strengthCurrent = def->strength;
    champion->loreSpheres.insert(champion->loreSpheres.end(), def->loreSpheres.begin(),
                                 def->loreSpheres.end());
    champion->AddAbilityInstances(def->abilities);

    for (const auto& entry : data.equipments) {
        const auto equipment = tryGet<Equipment>(entry.id);
        if (!equipment) {
            Logger::error("CardInstanceChampion", "No equipment definition with id {0}", entry.id);
            return nullptr;
        }
        // The constructor has already attached the abilities of passive equipment; only the values
        // specific to this champion are added here.
        auto instance = std::make_shared<EquipmentInstance>(*equipment, entry.instanceId);
        instance->specialAbility = true;
        instance->locked = entry.locked;
        champion->equipmentInstances.push_back(std::move(instance));
    }
    for (const auto& entry : data.relics) {
        const auto relic = tryGet<Relic>(entry.id);
        if (!relic) {
            Logger::error("CardInstanceChampion", "No relic definition with id {0}", entry.id);
            return nullptr;
        }
        auto instance = std::make_shared<RelicInstance>(*relic);
        // The relic constructor takes no id, so it is set afterwards.
        instance->id = entry.instanceId;
        champion->relicInstances.push_back(std::move(instance));
    }
    // A null battleAbility means none; otherwise its abilities are added after the champion's own.
    if (battleAbility)
        addBattleAbilities(*champion, battleAbility->abilities);
    return champion;
}

CardInstancePtr CardInstanceChampion::Clone() const {
    auto copy = std::make_shared<CardInstanceChampion>();
    copy->id = id;
    // The clone gets its own definition, so later changes to one champion's definition do not
    // reach the other.
    copy->card = card ? card->cloneForBattle() : nullptr;
    copy->rankPoints = rankPoints;
    copy->UpdateFromCardData();
    copy->missProbability = 0;
    copy->dodgeProbability = 0;
    copy->strengthRate = 1;
    // Written after the update, which has just filled the health: a champion wounded to 12 would
    // otherwise be cloned at full health. Equipment and relic instances are not carried over.
    copy->healthCurrent = healthCurrent;
    copy->strengthCurrent = strengthCurrent;
    copy->skillCurrent = skillCurrent;
    copy->manaCurrent = manaCurrent;
    copy->level = level;
    copy->currentLevel = currentLevel;
    copy->doubleBury = doubleBury;
    copy->doubleWarcry = doubleWarcry;
    copy->loreSpheres.insert(copy->loreSpheres.end(), loreSpheres.begin(), loreSpheres.end());
    return copy;
}

// Matches the ability's template to the champion flag that doubles it. Other templates, and an
// instance without an ability, give false.
bool CardInstanceChampion::hasDoubleActivated(const AbilityInstance& abilityInstance) const {
    if (!abilityInstance.ability)
        return false;
    if (abilityInstance.ability->templateName == AbilityTemplateName::DOUBLE_BURY)
        return doubleBury;
    if (abilityInstance.ability->templateName == AbilityTemplateName::DOUBLE_WARCRY)
        return doubleWarcry;
    return false;
}

}  // namespace qm
