#pragma once
// A card in one battle: its instance id, its own copy of the card definition, the ability
// instances it carries, its current costs and the flags of where it is and what happened to it.
// The kinds (fighting_cards.h, castable_cards.h) add their fields; every kind has one field
// table (fields() below and in the kinds) that serves the JSON form, the deep copies and the
// by-name access of the ability templates.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/field_table.h"
#include "core/content/card.h"
#include "core/content/equipment.h"
#include "core/content/json_value.h"
#include "core/content/record_copy.h"

namespace qm {

// Any JSON value kept as it came: the values lookup abilities store on a card, records whose
// type is read later.
struct AnyJsonValue {
    JsonValue value;
    bool operator==(const AnyJsonValue&) const = default;
};
template <>
struct JsonCodec<AnyJsonValue> {
    static void read(const Json& j, AnyJsonValue& out);
    static void write(const AnyJsonValue& in, Json& out);
};
template <>
struct PlainCopy<AnyJsonValue> : std::true_type {};

using LookupValue = AnyJsonValue;

class CardLookupValues {
  public:
    std::map<std::string, std::vector<LookupValue>> lookupValues;

    const std::vector<LookupValue>* GetValues(const std::string& key) const;
    std::vector<LookupValue>& GetOrAddValues(const std::string& key) { return lookupValues[key]; }
    void AddValue(const std::string& key, LookupValue value) {
        GetOrAddValues(key).push_back(std::move(value));
    }
    void ClearLookupValues(const std::string& key) { lookupValues.erase(key); }

    template <class V>
    void fields(V& v) {
        v("lookupValues", lookupValues);
    }
};

// The battle initialisation data's card records.
class GenericObjectData {
  public:
    std::string id;
    std::string name;

    GenericObjectData() = default;
    GenericObjectData(std::string objectId, std::string objectName)
        : id(std::move(objectId)), name(std::move(objectName)) {}
    explicit GenericObjectData(const JsonObjectBase& json) : id(json.idString), name(json.name) {}

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("name", name);
    }
};

class CardInstanceData : public GenericObjectData {
  public:
    std::string instanceId;

    CardInstanceData() = default;
    CardInstanceData(std::string uuid, const Card& card)
        : GenericObjectData(card), instanceId(std::move(uuid)) {}

    template <class V>
    void fields(V& v) {
        v("instanceId", instanceId);
        GenericObjectData::fields(v);
    }
};

class EquipmentInstanceData : public CardInstanceData {
  public:
    bool locked = false;

    EquipmentInstanceData() = default;
    EquipmentInstanceData(std::string uuid, const Equipment& equipment, bool isLocked)
        : CardInstanceData(std::move(uuid), equipment), locked(isLocked) {}

    template <class V>
    void fields(V& v) {
        v("locked", locked);
        CardInstanceData::fields(v);
    }
};

class Champion;
class Relic;
class CardInstanceAttack;
class CardInstanceChampion;

class ChampionInstanceData : public CardInstanceData {
  public:
    std::int32_t level = 0;
    std::vector<EquipmentInstanceData> equipments;
    std::vector<CardInstanceData> relics;
    std::int32_t strength = 0;
    std::int32_t health = 0;
    std::int32_t rankPoints = 0;

    ChampionInstanceData() = default;
    // For battles set up by the client: equipment entries with new ids, locked from the position
    // that the champion's ascension level no longer unlocks.
    ChampionInstanceData(std::string uuid, const Champion& champion, std::int32_t championLevel,
                         const std::vector<std::shared_ptr<Relic>>& relicList);

    template <class V>
    void fields(V& v) {
        v("level", level);
        v("equipments", equipments);
        v("relics", relics);
        v("strength", strength);
        v("health", health);
        v("rankPoints", rankPoints);
        CardInstanceData::fields(v);
    }
};

struct CardInstanceReference {
    std::string cardId;
    template <class V>
    void fields(V& v) {
        v("cardId", cardId);
    }
};

struct StatusAttached {
    AbilityTemplateName templateType = AbilityTemplateName::DAMAGE;
    std::string description;
    std::int32_t data = 0;
    std::string label;
    std::string rightText;

