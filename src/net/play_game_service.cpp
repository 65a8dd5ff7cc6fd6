/*
 * Builds and sends the request that starts a battle, and hands the battle state to the caller when
 * the reply succeeds. playMessage turns a BattleInfo into a solo, tutorial or campaign frame,
 * sendPlayMessage sends it through the backend, and onPlayReceived finishes the start. The state
 * is taken from the session store, not parsed from the reply text, so it must be stored before
 * onPlayReceived runs.
 */
#include "net/play_game_service.h"

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/campaign.h"
#include "core/content/card_reference.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "net/battle_bridge.h"
#include "net/end_battle_service.h"
#include "net/json_builder.h"
#include "net/session_hooks.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "PlayGameService";
}

JsonBuilder PlayGameService::playMessage(const BattleInfo& battleInfo) {
    const auto& hooks = SessionHooks::current();
    if (battleInfo.isSolo()) {
        JsonBuilder frame("PlayGameSolo");
        // A missing champion, reference or deck goes out as an empty string, so the field is still
        // present; soloMatch is read without a check and must be set.
        const auto& champion = battleInfo.userChampion;
        frame.addStringField("championId", champion && champion->championReference
                                               ? champion->championReference->id
                                               : std::string());
        frame.addField("pos", battleInfo.soloMatch->opponentPos);
        frame.addStringField("deckId", battleInfo.deck ? battleInfo.deck->idString : "");
        // Both an unset hook and a hook that returns nothing leave the field out altogether.
        if (const auto configId = hooks.configId ? hooks.configId() : std::nullopt)
            frame.addStringField("configId", *configId);
        return frame;
    }
    std::string name = battleInfo.isTutorial() ? "PlayGameTutorial" : "PlayGameCampaign";
    // The tutorial check comes first, so the switch can only turn "PlayGameCampaign" into
    // "PlayGameCampaignReversed".
    if (!battleInfo.isTutorial() && hooks.reversedDecks && hooks.reversedDecks())
        name += "Reversed";
    JsonBuilder frame(name);
    const std::string campaignId = battleInfo.campaign ? battleInfo.campaign->idString : "";
    const std::uint64_t missionId = battleInfo.mission ? battleInfo.mission->id : 0;
    frame.addStringField("campaignId", campaignId);
    frame.addField("missionId", missionId);
    frame.addField("difficulty", battleInfo.SelectedDifficulty);
    frame.addField("ignoreRewards", false);
    frame.addStringField("deckId", battleInfo.deck ? battleInfo.deck->idString : "");
    if (const auto configId = hooks.configId ? hooks.configId() : std::nullopt)
        frame.addStringField("configId", *configId);
    return frame;
}

void PlayGameService::sendPlayMessage(const BattleInfo& battleInfo, OnSuccess onSuccess) {
    Logger::debug(kPrefix, "sendPlayMessage");
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    JsonBuilder frame = playMessage(battleInfo);
    // Both ids must match, and the step is reported before the request is sent, whatever the reply
    // will be.
    if (!battleInfo.isSolo() && battleInfo.campaign && battleInfo.mission &&
        battleInfo.campaign->idString == TUTORIAL_CAMPAIGN_ID &&
        battleInfo.mission->id == TUTORIAL_MISSION_ID)
        EndBattleHooks::current().sendTutorialStep("sendTutorialStep02a");
    controller->sendMessageToBackend(
        frame,
        [onSuccess = std::move(onSuccess)](const nlohmann::json&, const std::string& text) {
            onPlayReceived(text, onSuccess);
        },
        nullptr);
}

void PlayGameService::onPlayReceived(const std::string& text, const OnSuccess& onSuccess) {
    Logger::debug(kPrefix, "onPlayReceived");
    auto& session = DataStore::session();
    const auto state = session.GetData<GameInstance>();
    if (!state) {
        Logger::error(kPrefix, "The play reply left no battle state: there is no battle to start");
        return;
    }
    BattleBridge::current().removeGameOverNotification();
    // Stored after the old game-over record is removed and before the callback, so the caller
    // already finds the session in its new condition.
    session.UpdateOrAddData(state);
    if (onSuccess)
        onSuccess(state, text);
}

}  // namespace qm
