/*
 * Resolves an owned champion to its content definition and answers questions about champion levels
 * from one shared level list. UserChampion's lookups go through card(), which turns a missing
 * reference into null, so callers fall back to an empty id or to "Neutral" alone. Level lookups go
 * through getChampionsAscensions(), which loads the static list on first use and then serves the
 * same records until reset(). isMaxLevel() joins the two halves by looking up the owned level in
 * that list.
 */
#include "core/user/user_champion.h"

#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/content/record_json.h"

namespace qm {

std::shared_ptr<Card> UserChampion::card() const {
    return championReference ? championReference->card() : nullptr;
}

std::shared_ptr<Champion> UserChampion::champion() const {
    // The cast gives null when the referenced card is not a Champion, while card() and id() still
    // answer for it.
    return std::dynamic_pointer_cast<Champion>(card());
}

std::string UserChampion::id() const {
    const auto definition = card();
    return definition ? definition->idString : std::string();
}

std::shared_ptr<UserChampion> UserChampion::clone() const {
    auto copy = std::make_shared<UserChampion>();
    // The reference object is shared with the copy, not duplicated.
    copy->championReference = championReference;
    copy->level = level;
    copy->lore = lore;
    copy->xp = xp;
    return copy;
}

std::vector<std::string> UserChampion::getStandardLoreNames() const {
    std::vector<std::string> names;
    // Null spheres and spheres without a realm are skipped, so there can be fewer names than
    // spheres.
    if (const auto definition = card())
        for (const auto& sphere : definition->loreSpheres)
            if (const auto realm = sphere ? sphere->loreRef() : nullptr)
                names.push_back(realm->name);
    names.emplace_back("Neutral");
    return names;
}

bool UserChampion::isMaxLevel() const {
    const auto record = ChampionAscension::getChampionAscension(level);
    // A level without a record counts as not final.
    return record && record->finalLevel;
}

std::shared_ptr<JsonList<ChampionAscension>> ChampionAscension::getChampionsAscensions() {
    if (!ascensionList) {
        try {
            // A mapping error leaves the list null, so the next call tries to read it again.
            ascensionList = JsonTools::getList<ChampionAscension>();
        } catch (const JsonMappingError& e) {
            Logger::error("ChampionAscension", "Could not read the champion levels: {0}",
                          std::string(e.what()));
        }
    }
    if (ascensionList)
        for (const auto& record : *ascensionList)
            if (record && record->reward)
                record->reward->clearConsolidateList();
    return ascensionList;
}

std::shared_ptr<ChampionAscension> ChampionAscension::getChampionAscension(int level) {
    if (const auto list = getChampionsAscensions())
        for (const auto& record : *list)
            if (record && record->level == level)
                return record;
    return nullptr;
}

std::shared_ptr<ChampionAscension> ChampionAscension::getLast() {
    if (const auto list = getChampionsAscensions())
        for (const auto& record : *list)
            if (record && record->finalLevel)
                return record;
    return nullptr;
}

std::string ChampionAscension::getLevelWithCard() {
    if (const auto list = getChampionsAscensions())
        for (const auto& record : *list)
            if (record && record->reward && record->reward->heroCard)
                return record->name;
    return {};
}

bool ChampionAscension::unlocksAbilitie() const {
    // Level 1 has no predecessor and is measured against one ability: 2 gives true, 1 gives false.
    if (level == 1)
        return equipments > 1;
    const auto list = getChampionsAscensions();
    // This is the previous level's list index, so records must stand in level order from 1 without
    // gaps: level 3 reads index 1, which is level 2.
    const long previous = static_cast<long>(level) - 2;
    // A level whose previous one is not in the list adds nothing.
    if (!list || previous < 0 || previous >= static_cast<long>(list->size()))
        return false;
    const auto& before = (*list)[static_cast<std::size_t>(previous)];
    return before && before->equipments < equipments;
}

void ChampionAscension::reset() {
    // Only the static pointer is dropped; a caller still holding the list keeps it alive.
    ascensionList.reset();
}

QM_RECORD_LIST_DEFINE(ChampionAscension);

}  // namespace qm
