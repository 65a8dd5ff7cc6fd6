/*
 * Describes the live battle state of cards that fight: a shared base with the combat numbers and
 * flags, and two final types, for allies and for champions. Callers holding a plain card reach the
 * base through `asAttackCard` and then ask queries such as `IsFrozen` or `GetStrength`, which
 * combine several raw members into one answer. The `fields` templates hand members to a visitor
 * under their key names, and both subclasses forward to the base. The two slot links are resolved
 * by id when a battle is relinked after a read or a copy.
 */
#pragma once
// Cards that fight: allies and champions, with health, strength, shield and the 23 status flags
// that the attack and damage rules read. The field names are the names the ability templates use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/ally.h"
#include "core/content/battle_config.h"
#include "core/content/champion.h"
#include "core/content/lore.h"

namespace qm {

// Here these types appear only behind `shared_ptr` or a reference, so declarations are enough.
class EquipmentInstance;
class RelicInstance;
class ChampionInstanceData;

// Its constructor is protected, so a fighter is made only as one of the subclasses. A
// default-built fighter has zero health and a `strengthRate` of 0, which counts as frozen until a
// rate is filled in.
class CardInstanceAttack : public CardInstance {
    QM_BATTLE_CARD_BASE(CardInstanceAttack)
  public:
    // Lets code holding a `CardInstance` get at the fighter without a cast, as the relink does for
    // attack links. An override hides the base's other overloads of the same name, so the using
    // line below brings them back.
    CardInstanceAttack* asAttackCard() override { return this; }
    using CardInstance::asAttackCard;
    std::int32_t maxHealth = 0;
    std::int32_t healthCurrent = 0;
    std::int32_t strengthCurrent = 0;
    std::int32_t attackCount = 0;
    // Zero or less keeps the card from attacking, whatever the flags say; see `IsFrozen`.
    std::int32_t strengthRate = 0;
    std::int32_t mitigateCurrent = 0;
    std::int32_t absorbCurrent = 0;
    std::int32_t previousAbsorbShield = 0;
    std::int32_t missProbability = 0;
    std::int32_t dodgeProbability = 0;
    std::int32_t reflect = 0;
    bool giant = false;
    bool protect = false;
    bool veiled = false;
    bool dangerous = false;
    bool lethal = false;
    bool rage = false;
    bool attackAgain = false;
    bool drain = false;
    bool blocker = false;
    bool reach = false;
    bool trample = false;
    bool frozen = false;
    bool still = false;
    bool weakened = false;
    bool summoningSickness = false;
    // Set and cleared together with `summoningSickness`, but not read by `IsFrozen`.
    bool recentlySummoned = false;
    bool invulnerable = false;
    bool flight = false;
    bool stealth = false;
    bool corrupted = false;
    bool deathProtected = false;
    bool voidProtect = false;
    bool dead = false;
    // A link carries a slot id beside its pointer. After a copy or a read the pointer is found
    // again from the id, so the id must stay right for the link to survive.
    SlotLink lastAttackerSlot;
    SlotLink lastAttackSlot;
    std::string lastAttackTarget;

    void UpdateFromCardData() override;
    std::int32_t GetMaxHealth() const override { return maxHealth; }
    // Being weakened hides the strength without erasing it: with `strengthCurrent` 5 this gives 0
    // while the flag is set, and 5 again once it is cleared.
    std::int32_t GetStrength() const override { return weakened ? 0 : strengthCurrent; }
    std::vector<std::string> getKeywords() override;
    // The card's own flag and the base's answer must both hold.
    bool HasCorruptActive() const override { return corrupted && CardInstance::HasCorruptActive(); }
    bool HasVoidProtect() const override { return voidProtect; }

    // Goes through `GetStrength`, so it gives 0 for a weakened card, unlike the member
    // `strengthCurrent`.
    std::int32_t GetStrengthCurrent() const { return GetStrength(); }
    bool IsAtMaxHealth() const { return healthCurrent >= maxHealth; }
    // Negative when health stands above the maximum: 20 and 23 give -3. `IsAtMaxHealth` is true in
    // that case.
    std::int32_t GetMissingHealth() const { return maxHealth - healthCurrent; }
    // Wider than the `frozen` flag: any one of the four conditions is enough, so clearing `frozen`
    // alone may not let the card attack.
    bool IsFrozen() const { return summoningSickness || still || frozen || strengthRate <= 0; }
    bool canAttack() const { return !IsFrozen(); }
    bool IsPermanentlyFrozen() const;
    bool CanStun() const;
    bool HasSnare() const;
    bool IsProtectedOrInvulnerable() const { return protect || invulnerable; }
    bool HasVast() const;
    bool HasAnchor() const;
    bool HasFlight() const;
    bool HasEvade() const { return dodgeProbability > 0; }
    void setSummoningSickness() { summoningSickness = recentlySummoned = true; }
    void removeSummoningSickness() { summoningSickness = recentlySummoned = false; }
    void ClearLastAttackTargets();
    // A shield broken to 0 or below takes its spent shield abilities off the card.
    void setCurrentShieldAbsorb(std::int32_t newValue);

