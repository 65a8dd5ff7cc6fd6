#pragma once
// The localised texts that content records show, looked up by text key. The text tables are
// installed later in start-up and plug in here; until then a key stands for its own text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class ContentText {
public:
    // key, arguments -> the text in the current language.
    using Lookup = std::function<std::string(std::string_view key, const std::vector<std::string>& args)>;

    static void setLookup(Lookup lookup);
    static std::string get(std::string_view key, const std::vector<std::string>& args = {});
};

}  // namespace qm