    std::string ToString() const;

    template <class V>
    void fields(V& v) {
        v("templateType", templateType);
        v("description", description);
        v("data", data);
        v("label", label);
        v("rightText", rightText);
    }
};

// The common part of every card kind's record declaration; QM_BATTLE_CARD_BASE_DEFINE(Self) or
// QM_BATTLE_CARD_DEFINE(Self) in the kind's .cpp defines what it declares.
#define QM_BATTLE_CARD_BASE(Self)                        \
    QM_RECORD(Self)                                      \
    const ::qm::FieldTable& fieldTable() const override; \
    ::qm::FieldRef fieldRef(std::string_view fieldName) override;

#define QM_BATTLE_CARD(Self)        \
    QM_BATTLE_CARD_BASE(Self)       \
    std::shared_ptr<::qm::CardInstance> copyOfSameKind(::qm::CopyContext& context) const override;

#define QM_BATTLE_CARD_BASE_DEFINE(Self)                        \
    QM_RECORD_DEFINE(Self)                                      \
    const ::qm::FieldTable& Self::fieldTable() const {          \
        return ::qm::fieldTableOf(const_cast<Self&>(*this));    \
    }                                                           \
    ::qm::FieldRef Self::fieldRef(std::string_view fieldName) { \
        return ::qm::fieldRefOf(*this, fieldName);              \
    }

#define QM_BATTLE_CARD_DEFINE(Self)                                                     \
    QM_BATTLE_CARD_BASE_DEFINE(Self)                                                    \
    std::shared_ptr<::qm::CardInstance> Self::copyOfSameKind(::qm::CopyContext& context) \
        const {                                                                         \
        auto made = ::qm::copyByConstructor(*this, context);                            \
        if (!made) {                                                                    \
            made = std::make_shared<Self>();                                            \
            ::qm::copyRecordFields(*this, *made, context);                              \
        }                                                                               \
        made->relink();                                                                 \
        return made;                                                                    \
    }

class CardInstance : public IDeepCloneable<CardInstance> {
    QM_RECORD_ROOT(CardInstance)
  public:
    std::string id;
    std::shared_ptr<Card> card;
    AbilityInstanceList attachedAbilities;
    std::string specification;
    std::string descriptionLong;
    bool summonedByUser = false;
    bool conjured = false;
    bool consumed = false;
    bool rebirthed = false;
    bool banished = false;
    bool discardProtected = false;
    std::int32_t currentLevel = 0;
    std::int32_t manaCost = 0;
    std::int32_t bloodCost = 0;
    bool inGraveyard = false;
    bool drawVoidDamage = false;
    bool inPlay = false;
    bool wasInGraveyard = false;
    std::int32_t drawSlot = 0;
    std::string ownerId;
    std::string ownerName;
    std::string ownerNameTranslated;
    std::string ownerImageName;
    CardType ownerType = CardType::SPELL;
    bool waitingToExecute = false;
    bool executesFromUserAction = false;
    std::shared_ptr<CardLookupValues> lookupValues;
    std::optional<std::vector<std::string>> cachedKeywords;

    // The field table of this card's kind, and a scalar field of it by name.
    virtual const FieldTable& fieldTable() const {
        return fieldTableOf(const_cast<CardInstance&>(*this));
    }
    virtual FieldRef fieldRef(std::string_view fieldName) { return fieldRefOf(*this, fieldName); }
    // A copy of the same kind, its fields copied as the field lists say.
    virtual std::shared_ptr<CardInstance> copyOfSameKind(CopyContext& context) const = 0;

    // The card as an ally or champion, else null: a refresh asks this of every card on the
    // board, more cheaply than a dynamic_cast.
    virtual CardInstanceAttack* asAttackCard() { return nullptr; }
    const CardInstanceAttack* asAttackCard() const {
        return const_cast<CardInstance&>(*this).asAttackCard();
    }
    // The card as a champion, else null: every refresh asks for each side's champion.
    virtual CardInstanceChampion* asChampion() { return nullptr; }

