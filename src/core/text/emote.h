#pragma once
// One emote of the in-battle chat: its key and the text key of its words, which a champion may
// say in its own way.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Emote {
public:
    static constexpr std::string_view EMOTES_PREFIX = "emotes_";

    std::string idString;
    std::string name;
    std::string key;
    std::string textKey;

    // The content list "Emote"; null until content is loaded.
    static inline std::function<const std::vector<Emote>*()> contentList;

    static const Emote* find(std::string_view key);
    static bool isEmoteKey(const std::string* text);
    static bool isEmoteKey(std::string_view text);

    std::string getBubbleText() const;
    // The words as said by the champion of that name; the general words without one.
    std::string getDisplayText(const std::string* championName) const;
};

}  // namespace qm
