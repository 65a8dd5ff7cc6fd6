// The operations of the request mode, one family of services per function.
#include <stdexcept>

#include "core/content/app_config.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/item.h"
#include "core/content/monetization_pack.h"
#include "core/content/popup_definition.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/user/user_deck.h"
#include "core/user/user_progress.h"
#include "net/chat_service.h"
#include "net/friends_service.h"
#include "net/login_manager.h"
#include "net/requests/account_requests.h"
#include "net/requests/collection_requests.h"
#include "net/requests/data_requests.h"
#include "net/requests/in_game_purchase_service.h"
#include "net/requests/progression_requests.h"
#include "net/requests/recruit_friend_service.h"
#include "request_runner.h"

namespace qm {

namespace {

using Arguments = RequestArguments;
using Outcome = std::shared_ptr<RequestOutcome>;

// Turns any failure to read a record into an invalid_argument that begins with the argument's
// name, so the printed message says which part of the entry is at fault.
template <class T>
std::shared_ptr<T> readRecordArgument(const nlohmann::json& value, const std::string& what) {
    // Checked before reading so that a text, number or list gets this plain message instead of one
    // from the reader.
    if (!value.is_object())
        throw std::invalid_argument(what + " is not a record");
    auto out = std::make_shared<T>();
    try {
        readJson(value, *out);
    } catch (const std::exception& e) {
        throw std::invalid_argument(what + ": " + e.what());
    }
    return out;
}

// A missing or null key already throws in at(), so the result is never null and callers
// dereference it without a check.
template <class T>
std::shared_ptr<T> recordOf(const Arguments& arguments, std::string_view key) {
    return readRecordArgument<T>(arguments.at(key), "\"" + std::string(key) + "\"");
}

// The first unreadable element rejects the whole list, so no partial list reaches a service. With
// a bad second element of "packs" the message starts with "packs"[1]. An empty list is accepted
// and gives an empty vector.
template <class T>
std::vector<std::shared_ptr<T>> recordsOf(const Arguments& arguments, std::string_view key) {
    const auto& list = arguments.at(key);
    if (!list.is_array())
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a list of records");
    std::vector<std::shared_ptr<T>> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(readRecordArgument<T>(
            list[i], "\"" + std::string(key) + "\"[" + std::to_string(i) + "]"));
    return out;
}

// The callback shares ownership of the outcome, so a service may call it after the operation's
// function has returned, or even after the run has moved on to the next entry.
std::function<void()> successOf(const Outcome& outcome) {
    return [outcome] { outcome->success(); };
}

// A completion callback that takes the request base's text.
WebsocketServiceBase::ServiceSuccessCallback textSuccessOf(const Outcome& outcome) {
    // The delivered text is dropped; whether or not one came, the call counts as success.
    return [outcome](const std::optional<std::string>&) { outcome->success(); };
}

}  // namespace

// Registers operations that end in three ways: through a pair of LoginManager events, through
// callbacks handed to the service, or as sent when the service offers neither. Operations of the
// first kind read their arguments, then watch, then call, and that order matters.
void addAccountOperations(RequestOperations& operations) {
    operations.add("SignUpService.signUp", [](const Arguments& a, Outcome o) {
        // The arguments are read into locals first, so a missing one throws before an observer is
        // registered or a request goes out.
        const auto username = a.text("username"), email = a.text("email"),
                   password = a.text("password");
        // The observers go in before the call; an event posted while the call is still running
        // would otherwise be missed and the operation would wait until its time runs out.
        o->watch(LoginManager::SIGN_UP_SUCCESS, LoginManager::SIGN_UP_FAILED);
        SignUpService::signUp(username, email, password);
    });
    operations.add("VerifyEmailService.verifyEmail", [](const Arguments& a, Outcome o) {
        const auto email = a.text("email"), password = a.text("password"), code = a.text("code");
        o->watch(LoginManager::VERIFIED_EMAIL, LoginManager::EMAIL_VALIDATION_FAILED);
        VerifyEmailService::verifyEmail(email, password, code);
    });
    operations.add("RequestEmailCodeService.requestEmailCode", [](const Arguments& a, Outcome o) {
        const auto email = a.text("email");
        // These events belong to the resending of a code. Watching another pair would leave the
        // operation without an end even though the request was answered.
        o->watch(LoginManager::RESEND_CODE_SUCCESS, LoginManager::RESEND_CODE_FAILED);
        RequestEmailCodeService::requestEmailCode(email);
    });
    operations.add("RequestPasswordResetService.requestPasswordReset",
                   [](const Arguments& a, Outcome o) {
                       const auto email = a.text("email");
                       o->watch(LoginManager::REQUEST_PASSWORD_RESET_SUCCESS,
                                LoginManager::REQUEST_PASSWORD_RESET_FAILED);
                       RequestPasswordResetService::requestPasswordReset(email);
                   });
    operations.add("ResetPasswordService.resetPassword", [](const Arguments& a, Outcome o) {
        const auto email = a.text("email"), password = a.text("password"), code = a.text("code");
        o->watch(LoginManager::RESET_PASSWORD_SUCCESS, LoginManager::RESET_PASSWORD_FAILED);
        ResetPasswordService::resetPassword(email, password, code);
    });
    operations.add("ChangePasswordService.changePassword", [](const Arguments& a, Outcome o) {
        // The service passes the text first and the code second, while the outcome takes the code
        // first, hence the swap in the error callback.
        ChangePasswordService::changePassword(
            a.text("email"), a.text("password"), a.text("newPassword"), successOf(o),
            [o](const std::string& error, int code) { o->error(code, error); });
    });
    operations.add("ChangeUsernameService.changeUsername", [](const Arguments& a, Outcome o) {
        ChangeUsernameService::changeUsername(a.text("username"), successOf(o),
                                              [o](const std::string& error, int code) {
                                                  o->error(code, error);
                                                  // This error callback must return a bool, unlike the
                                                  // one of changePassword. It gives the same answer as
                                                  // errorOf does for the friend requests.
                                                  return false;
                                              });
    });
    operations.add("UnlinkUIDService.unlinkUID", [](const Arguments& a, Outcome o) {
        UnlinkUIDService::unlinkUID(a.text("provider"));
        // No answer is awaited here. The run loop still holds back a "sent" line until the
        // socket's queue is empty, so the line means the message has left the queue.
        o->sent();
    });
}

void addMetaGameOperations(RequestOperations& operations) {
    // Data refresh and preferences.
    operations.add("RefreshDataService.refreshData", [](const Arguments& a, Outcome o) {
        const auto& request = a.at("request");
        // Without this check a request of 5 or "x" would pass: looking up a key in a value that is
        // not an object finds nothing, and flag() takes that as false.
        if (!request.is_object())
            throw std::invalid_argument("\"request\" is not a record");
        RefreshDataDTO dto;
        // The nested record is read with the same rules as an entry, so a missing gloryPath means
        // false and one that is not a boolean throws.
        dto.gloryPath = RequestArguments(request).flag("gloryPath");
        RefreshDataService::refreshData(dto, successOf(o));
    });
    // Operations are found by their exact name, so an operations file has to write updatereference
    // just as it stands here.
    operations.add("ChangeUserPreferenceService.updatereference", [](const Arguments& a,
                                                                     Outcome o) {
        ChangeUserPreferenceService::updatereference(a.text("id"), a.text("value"), successOf(o));
    });
    operations.add("UserReviewService.sendUserReviewService", [](const Arguments&, Outcome o) {
        UserReviewService::sendUserReviewService();
        o->sent();
    });

    // Collection, decks and items.
    operations.add("SaveDeckService.saveDeck", [](const Arguments& a, Outcome o) {
        const auto deck = recordOf<UserDeck>(a, "userDeck");
        // This works on the record just read and has to come before the save, because saveDeck is
        // given this same object.
        deck->decodeNames();
        SaveDeckService::saveDeck(*deck, successOf(o));
    });
    operations.add("RemoveDeckService.sendRemoveDeckMessage", [](const Arguments& a, Outcome o) {
        RemoveDeckService::sendRemoveDeckMessage(a.text("deckId"), a.text("championId"));
        o->sent();
    });
    operations.add("CraftService.sendCraftCardMessage", [](const Arguments& a, Outcome o) {
        // The service object is a temporary that is gone once the statement ends. The callback
        // holds the outcome and nothing of the service, so it stays valid afterwards.
        CraftService().sendCraftCardMessage(a.text("cardId"), successOf(o));
    });
    operations.add("BreakMassiceService.sendBreakMassiceServiceMessage",
                   [](const Arguments& a, Outcome o) {
                       // texts() refuses a list with even one element that is not a text, so a
                       // faulty id stops the operation instead of being left out of the request.
                       BreakMassiceService::sendBreakMassiceServiceMessage(
                           a.texts("userCardIdsList"), successOf(o));
                   });
    operations.add("BreakMassiceService.sendBreakCardServiceMessage",
                   [](const Arguments& a, Outcome o) {
                       BreakMassiceService().sendBreakCardServiceMessage(a.text("cardId"));
                       o->sent();
                   });
    operations.add("MarkCardSeenService.sendMarkAsSeen", [](const Arguments& a, Outcome o) {
        MarkCardSeenService::sendMarkAsSeen(a.text("idCard"));
        o->sent();
    });
    operations.add("OpenCardPackService.sendOpenPackMessage", [](const Arguments& a, Outcome o) {
        // The pack is passed as a shared pointer, so the service can keep the record beyond this
        // call if it needs it for the answer.
        OpenCardPackService::sendOpenPackMessage(recordOf<Item>(a, "pack"), textSuccessOf(o));
    });
    operations.add("ItemService.useItem", [](const Arguments& a, Outcome o) {
        ItemService::useItem(recordOf<Item>(a, "item"), a.text("toId"), textSuccessOf(o));
    });
    operations.add("MarkFavoriteCosmeticService.sendMarkAsFavorite",
                   [](const Arguments& a, Outcome o) {
                       MarkFavoriteCosmeticService::sendMarkAsFavorite(a.text("cosmeticId"));
                       o->sent();
                   });
    operations.add("MarkMonetizationPacksSeenService.sendMarkAsSeen", [](const Arguments& a,
                                                                         Outcome o) {
        // The whole list is read before the call starts, so one bad pack means that none is
        // marked.
        MarkMonetizationPacksSeenService::sendMarkAsSeen(recordsOf<MonetizationPack>(a, "packs"));
        o->sent();
    });

    // Quests, glory path, news and badges.
    operations.add("RerollQuestService.sendRerollQuestMessage", [](const Arguments& a, Outcome o) {
        // The dereferenced record lives only until this statement ends. A reference to it must not
        // be kept for the time the answer arrives.
        RerollQuestService::sendRerollQuestMessage(
            *recordOf<UserQuest>(a, "userQuest"),
            [o](std::shared_ptr<UserQuest>, const JsonList<UserQuest>&) { o->success(); });
    });
    operations.add("RefreshQuestService.sendRefreshQuestMessage", [](const Arguments&, Outcome o) {
        RefreshQuestService::sendRefreshQuestMessage(successOf(o));
    });
    operations.add("CollectAllQuestsService.sendCollectAllQuestMessage",
                   [](const Arguments&, Outcome o) {
                       CollectAllQuestsService().sendCollectAllQuestMessage();
                       o->sent();
                   });
    operations.add("MarkUserQuestAsViewedService.sendMarkAsViewed",
                   [](const Arguments& a, Outcome o) {
                       MarkUserQuestAsViewedService::sendMarkAsViewed(a.text("userQuestId"));
                       o->sent();
                   });
    operations.add("GloryPathService.progressGloryPath", [](const Arguments&, Outcome o) {
        // Only the callback reports an outcome here. If it never comes, the run prints "no
        // outcome" once the operation's time is up.
        GloryPathService::progressGloryPath(successOf(o));
    });
    operations.add("GloryPathService.claimAllRewards", [](const Arguments&, Outcome o) {
        // This calls the service directly and ends with a plain success, while
        // GloryPathManager.claimAllRewards goes through the manager and adds the holdings.
        GloryPathService::claimAllRewards(successOf(o));
    });
    operations.add("NewsService.sendMarkNewsViewedMessage", [](const Arguments& a, Outcome o) {
        NewsService::sendMarkNewsViewedMessage(recordOf<PopupDefinition>(a, "news"));
        o->sent();
    });
    operations.add("NewsService.sendClaimNewsMessage", [](const Arguments& a, Outcome o) {
        // Claiming waits for the service's callback, whereas marking the same kind of record as
        // viewed ends as sent.
        NewsService::sendClaimNewsMessage(recordOf<PopupDefinition>(a, "news"), successOf(o));
    });
    operations.add("BadgeService.setFavoriteBadge", [](const Arguments& a, Outcome o) {
        BadgeService::setFavoriteBadge(a.text("badgeId"));
        o->sent();
    });
}

}  // namespace qm

