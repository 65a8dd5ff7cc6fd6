#pragma once
// One news entry or announcement popup, as the server sends it with the login status or as the
// client builds it for a reward to announce.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/monetization.h"
#include "core/services/format.h"
#include "core/user/reward.h"

namespace qm {

class PopupDefinition {
public:
    static constexpr std::int64_t expirationTimeToMilliseconds = 1000;
    // The banner shown when an entry names none.
    static constexpr std::string_view DEFAULT_BANNER_HOST = "https://cdn.quillmoor.com/";
    static constexpr std::string_view DEFAULT_BANNER_PATH = "quillmoor/images/news/news-banner.jpg";

    std::string idString;
    std::string key;
    std::string title;
    std::string subtitle;
    std::string body;
    std::string url;
    std::string tip;
    std::string group;
    bool claimed = false;
    bool viewed = false;
    std::string image;
    int fromLevel = 0;
    int toLevel = 0;
    std::int64_t fromDate = 0;
    std::int64_t toDate = 0;
    std::int64_t expirationTime = 0;  // seconds from the start; 0 or less: use toDate
    int priority = 0;
    std::shared_ptr<Reward> reward;
    std::optional<Monetization> monetization;
    std::string rewardId;
    bool expiresWhenCollected = false;
    std::string titleTranslated;
    std::string subtitleTranslated;
    std::string bodyTranslated;
    std::string urlButtonTranslated;

    std::string getImage() const;
    std::string getTitleTranslated() const;
    std::string getSubtitleTranslated() const;
    std::string getBodyTranslated() const;
    std::string getUrlButtonTranslated() const;
    const std::string& getUrlButtonKey() const { return urlButtonKey; }
    void setUrlButtonKey(std::string value) { urlButtonKey = std::move(value); }

    DateTime validFromDate() const;
    // validFromDate plus the expiration time when it is above 0, else the client date of toDate.
    DateTime validToDate() const;

    // Highest priority first, then the latest start first.
    static void sort(std::vector<std::shared_ptr<PopupDefinition>>& news);
    // Base64-decodes title, subtitle and body; a text that is not Base64 stays as it was.
    void decodeText();

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("key", key);
        v("title", title);
        v("subtitle", subtitle);
        v("body", body);
        v("url", url);
        v("urlButtonKey", urlButtonKey);
        v("tip", tip);
        v("group", group);
        v("claimed", claimed);
        v("viewed", viewed);
        v("image", image);
        v("fromLevel", fromLevel);
        v("toLevel", toLevel);
        v("fromDate", fromDate);
        v("toDate", toDate);
        v("expirationTime", expirationTime);
        v("priority", priority);
        v("reward", reward);
        v("monetization", monetization);
        v("rewardId", rewardId);
        v("expiresWhenCollected", expiresWhenCollected);
        v("titleTranslated", titleTranslated);
        v("subtitleTranslated", subtitleTranslated);
        v("bodyTranslated", bodyTranslated);
        v("urlButtonTranslated", urlButtonTranslated);
        v.ignored("_validFromDate");
        v.ignored("_validToDate");
        v("hasBeenInitialized", hasBeenInitialized);
    }

private:
    void initDates() const;

    std::string urlButtonKey;
    mutable DateTime _validFromDate;
    mutable DateTime _validToDate;
    mutable bool hasBeenInitialized = false;
};

}  // namespace qm
