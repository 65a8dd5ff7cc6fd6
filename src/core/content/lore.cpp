/*
 * Builds the translation key of a realm from its name and resolves links to realms through the
 * card catalogue, keeping each realm once it is found.
 */
#include "core/content/lore.h"

#include <algorithm>
#include <cctype>

#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"

namespace qm {

QM_RECORD_DEFINE(Lore)

void LoreReference::writeJsonCustom(Json& j) const {
    j = Json{{"refId", refId}};
}

void LoreReference::hashCustom(RecordHash& hash) const {
    static const auto& refIdKey = detail::hashKey("refId");
    // Describes the same one-key object that writeJsonCustom() writes, so the two must change
    // together.
    hash.jsonObject({&refIdKey});
    if (hash.jsonKey(refIdKey))
        hash.jsonText(refId);
}

std::string Lore::nameKey() const {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "realm_" + lower;
}

std::string Lore::nameTranslate() const {
    return CardServices::text().getText(nameKey(), {}, CardTextService::Replace);
}

std::shared_ptr<Lore> LoreReference::referencedLore() const {
    // Only a found realm is kept, so changing refId afterwards does not switch to another realm.
    if (!referencedLore_)
        referencedLore_ = JsonCardsManager::getLore(refId);
    return referencedLore_;
}

std::string LoreSphere::id() const {
    const auto realm = loreRef();
    return realm ? realm->idString : std::string();
}

QM_RECORD_LIST_DEFINE(Lore);

}  // namespace qm
