/*
 * Keeps a per-thread chain of memos, with the innermost one answering blood ability questions from
 * the names it has read. Has falls back to the side itself when no memo lives, the side has no
 * champion or the level has no ascension record.
 */
#include "battle/opponent/ai_blood_ability_memo.h"

#include <algorithm>

#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"

namespace qm {

namespace {

thread_local AIBloodAbilityMemo* current = nullptr;

}  // namespace

AIBloodAbilityMemo::AIBloodAbilityMemo() : outer_(current) {
    current = this;
}

// Memos must go in the reverse order of their creation, or current would point to a destroyed one.
AIBloodAbilityMemo::~AIBloodAbilityMemo() {
    current = outer_;
}

const AIBloodAbilityMemo::Entry& AIBloodAbilityMemo::entryFor(
    const std::shared_ptr<Card>& definition, int level) {
    for (const Entry& entry : entries_)
        if (entry.definition == definition && entry.level == level)
            return entry;
    Entry entry;
    entry.definition = definition;
    entry.level = level;
    entry.kept = CardServices::ascension().bloodAbilitiesAtLevel(level).has_value();
    if (entry.kept)
        if (const auto* champion = dynamic_cast<const Champion*>(definition.get()))
            entry.names = champion->getBloodAbilityNames(level);
    entries_.push_back(std::move(entry));
    // The reference holds only until the next entry is added, since growth may move the entries.
    return entries_.back();
}

bool AIBloodAbilityMemo::Has(const GameUser* side, std::string_view name) {
    if (!side)
        return false;
    const CardInstanceChampion* hero = current ? side->champion() : nullptr;
    if (!hero)
        return side->HasBloodAbility(name);
    const Entry& entry = current->entryFor(hero->card, hero->level);
    if (!entry.kept)
        return side->HasBloodAbility(name);
    return std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end();
}

}  // namespace qm