    // The strings are the keys a visitor sees, so renaming one changes the key. A new member needs
    // a line here, or visitors pass it by.
    template <class V>
    void fields(V& v) {
        v("maxHealth", maxHealth);
        v("healthCurrent", healthCurrent);
        v("strengthCurrent", strengthCurrent);
        v("attackCount", attackCount);
        v("strengthRate", strengthRate);
        v("mitigateCurrent", mitigateCurrent);
        v("absorbCurrent", absorbCurrent);
        v("previousAbsorbShield", previousAbsorbShield);
        v("missProbability", missProbability);
        v("dodgeProbability", dodgeProbability);
        v("reflect", reflect);
        v("giant", giant);
        v("protect", protect);
        v("veiled", veiled);
        v("dangerous", dangerous);
        v("lethal", lethal);
        v("rage", rage);
        v("attackAgain", attackAgain);
        v("drain", drain);
        v("blocker", blocker);
        v("reach", reach);
        v("trample", trample);
        v("frozen", frozen);
        v("still", still);
        v("weakened", weakened);
        v("summoningSickness", summoningSickness);
        v("recentlySummoned", recentlySummoned);
        v("invulnerable", invulnerable);
        v("flight", flight);
        v("stealth", stealth);
        v("corrupted", corrupted);
        v("deathProtected", deathProtected);
        v("voidProtect", voidProtect);
        v("dead", dead);
        v("lastAttackerSlot", lastAttackerSlot);
        v("lastAttackSlot", lastAttackSlot);
        v("lastAttackTarget", lastAttackTarget);
        CardInstance::fields(v);
    }

  protected:
    CardInstanceAttack() = default;
};

// Adds no state of its own to the fighter; what differs is how it is built, named, cloned and
// affiliated.
class CardInstanceAlly final : public CardInstanceAttack {
    QM_BATTLE_CARD(CardInstanceAlly)
  public:
    CardInstanceAlly() = default;

    static std::shared_ptr<CardInstanceAlly> BuildNew(const std::string& uuid,
                                                      const Card& summonAlly);

    std::string ToString() const override { return card ? card->toString() : std::string(); }
    // The definition decides, not the class: an instance without a card, or with a card of another
    // type, does not count as an ally.
    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::ALLY && card && card->cardType == CardType::ALLY;
    }
    CardInstancePtr Clone() const override;

    template <class V>
    void fields(V& v) {
        CardInstanceAttack::fields(v);
    }
};

// Besides the fighter's state it holds the mana, skill and progress numbers and the instances of
// the champion's equipment, relics and lore spheres.
class CardInstanceChampion final : public CardInstanceAttack {
    QM_BATTLE_CARD(CardInstanceChampion)
  public:
    CardInstanceChampion* asChampion() override { return this; }
    std::int32_t manaCurrent = 0;
    std::int32_t relicWell = 0;
    bool silenced = false;
    bool cornered = false;
    std::int32_t skillCurrent = 0;
    std::int32_t upkeep = 0;
    bool rust = false;
    // The side's equipment and relic slots are meant to hold these same objects, so that a change
    // made through a slot shows here. The relink restores that sharing by card id.
    std::vector<std::shared_ptr<EquipmentInstance>> equipmentInstances;
    std::vector<std::shared_ptr<RelicInstance>> relicInstances;
    std::vector<std::shared_ptr<LoreSphere>> loreSpheres;
    std::int32_t level = 0;
    std::int32_t championXp = 0;
    std::int32_t rankPoints = 0;
    bool doubleBury = false;
    bool doubleWarcry = false;

    CardInstanceChampion() = default;

    // The side's champion from the initialisation data; null (with an error line) when a
    // definition is missing.
    static std::shared_ptr<CardInstanceChampion> BuildNew(const ChampionInstanceData& data,
                                                          const BattleAbility* battleAbility);

    // Needs no definition, unlike the ally's test.
    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::CHAMPION;
    }
    CardInstancePtr Clone() const override;
    std::int32_t getManaAbilityValue() const override { return manaCurrent; }
    bool hasDoubleActivated(const AbilityInstance& abilityInstance) const;

    // The champion's own members are visited first and the fighter's after them.
    template <class V>
    void fields(V& v) {
        v("manaCurrent", manaCurrent);
        v("relicWell", relicWell);
        v("silenced", silenced);
        v("cornered", cornered);
        v("skillCurrent", skillCurrent);
        v("upkeep", upkeep);
        v("rust", rust);
        v("equipmentInstances", equipmentInstances);
        v("relicInstances", relicInstances);
        v("loreSpheres", loreSpheres);
        v("level", level);
        v("championXp", championXp);
        v("rankPoints", rankPoints);
        v("doubleBury", doubleBury);
        v("doubleWarcry", doubleWarcry);
        CardInstanceAttack::fields(v);
    }
};

}  // namespace qm
