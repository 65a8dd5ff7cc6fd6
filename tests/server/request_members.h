#pragma once
// The one reader of the members a request frame carries. A member read here is type-checked: an
// absent one gives the caller's fallback, a present one of another type (null included) or out of
// the asked range raises BadMember, which the server's frame step answers with the protocol's
// error reply ("TypeMismatch", code 2, or "InvalidField", code 5) before it reads the next frame.
// Handlers therefore read straight through, with no checks of their own and no try/catch.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::testing {

class BadMember : public std::runtime_error {
  public:
    BadMember(std::string result, int code, const std::string& what)
        : std::runtime_error(what), result_(std::move(result)), code_(code) {}
    const std::string& result() const { return result_; }
    int code() const { return code_; }

  private:
    std::string result_;
    int code_;
};

class RequestMembers {
  public:
    // `path` names the object inside the frame ("content") in the error's text. Anything but an
    // object reads as an object without members.
    explicit RequestMembers(const nlohmann::json& object, std::string path = {});

    bool has(std::string_view key) const;
    std::string text(std::string_view key, std::string fallback = {}) const;
    bool flag(std::string_view key, bool fallback = false) const;
    // A whole number within [min, max] of T.
    template <class T>
    T integer(std::string_view key, T fallback = 0) const {
        const nlohmann::json* member = find(key);
        if (!member)
            return fallback;
        if (!member->is_number_integer())
            throw mismatch(key, "not a whole number");
        if (member->is_number_unsigned()) {
            const auto value = member->get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw outOfRange(key);
            return static_cast<T>(value);
        }
        const auto value = member->get<std::int64_t>();
        if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (value > 0 && static_cast<std::uint64_t>(value) >
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            throw outOfRange(key);
        return static_cast<T>(value);
    }
    // The member object; absent: one without members.
    RequestMembers object(std::string_view key) const;
    // The member list; absent: an empty one.
    const nlohmann::json& list(std::string_view key) const;
    // The member as it came, unchecked (null when absent), for members of any type.
    const nlohmann::json& raw(std::string_view key) const;
    const nlohmann::json& json() const { return *object_; }

  private:
    const nlohmann::json* find(std::string_view key) const;
    std::string where(std::string_view key) const;
    BadMember mismatch(std::string_view key, const char* why) const;
    BadMember outOfRange(std::string_view key) const;

    const nlohmann::json* object_;
    std::string path_;
};

}  // namespace qm::testing
