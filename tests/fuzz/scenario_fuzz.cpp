// The scenario reader: a document either reads, with every part of the shape the battle needs, or
// is refused with a reason; never a crash. What reads is written back (the moves as a refused
// move's line shows them) and read again to the same scenario.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "scenario_reader.h"

namespace {

nlohmann::json written(const qm::sim::Scenario& s) {
    nlohmann::json doc{{"content", s.content}, {"moves", s.moves}};
    if (s.serverMode)
        doc["results"] = s.results;
    if (!s.game.is_null())
        doc["game"] = s.game;
    if (s.tutorialMission)
        doc["tutorialMission"] = *s.tutorialMission;
    if (s.localUserId)
        doc["localUserId"] = *s.localUserId;
    return doc;
}

std::string text(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    qm::sim::Scenario s;
    try {
        s = qm::sim::readScenarioText(input);
    } catch (const std::runtime_error&) {
        return 0;  // refused with a reason
    }
    if (!s.moves.is_array() || !s.results.is_array() || (!s.game.is_object() && !s.tutorialMission))
        qm::fuzz::fail("a scenario read without the shape the battle needs", std::string(input));
    for (const auto& move : s.moves)
        (void)text(move);
    const std::string first = text(written(s));
    qm::sim::Scenario again;
    try {
        again = qm::sim::readScenarioText(first);
    } catch (const std::runtime_error& e) {
        qm::fuzz::fail("a written scenario does not read back", std::string(e.what()) + "\n" + first);
    }
    if (text(written(again)) != first)
        qm::fuzz::fail("a scenario changed on its round trip", first);
    return 0;
}
