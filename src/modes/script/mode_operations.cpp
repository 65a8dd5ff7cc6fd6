// The campaign, solo, seek, friends and challenge managers' operations as script steps. Arguments come by name or,
// in parentheses, by position in the order the operations take them; answers are the values
// as text ("true", "42", an id, "none" for no record, "done" for an operation without answer).
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "collection/model/decks_manager.h"
#include "core/content/user_progress.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/ui/toggle.h"
#include "market/champions_manager.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/script/script_runner.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/social_friends_manager.h"
#include "modes/solo/solo_manager.h"
#include "modes/versus/seek_manager.h"

namespace qm {
namespace {

using json = nlohmann::json;

// The argument at `index` of a list, or the member `key` of an object; null when absent.
const json& argument(const json& arguments, std::size_t index, const char* key) {
    // One shared null value stands for each missing argument, so the function can return a
    // reference that stays valid after the call.
    static const json none;
    // The index is compared with the size first, because operator[] on a const array does not
    // check its range. With ["a"], index 1 gives null.
    if (arguments.is_array())
        return index < arguments.size() ? arguments[index] : none;
    // contains has to come first: operator[] on a const object must not be given a key that is
    // absent. Arguments that are neither list nor object end at the null below.
    if (arguments.is_object() && arguments.contains(key))
        return arguments[key];
    return none;
}

// Reads a required text. A missing argument arrives as null, which is no string, so it fails with
// the same message as a wrong type; the runner catches the exception and ends the script with code
// 2.
std::string text(const json& arguments, std::size_t index, const char* key) {
    const json& value = argument(arguments, index, key);
    if (!value.is_string())
        throw std::invalid_argument(std::string("\"") + key + "\" needs a text");
    return value.get<std::string>();
}

// An absent argument and an explicit null both give the fallback. Any other value goes through
// text(), so a number is refused rather than replaced by the fallback.
std::string optionalText(const json& arguments, std::size_t index, const char* key,
                         std::string fallback) {
    const json& value = argument(arguments, index, key);
    return value.is_null() ? fallback : text(arguments, index, key);
}

// Only a JSON boolean counts: 1 or "true" throws. Null or absent gives the fallback, which each
// operation chooses for itself.
bool flag(const json& arguments, std::size_t index, const char* key, bool fallback) {
    const json& value = argument(arguments, index, key);
    if (value.is_null())
        return fallback;
    if (!value.is_boolean())
        throw std::invalid_argument(std::string("\"") + key + "\" needs true or false");
    return value.get<bool>();
}

// Reads a required integer. 3 is accepted, but 3.0 is refused because JSON parsing stores it as a
// floating-point number, and so is "3".
int number(const json& arguments, std::size_t index, const char* key) {
    const json& value = argument(arguments, index, key);
    if (!value.is_number_integer())
        throw std::invalid_argument(std::string("\"") + key + "\" needs a whole number");
    return value.get<int>();
}

std::string yes(bool value) {
    return value ? "true" : "false";
}

// Gives the record's idString, or "none" for a null pointer, so that operations can pass on a
// lookup's result without a check of their own.
template <class T>
std::string idOf(const std::shared_ptr<T>& record) {
    return record ? record->idString : "none";
}

// Resolves the campaign that an operation takes as its first argument. The result is not null,
// since an unknown id throws, so callers may dereference it at once; further arguments start at
// index 1.
std::shared_ptr<Campaign> campaign(const json& arguments) {
    const std::string id = text(arguments, 0, "campaignId");
    auto found = CampaignManager::getCampaignById(id);
    if (!found)
        throw std::invalid_argument("no listed campaign " + id);
    return found;
}

void addCampaignOperations(ScriptOperations& ops) {
    // The ids are joined by commas, as in "a,b". An empty list gives an empty text here, not
    // "none".
    ops.add("CampaignManager.getCampaigns", [](const json&) {
        std::string ids;
        for (const auto& c : CampaignManager::getCampaigns())
            ids += (ids.empty() ? "" : ",") + c->idString;
        return ids;
    });
    ops.add("CampaignManager.getCampaignSelected",
            [](const json&) { return idOf(CampaignManager::getCampaignSelected()); });
    ops.add("CampaignManager.getFirstCampaign",
            [](const json&) { return idOf(CampaignManager::getFirstCampaign()); });
    ops.add("CampaignManager.getTutorialCampaign",
            [](const json&) { return idOf(CampaignManager::getTutorialCampaign()); });
    // The position is read as text, so a script has to quote it: ("2") is accepted and (2) is
    // refused.
    ops.add("CampaignManager.getCampaign", [](const json& a) {
        return idOf(CampaignManager::getCampaign(text(a, 0, "pos")));
    });
    ops.add("CampaignManager.selectCampaign", [](const json& a) {
        // The choice is saved unless the script says otherwise: ("c1") passes true for saveOnPref
        // and ("c1", false) passes false.
        CampaignManager::selectCampaign(campaign(a), flag(a, 1, "saveOnPref", true));
        return std::string("done");
    });
    ops.add("CampaignManager.reset", [](const json&) {
        CampaignManager::reset();
        return std::string("done");
    });
    ops.add("CampaignManager.isCampaignAvailable",
            [](const json& a) { return yes(CampaignManager::isCampaignAvailable(*campaign(a))); });
    // The progression is read after the call, so the answer shows the missions as the fix left
    // them, written as JSON text; without a progression it is "none".
    ops.add("CampaignManager.fixCampaignProgressionForCheckpoint", [](const json& a) {
        CampaignManager::fixCampaignProgressionForCheckpoint(number(a, 0, "checkpoint"));
        const auto progression = CampaignManager::getProgression();
        return progression ? json(progression->missions).dump() : std::string("none");
    });
}

void addSoloOperations(ScriptOperations& ops) {
    // "sent" tells only that the call returned, not what came of it. A script that needs the
    // outcome has to wait for it in a later step.
    ops.add("SoloManager.startSession", [](const json&) {
        SoloManager::startSession({});
        return std::string("sent");
    });
    ops.add("SoloManager.goToSoloView", [](const json& a) {
        SoloManager::goToSoloView(flag(a, 0, "forceStart", false));
        return std::string("done");
    });
    // The id is resolved to an owned champion first, so an unknown one ends as an argument error
    // and a null champion does not reach selectUserChampion.
    ops.add("SoloManager.selectUserChampion", [](const json& a) {
        const std::string id = text(a, 0, "idChampion");
        const auto champion = ChampionsManager::getUserChampion(id);
        if (!champion)
            throw std::invalid_argument("the user owns no champion " + id);
        SoloManager::selectUserChampion(champion);
        return std::string("sent");
    });
    ops.add("SoloManager.getUserSelectedChampion", [](const json&) {
        const auto champion = SoloManager::getUserSelectedChampion();
        return champion ? champion->id() : std::string("none");
    });
    ops.add("SoloManager.hasFreeTicket", [](const json&) { return yes(SoloManager::hasFreeTicket()); });
    // The cast drops any fraction of a second, so the answer is a whole number: 59.9 would read
    // "59".
    ops.add("SoloManager.getTimeSpanForNewTicket", [](const json&) {
        return std::to_string(
            static_cast<long long>(SoloManager::getTimeSpanForNewTicket().totalSeconds()));
    });
    ops.add("SoloManager.hasStartedSession",
            [](const json&) { return yes(SoloManager::hasStartedSession()); });
    ops.add("SoloManager.getCountWins",
            [](const json&) { return std::to_string(SoloManager::getCountWins()); });
    ops.add("SoloManager.getCountLoses",
            [](const json&) { return std::to_string(SoloManager::getCountLoses()); });
    ops.add("SoloManager.isUnlockedBoss", [](const json&) { return yes(SoloManager::isUnlockedBoss()); });
    ops.add("SoloManager.getJustWinToOpponentPos",
            [](const json&) { return std::to_string(SoloManager::getJustWinToOpponentPos()); });
    ops.add("SoloManager.getJustLostToOpponentPos",
            [](const json&) { return std::to_string(SoloManager::getJustLostToOpponentPos()); });
}

void addSeekOperations(ScriptOperations& ops) {
    // The manager is looked up on each call and not once here, because the operation table is
    // built a single time while the instance may be missing or change later. The lambda captures
    // nothing, so the copies held by the operations stay valid after this function returns.
    const auto manager = [] {
        SeekManager* m = SeekManager::Instance();
        if (!m)
            throw std::invalid_argument("no session: no seek manager");
        return m;
    };
    ops.add("SeekManager.seekGame", [manager](const json& a) {
        // An empty deckId means the selected deck, the same as leaving it out. That lets a script
        // give only the second argument by position: ("", "x") seeks with the selected deck on
        // leaderboard x.
        const std::string deckId = optionalText(a, 0, "deckId", "");
        auto deck = deckId.empty() ? DecksManager::getSelectedDeck() : DecksManager::getDeck(deckId);
        return yes(manager()->seekGame(std::move(deck), optionalText(a, 1, "leaderboardId", "versus")));
    });
    ops.add("SeekManager.cancelSeek", [manager](const json&) {
        manager()->cancelSeek();
        return std::string("done");
    });
    ops.add("SeekManager.isSeekingGame",
            [manager](const json&) { return yes(manager()->isSeekingGame()); });
    // Asks the class and not an instance, so unlike the other seek operations it does not fail
    // when there is no manager.
    ops.add("SeekManager.secondsWaitTime",
            [](const json&) { return std::to_string(SeekManager::secondsWaitTime()); });
}

// Joins the user ids with commas in list order. A null entry is written as "null" and keeps its
// place, so a list of a, null and b gives "a,null,b"; an empty list gives an empty text.
std::string idsOf(const std::vector<std::shared_ptr<FriendData>>& list) {
    std::string ids;
    for (const auto& f : list)
        ids += (ids.empty() ? "" : ",") + (f ? f->userId : std::string("null"));
    return ids;
}

// Reads a required text and turns it into the enum value of that name. The type E cannot be
// deduced, so callers name it; a text that matches no value throws with both the argument's key
// and the text in the message.
template <class E>
E enumArgument(const json& arguments, std::size_t index, const char* key) {
    const std::string name = text(arguments, index, key);
    if (const auto value = enumFromName<E>(name))
        return *value;
    throw std::invalid_argument(std::string("\"") + key + "\" names no " + name);
}

void addFriendsOperations(ScriptOperations& ops) {
    using Manager = SocialFriendsManager;
    // Resolves userId to a friend entry for the operations that act on an existing one, and throws
    // before anything is sent when there is none. It captures nothing, so each operation can hold
    // its own copy.
    const auto known = [](const json& a) {
        const std::string id = text(a, 0, "userId");
        auto found = Manager::getFriend(id);
        if (!found)
            throw std::invalid_argument("no friend entry " + id);
        return found;
    };
    ops.add("FriendsManager.sendGetFriends", [](const json&) {
        Manager::sendGetFriends();
        return std::string("sent");
    });
    ops.add("FriendsManager.getFriends", [](const json& a) {
        return idsOf(Manager::getFriends(enumArgument<FriendData::Type>(a, 0, "type")));
    });
    ops.add("FriendsManager.getFriendsOnState", [](const json& a) {
        return idsOf(Manager::getFriendsOnState(enumArgument<FriendData::OnlineStatus>(a, 0, "state")));
    });
    // An unknown id is an answer here and not an error, so a script can use this to ask whether an
    // entry exists. A found entry gives the id, a space and the status name.
    ops.add("FriendsManager.getFriend", [](const json& a) {
        const auto found = Manager::getFriend(text(a, 0, "userId"));
        return found ? found->userId + " " + std::string(enumName(found->getStatus()))
                     : std::string("none");
    });
    ops.add("FriendsManager.popLastFriendNotification", [](const json&) {
        const auto first = Manager::popLastFriendNotification();
        return first ? first->userId : std::string("none");
    });
    // The outcome goes to the manager's own showSuccess and showError, so the step's answer is
    // "sent" either way.
    ops.add("FriendsManager.sendRequestFriend", [](const json& a) {
        Manager::sendRequestFriend(text(a, 0, "text"),
                                   enumArgument<FriendsService::RequestIdType>(a, 1, "idType"),
                                   Manager::showSuccess, Manager::showError);
        return std::string("sent");
    });
    ops.add("FriendsManager.sendAcceptInvitation", [known](const json& a) {
        Manager::sendAcceptInvitation(known(a));
        return std::string("sent");
    });
    ops.add("FriendsManager.sendDeclineInvitation", [known](const json& a) {
        Manager::sendDeclineInvitation(known(a));
        return std::string("sent");
    });
    ops.add("FriendsManager.sendSRemoveFriend", [known](const json& a) {
        Manager::sendSRemoveFriend(known(a));
        return std::string("sent");
    });
    ops.add("FriendsManager.sendDeleteFriendRequest", [known](const json& a) {
        Manager::sendDeleteFriendRequest(known(a));
        return std::string("sent");
    });
}

// The operations that change the challenge answer with the state read right after the call, so a
// script sees the effect without a separate getState step.
void addChallengeOperations(ScriptOperations& ops) {
    ops.add("ChallengeManager.createChallange", [](const json& a) {
        const std::string id = text(a, 0, "userId");
        // createChallange takes a reference, so the entry must be known to exist before it is
        // dereferenced below.
        const auto invited = SocialFriendsManager::getFriend(id);
        if (!invited)
            throw std::invalid_argument("no friend entry " + id);
        ChallengeManager::createChallange(*invited);
        return std::string(enumName(ChallengeManager::state()));
    });
    ops.add("ChallengeManager.acceptChallenge", [](const json&) {
        ChallengeManager::acceptChallenge();
        return std::string(enumName(ChallengeManager::state()));
    });
    ops.add("ChallengeManager.declineChallenge", [](const json&) {
        ChallengeManager::declineChallenge();
        return std::string(enumName(ChallengeManager::state()));
    });
    ops.add("ChallengeManager.startChallenge", [](const json&) {
        ChallengeManager::startChallenge();
        return std::string(enumName(ChallengeManager::state()));
    });
    ops.add("ChallengeManager.getState",
            [](const json&) { return std::string(enumName(ChallengeManager::state())); });
    ops.add("ChallengeManager.getOpponentName",
            [](const json&) { return ChallengeManager::getOpponentName(); });
}

// The battle's autoplay, as the developers' toggle switches it (the toggle itself is hidden).
void addBattleOperations(ScriptOperations& ops) {
    ops.add("BattleScreen.setAutoplay", [](const json& a) {
        BattleScreen* screen = BattleScreen::find();
        // Each link may be missing, so null is carried down the chain and a single test on the
        // toggle covers no screen, no references and no toggle.
        BattleViewReferences* refs = screen ? screen->refs.get() : nullptr;
        engine::Toggle* toggle = refs ? refs->Autoplay.get() : nullptr;
        if (!toggle)
            throw std::invalid_argument("no battle screen with an autoplay toggle");
        // Without an argument autoplay is switched on. The answer is read back from the toggle, so
        // it tells the state the toggle holds and not the one asked for.
        toggle->setIsOn(flag(a, 0, "on", true));
        return std::string(toggle->isOn() ? "on" : "off");
    });
}

}  // namespace

const ScriptOperations& ScriptOperations::modes() {
    // Built by the lambda on the first call and then kept until the program ends, so the returned
    // reference stays valid and later calls cost nothing. New groups of operations have to be
    // added inside it.
    static const ScriptOperations table = [] {
        ScriptOperations ops;
        addCampaignOperations(ops);
        addSoloOperations(ops);
        addSeekOperations(ops);
        addFriendsOperations(ops);
        addChallengeOperations(ops);
        addBattleOperations(ops);
        return ops;
    }();
    return table;
}

}  // namespace qm
