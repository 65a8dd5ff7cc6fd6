#include "core/content/record_mapping.h"

#include <cfloat>
#include <deque>
#include <limits>
#include <mutex>

#include "core/content/record_json.h"

namespace qm {
namespace {

std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "the string " + j.dump();
        case Json::value_t::boolean:
            return "the boolean " + j.dump();
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
        default:
            return "the number " + j.dump();
    }
}

std::string joinKey(std::string_view key, const std::string& path) {
    std::string out(key);
    if (path.empty())
        return out;
    if (path.front() != '[')
        out += '.';
    out += path;
    return out;
}

}  // namespace

JsonMappingError::JsonMappingError(Kind kind, std::string path, std::string problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem),
      kind_(kind),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

JsonMappingError::JsonMappingError(Kind kind, std::string path, std::string problem,
                                   const std::string& message)
    : std::runtime_error(message),
      kind_(kind),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

JsonMappingError JsonMappingError::underKey(std::string_view key) const {
    return JsonMappingError(kind_, joinKey(key, path_), problem_);
}

JsonMappingError JsonMappingError::underIndex(std::size_t index) const {
    return JsonMappingError(kind_, joinKey("[" + std::to_string(index) + "]", path_), problem_);
}

const Json* jsonMember(const Json& j, std::string_view key) {
    if (!j.is_object())
        return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const std::string* jsonString(const Json& j, std::string_view key) {
    const Json* member = jsonMember(j, key);
    return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

constinit const FnvRun RecordHash::SEVEN_ZERO_BYTES{std::string_view("\0\0\0\0\0\0\0", 7)};
constinit const FnvRun RecordHash::SEVEN_FF_BYTES{
    std::string_view("\xff\xff\xff\xff\xff\xff\xff", 7)};

namespace detail {

const HashKey& hashKey(std::string_view name) {
    // Filled once per record type, from its first hash on; a deque keeps the references valid.
    static std::mutex mutex;
    static std::deque<HashKey> keys;
    static std::unordered_map<std::string_view, const HashKey*> byName;
    const std::lock_guard lock(mutex);
    if (const auto it = byName.find(name); it != byName.end())
        return *it->second;
    std::string lengthAndName(8, '\0');
    for (std::size_t i = 0; i < 8; ++i)
        lengthAndName[i] = static_cast<char>((static_cast<std::uint64_t>(name.size()) >> (8 * i)) & 0xff);
    lengthAndName += name;
    const HashKey& made = keys.emplace_back(HashKey{static_cast<std::uint32_t>(keys.size()),
                                                    std::string(name), FnvRun(lengthAndName)});
    byName.emplace(made.name, &made);
    return made;
}

}  // namespace detail

bool RecordHash::learnSkipped(const detail::HashKey& key) {
    if (key.id >= skipped_.size())
        skipped_.resize(key.id + 1, 0);
    char& known = skipped_[key.id];
    known = skips(key.name) ? 2 : 1;
    return known == 2;
}

void RecordHash::json(const Json& value) {
    // A number read from text is unsigned when it is not negative, the same number built in
    // code is signed: both hash as the signed number, so both ends of a frame agree.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        bits(static_cast<std::uint8_t>(Json::value_t::number_integer));
        bits(value.get<std::int64_t>());
        return;
    }
    bits(static_cast<std::uint8_t>(value.type()));
    switch (value.type()) {
        case Json::value_t::boolean:
            bits(static_cast<std::uint8_t>(value.get<bool>()));
            return;
        case Json::value_t::number_integer:
            bits(value.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            bits(value.get<std::uint64_t>());
            return;
        case Json::value_t::number_float:
            bits(value.get<double>());
            return;
        case Json::value_t::string:
            text(value.get_ref<const std::string&>());
            return;
        case Json::value_t::array:
            bits(static_cast<std::uint64_t>(value.size()));
            for (const auto& element : value)
                json(element);
            return;
        case Json::value_t::object: {
            std::uint64_t kept = 0;
            for (const auto& [key, element] : value.items())
                kept += !skips(key);
            bits(kept);
            for (const auto& [key, element] : value.items()) {
                if (skips(key))
                    continue;
                text(key);
                json(element);
            }
            return;
        }
        default:
            return;
    }
}

namespace detail {

void throwWrongType(std::string_view expected, const Json& found) {
    throw JsonMappingError(JsonMappingError::Kind::Json, "",
                           "expected " + std::string(expected) + ", found " + describe(found));
}

void throwMapping(std::string problem) {
    throw JsonMappingError(JsonMappingError::Kind::Json, "", std::move(problem));
}

void throwUnknownEnum(std::string_view typeName, const Json& found) {
    throw JsonMappingError(JsonMappingError::Kind::Argument, "",
                           describe(found) + " names no member of " + std::string(typeName));
}

std::string jsonTextOfScalar(const Json& j) {
    if (j.is_boolean())
        return j.get<bool>() ? "True" : "False";
    return j.dump();
}

Json parseJsonText(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw JsonMappingError(JsonMappingError::Kind::Json, "",
                               std::string("broken JSON text: ") + e.what());
    }
}

Json floatToJson(float f) {
    if (!std::isfinite(f))
        return nullptr;
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = f;
    std::from_chars(buffer, r.ptr, d);
    return d;
}

float jsonToFloat(double d) {
    if (std::isnan(d))
        return 0.0f;
    if (d > FLT_MAX)
        return FLT_MAX;
    if (d < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(d);
}

long long readInteger(const Json& j, long long lo, long long hi) {
    long long v = 0;
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        v = j.get<long long>();
    } else if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi))
            throwMapping(describe(j) + " is out of range");
        v = static_cast<long long>(u);
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        constexpr double limit = 9223372036854775808.0;  // 2^63
        if (!(d == std::floor(d)) || d < -limit || d >= limit)
            throwMapping(describe(j) + " is not a whole number in range");
        v = static_cast<long long>(d);
    } else if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            throwWrongType("an integer", j);
    } else {
        throwWrongType("an integer", j);
    }
    if (v < lo || v > hi)
        throwMapping(describe(j) + " is out of range");
    return v;
}

unsigned long long readUnsigned(const Json& j, unsigned long long hi) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > hi)
            throwMapping(describe(j) + " is out of range");
        return u;
    }
    const long long v = readInteger(j, 0, std::numeric_limits<long long>::max());
    if (static_cast<unsigned long long>(v) > hi)
        throwMapping(describe(j) + " is out of range");
    return static_cast<unsigned long long>(v);
}

}  // namespace detail
}  // namespace qm
