#pragma once
// A gameplay tip of the content list "GameTip": a text key and the group of loading screens
// (`category`) that shows it. Only descriptionKey, idString and category are used.
#include <cstdint>
#include <string>

namespace qm {

class GameTip {
  public:
    std::string idJson;
    std::int64_t timestamp = 0;
    std::string descriptionKey;
    std::string idString;
    bool persisted = false;
    std::string category;

    // The localised text; empty when the key has none in the current language.
    std::string description() const;
    // The same with icon tags resolved.
    std::string descriptionWithIcons() const;

    template <class V>
    void fields(V& v) {
        v("idJson", idJson);
        v("timestamp", timestamp);
        v("descriptionKey", descriptionKey);
        v("idString", idString);
        v("persisted", persisted);
        v("category", category);
    }
};

}  // namespace qm
