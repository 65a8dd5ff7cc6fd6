/*
 * Sends the end-of-battle request and works through its reply. sendEndGameMessage turns text
 * parameters into a JSON frame, copies the user's quests into the static questsBeforeEndBattle and
 * hands the frame to the WSController with a reply handler. onEndGameReceived reads the reply,
 * stores the notification and calls the hooks for quest differences, analytics and push
 * notifications, ending with the caller's callback. The quest copy has to last until the
 * difference is computed, and as it is static, a later request replaces it.
 */
#include "net/end_battle_service.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <exception>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user_services.h"
#include "net/battle_notification.h"
#include "net/json_builder.h"
#include "net/ws_controller.h"
#include "platform/json_reader.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "EndBattleService";

// Puts objective progress into a list indexed by objective id minus one, so two versions of a
// quest can be compared slot by slot. With size 3, an objective with id "2" and progress 5 gives
// {0, 5, 0}. Ids that are not whole numbers from 1 to size, such as "0" or "4", are skipped; of
// two objectives with the same id the later one wins.
std::vector<int> objectiveList(const UserQuest& quest, std::size_t size, bool progress) {
    std::vector<int> out(size, 0);
    for (const auto& objective : quest.objectives) {
        if (!objective)
            continue;
        int number = 0;
        const auto& id = objective->id;
        const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
        // from_chars may stop early without an error, as after the 2 in "2a", so the end pointer
        // is checked too. The test for less than 1 comes before the cast, which would turn a
        // negative number into a huge one.
        if (ec != std::errc() || end != id.data() + id.size() || number < 1 ||
            static_cast<std::size_t>(number) > size)
            continue;
        out[static_cast<std::size_t>(number - 1)] = progress ? objective->progress : 0;
    }
    return out;
}

std::size_t objectiveCount(const UserQuest& a, const UserQuest& b) {
    return std::max(a.objectives.size(), b.objectives.size());
}

// Pairs quests by idString and writes one record per pair, in the order of the current list.
// Progress {1, 0} before and {3, 1} now gives "progress" {2, 1} and "before" {1, 0}. A quest
// missing from the earlier list gets no record.
std::vector<nlohmann::json> defaultQuestDiff(const EndBattleHooks::Quests& before,
                                             const EndBattleHooks::Quests& now) {
    std::vector<nlohmann::json> out;
    for (const auto& current : now) {
        if (!current)
            continue;
        for (const auto& earlier : before) {
            if (!earlier || earlier->idString != current->idString)
                continue;
            const std::size_t n = objectiveCount(*earlier, *current);
            const auto was = objectiveList(*earlier, n, true);
            auto gained = objectiveList(*current, n, true);
            for (std::size_t i = 0; i < n; ++i)
                gained[i] -= was[i];
            out.push_back({{"questId", current->questId},
                           {"progress", gained},
                           {"before", was},
                           {"total", nlohmann::json::array()},
                           {"complete", current->completed}});
            break;
        }
    }
    ManagerCallLog::record("QuestManager.createQuestDiff(" + std::to_string(before.size()) + ", " +
                           std::to_string(now.size()) + ")");
    return out;
}

EndBattleHooks defaultHooks() {
    HookDefaults asDefaults;
    EndBattleHooks hooks;
    hooks.createQuestDiff = &defaultQuestDiff;
    hooks.sendMissionComplete = [](const GameOverNotification&, const BattleNotification& battle,
                                   const GameInstance*) {
        ManagerCallLog::record("Analytics.sendMissionComplete(" + std::to_string(battle.missionID) +
                               ")");
    };
    hooks.sendTutorialStep = [](const std::string& step) {
        ManagerCallLog::record("Analytics." + step + "()");
    };
    hooks.calculateNextPushNotifications = [] {
        ManagerCallLog::record("PushNotificationManager.calculateNextPushNotifications()");
    };
    return hooks;
}

// Shares the quest objects of the session's list rather than copying them, and leaves out null
// entries. Without a stored list the result is empty. A caller that needs a fixed state has to
// clone them.
std::vector<std::shared_ptr<UserQuest>> currentQuests() {
    std::vector<std::shared_ptr<UserQuest>> out;
    if (const auto list = DataStore::session().GetData<JsonList<UserQuest>>())
        for (const auto& quest : *list)
            if (quest)
                out.push_back(quest);
    return out;
}

// A whole number's text as a JSON number; anything else is written as null, so the frame stays
// valid JSON and the server refuses the field rather than the client sending garbage.
void addNumber(JsonBuilder& builder, std::string_view key, const std::string& text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the text must be used up: "12" and "-3" pass, while "12.5" stops at the dot. A number
    // beyond 64 bits sets ec and also ends up as null.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
        builder.addField(key, value);
        return;
    }
    Logger::error(kPrefix, "Not a number for {0}: {1}", std::string(key), text);
    builder.addField(key, nullptr);
}
}  // namespace

// Built from the defaults on first use. restoreDefaults assigns into this same object, so
// references to it stay valid.
EndBattleHooks& EndBattleHooks::current() {
    static EndBattleHooks hooks = defaultHooks();
    return hooks;
}

void EndBattleHooks::restoreDefaults() {
    current() = defaultHooks();
}

