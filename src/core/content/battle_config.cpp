/*
 * Turns the references held by a BattleConfig into records. The three behaviours go through
 * resolve, which returns the cached record, or looks up the referenced id, or, without a
 * reference, asks BattleConfigManager for the default of that list. The battle ability takes its
 * own path because it has no default. The const getters fill mutable caches.
 */
#include "core/content/battle_config.h"

#include "core/content/content_lookup.h"
#include "core/content/record_json.h"

namespace qm {

QM_RECORD_DEFINE(DrawBehaviour)
QM_RECORD_DEFINE(ManaBehaviour)
QM_RECORD_DEFINE(BloodBehaviour)
QM_RECORD_DEFINE(BattleAbility)
QM_RECORD_DEFINE(BattleConfig)
namespace {

template <class T>
std::shared_ptr<T> firstDefault() {
    if (const auto list = tryGetList<T>(true))
        for (const auto& record : *list)
            if (record && record->selectedAsDefault)
                return record;
    return nullptr;
}

// An id that is not found gives null and does not fall back to the default; the fallback is for a
// missing reference only. Because a null leaves the cache empty, the next call repeats the lookup.
template <class T>
std::shared_ptr<T> resolve(std::shared_ptr<T>& cache,
                           const std::shared_ptr<JsonReference>& reference,
                           std::shared_ptr<T> (*fallback)()) {
    if (!cache)
        cache = reference ? tryGet<T>(reference->idString, true) : fallback();
    return cache;
}

}  // namespace

std::shared_ptr<DrawBehaviour> BattleConfigManager::getDefaultDrawBehaviour() {
    return firstDefault<DrawBehaviour>();
}
std::shared_ptr<ManaBehaviour> BattleConfigManager::getDefaultManaBehaviour() {
    return firstDefault<ManaBehaviour>();
}
std::shared_ptr<BloodBehaviour> BattleConfigManager::getDefaultBloodBehaviour() {
    return firstDefault<BloodBehaviour>();
}

std::shared_ptr<DrawBehaviour> BattleConfig::drawBehaviour() const {
    return resolve(_drawBehaviour, drawBehaviourReference,
                   &BattleConfigManager::getDefaultDrawBehaviour);
}

std::shared_ptr<ManaBehaviour> BattleConfig::manaBehaviour() const {
    return resolve(_manaBehaviour, manaBehaviourReference,
                   &BattleConfigManager::getDefaultManaBehaviour);
}

std::shared_ptr<BloodBehaviour> BattleConfig::bloodBehaviour() const {
    return resolve(_bloodBehaviour, bloodBehaviourReference,
                   &BattleConfigManager::getDefaultBloodBehaviour);
}

// The reference is tested before the cache, so without one the answer is null.
std::shared_ptr<BattleAbility> BattleConfig::battleAbility() const {
    if (!battleAbilityReference)
        return nullptr;
    if (!_battleAbility)
        _battleAbility = tryGet<BattleAbility>(battleAbilityReference->idString, true);
    return _battleAbility;
}

QM_RECORD_LIST_DEFINE(BattleConfig);
QM_RECORD_LIST_DEFINE(DrawBehaviour);
QM_RECORD_LIST_DEFINE(BattleAbility);

}  // namespace qm
