#include "battle/rules/state/battle_definitions.h"

#include <mutex>
#include <unordered_map>

#include "core/content/ally.h"
#include "core/content/equipment.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "core/services/data_store.h"

namespace qm {
namespace {

// The stored content definition at this address, else null. Only the stored lists count: a
// lookup must neither load a list nor run its filters.
template <class T>
std::shared_ptr<Card> stored(const Card& source) {
    const auto* kind = dynamic_cast<const T*>(&source);
    if (!kind)
        return nullptr;
    if (const auto list = DataStore::session().GetData<JsonList<T>>())
        for (const auto& record : *list)
            if (record.get() == kind)
                return record;
    return nullptr;
}

std::shared_ptr<Card> storedDefinition(const Card& source) {
    switch (source.cardType) {
        case CardType::ALLY:
            return stored<Ally>(source);
        case CardType::SPELL:
            return stored<Spell>(source);
        case CardType::EQUIPMENT:
            return stored<Equipment>(source);
        case CardType::RELIC:
            return stored<Relic>(source);
        case CardType::CHAMPION:
            break;  // a battle sets its champion's strength and health on its own copy
    }
    return nullptr;
}

struct Forms {
    std::mutex mutex;
    // Keyed by address; an entry counts only while its content definition lives, so an address
    // used again by another definition never finds the old copy.
    struct Entry {
        std::weak_ptr<Card> source;
        std::shared_ptr<Card> form;
    };
    std::unordered_map<const Card*, Entry> bySource;
    std::unordered_map<const Card*, std::weak_ptr<Card>> forms;
};

Forms& forms() {
    static Forms cache;
    return cache;
}

}  // namespace

std::shared_ptr<Card> battleDefinition(const Card& source) {
    auto& cache = forms();
    {
        std::lock_guard lock(cache.mutex);
        if (const auto it = cache.forms.find(&source); it != cache.forms.end()) {
            if (auto form = it->second.lock())
                return form;
            cache.forms.erase(it);
        }
        if (const auto it = cache.bySource.find(&source); it != cache.bySource.end()) {
            if (it->second.source.lock().get() == &source)
                return it->second.form;
            cache.forms.erase(it->second.form.get());
            cache.bySource.erase(it);
        }
    }
    auto content = storedDefinition(source);
    auto form = source.cloneForBattle();
    if (!content || !form)
        return form;
    for (const auto& ability : form->abilities)
        if (ability)
            ability->markShared();
    std::lock_guard lock(cache.mutex);
    cache.bySource[&source] = {content, form};
    cache.forms[form.get()] = form;
    return form;
}

void clearBattleDefinitions() {
    auto& cache = forms();
    std::lock_guard lock(cache.mutex);
    cache.bySource.clear();
    cache.forms.clear();
}

}  // namespace qm