void EndBattleBaseService::sendEndGameMessage(const EndBattleParameters& parameters,
                                              OnSuccess onSuccess,
                                              std::shared_ptr<GameInstance> gameInstance) {
    // getMessageName is virtual, so the derived service decides which request is sent while the
    // fields stay the same.
    const std::string name = getMessageName();
    Logger::debug(kPrefix, "{0}: challengerHp {1}, challengedHp {2}, winner {3}, turn {4}", name,
                  parameters.challengerHp, parameters.challengedHp, parameters.winner,
                  parameters.turn);
    JsonBuilder frame(name);
    addNumber(frame, "battleId", parameters.battleId);
    frame.addStringField("gameId", parameters.gameId);
    addNumber(frame, "challengerHp", parameters.challengerHp);
    addNumber(frame, "challengedHp", parameters.challengedHp);
    addNumber(frame, "winner", parameters.winner);
    addNumber(frame, "turn", parameters.turn);
    const auto body = platform::readJsonOrDiscarded(parameters.body);
    if (body.is_discarded()) {
        Logger::error(kPrefix, "The end-of-battle body is not JSON; sending an empty one");
        frame.addField("body", nlohmann::json::object());
    } else {
        frame.addField("body", body);
    }
    // A deep copy: a status push may change the quests before the reply arrives.
    questsBeforeEndBattle.clear();
    for (const auto& quest : currentQuests())
        questsBeforeEndBattle.push_back(std::make_shared<UserQuest>(cloneRecord(*quest)));
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    controller->sendMessageToBackend(
        frame,
        [onSuccess = std::move(onSuccess), gameInstance](const nlohmann::json& reply,
                                                         const std::string& text) {
            // A fresh reader serves the reply, so the handler does not refer to the service that
            // sent the request, which may be gone by then. The copied quests are static and reach
            // it all the same; gameInstance is kept alive by the captured shared_ptr.
            EndBattleBaseService reader;
            reader.onEndGameReceived(reply, text, onSuccess,
                                     [gameInstance](const GameOverNotification& notification,
                                                    const BattleNotification& battle) {
                                         if (EndBattleHooks::current().sendMissionComplete)
                                             EndBattleHooks::current().sendMissionComplete(
                                                 notification, battle, gameInstance.get());
                                     });
        },
        nullptr);
}

void EndBattleBaseService::onEndGameReceived(const nlohmann::json& json, const std::string& message,
                                             const OnSuccess& onSuccess,
                                             const OnAnalytics& onAnalytics) {
    Logger::debug(kPrefix, "onEndGameReceived");
    Logger::debug(kPrefix, "{0}", message);
    std::shared_ptr<GameOverNotification> notification;
    BattleNotification battle;
    try {
        const Json content = JsonTools::extractContent(json);
        notification = GameOverNotification::extractAndAddToGameSession(content);
        if (!notification || !notification->winner || !notification->error.empty())
            return;
        // battleInfo is optional: without it battle keeps its default values, and the steps below
        // run on those.
        if (content.is_object() && content.contains("battleInfo") &&
            content["battleInfo"].is_object())
            readJson(content["battleInfo"], battle);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Could not read the end-of-battle reply", e);
        return;
    }
    DataStore::session().UpdateOrAddData(notification);
    auto& hooks = EndBattleHooks::current();
    // The hook needs the copied quests, so it runs before they are cleared. An unset hook leaves
    // questProgress as it was.
    if (hooks.createQuestDiff) {
        std::vector<AnyJsonValue> progress;
        for (auto& record : hooks.createQuestDiff(questsBeforeEndBattle, currentQuests()))
            progress.push_back(AnyJsonValue{std::move(record)});
        notification->questProgress = std::move(progress);
    }
    questsBeforeEndBattle.clear();
    if (WSController* controller = WSController::Instance()) {
        // The any holds a shared_ptr to GameOverNotification, and a reader must any_cast to
        // exactly that type.
        std::any info = notification;
        controller->loadRewardsFromPvPBattle(info);
    }
    if (onAnalytics)
        onAnalytics(*notification, battle);
    checkForTutorialEvent(battle);
    if (hooks.calculateNextPushNotifications)
        hooks.calculateNextPushNotifications();
    if (onSuccess)
        onSuccess(notification);
}

void EndBattleBaseService::checkForTutorialEvent(const BattleNotification& battleNotification) {
    if (battleNotification.missionType != BattleNotification::TUTORIAL_MISSION)
        return;
    const char* step = nullptr;
    // Mission 1002, for example, reports "sendTutorialStep03"; an id outside 1001 to 1004 reports
    // nothing.
    switch (battleNotification.missionID) {
        case 1001:
            step = "sendTutorialStep02b";
            break;
        case 1002:
            step = "sendTutorialStep03";
            break;
        case 1003:
            step = "sendTutorialStep05";
            break;
        case 1004:
            step = "sendTutorialStep06";
            break;
        default:
            return;
    }
    if (EndBattleHooks::current().sendTutorialStep)
        EndBattleHooks::current().sendTutorialStep(step);
}

// A null error counts as no match; the text may stand anywhere in the message, in exactly this
// case.
bool EndBattleBaseService::isBattleAlreadyClosedError(const std::string* error) {
    return error && error->find("Battle already closed") != std::string::npos;
}

// A new hook has to be listed here as well, or the report of defaults misses it.
void EndBattleHooks::members(HookVisitor& v) {
    v.member("createQuestDiff", createQuestDiff);
    v.member("sendMissionComplete", sendMissionComplete);
    v.member("sendTutorialStep", sendTutorialStep);
    v.member("calculateNextPushNotifications", calculateNextPushNotifications);
}

namespace {
// Exists for its initializer, which registers the table during static initialization; the value
// itself is not read.
[[maybe_unused]] const bool kListed = HookTables::add(
    "EndBattleHooks", [](HookVisitor& v) { EndBattleHooks::current().members(v); }, sizeof(EndBattleHooks));
}  // namespace

}  // namespace qm