namespace qm {

namespace {
// A friend request's failure ends the operation without the popups.
ServiceErrorCallback errorOf(const Outcome& outcome) {
    return [outcome](const std::string& error, int code) {
        outcome->error(code, error);
        return false;
    };
}

// Maps a text argument to an enum value by its name. An unknown name throws with the key, the
// enum's type name and the given text, so a misspelt value is never replaced by a default.
template <class E>
E enumOf(const Arguments& arguments, std::string_view key) {
    const auto name = arguments.text(key);
    const auto value = enumFromName<E>(name);
    if (!value)
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a " +
                                    std::string(enumTypeName<E>()) + ": " + name);
    return *value;
}

// The counterpart of textSuccessOf for purchase callbacks that take a plain string instead of an
// optional one. The text is ignored here too.
std::function<void(const std::string&)> textDoneOf(const Outcome& outcome) {
    return [outcome](const std::string&) { outcome->success(); };
}
}  // namespace

// Registers the session dump and the friends, chat, recruiting and purchase operations. The friend
// requests end through a success or an error callback, the chat messages end as sent, and the
// purchases hand over a success callback only.
void addSocialOperations(RequestOperations& operations) {
    operations.add("session.dump", [](const Arguments& a, Outcome o) {
        const auto record = a.text("record");
        // Other record names are refused by name, so a typing error is not mistaken for an empty
        // record.
        if (record != "UserFriends")
            throw std::invalid_argument("no dump of the record \"" + record + "\"");
        // Reads what the session holds now and sends nothing. To see fresh data, an entry for
        // FriendsService.getUserFriends has to come earlier in the file.
        const auto friends = DataStore::session().GetData<UserFriends>();
        o->report("UserFriends: " + (friends ? toJsonText(*friends) : std::string("null")));
    });

    // Friends.
    operations.add("FriendsService.getUserFriends", [](const Arguments&, Outcome o) {
        // The empty second name means that no failure event is watched. A failure can then end the
        // operation only through an error popup or the time limit.
        o->watch(NotificationManager::FRIEND_STATE_UPDATED, {});
        FriendsService::getUserFriends();
    });
    operations.add("FriendsService.sendFriendRequest", [](const Arguments& a, Outcome o) {
        FriendsService::sendFriendRequest(
            a.text("userId"), enumOf<FriendsService::RequestIdType>(a, "idType"), successOf(o),
            errorOf(o));
    });
    using FriendRequestCall = void (*)(const FriendData&, FriendsService::OnSuccess,
                                       ServiceErrorCallback);
    // These calls share one signature, so a table of names and function pointers registers them
    // with the same body. An overload with other parameters would not fit the pointer type.
    for (const auto& [name, call] : std::initializer_list<std::pair<const char*, FriendRequestCall>>{
             {"FriendsService.acceptFriendRequest", &FriendsService::acceptFriendRequest},
             {"FriendsService.rejectFriendRequest", &FriendsService::rejectFriendRequest},
             {"FriendsService.deleteFriendRequest", &FriendsService::deleteFriendRequest},
             {"FriendsService.removeFriend", &FriendsService::removeFriend}}) {
        // The pointer is captured by value because the list it comes from is gone after the loop,
        // while the operation stays in the table.
        operations.add(name, [call](const Arguments& a, Outcome o) {
            // The record is read from "friendRequest" for each name in the table, removeFriend
            // included.
            call(*recordOf<FriendData>(a, "friendRequest"), successOf(o), errorOf(o));
        });
    }
    operations.add("FriendsService.updateOnlineStatus", [](const Arguments& a, Outcome o) {
        FriendsService::updateOnlineStatus(enumOf<FriendData::OnlineStatus>(a, "status"),
                                           successOf(o), errorOf(o));
    });

    // Chat.
    operations.add("ChatService.sendChat", [](const Arguments& a, Outcome o) {
        // The context is given by its enum name and checked before the message is sent.
        ChatService::sendChat(a.text("text"), enumOf<ChatContext>(a, "context"));
        o->sent();
    });
    operations.add("ChatService.sendEmote", [](const Arguments& a, Outcome o) {
        ChatService::sendEmote(a.text("emote"));
        o->sent();
    });

    operations.add("RecruitFriendService.sendRecruitFriendServiceMessage",
                   [](const Arguments&, Outcome o) {
                       RecruitFriendService::sendRecruitFriendServiceMessage(successOf(o));
                   });

    // Purchases; a refusal shows its popup, so only a success ends them by itself.
    operations.add("InGamePurchaseService.buy", [](const Arguments& a, Outcome o) {
        // type and id are required. purchaseWith and value may be missing or null and are then
        // passed on as nullopt, not as empty texts.
        InGamePurchaseService::buy(a.text("type"), a.text("id"), a.optionalText("purchaseWith"),
                                   a.optionalText("value"), successOf(o), nullptr);
    });
    operations.add("InGamePurchaseService.buyMonetizationPack", [](const Arguments& a, Outcome o) {
        // The null last argument leaves a refusal to the popups. The run loop then stops once an
        // error popup was shown and no press, queued message or awaited answer is left.
        InGamePurchaseService::buyMonetizationPack(recordOf<MonetizationPack>(a, "monetizationPack"),
                                                   textDoneOf(o), nullptr);
    });
    operations.add("InGamePurchaseService.buyCampaign", [](const Arguments& a, Outcome o) {
        // This success callback takes no argument, so it uses successOf, while the champion and
        // cosmetic purchases deliver a text and need textDoneOf.
        InGamePurchaseService::buyCampaign(recordOf<Campaign>(a, "campaign"),
                                           enumOf<MonetizationType>(a, "monetizationType"), successOf(o),
                                           nullptr);
    });
    operations.add("InGamePurchaseService.buyChampion", [](const Arguments& a, Outcome o) {
        InGamePurchaseService::buyChampion(recordOf<Champion>(a, "champion"),
                                           enumOf<MonetizationType>(a, "monetizationType"), textDoneOf(o),
                                           nullptr);
    });
    operations.add("InGamePurchaseService.buyCosmetic", [](const Arguments& a, Outcome o) {
        InGamePurchaseService::buyCosmetic(recordOf<Cosmetic>(a, "cosmetic"),
                                           enumOf<MonetizationType>(a, "monetizationType"), textDoneOf(o),
                                           nullptr);
    });
    operations.add("InGamePurchaseService.buyChangeUsername", [](const Arguments& a, Outcome o) {
        // The price record comes from the entry itself, not from the session, so the file has to
        // supply a full usernamePurchaseConfig.
        InGamePurchaseService::buyChangeUsername(
            a.text("newUsername"), recordOf<AppConfig>(a, "usernamePurchaseConfig"), successOf(o),
            nullptr);
    });
}

}  // namespace qm
