#pragma once
// The news popup's list and the header's news mark, made from the session's news entries: one
// entry per social-reward group (its first), then the ungrouped ones; shown unviewed first, then
// newest first. Also preloads the banner pictures, claims a news reward through the right request
// and remembers which social links the player opened ("newsClaimUnlock_<id>" = 1, saved at once).
// No list in the session counts as an empty one. Holds no state; main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class PopupDefinition;

class NewsManager {
  public:
    using News = std::vector<std::shared_ptr<PopupDefinition>>;

    static constexpr std::string_view CLAIM_UNLOCK_PREFIX = "newsClaimUnlock_";

    // The session's entries; empty when it holds none.
    static News getNews();
    static News getNewsFilterByGroup();
    static News getNewsSortedAndFilterByGroup();
    static News getNewsOfGroup(const std::string& group);
    static bool hasNotViewedNews();
    static void viewNews(const std::shared_ptr<PopupDefinition>& entry);

    // Only web addresses ("http://" or "https://", case ignored) are fetched ahead.
    static std::vector<std::string> bannersToPreload();
    static void preloadImageBanners();

    // A versus reward claims its pending reward; any other entry sends "claimNews".
    static void claimReward(const std::shared_ptr<PopupDefinition>& entry,
                            std::function<void()> onSuccess);
    static bool isUnlockedClaim(const PopupDefinition& entry);
    static void unlockClaim(const PopupDefinition& entry);
};

}  // namespace qm
