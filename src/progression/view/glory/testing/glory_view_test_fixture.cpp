/*
 * Gives the glory view tests numbered steps, a replaceable path list and the names of the backend
 * messages sent.
 */
#include "progression/view/glory/glory_view_test_fixture.h"

#include <nlohmann/json.hpp>

namespace qm::testing {

nlohmann::json GloryViewTest::numberedSteps(int count, const std::map<int, nlohmann::json>& custom) {
    return gloryPathSteps(count, custom);
}

void GloryViewTest::paths(const nlohmann::json& list) {
    // Drops the list the session already holds, so that the new JSON is used.
    DataStore::session().RemoveData<JsonList<GloryPath>>();
    setList("GloryPath", list.dump());
}

std::vector<std::string> GloryViewTest::backendMessages() {
    // Flushes first, so that pending messages are in `written` too.
    flush();
    std::vector<std::string> out;
    for (const auto& text : written)
        if (const auto frame = nlohmann::json::parse(text);
            frame.value("message", "") == "backendMessage")
            out.push_back(frame["content"].value("message", ""));
    return out;
}

}  // namespace qm::testing
