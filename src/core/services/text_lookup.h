#pragma once
// Where the formatting helpers get their localised words (month names, time units). The text
// manager installs itself as the provider once its tables exist. Until then, and whenever the
// provider is cleared, the English words are used for the keys the helpers need ("month_march"
// gives March, "time_day_short" gives d) and any other key is returned as it is.
#include <functional>
#include <string>
#include <string_view>

namespace qm {

class TextLookup {
  public:
    using Provider = std::function<std::string(std::string_view key)>;

    // An empty provider restores the English words.
    static void setProvider(Provider provider);
    static std::string get(std::string_view key);
    static std::string english(std::string_view key);
};

}  // namespace qm
