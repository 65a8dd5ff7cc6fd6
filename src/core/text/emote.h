#pragma once
// One emote of the in-battle chat: its key and the text key of its words, which a champion may
// say in its own way.
#include <memory>
#include <string>
#include <string_view>

#include "core/content/json_object_base.h"

namespace qm {

class Emote : public JsonObjectBase {
    QM_RECORD(Emote)
  public:
    static constexpr std::string_view EMOTES_PREFIX = "emotes_";

    std::string key;
    std::string textKey;

    template <class V>
    void fields(V& v) {
        v("key", key);
        v("textKey", textKey);
        JsonObjectBase::fields(v);
    }

    static std::shared_ptr<Emote> find(std::string_view key);
    static bool isEmoteKey(const std::string* text);
    static bool isEmoteKey(std::string_view text);

    std::string getBubbleText() const;
    // The words as said by the champion of that name; the general words without one.
    std::string getDisplayText(const std::string* championName) const;
    // The same for a champion card (anything with a `name`).
    template <class Champion>
    requires requires(const Champion* c) { c->name; }
    std::string getDisplayText(const Champion* champion) const {
        return getDisplayText(champion != nullptr ? &champion->name : nullptr);
    }
};

}  // namespace qm
