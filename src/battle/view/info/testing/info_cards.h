/*
 * Builds abilities and cards in play directly in memory, without loading content or starting a
 * battle. A flat set of options becomes an ability instance over its own definition, and a name
 * becomes an ally or champion over its own. Each call makes both objects anew, so a test can
 * change one result without touching another. The makers do not join abilities to cards; that is
 * left to the caller.
 */
#pragma once
// Test support: small battle cards with hand-made abilities for the status and zoom tests.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/content/champion.h"

namespace qm::testing {

// A test sets only the options it is about; the defaults give an attached ability that is not a
// clone and has no attachable part.
struct AbilitySpec {
    AbilityTemplateName templateName = AbilityTemplateName::DAMAGE;
    ExecutionTime time = ExecutionTime::NONE;
    std::string name = "Plain";
    // Empty: no details box.
    std::string description = "does a thing";
    bool attachablePart = false;
    ExecutionTime attachTime = ExecutionTime::NONE;
    bool attached = true;
    bool clone = false;
    std::int64_t value = -1;
    std::string statusAnimation{};
    std::string ownerName = "Source";
    std::string ownerImage{};
    std::int32_t stacked = 0;
};

inline std::shared_ptr<AbilityInstance> makeAbility(const AbilitySpec& s) {
    auto def = std::make_shared<Ability>();
    def->templateName = s.templateName;
    def->executionTime = s.time;
    def->name = s.name;
    def->descriptionKey = s.description;
    def->statusAnimation = s.statusAnimation;
    // `attachTime` reaches the definition only together with `attachablePart`; set alone, it has
    // no effect.
    if (s.attachablePart) {
        def->attachable = std::make_shared<Attachable>();
        def->attachable->time = s.attachTime;
    }
    auto a = std::make_shared<AbilityInstance>(def);
    // The address keeps two living abilities of the same name apart. It differs between runs, so a
    // test must not compare the id with a fixed text.
    a->id = "ab-" + s.name + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(a.get()));
    a->attached = s.attached;
    a->isAttachedClone = s.clone;
    a->value.value = s.value;
    a->ownerNameTranslated = s.ownerName;
    a->ownerName = s.ownerName;
    a->ownerImage = s.ownerImage;
    a->stackedAbilities = s.stacked;
    return a;
}

// A card in play of kind `Instance` over a definition of kind `Definition`.
template <class Instance, class Definition>
std::shared_ptr<Instance> makeFighter(const std::string& name, CardType type) {
    auto def = std::make_shared<Definition>();
    def->name = name;
    def->cardType = type;
    auto card = std::make_shared<Instance>();
    // The id comes from the name alone: "Imp" gives "card-Imp", and two fighters of one name share
    // it.
    card->id = "card-" + name;
    card->card = def;
    card->inPlay = true;
    return card;
}

inline std::shared_ptr<CardInstanceAlly> makeAlly(const std::string& name = "Imp") {
    return makeFighter<CardInstanceAlly, Ally>(name, CardType::ALLY);
}

inline std::shared_ptr<CardInstanceChampion> makeChampion(const std::string& name = "Hero") {
    return makeFighter<CardInstanceChampion, Champion>(name, CardType::CHAMPION);
}

}  // namespace qm::testing
