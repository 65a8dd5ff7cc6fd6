/*
 * Finds the scripted cards for a draw by narrowing step by step: the session's battle gives a
 * mission id, the id a configuration, the round an entry and the side a list of names. The
 * configurations sit in one static list filled on first use, and each entry keeps the names it has
 * resolved.
 */
#include "tutorial/battles/tutorial_battle_config.h"

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/campaign.h"
#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/content/record_json.h"

namespace qm {

namespace {

std::optional<TutorialBattleConfig::List>& kept() {
    static std::optional<TutorialBattleConfig::List> list;
    return list;
}

// Null references and unresolved cards are left out, so the result can be shorter than the list
// and positions need not match.
std::vector<std::string> namesOfCards(const std::vector<std::shared_ptr<CardReference>>& cards) {
    std::vector<std::string> names;
    for (const auto& reference : cards)
        if (reference)
            if (const auto card = reference->card())
                names.push_back(card->name);
    return names;
}

}  // namespace

// ---- TutorialDrawCards

const std::vector<std::string>& TutorialDrawCards::namesOf(bool player) const {
    // Resolved once, so an unknown id is reported once and not on every draw.
    auto& names = player ? playerNames_ : enemyNames_;
    // Only the side asked for is resolved. Later changes to its card list have no effect on this
    // entry.
    if (!names)
        names = namesOfCards(player ? playerCards : enemyCards);
    return *names;
}

std::vector<std::string> TutorialDrawCards::getCardsToDraw(const GameUser& gameUser) const {
    return namesOf(gameUser.isPlayer());
}

// ---- TutorialBattleConfig

const TutorialBattleConfig::List& TutorialBattleConfig::allConfigs() {
    auto& list = kept();
    if (!list) {
        // The list exists before the read, so a missing or failing one leaves an empty list that
        // is kept and not tried again until reset().
        list.emplace();
        try {
            if (const auto read = JsonTools::getList<TutorialBattleConfig>(true))
                for (const auto& config : *read)
                    if (config)
                        list->push_back(config);
        } catch (const std::exception& e) {
            list->clear();
            Logger::error("TutorialBattleConfig", e.what());
        }
    }
    return *list;
}

// Ends the life of the list allConfigs() returned by reference; configurations held by shared
// pointer live on.
void TutorialBattleConfig::reset() { kept().reset(); }

std::shared_ptr<TutorialBattleConfig> TutorialBattleConfig::getByMissionId(
    std::uint64_t missionId) {
    // No null check is needed here, since allConfigs() drops null entries while filling the list.
    for (const auto& config : allConfigs())
        if (config->missionId == missionId)
            return config;
    return nullptr;
}

std::shared_ptr<TutorialBattleConfig> TutorialBattleConfig::getCurrentBattleConfig() {
    const auto info = BattleInfo::getActive();
    if (!info || !info->isTutorial())
        return nullptr;
    return getByMissionId(info->mission->id);
}

std::shared_ptr<TutorialDrawCards> TutorialBattleConfig::getDrawCards(int round) const {
    for (const auto& entry : drawCards)
        if (entry && entry->round == round)
            return entry;
    return nullptr;
}

std::optional<std::vector<std::string>> TutorialBattleConfig::getCardsToDraw(
    const GameInstance& gameInstance, const GameUser& gameUser) const {
    const auto entry = getDrawCards(gameInstance.getRound());
    // No entry gives nullopt, while an entry that lists nothing for this side gives an empty
    // vector.
    if (!entry)
        return std::nullopt;
    return entry->getCardsToDraw(gameUser);
}

QM_RECORD_LIST_DEFINE(TutorialBattleConfig);

}  // namespace qm
