// The "game" body reader over the sample content: a body (or a scenario holding one under
// "game") either gives a battle or a logged refusal, never a crash; a battle it gives can be
// copied and written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/rules/state/game_instance.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "fuzz/fuzz_support.h"
#include "platform/json_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::setUp();
    qm::fuzz::installSampleContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Read as the client reads a frame's body: nesting past the reader's limit is refused.
    const nlohmann::json doc = qm::platform::readJsonOrDiscarded(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc.is_discarded())
        return 0;
    const nlohmann::json* body = &doc;
    if (doc.is_object() && doc.contains("game"))
        body = &doc["game"];
    if (const auto battle = qm::GameInstance::FromGameBody(*body)) {
        const auto copy = battle->DeepClone();
        (void)qm::toJson(*copy).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
