/*
 * Resets the session and the managers, feeds each push through UserLoginStatus::processStatusBody
 * and writes down what it set off. Events arrive through temporary bus observers and manager calls
 * through ManagerCallLog; both lists are emptied before each push, so an entry belongs to the push
 * it is printed under. The session is not reset between pushes, so a later push acts on what
 * earlier ones left. All of this runs on shared global state, which a run overwrites and leaves
 * filled.
 */
#include "core/user/status_replay.h"

#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/secret_masker.h"
#include "core/user/user_login_status.h"
#include "core/user/user_services.h"

namespace qm {

namespace {

// The catalogue items of the content: resources, packs, cosmetics, consumables and the cards.
std::shared_ptr<SimpleItemCatalogue> catalogueFromContent() {
    auto catalogue = std::make_shared<SimpleItemCatalogue>();
    for (const char* list : {"Resource", "CardPackDefinition", "Cosmetic", "Consumable"}) {
        const auto text = JsonTools::getJsonsText(list);
        // A list that the content lacks is skipped, and the catalogue just holds fewer items.
        if (!text)
            continue;
        try {
            // The list is read whole before the first add, so one that fails to map adds nothing;
            // the error is logged and the other lists still load.
            if (const auto items = readRecordList<Item>(list, *text))
                for (const auto& item : *items)
                    catalogue->add(item);
        } catch (const JsonMappingError& e) {
            Logger::error("StatusReplay", "{0}", std::string(e.what()));
        }
    }
    for (const auto& card : JsonCardsManager::getCardsWithChampion())
        catalogue->add(card);
    return catalogue;
}

// Appends one "name: json" line, masked before it enters the report. A record that the session
// does not hold leaves no line at all.
template <class T>
void describe(std::string& out, const char* name) {
    if (const auto record = DataStore::session().GetData<T>())
        out += std::string(name) + ": " + maskSecrets(toJsonText(*record)) + "\n";
}

// The fixed order keeps reports comparable between runs. A new kind of session record shows in the
// report only once it is listed here.
std::string sessionRecords() {
    std::string out;
    describe<User>(out, "User");
    describe<UserInventory>(out, "UserInventory");
    describe<UserResources>(out, "UserResources");
    describe<UserProgression>(out, "UserProgression");
    describe<UserCampaignProgression>(out, "UserCampaignProgression");
    describe<JsonList<UserQuest>>(out, "UserQuest list");
    describe<UserFriends>(out, "UserFriends");
    describe<UserSoloProgression>(out, "UserSoloProgression");
    describe<VersusSeason>(out, "VersusSeason");
    describe<UserGloryPath>(out, "UserGloryPath");
    describe<UserQuestHistory>(out, "UserQuestHistory");
    describe<JsonList<UserMonetizationPack>>(out, "UserMonetizationPack list");
    describe<UserTutorialProgression>(out, "UserTutorialProgression");
    describe<UserCollection>(out, "UserCollection");
    describe<OpenPackData>(out, "OpenPackData");
    describe<RecruitmentData>(out, "RecruitmentData");
    describe<JsonList<UserDeck>>(out, "UserDeck list");
    describe<JsonList<PopupDefinition>>(out, "PopupDefinition list");
    return out;
}

}  // namespace

StatusReplayResult replayStatusPushes(
    const std::vector<std::pair<std::string, std::string>>& pushes) {
    StatusReplayResult result;
    // The catalogue is set after the defaults are restored, so that it stays in force, and the
    // call log is cleared last, so that calls made during the setup are not reported.
    DataStore::session().clear();
    UserServices::restoreDefaults();
    UserServices::setItems(catalogueFromContent());
    UserServices::installCardServices();
    ManagerCallLog::clear();

    std::vector<std::string> events;
    auto* bus = NotificationManager::Instance();
    const std::string names[] = {std::string(NotificationManager::UPDATE_INVENTORY),
                                 std::string(NotificationManager::QUESTS_CHANGED_NOTIFICATION)};
    // Kept until the end because removeObserver is given the same callbacks again. They write to
    // the local `events` by reference, so they must be off the bus before this function returns.
    std::vector<NotificationCallback> callbacks;
    for (const auto& name : names) {
        callbacks.emplace_back([&events, name] { events.push_back(name); });
        bus->addObserver(name, callbacks.back());
    }
    const UserResourcesChanged resources(
        [&events](const UserResources&) { events.push_back("user resources changed"); });
    bus->listenToUserResourcesChanges(resources);

    for (const auto& [name, text] : pushes) {
        bool hard = true;
        std::string body = text;
        try {
            const Json push = Json::parse(text);
            // Only an object with exactly one key is unwrapped. {"status": {...}} gives the inner
            // body and a soft update, while {"user": {...}, "status": "x"} has two keys and is
            // handed on whole as a full status.
            if (push.is_object() && push.size() == 1 &&
                (push.contains("fullStatus") || push.contains("status"))) {
                hard = push.contains("fullStatus");
                body = push.begin()->dump();
            }
        } catch (const Json::exception&) {
            // Handed on as it is: the status reader logs what does not read.
        }
        events.clear();
        ManagerCallLog::clear();
        const bool applied = UserLoginStatus::processStatusBody(body, hard);
        // The push has already been applied by now, so an earlier failure never skips a later
        // push; it only keeps the overall result false.
        result.allApplied = result.allApplied && applied;
        result.report += "== " + name + " (" + (hard ? "fullStatus" : "status") + ")" +
                         (applied ? "" : ": not read") + "\n";
        for (const auto& event : events)
            result.report += "event " + event + "\n";
        for (const auto& call : ManagerCallLog::calls())
            result.report += "call " + call + "\n";
    }
    result.report += "== session\n" + sessionRecords();
    result.report += "time difference (s): " +
                     std::to_string(UserLoginStatus::clientServerTimeDifference.totalSeconds()) +
                     "\n";

    // Name and callback share an index, as both were filled from `names` in order.
    for (std::size_t i = 0; i < callbacks.size(); ++i)
        bus->removeObserver(names[i], callbacks[i]);
    bus->stopListeningToUserResourcesChanges(resources);
    return result;
}

}  // namespace qm
