/*
 * Turns a mapping error into one log line whose prefix tells argument errors from other JSON
 * errors; the tryGet templates call it before returning null.
 */
#include "core/content/content_lookup.h"

#include "core/services/logger.h"

namespace qm {

void logUnreadableList(const JsonMappingError& error) {
    const char* kind = error.kind() == JsonMappingError::Kind::Argument
                           ? "JSON Argument Exception: "
                           : "JSON Exception: ";
    Logger::error("JsonUtils", std::string(kind) + error.what());
}

}  // namespace qm
