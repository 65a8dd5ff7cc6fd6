/*
 * Builds the quest, glory path, news and badge requests as `JsonBuilder` frames and passes them to
 * `BackendRequest`, which sends them unanswered, with a callback for success, or with a handler
 * that gets the reply. Where a request also changes session data or a record, that happens before
 * the send and does not depend on the answer. The reroll is the one request here that looks inside
 * its reply.
 */
#include "net/requests/progression_requests.h"

#include <exception>

#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/content/popup_definition.h"
#include "core/content/record_json.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "core/user/user_services.h"
#include "net/json_builder.h"
#include "net/requests/backend_request.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "ProgressionRequests";
}  // namespace

// Each way to fail logs its own line and gives null, so the caller has one check to make.
std::shared_ptr<UserQuest> RerollQuestService::readNewQuest(const nlohmann::json& reply) {
    const Json content = JsonTools::extractContent(reply);
    // Also stops content that is valid JSON but not an object, such as an array, before a key is
    // looked up in it.
    if (!content.is_object()) {
        Logger::error(kPrefix, "RerollQuest: the reply's content does not parse");
        return nullptr;
    }
    const auto it = content.find("newQuest");
    // The type check matters as much as the presence: `"newQuest": "q"` is found but is no quest.
    if (it == content.end() || !it->is_object()) {
        Logger::error(kPrefix, "RerollQuest: the reply holds no new quest");
        return nullptr;
    }
    auto quest = std::make_shared<UserQuest>();
    // A field of the wrong type, such as a text in "completed", makes `readJson` throw. Catching
    // it here keeps the exception out of the code that delivers replies, and the partly filled
    // quest is dropped.
    try {
        readJson(*it, *quest);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "RerollQuest: the new quest cannot be read: {0}", e.what());
        return nullptr;
    }
    return quest;
}

void RerollQuestService::sendRerollQuestMessage(const UserQuest& userQuest,
                                                RerollQuestServiceSuccessCallback onSuccess) {
    // The frame carries the quest's `questId`, not the `idString` of the user's own entry.
    auto frame = JsonBuilder::ofTexts("RerollQuest", {{"questId", userQuest.questId}});
    BackendRequest::send(
        frame, [onSuccess = std::move(onSuccess)](const nlohmann::json& reply, const std::string&) {
            // The reply is read before the callback is checked, so a bad reply is logged even when
            // nobody listens.
            auto newQuest = readNewQuest(reply);
            if (!newQuest || !onSuccess)
                return;
            // The list is looked up when the reply arrives, so changes made since the send are
            // included. The conditional yields a temporary copy, or an empty list when the session
            // has none; the callback must not keep the reference after it returns.
            const auto quests = DataStore::session().GetData<JsonList<UserQuest>>();
            onSuccess(std::move(newQuest), quests ? *quests : JsonList<UserQuest>());
        });
}

void RefreshQuestService::sendRefreshQuestMessage(std::function<void()> onSuccess) {
    JsonBuilder frame("RefreshQuest");
    BackendRequest::sendAndThen(frame, std::move(onSuccess));
}

void CollectAllQuestsService::sendCollectAllQuestMessage() {
    if (const auto quests = UserServices::quests().getQuests()) {
        for (const auto& quest : *quests) {
            // Null entries are passed over as well.
            if (!quest || !quest->completed || quest->collected)
                continue;
            if (const auto reward = MetaServices::quests().getQuestReward(quest->questId))
                reward->addToGameSession();
        }
    }
    JsonBuilder frame("CollectAllQuest");
    BackendRequest::sendUnanswered(frame);
}

void MarkUserQuestAsViewedService::sendMarkAsViewed(const std::string& userQuestId) {
    auto frame = JsonBuilder::ofTexts("MarkUserQuestViewed", {{"userQuestId", userQuestId}});
    BackendRequest::sendUnanswered(frame);
}

void GloryPathService::progressGloryPath(std::function<void()> onSuccess) {
    JsonBuilder frame("ProgressGloryPath");
    // The order is visible to the caller: inside `onSuccess` the cards still show their old icons.
    // The reset does not depend on a callback having been given.
    BackendRequest::sendAndThen(frame, [onSuccess = std::move(onSuccess)] {
        if (onSuccess)
            onSuccess();
        JsonCardsManager::resetCardsSeasons();
    });
}

void GloryPathService::claimAllRewards(std::function<void()> aOnSuccess) {
    JsonBuilder frame("ClaimAllGloryPathRewards");
    BackendRequest::sendAndThen(frame, std::move(aOnSuccess));
}

void NewsService::sendMarkNewsViewedMessage(const std::shared_ptr<PopupDefinition>& news) {
    if (!news) {
        Logger::error(kPrefix, "markNewsViewed without a news entry is not sent");
        return;
    }
    // The flag is set on the caller's shared record, so every holder of that record sees it at
    // once.
    news->viewed = true;
    auto frame = JsonBuilder::ofTexts("markNewsViewed", {{"newsId", news->idString}});
    BackendRequest::sendUnanswered(frame);
}

void NewsService::sendClaimNewsMessage(const std::shared_ptr<PopupDefinition>& news,
                                       std::function<void()> onSuccess) {
    if (!news) {
        Logger::error(kPrefix, "claimNews without a news entry is not sent");
        return;
    }
    auto& session = DataStore::session();
    // The flag is read from the entry passed in, not from those in the list. Without a stored list
    // there is nothing to drop, and the claim is still sent.
    if (news->expiresWhenCollected) {
        if (const auto list = session.GetData<JsonList<PopupDefinition>>()) {
            // Fills a new list instead of erasing from the stored one, so code that still holds
            // the old list can go on iterating over it. With n1, n2, n1 stored, claiming n1 leaves
            // n2; null entries are kept.
            auto kept = std::make_shared<JsonList<PopupDefinition>>();
            for (const auto& entry : *list)
                if (!entry || entry->idString != news->idString)
                    kept->push_back(entry);
            session.UpdateOrAddData(kept);
        }
    }
    auto frame = JsonBuilder::ofTexts("claimNews", {{"newsId", news->idString}});
    BackendRequest::sendAndThen(frame, std::move(onSuccess));
}

void BadgeService::setFavoriteBadge(const std::string& badgeId) {
    auto frame = JsonBuilder::ofTexts("setFavoriteBadge", {{"badgeId", badgeId}});
    BackendRequest::sendUnanswered(frame);
}

}  // namespace qm
