#pragma once
// The remote-configuration service's client, as a stand-in fed by "remote_config.json" in the
// data folder:
//
//   {"origin": 2, "values": {"EnableRateUs": true, "TestMessage": "hi"}, "assignmentId": "a-1"}
//   {"noAnswer": true}                       a fetch that is never answered
//
// fetch() reads the file and answers on a later frame (the first poll() after the frame it was
// asked in), through every completion listener, in the order they were added. Without the file
// the answer is origin 0 (defaults) with no values. A file that does not parse, or whose
// "origin", "values" or "assignmentId" has the wrong type, answers origin 0 with no values and
// one logged line. The values of an answer replace the ones held before. The environment, the
// custom user id and each fetch go to the platform call log.
//
// Values: a key that is missing and a value of another type than asked are told apart, so the
// caller can log the second. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qm::platform {

class RemoteConfigClient {
  public:
    static constexpr std::string_view FILE = "remote_config.json";

    // ConfigOrigin: 0 default values, 1 cached, 2 remote.
    struct Response {
        int origin = 0;
    };
    using Listener = std::function<void(const Response&)>;

    template <class T>
    struct Value {
        bool found = false;      // the key is held
        bool wrongType = false;  // held, but not a T
        T value{};
    };

    static RemoteConfigClient& instance();
    // A fresh client (tests).
    static void reset();

    // A token for removeListener.
    int addListener(Listener listener);
    void removeListener(int token);

    void setEnvironmentId(std::string_view id);
    const std::string& environmentId() const { return environmentId_; }
    void setCustomUserId(std::string_view id);
    void fetch(const nlohmann::ordered_json& userAttributes,
               const nlohmann::ordered_json& appAttributes);
    // Delivers the answers that are due.
    void poll();

    bool hasKey(std::string_view key) const;
    Value<bool> getBool(std::string_view key) const;
    Value<std::string> getString(std::string_view key) const;
    const std::string& assignmentId() const { return assignmentId_; }
    std::size_t pendingAnswers() const;

    ~RemoteConfigClient();

  private:
    RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    struct Pending;
    struct Values;

    std::vector<std::pair<int, Listener>> listeners_;
    int nextToken_ = 1;
    std::string environmentId_;
    std::vector<Pending> pending_;
    std::unique_ptr<Values> values_;
    std::string assignmentId_;
};

}  // namespace qm::platform
