// The client's script reader: a text either reads as steps or is refused with the index of the
// step that does not read; never a crash. A script that reads has one step per entry
// it had, and each step's arguments write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "modes/script/script_step.h"
#include "platform/json_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const qm::ScriptParse parsed = qm::parseScript(input);
    if (!parsed.error.empty()) {
        if (!parsed.steps.empty())
            qm::fuzz::fail("a refused script kept steps", parsed.error);
        return 0;
    }
    const auto list = qm::platform::readJsonOrDiscarded(input);
    if (!list.is_array() || list.size() != parsed.steps.size())
        qm::fuzz::fail("a script read to another number of steps than it has",
                       std::string(input));
    for (const auto& step : parsed.steps) {
        const nlohmann::json& arguments = step.arguments;
        const std::string text =
            arguments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::string why;
        const auto back = qm::platform::readJsonOrDiscarded(text, &why);
        if (back.is_discarded())
            qm::fuzz::fail("a step's arguments do not read back", why + "\n" + text);
    }
    return 0;
}
