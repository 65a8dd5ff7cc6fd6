/*
 * Turns the messages queued on the test's connector into JSON contents to assert on, and has them
 * answered; both paths go through sent(), which appends the queue to the shared written list.
 */
#include "collection/view/collection_view_fixture.h"

#include <nlohmann/json.hpp>

namespace qm::testing {

std::vector<nlohmann::json> CollectionViewTest::sent() {
    // Loops over a copy, so a change to the queue while a message is handled cannot upset the
    // loop.
    for (const auto& msg : std::vector<WSMessagePtr>(connector.queued())) {
        connector.beforeSendMessage(msg);
        written.push_back(msg);
    }
    std::vector<nlohmann::json> out;
    for (const auto& msg : written) {
        const std::string& text = msg->message;
        // A parse failure gives a discarded value instead of throwing, and the check below skips
        // it.
        auto frame = nlohmann::json::parse(text.substr(0, text.find("#BODY_SEPARATOR#")),
                                           nullptr, false);
        if (frame.is_object() && frame.contains("content"))
            out.push_back(frame["content"]);
    }
    return out;
}

void CollectionViewTest::answerAll() {
    // Called for its effect on written; the result is not needed.
    sent();
    answerWritten(connector, written, answered_);
}

std::vector<nlohmann::json> CollectionViewTest::sentNamed(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& frame : sent())
        if (frame.value("message", "") == name)
            out.push_back(frame);
    return out;
}

}  // namespace qm::testing
