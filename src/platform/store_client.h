#pragma once
// The platform store for offers paid with real money, as a stand-in: no store exists here. Each
// call is written to the platform call log ("store.init", "store.purchase" with the offer id and
// price) and answered at once as set: a success with a purchase id by default, or a cancel, or an
// error key; `initialize` can be set to fail. A real store replaces this class, not the purchase
// flow above it. Main thread only.
#include <functional>
#include <string>

namespace qm::platform {

class StoreClient {
  public:
    enum class Answer { Success, Cancel, Error };
    struct Result {
        Answer answer = Answer::Success;
        std::string purchaseId;  // the store's id of a successful purchase
        std::string errorKey;    // a text key, for Error
    };

    static void initialize();
    static bool isInitialized();
    static void purchase(const std::string& offerId, double price,
                         const std::function<void(const Result&)>& onResult);

    // How the stand-in answers from now on.
    static void answerWith(Answer answer, std::string errorKey = {});
    static void setInitializeFails(bool fails);
    // Not initialised, answering with successes again.
    static void reset();
};

}  // namespace qm::platform
