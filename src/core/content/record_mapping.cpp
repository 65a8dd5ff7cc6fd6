#include "core/content/record_mapping.h"

#include <cfloat>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "core/content/record_json.h"
#include "platform/json_reader.h"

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
namespace {

// The lists of skipped keys that hashes were made with, each with its bit in HashKey::skippedIn;
// a list is known by its keys, so equal lists share a bit.
constexpr std::size_t SKIP_LISTS_WITH_A_BIT = 64;

struct KeyRegistry {
    std::mutex mutex;
    std::deque<HashKey> keys;  // a deque keeps the references valid
    std::unordered_map<std::string_view, const HashKey*> byName;
    std::vector<std::vector<std::string>> skipLists;
};

KeyRegistry& registry() {
    static KeyRegistry r;
    return r;
}

bool listed(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The run of a key's length as text() feeds it (eight bytes, low first), one per length: a key's
// own run then starts from it and costs a step per byte of its name only.
const FnvRun& lengthRun(std::size_t length) {
    static std::mutex mutex;
    static std::map<std::size_t, std::unique_ptr<FnvRun>> byLength;
    const std::lock_guard lock(mutex);
    auto& made = byLength[length];
    if (!made) {
        std::string bytes(8, '\0');
        for (std::size_t i = 0; i < 8; ++i)
            bytes[i] = static_cast<char>((static_cast<std::uint64_t>(length) >> (8 * i)) & 0xff);
        made = std::make_unique<FnvRun>(bytes);
    }
    return *made;
}

}  // namespace

HashKey::HashKey(std::uint32_t number, std::string_view text)
    : id(number), name(text), run(lengthRun(text.size()), text) {}

const HashKey& hashKey(std::string_view name) {
    // Filled once per record type, from its first hash on.
    KeyRegistry& r = registry();
    const std::lock_guard lock(r.mutex);
    if (const auto it = r.byName.find(name); it != r.byName.end())
        return *it->second;
    HashKey& made = r.keys.emplace_back(static_cast<std::uint32_t>(r.keys.size()), name);
    std::uint64_t skipped = 0;
    for (std::size_t s = 0; s < r.skipLists.size(); ++s)
        if (listed(r.skipLists[s], made.name))
            skipped |= std::uint64_t{1} << s;
    made.skippedIn.store(skipped, std::memory_order_relaxed);
    r.byName.emplace(made.name, &made);
    return made;
}

}  // namespace detail

RecordHash::RecordHash(std::span<const std::string_view> skip, std::uint64_t start)
    : hash_(start), skip_(skip) {
    if (skip.empty())
        return;
    std::vector<std::string> list(skip.begin(), skip.end());
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    auto& r = detail::registry();
    const std::lock_guard lock(r.mutex);
    auto it = std::find(r.skipLists.begin(), r.skipLists.end(), list);
    if (it == r.skipLists.end()) {
        if (r.skipLists.size() == detail::SKIP_LISTS_WITH_A_BIT) {
            scanSkips_ = true;
            return;
        }
        const std::uint64_t bit = std::uint64_t{1} << r.skipLists.size();
        for (detail::HashKey& key : r.keys)
            if (detail::listed(list, key.name))
                key.skippedIn.fetch_or(bit, std::memory_order_relaxed);
        r.skipLists.push_back(std::move(list));
        it = r.skipLists.end() - 1;
    }
    skipBit_ = std::uint64_t{1} << (it - r.skipLists.begin());
}

bool RecordHash::scannedSkip(const detail::HashKey& key) const {
    return skips(key.name);
}

