#pragma once
// The shape of a scenario document, read before anything of it is played: which keys it has and
// of which types. The JSON text goes through the platform's reader, so nesting past its limit is
// refused here, with its key path, before any move is written back or compared.
//
//   const Scenario s = readScenarioText(text);   // throws std::runtime_error, naming the key
//
// What the "game" body and each move mean is the battle's to judge (runScenario).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::sim {

struct Scenario {
    std::string content;  // the content folder or archive, relative to the scenario's folder
    std::optional<std::uint64_t> tutorialMission;
    nlohmann::json game;  // an object; null when a tutorial mission gives the body
    nlohmann::json moves = nlohmann::json::array();
    nlohmann::json results = nlohmann::json::array();
    bool serverMode = false;  // "results" given: the battle is driven by them
    std::optional<std::int64_t> localUserId;
};

Scenario readScenario(const nlohmann::json& document);
// "not JSON: why" for text that does not read.
Scenario readScenarioText(std::string_view text);

}  // namespace qm::sim