    virtual std::string ToString() const;
    virtual bool AffiliatesTo(AffiliationObject) const { return true; }
    // A copy sharing nothing; none for equipment and relics, as their JSON form does not say
    // which kind to build.
    CardInstancePtr DeepClone() const override;
    virtual std::string getImageBundle() const { return "cards"; }
    virtual bool isAutoTarget() const { return false; }
    virtual std::shared_ptr<Ability> getFirstAbility() const;
    // A snapshot of the card: definition copy and costs, without ability instances or flags.
    virtual CardInstancePtr Clone() const = 0;
    virtual void UpdateFromCardData();
    virtual std::int32_t LoadMaxHealth() const;
    virtual std::int32_t LoadStrength() const;
    virtual std::int32_t GetMaxHealth() const { return 0; }
    virtual std::int32_t GetStrength() const { return 0; }
    virtual void clearDescriptionCache() { cachedKeywords.reset(); }
    virtual std::vector<std::string> getStartingKeywords() const;
    virtual std::vector<std::string> getKeywords();
    virtual void loadKeywords();
    virtual bool allowsGameLogTargets() const { return false; }
    virtual std::int32_t getManaAbilityValue() const { return manaCost; }
    virtual bool HasCorruptActive() const;
    virtual bool HasVoidProtect() const { return false; }

    // The battle's card factory: a sorcery, ally or champion instance of the definition.
    static CardInstancePtr BuildCardInstance(const std::string& uuid, const Card& sourceCard,
                                             bool inGraveyard);

    // Ability list.
    AbilityInstanceList generateAbilityInstances() const;
    void AddAbilityInstances(const AbilityList& abilityList);
    void AddAttachedAbility(AbilityInstancePtr copy) {
        attachedAbilities.push_back(std::move(copy));
    }
    void AddAttachedAbilities(const AbilityInstanceList& copies);
    void RemoveAttachedAbility(const AbilityInstance* abilityInstance);
    void RemoveAttachedAbilities(const std::function<bool(const AbilityInstance&)>& query);
    void RemoveAbilityReference(std::string_view refId);
    bool RemoveAttachedAbilityByTemplateName(AbilityTemplateName templateName);
    void sortDeadAbilities();
    AbilityInstancePtr GetAbilityInstanceByReferenceId(std::string_view refId) const;
    AbilityInstancePtr GetAbilityInstanceById(std::string_view instanceId) const;
    AbilityInstancePtr GetAbilityInstanceByName(std::string_view abilityName) const;
    AbilityInstancePtr GetAbilityByTemplate(AbilityTemplateName templateName) const;
    AbilityInstancePtr GetAbilityByExecutionTime(ExecutionTime when) const;
    AbilityInstancePtr GetAbilityInstanceByNameAndExecutionTime(ExecutionTime when,
                                                                std::string_view abilityName) const;
    AbilityInstanceList getAttachedAbilitiesWithTemplate(AbilityTemplateName templateName) const;
    AbilityInstancePtr getAttachedAbilityWithTemplate(AbilityTemplateName templateName) const;
    bool HasAbility(const std::vector<std::string>& abilityNames) const;
    bool HasAbilityAtExecutionTime(ExecutionTime when,
                                   const std::vector<std::string>& abilityNames = {}) const;
    bool HasAbilityTemplate(const std::vector<AbilityTemplateName>& templateNames) const;
    bool hasAbilityWithMainTime(ExecutionTime time) const;
    bool hasAbilityWithAnyTime(ExecutionTime time) const;
    bool hasAbilityWithMainTarget(TargetAreaType targetArea) const;
    bool hasConsume() const { return hasAbilityWithMainTime(ExecutionTime::CONSUME); }
    bool hasSecondaryTarget() const {
        return hasAbilityWithMainTarget(TargetAreaType::SECONDARY_TARGET);
    }
    bool hasOnDrawEffect() const;
    bool hasSuffer() const;
    bool ownsAbilityInstance(const AbilityInstance& abilityInstance) const;
    AbilityInstanceList copyAbilitiesWithExecutionTime(ExecutionTime time) const;
    void duplicateAbilitiesWithExecutionTime(ExecutionTime time);
    std::string DebugGetAbilityNames() const;
    std::string DebugGetAttachedAbilityNames() const;
    void logAbilities() const {}

