/*
 * Turns the text of a status push into a record and spreads its parts over the session store and
 * the user services. processStatusBody drives the path: the parser fills a record part by part,
 * setValues updates the static user and clock values, and addToGameSession passes the parts on.
 * With hardUpdate set, a missing part often means removal; without it, missing parts leave the
 * session alone. The clock difference is static state shared with clientDate and getServerTime, so
 * their answers depend on the last push that had a readable date.
 */
#include "core/user/user_login_status.h"

#include <cctype>

#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user_services.h"

namespace qm {

namespace {

constexpr std::string_view kPrefix = "UserLoginStatus";

// Reads each part on its own: a part that does not read is logged and keeps its value.
struct TolerantReader {
    // Borrowed from the parsed tree, which has to outlive the reader.
    const Json::object_t& object;

    template <class M>
    void operator()(std::string_view key, M& member) {
        // A missing key leaves the member at its default, so a pointer part stays null and
        // addToGameSession treats it as absent.
        const auto it = object.find(key);
        if (it == object.end())
            return;
        // Only mapping errors are absorbed here. Another kind of exception ends the read, and
        // processStatusBody then returns false.
        try {
            readJson(it->second, member);
        } catch (const JsonMappingError& e) {
            const auto where = e.underKey(key);
            Logger::error(kPrefix, "Skipped the status part {0}: {1}", std::string(key),
                          where.path() + ": " + where.problem());
        }
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {}
    void ignored(std::string_view) {}
};

// "yyyyMMddHHmmss", exactly.
std::optional<DateTime> parseServerDate(std::string_view text) {
    // The length comes first because num reads fixed positions up to index 13.
    if (text.size() != 14)
        return std::nullopt;
    // Without this check a sign, space or colon would be counted as a digit by num.
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Reads n digits starting at position at: in "20231114221320", num(0, 4) gives 2023 and num(4,
    // 2) gives 11.
    const auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const DateTime date{num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2), 0};
    // Fourteen digits can still name an impossible date: "20231399000000" gets this far with month
    // 13.
    if (!DateUtils::isValid(date))
        return std::nullopt;
    return date;
}

// Without hardUpdate a null part changes nothing. T alone selects the session entry to remove.
template <class T>
void storeOrDrop(const std::shared_ptr<T>& part, bool hardUpdate) {
    auto& session = DataStore::session();
    if (part)
        session.UpdateOrAddData(part);
    else if (hardUpdate)
        session.RemoveData<T>();
}

}  // namespace

// Takes the difference away where getServerTime adds it: with the server 10 seconds ahead, 20000
// ms becomes 00:00:10.
DateTime UserLoginStatus::clientDate(std::int64_t timestamp) {
    return DateUtils::add(DateUtils::fromUnixMilliseconds(timestamp), -clientServerTimeDifference);
}

DateTime UserLoginStatus::getServerTime() {
    return DateUtils::add(DateUtils::localNow(), clientServerTimeDifference);
}

void UserLoginStatus::setValues() {
    // Done before the date is looked at, so a push with a missing or unreadable date still
    // switches the current user.
    if (user) {
        User::currentUserId = user->id;
        User::currentUserLevel = user->level;
    }
    if (!date)
        return;
    const auto serverDate = parseServerDate(*date);
    if (!serverDate) {
        Logger::error(
            kPrefix, "{0}",
            "Exception when calculating time difference between client and server: String '" +
                *date + "' was not recognized as a valid DateTime in the format yyyyMMddHHmmss.");
        return;
    }
    // Positive when the server is ahead. The new value replaces the old one, so differences do not
    // add up over several pushes.
    clientServerTimeDifference = DateUtils::subtract(*serverDate, DateUtils::localNow());
}

// Climbs one level at a time, searching the list for the next level's threshold. If level n needs
// n * 100, a level 1 user with 450 experience passes 200, 300 and 400, stops at 500 and ends at
// level 4.
void UserLoginStatus::validateUserLevel() {
    std::shared_ptr<JsonList<UserLevel>> levels;
    try {
        levels = JsonTools::getList<UserLevel>();
    } catch (const JsonMappingError& e) {
        Logger::error(kPrefix, "Could not read the user levels: {0}", std::string(e.what()));
    }
    if (!levels || !user)
        return;
    const std::int64_t experience = user->xp;
    // The cap only stops the climb; a user already above it keeps the higher level.
    while (user->level < MAX_USER_LEVEL) {
        const std::int64_t next = static_cast<std::int64_t>(user->level) + 1;
        std::shared_ptr<UserLevel> threshold;
        for (const auto& level : *levels)
            if (level && level->level == next) {
                threshold = level;
                break;
            }
        // Reaching a threshold exactly is enough. A level missing from the list ends the climb
        // too, even if later ones would be passed.
        if (!threshold || experience < threshold->xpRequired)
            break;
        ++user->level;
        User::currentUserLevel = user->level;
    }
}

void UserLoginStatus::addToGameSession(bool hardUpdate) {
    auto& session = DataStore::session();
    auto* bus = NotificationManager::Instance();
    // Only a full push replaces the stored status record, whose user id processStatusBody compares
    // with the next push.
    if (hardUpdate) {
        // The session shares this very record; one not held by a shared pointer is stored as a
        // copy.
        auto self = weak_from_this().lock();
        session.UpdateOrAddData(self ? self : std::make_shared<UserLoginStatus>(*this));
    }
    if (user) {
        user->decodeNames();
        session.UpdateOrAddData(user);
    }
    // Stored before the notification goes out, so a listener that reads the session finds the new
    // inventory.
    if (inventory) {
        session.UpdateOrAddData(inventory);
        if (bus)
            bus->postNotification(NotificationManager::UPDATE_INVENTORY);
    }
    if (userProgression)
        session.UpdateOrAddData(userProgression);
    if (campaignProgression)
        session.UpdateOrAddData(campaignProgression);
    if (userResources) {
        session.UpdateOrAddData(userResources);
        if (bus)
            bus->notifyUserResourcesChanged(*userResources);
    }
    // A full push without quests is handled as an empty list, so it takes the same path as a
    // delivered one.
    auto quests = userQuests;
    if (!quests && hardUpdate)
        quests = std::make_shared<JsonList<UserQuest>>();
    if (quests) {
        if (UserServices::quests().hasQuestDefinitions())
            UserServices::quests().updateQuests(quests);
        else
            session.UpdateOrAddData(quests);
    }
    if (userFriends)
        session.UpdateOrAddData(userFriends);
    // Decoding overwrites the nicknames in place, so this method should run once per record.
    if (userSoloProgression)
        userSoloProgression->decodeNames();
    storeOrDrop(userSoloProgression, hardUpdate);
    storeOrDrop(versusSeason, hardUpdate);
    storeOrDrop(gloryPath, hardUpdate);
    storeOrDrop(questHistory, hardUpdate);
    storeOrDrop(monetizationPacks, hardUpdate);
    if (tutorialProgression) {
        session.UpdateOrAddData(tutorialProgression);
        UserServices::account().addNotifications(tutorialProgression);
        Logger::debug(kPrefix, "UserTutorialProgression updated - checkpoint = {0}",
                      tutorialProgression->checkpoint);
    } else if (hardUpdate) {
        session.RemoveData<UserTutorialProgression>();
    }
    if (collection)
        UserServices::collection().updateCollection(collection);
    else if (hardUpdate)
        UserServices::collection().removeCollection();
    if (openPackData)
        session.UpdateOrAddData(openPackData);
    storeOrDrop(recruitmentData, hardUpdate);
    if (decks)
        UserServices::collection().updateDecks(decks);
    else if (hardUpdate)
        UserServices::collection().removeDecks();
    // Comes after decks, so the new deck joins the list that arrived in the same push.
    if (newDeck)
        UserServices::collection().addDeck(newDeck);
    if (serverFlags)
        UserServices::account().setServerFlags(*serverFlags);
    // On a full push missing news becomes an empty list instead of being removed, so a later read
    // finds a list and not null.
    if (news)
        session.UpdateOrAddData(news);
    else if (hardUpdate)
        session.UpdateOrAddData(std::make_shared<JsonList<PopupDefinition>>());
}

namespace {

// The tree must be an object, since get_ref throws for other types. Creating the record with
// make_shared lets addToGameSession store this very object.
std::shared_ptr<UserLoginStatus> readUserLoginStatus(const Json& tree) {
    auto record = std::make_shared<UserLoginStatus>();
    TolerantReader reader{tree.get_ref<const Json::object_t&>()};
    record->fields(reader);
    return record;
}

}  // namespace

std::shared_ptr<UserLoginStatus> UserLoginStatus::parseUserLoginStatus(std::string_view text) {
    if (text.empty())
        return nullptr;
    // The body comes as JSON or as JSON escaped into a string; unescaping a plain body would
    // break every string holding a quote or a backslash, so only a text that does not read as it
    // is gets unescaped.
    Json tree = Json::parse(text, nullptr, false);
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object
    // and so falls through to the unescaping.
    if (tree.is_object())
        return readUserLoginStatus(tree);
    const std::string unescaped = JsonTools::unescape(text);
    try {
        tree = Json::parse(unescaped);
        // Valid JSON of another type, such as a bare number, ends in the same catch as a syntax
        // error.
        if (!tree.is_object())
            detail::throwWrongType("an object", tree);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "{0}",
                      "Failed to get UserLoginStatus from rseponse '" + unescaped +
                          "'. Exception: " + e.what());
        return nullptr;
    }
    return readUserLoginStatus(tree);
}

bool UserLoginStatus::processStatusBody(std::string_view body, bool hardUpdate) {
    try {
        const auto record = parseUserLoginStatus(body);
        if (!record)
            return false;
        // Read before addToGameSession can replace the record; afterwards both ids would be equal
        // and a change of user would go unnoticed.
        const auto held = DataStore::session().GetData<UserLoginStatus>();
        if (held && held->user && record->user && held->user->id != record->user->id)
            UserServices::account().clearAccountDataFromGamePrefs();
        // Runs first so that listeners notified by addToGameSession already see the new user id
        // and clock difference.
        record->setValues();
        record->addToGameSession(hardUpdate);
        // An exception after this point's earlier steps is not rolled back: parts already filed
        // stay in the session.
        return true;
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Failed to apply the status: {0}", std::string(e.what()));
        return false;
    }
}

}  // namespace qm
