/*
 * Declares the instances for spells, equipment and relics on a common castable base. Equipment and
 * relics keep a typed pointer to their definition beside the inherited card pointer. Reading
 * either from JSON goes through readAndRelink, which fills the fields and then points card back at
 * the typed definition.
 */
#pragma once
// Cards played or activated for their abilities: sorceries, a champion's equipment (its blood
// abilities) and its relics.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "core/content/equipment.h"
#include "core/content/relic.h"
#include "core/content/spell.h"

namespace qm {

class CastableInstance : public CardInstance {
    QM_BATTLE_CARD_BASE(CastableInstance)
  public:
    bool isAutoTarget() const override;
    bool allowsGameLogTargets() const override { return true; }

    template <class V>
    void fields(V& v) {
        CardInstance::fields(v);
    }

  protected:
    CastableInstance() = default;

    // Reads the fields, then restores the definition link.
    template <class Self>
    static void readAndRelink(const Json& j, Self& self) {
        readFieldsOnly(j, self);
        self.relink();
    }
};

class CardInstanceSpell final : public CastableInstance {
    QM_BATTLE_CARD(CardInstanceSpell)
  public:
    CardInstanceSpell() = default;

    static std::shared_ptr<CardInstanceSpell> BuildNew(const std::string& uuid, const Card& spell);

    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::SORCERY;
    }
    CardInstancePtr Clone() const override;

    template <class V>
    void fields(V& v) {
        CastableInstance::fields(v);
    }
};

class EquipmentInstance final : public CastableInstance {
    QM_BATTLE_CARD(EquipmentInstance)
  public:
    // The same object as `card`.
    std::shared_ptr<Equipment> equipment;
    // Set to true by CardInstanceChampion::BuildNew for the equipment a champion brings along.
    bool specialAbility = false;
    // The -1 makes the equipment available from turn 0 on. After activation on turn 3,
    // isAvailable(3) is false and isAvailable(4) is true.
    std::int32_t lastTurnActivated = -1;
    // Copied from the champion's equipment entry; isAvailable does not consult it.
    bool locked = false;

    EquipmentInstance() = default;
    EquipmentInstance(const Equipment& definition, std::string cardId);

    std::string ToString() const override { return equipment ? equipment->name : std::string(); }
    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::EQUIPMENT;
    }
    // Reads the flag of the equipment definition instead of the base class's check on card, and is
    // false without a definition.
    bool isAutoTarget() const override { return equipment && equipment->autoTarget; }
    std::shared_ptr<Ability> getFirstAbility() const override;
    CardInstancePtr Clone() const override;
    std::vector<std::string> getStartingKeywords() const override;
    // Usable once per turn.
    bool isAvailable(std::int32_t currentTurn) const { return lastTurnActivated < currentTurn; }

    void readJsonCustom(const Json& j) { readAndRelink(j, *this); }

    template <class V>
    void fields(V& v) {
        // The class's own keys come before the base keys: fieldTableOf keeps the first entry of a
        // repeated name, so the derived member wins.
        v("equipment", equipment);
        v("specialAbility", specialAbility);
        v("lastTurnActivated", lastTurnActivated);
        v("locked", locked);
        CastableInstance::fields(v);
    }

  protected:
    // readAndRelink calls relink on the derived type, where it is protected, so the base needs
    // this friendship to compile.
    friend class CastableInstance;
    void relink() override;
};

class RelicInstance final : public CastableInstance {
    QM_BATTLE_CARD(RelicInstance)
  public:
    // The same object as `card`.
    std::shared_ptr<Relic> relic;
    // Starts at the definition's value; Clone carries over the current one.
    std::int32_t durability = 0;
    bool activated = false;

    RelicInstance() = default;
    explicit RelicInstance(const Relic& definition);

    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::RELIC;
    }
    CardInstancePtr Clone() const override;
    std::vector<std::string> getStartingKeywords() const override;

    void readJsonCustom(const Json& j) { readAndRelink(j, *this); }

    template <class V>
    void fields(V& v) {
        v("relic", relic);
        v("durability", durability);
        v("activated", activated);
        CastableInstance::fields(v);
    }

  protected:
    // Needed for readAndRelink, as in EquipmentInstance.
    friend class CastableInstance;
    void relink() override;
};

}  // namespace qm
