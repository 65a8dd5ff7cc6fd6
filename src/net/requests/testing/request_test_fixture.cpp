/*
 * Plays the backend's side of a request test by wrapping answers in a "backendMessageResult"
 * envelope and feeding them to receive().
 */
#include "net/requests/request_test_fixture.h"

#include <nlohmann/json.hpp>

namespace qm::testing {

void RequestTest::answer(int id, const nlohmann::json& content, const std::string& result,
                         int resultCode) {
    // Content that is not a string is dumped to text, so the envelope carries a string either way.
    receive({{"message", "backendMessageResult"},
             {"id", id},
             {"result", result},
             {"resultCode", resultCode},
             {"content", content.is_string() ? content : nlohmann::json(content.dump())}});
}

// Needs a request written by flush() first, because back() requires a non-empty list.
void RequestTest::answerLast(const std::string& inner, const std::string& result, int code) {
    answer(writtenIds.back(), {{"message", inner + "Result"}}, result, code);
}

}  // namespace qm::testing
