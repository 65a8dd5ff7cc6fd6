#pragma once
// The install-attribution client, as a stand-in that writes its calls to the platform call log.
// The developer key is never written anywhere: the log shows only that one was given.
// Main thread only.
#include <string>
#include <string_view>

namespace qm::platform {

class AttributionClient {
  public:
    static void init(std::string_view developerKey, std::string_view appId);
    static void start();
    static void setCustomerUserId(std::string_view userId);
};

}  // namespace qm::platform
