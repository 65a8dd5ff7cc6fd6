#pragma once
// The application configuration of named values shipped in the content archive, the purchasable
// unlocks, and the loot records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/content/json_object_base.h"
#include "core/content/monetization.h"
#include "core/content/record_mapping.h"
#include "core/user/reward.h"

namespace qm {

class AppConfig {
public:
    static constexpr std::string_view BATTLE_HAND_SIZE = "BATTLE_HAND_SIZE";
    static constexpr std::string_view CHANGE_USERNAME = "CHANGE_USERNAME";
    static constexpr std::string_view SOLO_FREE_ENTRY_HOURS = "SOLO_FREE_ENTRY_HOURS";

    std::string idString;  // also the purchase id
    std::string key;
    std::string value;
    std::shared_ptr<Reward> reward;
    std::optional<Monetization> monetization;

    // The content list "AppConfig", loaded on first use and kept; a miss is tried again next use.
    static std::shared_ptr<JsonList<AppConfig>> AppConfiguration();
    // The first entry whose key equals `key` exactly; null without a list or such an entry.
    static std::shared_ptr<AppConfig> GetConfig(std::string_view key);
    static std::string getPlatform() { return "ANDROID"; }
    // Forgets the kept list; for tests.
    static void resetForTests();

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("key", key);
        v("value", value);
        v("reward", reward);
        v("monetization", monetization);
    }

private:
    static inline std::shared_ptr<JsonList<AppConfig>> appConfigList;
};

class Unlock {
public:
    std::string idJson;
    std::int64_t timestamp = 0;
    std::string key;
    std::string title;
    std::string description;
    std::string imagePath;
    bool showPopup = false;
    std::string buttonText;
    std::optional<Monetization> cost;
    std::string type;
    std::string idString;
    bool persisted = false;

    template <class V>
    void fields(V& v) {
        v("idJson", idJson);
        v("timestamp", timestamp);
        v("key", key);
        v("title", title);
        v("description", description);
        v("imagePath", imagePath);
        v("showPopup", showPopup);
        v("buttonText", buttonText);
        v("cost", cost);
        v("type", type);
        v("idString", idString);
        v("persisted", persisted);
    }
};

class Loot {
public:
    std::string idString;
    std::string key;
    std::string name;
    std::string type;
    std::string description;
    std::string image;
    int time = 0;
    int amountPerGold = 0;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("key", key);
        v("name", name);
        v("type", type);
        v("description", description);
        v("image", image);
        v("time", time);
        v("amountPerGold", amountPerGold);
    }
};

}  // namespace qm
