#pragma once
// Writes the text frames the game server reads: a flat JSON object whose first key is "message",
// then "id", then the other keys in the order they were first added, pairs joined by ", ", and an
// optional body after "#BODY_SEPARATOR#". Values are kept as the JSON text that follows the
// colon. Every text value goes through JSON string escaping (invalid UTF-8 is replaced), and an
// absent value is written as null, so a built frame is always valid JSON.
//
// A key added twice makes the builder invalid: the duplicate is logged and no request is made
// from it.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qm {

class JsonBuilder {
  public:
    static constexpr std::string_view BODY_SEPARATOR = "#BODY_SEPARATOR#";

    JsonBuilder() = default;
    explicit JsonBuilder(std::string_view message);
    JsonBuilder(std::string_view key, std::string_view value, bool isString);

    // `value` is raw JSON text: a number, true/false, or a nested object or array.
    JsonBuilder& addField(std::string_view key, std::string_view value);
    JsonBuilder& addField(std::string_view key, const std::string& value) {
        return addField(key, std::string_view(value));
    }
    JsonBuilder& addField(std::string_view key, const char* value);
    JsonBuilder& addField(std::string_view key, std::nullptr_t);
    JsonBuilder& addField(std::string_view key, bool value);
    template <std::integral T>
    requires(!std::same_as<T, bool> &&
             !std::same_as<T, char>) JsonBuilder& addField(std::string_view key, T value) {
        return addField(key, std::string_view(std::to_string(value)));
    }
    JsonBuilder& addField(std::string_view key, double value);
    JsonBuilder& addField(std::string_view key, const JsonBuilder& nested);
    JsonBuilder& addField(std::string_view key, const nlohmann::json& value);

    // `value` as a JSON string; an absent value as null.
    JsonBuilder& addStringField(std::string_view key, std::string_view value);
    JsonBuilder& addStringField(std::string_view key, const std::optional<std::string>& value);
    JsonBuilder& addStringField(std::string_view key, const std::string& value) {
        return addStringField(key, std::string_view(value));
    }
    JsonBuilder& addStringField(std::string_view key, const char* value) {
        return value ? addStringField(key, std::string_view(value)) : addField(key, nullptr);
    }

    // key, value, key, value ...: present values as strings, absent ones as null; a trailing key
    // without a value is ignored.
    JsonBuilder& addGenericFields(std::span<const std::optional<std::string>> keyValues);

    // Like addField, but a new key goes to `index` (clamped) in the output order.
    JsonBuilder& insertField(std::string_view key, std::string_view rawValue, std::ptrdiff_t index);
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonBuilder& insertField(std::string_view key, T value,
                                                              std::ptrdiff_t index) {
        return insertField(key, std::string_view(std::to_string(value)), index);
    }

    JsonBuilder& addResultOK();

    // The "message" value without its quotes, absent when there is none.
    std::optional<std::string> getMessage() const;
    bool hasField(std::string_view key) const;
    // False once a key was added twice.
    bool isValid() const { return duplicateKey_.empty(); }
    const std::string& duplicateKey() const { return duplicateKey_; }

    std::string build() const;
    std::string toString() const { return build(); }

    // Written after the separator when not empty.
    std::string body;

    // A text as a JSON string literal.
    static std::string quote(std::string_view text);
    // A frame named `message` with text fields in the order given (the request services' usual
    // form).
    static JsonBuilder ofTexts(
        std::string_view message,
        std::initializer_list<std::pair<std::string_view, std::string_view>> texts);
    // A frame of a JSON object's members: its "message" (none when absent), then the rest in the
    // object's order.
    static JsonBuilder fromObject(const nlohmann::json& object);

  private:
    struct Field {
        std::string key;
        std::string value;
    };
    Field* find(std::string_view key);
    const Field* find(std::string_view key) const;
    // Adds a new field at `index` (the end when negative beyond range is clamped); a key that is
    // already there makes the builder invalid.
    JsonBuilder& put(std::string_view key, std::string value,
                     std::optional<std::ptrdiff_t> index = std::nullopt);

    std::vector<Field> fields_;  // in output order, before "message" and "id" are moved up
    std::string duplicateKey_;
};

}  // namespace qm
