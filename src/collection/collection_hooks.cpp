/*
 * Keeps the single shared set of collection hooks and fills it with defaults that answer from the
 * card content and the user's champions. The set is built on the first call of current(), and code
 * that installs a hook writes into that same object. HookTables gets a visitor through which the
 * members are listed by name.
 */
#include "collection/collection_hooks.h"

#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"

namespace qm {

namespace {

// The first match in list order wins; null entries are skipped, and a missing list counts as no
// match.
std::shared_ptr<Champion> heroCardChampion(const Card& card) {
    const auto champions = JsonCardsManager::getChampions();
    if (!champions)
        return nullptr;
    for (const auto& champion : *champions)
        if (champion && champion->isHeroCard(card))
            return champion;
    return nullptr;
}

CollectionHooks defaults() {
    HookDefaults asDefaults;
    CollectionHooks h;
    h.getChampionAcensionCards = heroCardChampion;
    h.getTutorialChampion = [] {
        return CardServices::champions().getUserChampion(CollectionHooks::ID_TUTORIAL_CHAMPION);
    };
    h.getMissionsWithReward = [](const Card&) { return CollectionHooks::MissionReward{}; };
    return h;
}

}  // namespace

CollectionHooks& CollectionHooks::current() {
    static CollectionHooks hooks = defaults();
    return hooks;
}

void CollectionHooks::restoreDefaults() {
    // Assigns in place: references from current() stay valid, but hooks installed earlier are
    // replaced.
    current() = defaults();
}

void CollectionHooks::members(HookVisitor& v) {
    v.member("getChampionAcensionCards", getChampionAcensionCards);
    v.member("getTutorialChampion", getTutorialChampion);
    v.member("getMissionsWithReward", getMissionsWithReward);
}

namespace {
[[maybe_unused]] const bool kListed = HookTables::add(
    "CollectionHooks", [](HookVisitor& v) { CollectionHooks::current().members(v); }, sizeof(CollectionHooks));
}  // namespace

}  // namespace qm
