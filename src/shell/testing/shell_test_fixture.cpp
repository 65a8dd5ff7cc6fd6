/*
 * Reads the files written during a test back as JSON, one value per line. A file that cannot be
 * read gives an empty list; a line that is not JSON throws.
 */
#include "shell/shell_test_fixture.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace qm::testing {

std::vector<nlohmann::json> ShellTest::jsonLines(std::string_view file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(platform::DataFolder::readFile(file).value_or(""));
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<nlohmann::json> ShellTest::events() { return jsonLines(platform::AnalyticsClient::FILE); }

std::vector<nlohmann::json> ShellTest::calls() { return jsonLines("platform_calls.jsonl"); }

}  // namespace qm::testing
