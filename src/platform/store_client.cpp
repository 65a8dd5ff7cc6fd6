/*
 * Answers purchase calls from one process-wide State that the static methods share. initialize()
 * and purchase() write to the call log; purchase() then builds a Result from the preset answer and
 * hands it to the callback before it returns. answerWith() and setInitializeFails() change what
 * later calls give.
 */
#include "platform/store_client.h"

#include <nlohmann/json.hpp>

#include "platform/call_log.h"

namespace qm::platform {

namespace {

struct State {
    bool initialized = false;
    bool initializeFails = false;
    StoreClient::Answer answer = StoreClient::Answer::Success;
    std::string errorKey;
    int purchases = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void StoreClient::initialize() {
    auto& s = state();
    s.initialized = !s.initializeFails;
    CallLog::record("store", "init", {{"initialized", s.initialized}});
}

bool StoreClient::isInitialized() {
    return state().initialized;
}

void StoreClient::purchase(const std::string& offerId, double price,
                           const std::function<void(const Result&)>& onResult) {
    auto& s = state();
    CallLog::record("store", "purchase", {{"offer", offerId}, {"price", price}});
    Result result;
    result.answer = s.answer;
    // The counter moves on successes alone, so ids run store-1, store-2 and start again after
    // reset(); a cancel or an error leaves purchaseId empty.
    if (s.answer == Answer::Success)
        result.purchaseId = "store-" + std::to_string(++s.purchases);
    if (s.answer == Answer::Error)
        result.errorKey = s.errorKey;
    if (onResult)
        onResult(result);
}

void StoreClient::answerWith(Answer answer, std::string errorKey) {
    state().answer = answer;
    state().errorKey = std::move(errorKey);
}

void StoreClient::setInitializeFails(bool fails) {
    state().initializeFails = fails;
}

void StoreClient::reset() {
    state() = {};
}

}  // namespace qm::platform
