#include "net/json_builder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/services/logger.h"

namespace qm {

JsonBuilder::JsonBuilder(std::string_view message) {
    addStringField("message", message);
}

JsonBuilder::JsonBuilder(std::string_view key, std::string_view value, bool isString) {
    if (isString)
        addStringField(key, value);
    else
        addField(key, value);
}

std::string JsonBuilder::quote(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JsonBuilder::Field* JsonBuilder::find(std::string_view key) {
    auto it =
        std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.key == key; });
    return it == fields_.end() ? nullptr : &*it;
}

const JsonBuilder::Field* JsonBuilder::find(std::string_view key) const {
    return const_cast<JsonBuilder*>(this)->find(key);
}

bool JsonBuilder::hasField(std::string_view key) const {
    return find(key) != nullptr;
}

JsonBuilder& JsonBuilder::put(std::string_view key, std::string value,
                              std::optional<std::ptrdiff_t> index) {
    if (find(key)) {
        if (duplicateKey_.empty())
            duplicateKey_ = std::string(key);
        Logger::error("JsonBuilder", "Key '{0}' added twice; the request is not built",
                      std::string(key));
        return *this;
    }
    Field field{std::string(key), std::move(value)};
    if (index) {
        const auto at =
            std::clamp<std::ptrdiff_t>(*index, 0, static_cast<std::ptrdiff_t>(fields_.size()));
        fields_.insert(fields_.begin() + at, std::move(field));
    } else {
        fields_.push_back(std::move(field));
    }
    return *this;
}

JsonBuilder& JsonBuilder::addField(std::string_view key, std::string_view value) {
    // An empty raw value would leave nothing after the colon.
    return put(key, value.empty() ? std::string("null") : std::string(value));
}

JsonBuilder& JsonBuilder::addField(std::string_view key, const char* value) {
    return value ? addField(key, std::string_view(value)) : addField(key, nullptr);
}

JsonBuilder& JsonBuilder::addField(std::string_view key, std::nullptr_t) {
    return put(key, "null");
}

JsonBuilder& JsonBuilder::addField(std::string_view key, bool value) {
    return put(key, value ? "true" : "false");
}

JsonBuilder& JsonBuilder::addField(std::string_view key, double value) {
    if (!std::isfinite(value))
        return put(key, "null");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return put(key, std::string(buffer, result.ptr));
}

JsonBuilder& JsonBuilder::addField(std::string_view key, const JsonBuilder& nested) {
    return put(key, nested.build());
}

JsonBuilder& JsonBuilder::addField(std::string_view key, const nlohmann::json& value) {
    return put(key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

JsonBuilder& JsonBuilder::addStringField(std::string_view key, std::string_view value) {
    return put(key, quote(value));
}

JsonBuilder& JsonBuilder::addStringField(std::string_view key,
                                         const std::optional<std::string>& value) {
    return value ? addStringField(key, std::string_view(*value)) : addField(key, nullptr);
}

JsonBuilder& JsonBuilder::addGenericFields(std::span<const std::optional<std::string>> keyValues) {
    for (std::size_t i = 0; i + 1 < keyValues.size(); i += 2) {
        const std::string key = keyValues[i].value_or("");
        addStringField(key, keyValues[i + 1]);
    }
    return *this;
}

JsonBuilder& JsonBuilder::insertField(std::string_view key, std::string_view rawValue,
                                      std::ptrdiff_t index) {
    return put(key, rawValue.empty() ? std::string("null") : std::string(rawValue), index);
}

JsonBuilder& JsonBuilder::addResultOK() {
    addStringField("result", "OK");
    return addField("resultCode", 0);
}

std::optional<std::string> JsonBuilder::getMessage() const {
    const Field* f = find("message");
    if (!f)
        return std::nullopt;
    std::string out = f->value;
    std::erase(out, '"');
    return out;
}

std::string JsonBuilder::build() const {
    std::vector<const Field*> order;
    order.reserve(fields_.size());
    for (const auto& f : fields_)
        order.push_back(&f);
    for (const char* first : {"id", "message"}) {
        auto it = std::find_if(order.begin(), order.end(),
                               [&](const Field* f) { return f->key == first; });
        if (it != order.end())
            std::rotate(order.begin(), it, it + 1);
    }
    std::string out = "{";
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i)
            out += ", ";
        out += quote(order[i]->key);
        out += ':';
        out += order[i]->value;
    }
    out += '}';
    if (!body.empty()) {
        out += BODY_SEPARATOR;
        out += body;
    }
    return out;
}

JsonBuilder JsonBuilder::ofTexts(
    std::string_view message,
    std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
    JsonBuilder builder(message);
    for (const auto& [key, value] : texts)
        builder.addStringField(key, value);
    return builder;
}

JsonBuilder JsonBuilder::fromObject(const nlohmann::json& object) {
    JsonBuilder builder;
    if (!object.is_object())
        return builder;
    if (const auto it = object.find("message"); it != object.end() && it->is_string())
        builder = JsonBuilder(it->get<std::string>());
    for (const auto& [key, value] : object.items())
        if (key != "message")
            builder.addField(key, value);
    return builder;
}

}  // namespace qm
