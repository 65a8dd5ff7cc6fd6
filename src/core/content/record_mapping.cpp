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

namespace {

// A tape seen by this thread's scopes, known by its very steps: how often it was fed again, and
// the run that feeds it in one step once that was often enough to pay for making it.
struct SeenTape {
    std::uint64_t replays = 0;
    std::unique_ptr<const FnvRun> run;
};
struct TapeSteps {
    std::size_t operator()(const detail::HashTape& tape) const {
        const std::hash<std::string_view> text;
        const std::size_t bytes = text(std::string_view(
            reinterpret_cast<const char*>(tape.bytes.data()), tape.bytes.size()));
        std::size_t runs = tape.runs.size();
        for (const auto& [at, fixed] : tape.runs)
            runs = (runs ^ at ^ std::hash<const void*>()(fixed)) * 0x9e3779b97f4a7c15ull;
        return bytes ^ runs;
    }
    bool operator()(const detail::HashTape& x, const detail::HashTape& y) const {
        return x.bytes == y.bytes && x.runs == y.runs;
    }
};
// Making a run feeds the tape once per low byte: once a tape was fed a few times, a run made
// pays for itself over the thread's next signatures.
constexpr std::uint64_t REPLAYS_BEFORE_A_RUN = 32;
constexpr std::size_t MOST_SEEN_TAPES = 4096;  // 2 KB each once it has its run
thread_local std::unordered_map<detail::HashTape, SeenTape, TapeSteps, TapeSteps> seenTapes;

std::uint64_t feed(const detail::HashTape& tape, std::uint64_t h) {
    std::size_t at = 0;
    for (const auto& [end, fixed] : tape.runs) {
        for (; at < end; ++at)
            h = (h ^ tape.bytes[at]) * FnvRun::PRIME;
        h = fixed->apply(h);
    }
    for (; at < tape.bytes.size(); ++at)
        h = (h ^ tape.bytes[at]) * FnvRun::PRIME;
    return h;
}

// The tape's state after any state: before * factor + tail[before & 0xff], as for one text.
std::unique_ptr<const FnvRun> runOf(const detail::HashTape& tape) {
    std::uint64_t factor = 1;
    for (std::size_t i = 0; i < tape.bytes.size(); ++i)
        factor *= FnvRun::PRIME;
    for (const auto& step : tape.runs)
        factor *= step.second->factor();
    std::array<std::uint64_t, 256> tail{};
    for (std::uint64_t low = 0; low < 256; ++low)
        tail[low] = feed(tape, low) - low * factor;
    return std::make_unique<const FnvRun>(factor, tail);
}

}  // namespace

struct RecordHash::Memo {
    struct Key {
        const void* address;
        const void* type;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.address) ^ (std::hash<const void*>()(k.type) << 1);
        }
    };
    struct Walked {
        detail::HashTape tape;
        SeenTape* seen;  // none past the thread's limit
    };
    std::unordered_map<Key, Walked, KeyHash> walked;
    // What every definition being walked feeds; each keeps its own part at its end.
    detail::HashTape recording;
    int depth = 0;
};

RecordHash::DefinitionScope::DefinitionScope(RecordHash& hash) : hash_(hash) {
    if (hash_.memo_)
        return;
    memo_ = std::make_unique<Memo>();
    hash_.memo_ = memo_.get();
}

RecordHash::DefinitionScope::~DefinitionScope() {
    if (!memo_)
        return;
    hash_.memo_ = nullptr;
    hash_.tape_ = nullptr;
}

bool RecordHash::replayed(const void* address, const void* type) {
    const auto it = memo_->walked.find(Memo::Key{address, type});
    if (it == memo_->walked.end())
        return false;
    const detail::HashTape& tape = it->second.tape;
    SeenTape* seen = it->second.seen;
    if (seen && !seen->run && ++seen->replays >= REPLAYS_BEFORE_A_RUN)
        seen->run = runOf(tape);
    hash_ = seen && seen->run ? seen->run->apply(hash_) : feed(tape, hash_);
    if (tape_) {
        // Inside another definition's walk, which keeps these steps too.
        const auto offset = static_cast<std::uint32_t>(tape_->bytes.size());
        tape_->bytes.insert(tape_->bytes.end(), tape.bytes.begin(), tape.bytes.end());
        for (const auto& [end, fixed] : tape.runs)
            tape_->runs.emplace_back(end + offset, fixed);
    }
    return true;
}

RecordHash::Mark RecordHash::startRecording() {
    ++memo_->depth;
    tape_ = &memo_->recording;
    return Mark{tape_->bytes.size(), tape_->runs.size()};
}

void RecordHash::keepRecording(const void* address, const void* type, Mark from) {
    const detail::HashTape& all = memo_->recording;
    detail::HashTape own;
    own.bytes.assign(all.bytes.begin() + static_cast<std::ptrdiff_t>(from.bytes), all.bytes.end());
    own.runs.reserve(all.runs.size() - from.runs);
    const auto offset = static_cast<std::uint32_t>(from.bytes);
    for (std::size_t i = from.runs; i < all.runs.size(); ++i)
        own.runs.emplace_back(all.runs[i].first - offset, all.runs[i].second);
    SeenTape* seen = nullptr;
    if (const auto it = seenTapes.find(own); it != seenTapes.end())
        seen = &it->second;
    else if (seenTapes.size() < MOST_SEEN_TAPES)
        seen = &seenTapes.emplace(own, SeenTape{}).first->second;
    memo_->walked.emplace(Memo::Key{address, type}, Memo::Walked{std::move(own), seen});
    if (--memo_->depth == 0) {
        tape_ = nullptr;
        memo_->recording.bytes.clear();
        memo_->recording.runs.clear();
    }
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

void RecordHash::jsonNull() {
    bits(static_cast<std::uint8_t>(Json::value_t::null));
}

void RecordHash::jsonText(std::string_view s) {
    bits(static_cast<std::uint8_t>(Json::value_t::string));
    text(s);
}

void RecordHash::jsonObject(std::initializer_list<std::string_view> keys) {
    bits(static_cast<std::uint8_t>(Json::value_t::object));
    std::uint64_t kept = 0;
    for (const std::string_view key : keys)
        kept += !skips(key);
    bits(kept);
}

bool RecordHash::jsonKey(std::string_view key) {
    if (skips(key))
        return false;
    text(key);
    return true;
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
