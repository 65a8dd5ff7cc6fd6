#pragma once
// What the battle state asks of the layers around it, as small replaceable hooks:
// - instance ids for ability instances and champion set-up data (default: the process-wide
//   UIDGenerator);
// - the keyword scan of texts (default: the keyword tables).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class BattleHooks {
  public:
    using IdSource = std::function<std::string()>;
    using KeywordScan =
        std::function<void(std::vector<std::string>& keywords, std::string_view text)>;

    // "1", "2", ... from the installed source.
    static std::string nextInstanceId();
    static void addKeywords(std::vector<std::string>& keywords, std::string_view text);

    // An empty function restores the default.
    static void setIdSource(IdSource source);
    static void setKeywordScan(KeywordScan scan);
    // Restarts the id counter and restores the defaults; for tests.
    static void resetForTests();
};

}  // namespace qm