void RecordHash::wideNumber(std::uint64_t raw) {
    unsigned char bytes[8];
    for (std::size_t i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(raw >> (8 * i));
    this->bytes(std::string_view(reinterpret_cast<const char*>(bytes), 8));
}

namespace {

template <class T>
[[gnu::noinline]] void growAndAdd(std::vector<T>& list, const T& item) {
    list.push_back(item);
}

// A first walk records a step or two for every field of a definition: the growth of its lists
// is out of line, so that the common path saves no registers.
template <class T>
[[gnu::always_inline]] inline void add(std::vector<T>& list, const T& item) {
    if (list.size() == list.capacity()) [[unlikely]]
        growAndAdd(list, item);
    else
        list.push_back(item);
}

// A step after the bytes recorded so far; inline here, where a call to the exported member
// would go through the library's symbol table.
[[gnu::always_inline]] inline void recordStep(detail::HashTape& tape, std::uintptr_t step) {
    add(tape.runs, {static_cast<std::uint32_t>(tape.bytes.size()), step});
}

}  // namespace

void RecordHash::recordByte(unsigned char c) {
    add(tape_->bytes, c);
}

void RecordHash::recordRun(const FnvRun& fixed) {
    recordStep(*tape_, reinterpret_cast<std::uintptr_t>(&fixed));
}

void RecordHash::recordSmallNumber(unsigned char low, const FnvRun& high) {
    add(tape_->bytes, low);
    recordStep(*tape_, reinterpret_cast<std::uintptr_t>(&high));
}

namespace {

using Tape = detail::HashTape;
using RunAt = std::pair<std::uint32_t, std::uintptr_t>;
struct KeptSteps;

// A tape step's low bit tells a definition's kept steps from a fixed run.
constexpr std::uintptr_t KEPT_STEPS = 1;

std::uintptr_t stepOf(const KeptSteps* kept) {
    return reinterpret_cast<std::uintptr_t>(kept) | KEPT_STEPS;
}

// Steps as a definition's walk fed them: a stretch of a longer tape, its run places counted from
// `offset`.
struct StepsView {
    const unsigned char* bytes;
    std::size_t byteCount;
    const RunAt* runs;
    std::size_t runCount;
    std::uint32_t offset;
};

StepsView viewOf(const Tape& tape) {
    return StepsView{tape.bytes.data(), tape.bytes.size(), tape.runs.data(), tape.runs.size(), 0};
}

struct StepsHash {
    std::size_t operator()(const StepsView& v) const {
        constexpr std::uint64_t mix = 0x9e3779b97f4a7c15ull;
        std::uint64_t h = v.byteCount * mix + v.runCount;
        std::size_t i = 0;
        for (; i + 8 <= v.byteCount; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, v.bytes + i, 8);
            h = (h ^ word) * mix;
        }
        for (; i < v.byteCount; ++i)
            h = (h ^ v.bytes[i]) * mix;
        for (std::size_t r = 0; r < v.runCount; ++r)
            h = (h ^ (v.runs[r].first - v.offset) ^ static_cast<std::uint64_t>(v.runs[r].second)) *
                mix;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    bool operator()(const StepsView& x, const StepsView& y) const {
        if (x.byteCount != y.byteCount || x.runCount != y.runCount ||
            !std::equal(x.bytes, x.bytes + x.byteCount, y.bytes))
            return false;
        // Mostly called for the steps that match: one test at the end instead of two a step.
        const std::uint32_t shift = y.offset - x.offset;
        std::uint64_t differ = 0;
        for (std::size_t r = 0; r < x.runCount; ++r)
            differ |= static_cast<std::uint64_t>((x.runs[r].first + shift) ^ y.runs[r].first) |
                      (x.runs[r].second ^ y.runs[r].second);
        return differ == 0;
    }
};

std::uint64_t applyStep(std::uintptr_t step, std::uint64_t h);

// A kept step as feed() takes it: the step, told by its low bits whether none, one or more bytes
// go before it. Most steps follow none or one (a number's low byte), texts are longer runs of
// bytes: each kind takes its own path instead of a byte loop for all.
constexpr std::uintptr_t ONE_BYTE_BEFORE = 2;
constexpr std::uintptr_t BYTES_BEFORE = 4;
constexpr std::uintptr_t STEP_FLAGS = 7;
static_assert(alignof(FnvRun) >= 8);

struct FeedStep {
    std::uintptr_t step;
    std::uint32_t at;     // the one byte, or where the bytes start
    std::uint32_t count;  // how many bytes
};

// The feed steps of runs [from, to) of a tape, each with the bytes before it.
void addFeedSteps(std::vector<FeedStep>& steps, const Tape& tape, std::size_t from,
                  std::size_t to) {
    std::uint32_t at = from ? tape.runs[from - 1].first : 0;
    for (std::size_t r = from; r < to; ++r) {
        const auto& [end, step] = tape.runs[r];
        FeedStep made{step, 0, 0};
        if (end - at == 1) {
            made.step |= ONE_BYTE_BEFORE;
            made.at = tape.bytes[at];
        } else if (end > at) {
            made.step |= BYTES_BEFORE;
            made.at = at;
            made.count = end - at;
        }
        steps.push_back(made);
        at = end;
    }
}

std::uint64_t factorOf(std::uintptr_t step);
std::uint64_t applyKnown(std::uintptr_t step, std::uint64_t h);

// A definition's steps kept by their very content (so never stale), with FnvRun's form of them
// made lazily: the tail entry of a low byte is learnt the first time the steps are fed from it,
// and from then on they are fed in one multiply from that low byte.
struct KeptSteps {
    Tape tape;
    std::vector<FeedStep> steps;
    std::uint32_t bytesAfter = 0;  // where the bytes after the last step start
    std::uint64_t factor = 1;
    std::array<std::uint64_t, 256> tail{};
    std::array<std::uint64_t, 4> met{};  // the low bytes whose tail entry is known

    explicit KeptSteps(Tape kept) : tape(std::move(kept)) {
        for (std::size_t i = 0; i < tape.bytes.size(); ++i)
            factor *= FnvRun::PRIME;
        for (const auto& step : tape.runs)
            factor *= factorOf(step.second);
        bytesAfter = tape.runs.empty() ? 0 : tape.runs.back().first;
    }
    bool knows(std::uint64_t low) const { return (met[low >> 6] >> (low & 63)) & 1; }
    void learn(std::uint64_t before, std::uint64_t after) {
        const std::uint64_t low = before & 0xff;
        tail[low] = after - before * factor;
        met[low >> 6] |= std::uint64_t{1} << (low & 63);
    }
    std::uint64_t feed(std::uint64_t h) const {
        const unsigned char* bytes = tape.bytes.data();
        for (const FeedStep& s : steps) {
            if (s.step & ONE_BYTE_BEFORE)
                h = (h ^ s.at) * FnvRun::PRIME;
            else if (s.step & BYTES_BEFORE)
                h = fnvBytes(h, bytes + s.at, s.count);
            if (s.step & KEPT_STEPS) [[unlikely]]
                h = applyKnown(s.step, h);
            else
                h = reinterpret_cast<const FnvRun*>(s.step & ~STEP_FLAGS)->apply(h);
        }
        return fnvBytes(h, bytes + bytesAfter, tape.bytes.size() - bytesAfter);
    }
    std::uint64_t apply(std::uint64_t state) {
        const std::uint64_t low = state & 0xff;
        if (!knows(low))
            learn(low, feed(low));
        return state * factor + tail[low];
    }
};

std::uint64_t applyStep(std::uintptr_t step, std::uint64_t h) {
    return reinterpret_cast<KeptSteps*>(step & ~STEP_FLAGS)->apply(h);
}

inline std::uint64_t applyKnown(std::uintptr_t step, std::uint64_t h) {
    const auto* kept = reinterpret_cast<const KeptSteps*>(step & ~STEP_FLAGS);
    const std::uint64_t low = h & 0xff;
    if (kept->knows(low))
        return h * kept->factor + kept->tail[low];
    return applyStep(step, h);
}

std::uint64_t factorOf(std::uintptr_t step) {
    if (step & KEPT_STEPS)
        return reinterpret_cast<const KeptSteps*>(step & ~KEPT_STEPS)->factor;
    return reinterpret_cast<const FnvRun*>(step)->factor();
}

// This thread's kept steps. Past the limit they are all dropped, while no scope is open.
constexpr std::size_t MOST_KEPT_FORMS = 4096;
struct KeptForms {
    int openScopes = 0;
    std::unordered_map<StepsView, std::unique_ptr<KeptSteps>, StepsHash, StepsHash> bySteps;
    std::unordered_set<std::size_t> stretchesSeen;  // by StepsHash
};
thread_local KeptForms keptForms;

// Where a definition's feed steps are cut into stretches kept on their own: before the runs of
// keys picked by their content, so that the definitions of one record type are cut alike and a
// stretch of fields that many hold at the same values is one kept step of them all, soon known
// from every low byte. The runs of a number's high bytes, between all fields, never cut.
struct Cuts {
    static constexpr std::size_t SHORTEST = 3;  // steps; a shorter stretch is fed step by step
    const FnvRun* zeroBytes;
    const FnvRun* ffBytes;
    bool before(std::uintptr_t step) const {
        if (step & KEPT_STEPS)
            return false;
        const auto* run = reinterpret_cast<const FnvRun*>(step);
        return run != zeroBytes && run != ffBytes && (run->apply(0) >> 32) % 3 == 0;
    }
};

KeptSteps* keptFormOf(KeptForms& forms, const StepsView& own, const Cuts* cuts);

std::vector<FeedStep> feedStepsOf(KeptForms& forms, const Tape& tape, const Cuts* cuts) {
    std::vector<FeedStep> steps;
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    if (cuts) {
        std::size_t from = 0;
        for (std::size_t r = 1; r < tape.runs.size(); ++r)
            if (cuts->before(tape.runs[r].second)) {
                stretches.emplace_back(from, r);
                from = r;
            }
        stretches.emplace_back(from, tape.runs.size());
    }
    if (stretches.size() < 2) {
        addFeedSteps(steps, tape, 0, tape.runs.size());
        return steps;
    }
    for (const auto& [from, to] : stretches) {
        if (to - from < Cuts::SHORTEST) {
            addFeedSteps(steps, tape, from, to);
            continue;
        }
        const std::uint32_t start = from ? tape.runs[from - 1].first : 0;
        const StepsView stretch{tape.bytes.data() + start, tape.runs[to - 1].first - start,
                                tape.runs.data() + from, to - from, start};
        if (!forms.bySteps.contains(stretch) &&
            forms.stretchesSeen.insert(StepsHash()(stretch)).second) {
            addFeedSteps(steps, tape, from, to);
            continue;
        }
        steps.push_back(FeedStep{stepOf(keptFormOf(forms, stretch, nullptr)), 0, 0});
    }
    return steps;
}

// The kept form of these steps, made when there is none.
KeptSteps* keptFormOf(KeptForms& forms, const StepsView& own, const Cuts* cuts) {
    if (const auto it = forms.bySteps.find(own); it != forms.bySteps.end())
        return it->second.get();
    Tape steps;
    steps.bytes.assign(own.bytes, own.bytes + own.byteCount);
    steps.runs.reserve(own.runCount);
    for (std::size_t r = 0; r < own.runCount; ++r)
        steps.runs.emplace_back(own.runs[r].first - own.offset, own.runs[r].second);
    auto made = std::make_unique<KeptSteps>(std::move(steps));
    KeptSteps* kept = made.get();
    // Its stretches are shorter than it: they are other forms, or made now.
    kept->steps = feedStepsOf(forms, kept->tape, cuts);
    forms.bySteps.emplace(viewOf(kept->tape), std::move(made));
    return kept;
}

}  // namespace

struct RecordHash::Memo {
    // A definition walked in this memo's scope, or in an earlier scope of this thread's memo:
    // then its steps are only the first guess at what it feeds now.
    struct Walked {
        const void* address = nullptr;
        const void* type = nullptr;
        KeptSteps* kept = nullptr;
        std::uint64_t scope = 0;
    };
    KeptForms* forms = nullptr;
    std::uint64_t scope = 0;
    // Open addressing, a power of two long, at most half full.
    std::vector<Walked> walked = std::vector<Walked>(64);
    std::size_t used = 0;
    // What every definition being walked feeds; each keeps its own part at its end.
    Tape recording;
    // The state before each definition being walked, outermost first.
    std::vector<std::uint64_t> before;

    Walked& at(const void* address, const void* type) {
        const std::size_t mask = walked.size() - 1;
        std::size_t i = static_cast<std::size_t>(
                            (reinterpret_cast<std::uintptr_t>(address) ^
                             (reinterpret_cast<std::uintptr_t>(type) << 7)) *
                            0x9e3779b97f4a7c15ull >> 40) &
                        mask;
        while (walked[i].address && (walked[i].address != address || walked[i].type != type))
            i = (i + 1) & mask;
        return walked[i];
    }
    // The entry of a definition walked in this scope, else null.
    const Walked* walkedNow(const void* address, const void* type) {
        const Walked& w = at(address, type);
        return w.address && w.scope == scope ? &w : nullptr;
    }
    void keep(const void* address, const void* type, KeptSteps* kept) {
        Walked& w = at(address, type);
        if (!w.address) {
            w.address = address;
            w.type = type;
            if (++used * 2 > walked.size()) {
                w.kept = kept;
                w.scope = scope;
                grow();
                return;
            }
        }
        w.kept = kept;
        w.scope = scope;
    }
    void grow() {
        std::vector<Walked> old(walked.size() * 2);
        old.swap(walked);
        for (const Walked& w : old)
            if (w.address)
                at(w.address, w.type) = w;
    }
    void forget() {
        std::fill(walked.begin(), walked.end(), Walked{});
        used = 0;
    }
};

namespace {

// The memo of this thread's last scope, emptied, so that the next one starts with its blocks.
thread_local std::unique_ptr<RecordHash::Memo> spareMemo;

}  // namespace

RecordHash::DefinitionScope::DefinitionScope(RecordHash& hash) : hash_(hash) {
    if (hash_.memo_)
        return;
    memo_ = spareMemo ? std::move(spareMemo) : std::make_unique<Memo>();
    memo_->forms = &keptForms;
    ++memo_->scope;
    if (memo_->forms->openScopes++ == 0 && memo_->forms->bySteps.size() > MOST_KEPT_FORMS) {
        // No other scope is open, and only this memo outlived its scope: its guesses go too.
        memo_->forms->bySteps.clear();
        memo_->forms->stretchesSeen.clear();
        memo_->forget();
    }
    if (memo_->used > MOST_KEPT_FORMS)
        memo_->forget();
    hash_.memo_ = memo_.get();
}

RecordHash::DefinitionScope::~DefinitionScope() {
    if (!memo_)
        return;
    --memo_->forms->openScopes;
    hash_.memo_ = nullptr;
    hash_.tape_ = nullptr;
    memo_->recording.bytes.clear();
    memo_->recording.runs.clear();
    memo_->before.clear();
    spareMemo = std::move(memo_);
}

bool RecordHash::replayed(const void* address, const void* type) {
    const Memo::Walked* walked = memo_->walkedNow(address, type);
    if (!walked)
        return false;
    hash_ = walked->kept->apply(hash_);
    if (tape_) {
        // Inside another definition's walk, which keeps these steps as one of its own.
        recordStep(*tape_, stepOf(walked->kept));
    }
    return true;
}

RecordHash::Mark RecordHash::startRecording() {
    memo_->before.push_back(hash_);
    tape_ = &memo_->recording;
    return Mark{tape_->bytes.size(), tape_->runs.size()};
}

void RecordHash::keepRecording(const void* address, const void* type, Mark from) {
    Tape& all = memo_->recording;
    const StepsView own{all.bytes.data() + from.bytes, all.bytes.size() - from.bytes,
                        all.runs.data() + from.runs, all.runs.size() - from.runs,
                        static_cast<std::uint32_t>(from.bytes)};
    // Mostly a definition feeds what it fed in the thread's last scope.
    const Memo::Walked& last = memo_->at(address, type);
    const Cuts cuts{&SEVEN_ZERO_BYTES, &SEVEN_FF_BYTES};
    KeptSteps* const kept = last.address && StepsHash()(own, viewOf(last.kept->tape))
                                ? last.kept
                                : keptFormOf(*memo_->forms, own, &cuts);
    // The walk just fed these steps from this state: one tail entry known for free.
    const std::uint64_t start = memo_->before.back();
    memo_->before.pop_back();
    if (!kept->knows(start & 0xff))
        kept->learn(start, hash_);
    memo_->keep(address, type, kept);
    if (memo_->before.empty()) {
        tape_ = nullptr;
        all.bytes.clear();
        all.runs.clear();
        return;
    }
    // Inside another definition's walk: its tape holds these steps as one step.
    all.bytes.resize(from.bytes);
    all.runs.resize(from.runs);
    all.runs.emplace_back(static_cast<std::uint32_t>(from.bytes), stepOf(kept));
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

void RecordHash::jsonObject(std::initializer_list<const detail::HashKey*> keys) {
    bits(static_cast<std::uint8_t>(Json::value_t::object));
    std::uint64_t kept = 0;
    for (const detail::HashKey* key : keys)
        kept += !skips(*key);
    bits(kept);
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
        return platform::readJson(text);
    } catch (const platform::JsonReadError& e) {
        // Nesting refused by the reader: its key path goes with the problem, as in
        // "list Ally: [3].abilities[0]...: nested too deep".
        if (!e.segments().empty())
            throw JsonMappingError(JsonMappingError::Kind::Json, "", e.what());
        std::string_view reason = e.problem();
        if (reason.starts_with("broken JSON: "))
            reason.remove_prefix(13);
        throw JsonMappingError(JsonMappingError::Kind::Json, "",
                               "broken JSON text: " + std::string(reason));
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
