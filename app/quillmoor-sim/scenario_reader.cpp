/*
 * Checks the members of a scenario document in turn and copies them into a Scenario; the first one
 * of a wrong type raises an error that names its key. Text is parsed by the platform's reader and
 * then passes through the same checks. Keys that are not looked up here are ignored.
 */
#include "scenario_reader.h"

#include "platform/json_reader.h"

namespace qm::sim {

Scenario readScenario(const nlohmann::json& document) {
    if (!document.is_object())
        throw std::runtime_error("a scenario is a JSON object");
    const auto member = [&document](const char* key) -> const nlohmann::json* {
        const auto it = document.find(key);
        return it == document.end() ? nullptr : &*it;
    };
    Scenario s;
    const auto* content = member("content");
    if (!content || !content->is_string())
        throw std::runtime_error("content: a content folder or archive path is needed");
    s.content = content->get<std::string>();
    if (const auto* mission = member("tutorialMission")) {
        // The sign is tested on the signed value: read straight as unsigned, -1 would become a
        // huge id.
        if (!mission->is_number_integer() || mission->get<std::int64_t>() <= 0)
            throw std::runtime_error("tutorialMission: must be a mission id");
        s.tutorialMission = mission->get<std::uint64_t>();
    }
    const auto* game = member("game");
    // A "game" that is given must be an object, even beside a tutorial mission; an explicit null
    // is refused. Leaving it out is accepted just with a mission.
    if (game ? !game->is_object() : !s.tutorialMission)
        throw std::runtime_error("game: the \"game\" body (an object) is needed");
    if (game)
        s.game = *game;
    for (const auto& [key, list] : {std::pair{"moves", &s.moves}, std::pair{"results", &s.results}})
        if (const auto* given = member(key)) {
            if (!given->is_array())
                throw std::runtime_error(std::string(key) + ": must be a list");
            *list = *given;
        }
    // The key's presence decides, not its length: "results": [] still means server mode.
    s.serverMode = member("results") != nullptr;
    if (const auto* user = member("localUserId")) {
        if (!user->is_number_integer())
            throw std::runtime_error("localUserId: must be an integer");
        s.localUserId = user->get<std::int64_t>();
    }
    return s;
}

Scenario readScenarioText(std::string_view text) {
    std::string why;
    const auto document = platform::readJsonOrDiscarded(text, &why);
    if (document.is_discarded())
        throw std::runtime_error("not JSON: " + why);
    return readScenario(document);
}

}  // namespace qm::sim
