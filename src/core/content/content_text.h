#pragma once
// The localised texts that content records show, looked up by text key, and the keywords found in
// a text. The text tables and keyword rules plug in here at start-up; until then a key stands for
// its own text and no text holds a keyword.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class ContentText {
  public:
    // key, arguments -> the text in the current language.
    using Lookup =
        std::function<std::string(std::string_view key, const std::vector<std::string>& args)>;

    // text -> the keyword names found in it, in keyword order.
    using KeywordFinder = std::function<std::vector<std::string>(std::string_view text)>;

    static void setLookup(Lookup lookup);
    static void setKeywordFinder(KeywordFinder finder);
    static std::string get(std::string_view key, const std::vector<std::string>& args = {});
    static std::vector<std::string> keywordsIn(std::string_view text);
};

}  // namespace qm
