#pragma once
// The quest, glory path, news and badge requests (backend_request.h). Three change local data
// before they are sent (collecting quests applies their rewards, marking news viewed sets its
// flag, claiming news that expires on collection drops it from the session's list), and the quest
// reroll reads its reply: the reply's "content" text is unescaped and parsed, its "newQuest" read
// as a user quest and handed on with the session's quest list, which stays as it is (the caller
// merges the new quest). A reply without a readable "newQuest" is logged and calls nothing.
#include <functional>
#include <memory>
#include <string>

#include "core/content/record_mapping.h"
#include "net/message_handler.h"

namespace qm {

class PopupDefinition;
class UserQuest;

using RerollQuestServiceSuccessCallback =
    std::function<void(std::shared_ptr<UserQuest> newQuest, const JsonList<UserQuest>& quests)>;

class RerollQuestService : public WebsocketServiceBase {
  public:
    // "RerollQuest" "questId": the user quest's quest id.
    static void sendRerollQuestMessage(const UserQuest& userQuest,
                                       RerollQuestServiceSuccessCallback onSuccess);
    // The rerolled quest of a reply; null (with an error line) when the content does not parse
    // or holds no readable "newQuest".
    static std::shared_ptr<UserQuest> readNewQuest(const nlohmann::json& reply);
};

class RefreshQuestService : public WebsocketServiceBase {
  public:
    static void sendRefreshQuestMessage(std::function<void()> onSuccess);
};

class CollectAllQuestsService : public WebsocketServiceBase {
  public:
    // First applies to the session the reward of every completed, uncollected quest of the quest
    // manager that has one (their collected flags stay), then sends "CollectAllQuest" unanswered,
    // even with nothing to apply.
    void sendCollectAllQuestMessage();
};

class MarkUserQuestAsViewedService : public WebsocketServiceBase {
  public:
    static void sendMarkAsViewed(const std::string& userQuestId);
};

class GloryPathService : public WebsocketServiceBase {
  public:
    // On success calls `onSuccess`, then resets the season icons of every card definition.
    static void progressGloryPath(std::function<void()> onSuccess);
    static void claimAllRewards(std::function<void()> aOnSuccess);
};

class NewsService : public WebsocketServiceBase {
  public:
    // Sets the entry's viewed flag (kept even when the request fails), then sends unanswered.
    static void sendMarkNewsViewedMessage(const std::shared_ptr<PopupDefinition>& news);
    // An entry that expires on collection first leaves the session's news list, every entry of
    // its id; otherwise the list stays.
    static void sendClaimNewsMessage(const std::shared_ptr<PopupDefinition>& news,
                                     std::function<void()> onSuccess);
};

class BadgeService : public WebsocketServiceBase {
  public:
    static void setFavoriteBadge(const std::string& badgeId);
};

}  // namespace qm