    // Kind and text queries.
    bool isAlly() const { return card && card->cardType == CardType::ALLY; }
    bool isSpell() const { return card && card->cardType == CardType::SPELL; }
    bool isChampion() const { return card && card->cardType == CardType::CHAMPION; }
    bool isEquipment() const { return card && card->cardType == CardType::EQUIPMENT; }
    bool HasSpecification(std::string_view spec) const;
    bool useArrowPointer() const;
    bool ShouldUpdateStatusAfterAbility() const;
    std::int32_t CalculateManaCost() const { return card ? card->mana : 0; }
    std::int32_t CalculateBloodCost() const { return card ? card->blood : 0; }

    void setOwner(const AbilityInstance& abilityInstance);
    void setOwner(const CardInstance& cardInstance);

    const std::vector<LookupValue>* GetLookupValues(const std::string& key) const;
    void AddLookupValue(const std::string& key, std::optional<LookupValue> value);
    void ClearLookupValues(const std::string& key);

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("card", card);
        v("attachedAbilities", attachedAbilities);
        v("specification", specification);
        v("descriptionLong", descriptionLong);
        v("summonedByUser", summonedByUser);
        v("conjured", conjured);
        v("consumed", consumed);
        v("rebirthed", rebirthed);
        v("banished", banished);
        v("discardProtected", discardProtected);
        v("currentLevel", currentLevel);
        v("manaCost", manaCost);
        v("bloodCost", bloodCost);
        v("inGraveyard", inGraveyard);
        v("drawVoidDamage", drawVoidDamage);
        v("inPlay", inPlay);
        v("wasInGraveyard", wasInGraveyard);
        v("drawSlot", drawSlot);
        v("ownerId", ownerId);
        v("ownerName", ownerName);
        v("ownerNameTranslated", ownerNameTranslated);
        v("ownerImageName", ownerImageName);
        v("ownerType", ownerType);
        v("waitingToExecute", waitingToExecute);
        v("executesFromUserAction", executesFromUserAction);
        v("lookupValues", lookupValues);
        v("cachedKeywords", cachedKeywords);
    }

  protected:
    CardInstance() = default;
    // The common part of Clone for allies and sorceries.
    void copyBasicFields(CardInstance& copy) const;
    // Restores links between fields after a copy or a read (equipment and relic definitions).
    virtual void relink() {}
    void putAbilitiesAtTheEnd(AbilityTemplateName templateName);
};

// A card-typed value becomes a kind by "card"."cardType": champion, ally, sorcery, equipment or
// relic; anything else is none.
template <>
struct JsonFactory<CardInstance> {
    static std::unique_ptr<CardInstance> create(const Json& j);
};

// The kind that the reader builds for a card whose definition has this type; null for none.
std::shared_ptr<CardInstance> newCardInstanceOfType(const Card* definition);

// Card definitions copy as the reader builds them: by "cardType".
template <>
struct CopyHooks<Card> {
    static std::shared_ptr<Card> clone(const Card& source, CopyContext& context);
};

// Card instances copy by kind; within a battle copy, once per source card.
std::shared_ptr<CardInstance> copyCardInstance(const CardInstance& source, bool asStaticKind,
                                               CopyContext& context);

// Every member of a card kind is in its field list.
template <class E>
requires std::is_base_of_v<CardInstance, E>
struct CopyConstructs<E> : std::true_type {};

template <class E>
requires std::is_base_of_v<CardInstance, E>
struct CopyHooks<E> {
    static std::shared_ptr<E> clone(const E& source, CopyContext& context) {
        auto made = copyCardInstance(source, !std::is_same_v<E, CardInstance>, context);
        if constexpr (std::is_same_v<E, CardInstance>)
            return made;
        else if (made && typeid(*made) == typeid(E))
            return std::static_pointer_cast<E>(std::move(made));
        else
            return std::dynamic_pointer_cast<E>(std::move(made));
    }
};

}  // namespace qm
