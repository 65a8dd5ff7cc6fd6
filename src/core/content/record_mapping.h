#pragma once
// The record mapping: one declaration per record type lists its JSON keys and members, and that
// one list drives reading, writing and copying.
//
// Declaring a record
//
//   struct Attachable {                                   // a plain record
//       ExecutionTime time = ExecutionTime::NONE;
//       std::shared_ptr<Target> target;                   // nullable nested record
//       template <class V> void fields(V& v) {
//           v("time", time);
//           v("target", target);
//       }
//   };
//
//   class Champion : public AttackCard {                  // a record of a polymorphic tree
//       QM_RECORD(Champion)                               // in every class of the tree
//   public:
//       int mana = 0;
//       template <class V> void fields(V& v) {
//           v("mana", mana);                              // own fields first ...
//           AttackCard::fields(v);                        // ... then the base's
//       }
//   };
//
// The root of a polymorphic tree writes QM_RECORD_ROOT(Root) instead (it declares the virtual
// destructor, so the root must not declare one itself). Both macros leave the class in `public:`
// access, and each class needs QM_RECORD_DEFINE(Class) in one .cpp (a missing one fails the link
// with "undefined reference to vtable"). Reading a tree class by its static type without
// QM_RECORD in that very class is a compile error, so a forgotten macro cannot silently drop
// fields.
//
// Keys: most derived class first, then each base; a key already listed by a more derived class
// is no key of the base (its member keeps its constructor value on reading and is not written).
// Besides `v(key, member)` a fields() list may use
//   v.property(key, getter, setter)  a key read through a setter; the getter gives the value type
//                                    (properties are read, not written); pass qm::noSetter to
//                                    read and drop
//   v.ignored(key)                   takes the key without reading or writing anything
//
// Value kinds: bool; integers (range-checked; a float JSON number is accepted only when whole; a
// string holding an integer is accepted); float (a JSON number narrowed, clamped to the float
// range) and double; std::string (null reads as empty; numbers and booleans read as their text);
// QM_ENUM enumerations (by name, see json_enum.h, or by a defined integer value; written as names);
// records; std::optional<X> (null -> nullopt, absent -> unchanged); std::unique_ptr<X> and
// std::shared_ptr<X> (null -> empty); std::vector<X>; std::map / std::unordered_map with string,
// enumeration or integer keys. Containers are built aside and then swapped in, so a failed read
// never leaves a half-filled container.
//
// fields(), readJsonCustom and writeJsonCustom must be public.
//
// Hooks, by exact type (a derived class does not inherit them):
//   JsonFactory<X>: a specialization with `static std::unique_ptr<X> create(const Json&)` decides
//       which class a pointer to X (unique_ptr / shared_ptr, alone or in containers) becomes, or
//       null; e.g. a Card by its "cardType" (see jsonString below). Declare it right after X, in
//       X's header, so every reader sees it.
//   void readJsonCustom(const Json&) / void writeJsonCustom(Json&) const, as members of X:
//       replace the field-by-field reading or writing of exactly X (e.g. a condition read from a
//       string, a reference written as {"refId": id}).
//   JsonCodec<X>: a specialization with static read(const Json&, X&) and write(const X&, Json&)
//       maps a non-record value type.
//   void hashCustom(RecordHash&) const, beside writeJsonCustom: feeds the hash what hashing the
//       custom writer's tree would, without making the tree.
//
// Errors: a wrong-typed value, broken JSON text or an unknown enumeration name throws
// JsonMappingError carrying the key path ("abilities[2].target.targetArea") and what was wrong;
// its kind() is Argument for an unknown enumeration name and Json for everything else.
//
// hashRecord feeds a value into a RecordHash along the same lists (what toJson would write, minus
// the hash's skipped keys), without building JSON.
//
// This header names the JSON tree only by its forward declaration (nlohmann/json_fwd.hpp), so
// that the many headers declaring records stay light. The reading and writing templates and the
// entry points that build or read trees are in record_json.h: readJson / readJsonText (into an
// existing object: absent keys keep its values), fromJsonText<T>, toJson / toJsonText,
// cloneRecord (write to JSON and read back), and readRecordList<T> (a list of records; errors
// name the list and the record's index). A .cpp that reads, writes, copies through JSON or
// defines a record (QM_RECORD_DEFINE) includes record_json.h.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/content/json_enum.h"

namespace qm {

using Json = nlohmann::json;

class JsonMappingError : public std::runtime_error {
  public:
    enum class Kind { Json, Argument };

    JsonMappingError(Kind kind, std::string path, std::string problem);
    // With a message of its own (what()) instead of "path: problem".
    JsonMappingError(Kind kind, std::string path, std::string problem, const std::string& message);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

    // The same error seen from the enclosing object or list.
    JsonMappingError underKey(std::string_view key) const;
    JsonMappingError underIndex(std::size_t index) const;

  private:
    Kind kind_;
    std::string path_;
    std::string problem_;
};

template <class T>
struct JsonCodec {};

template <class T>
struct JsonFactory {};

// A specialization with `static void share(const T&)` marks T as a definition that a copy made
// with CopyContext::shareDefinitions shares instead of copying (record_copy.h); share() is told.
template <class T>
struct SharedInCopies {};

// A specialization deriving from std::true_type promises that T's fields() list names every data
// member of T (bases included): a deep copy (record_copy.h) may then start from T's copy
// constructor and copy again only the members that are not plain values. A list with an ignored
// key, a property or a key taken twice is copied field by field all the same.
template <class T>
struct CopyConstructs : std::false_type {};

struct NoSetter {};
inline constexpr NoSetter noSetter{};

template <class T>
using JsonList = std::vector<std::shared_ptr<T>>;

// The string at j[key] when j is an object holding a string there, else null; for factories:
//   template <> struct JsonFactory<Card> {
//       static std::unique_ptr<Card> create(const Json& j) {
//           const std::string* type = jsonString(j, "cardType");
//           if (type && *type == "ALLY") return std::make_unique<Ally>();
//           ...
//           return nullptr;
//       }
//   };
const std::string* jsonString(const Json& j, std::string_view key);
// The member j[key] when j is an object holding it, else null (e.g. a battle card's nested "card").
const Json* jsonMember(const Json& j, std::string_view key);

// What hashing one fixed byte string does to a 64-bit FNV-1a state, in one multiply and one
// look-up: the low byte of the state after a byte depends only on the low byte before it, so the
// state after the whole string is before * prime^n + tail[before & 0xff] (mod 2^64), the very
// value the byte loop gives. Record keys and the high bytes of small numbers, hashed again and
// again, go this way.
class FnvRun {
  public:
    static constexpr std::uint64_t PRIME = 0x100000001b3ull;

    constexpr explicit FnvRun(std::string_view bytes) : FnvRun(FnvRun(Identity{}), bytes) {}
    // The run of `head`'s bytes and then `bytes`: a shared head costs one step per entry.
    constexpr FnvRun(const FnvRun& head, std::string_view bytes) : factor_(head.factor_) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            factor_ *= PRIME;
        // Four starting bytes a pass over the bytes, as four chains apart.
        for (std::uint64_t low = 0; low < 256; low += 4) {
            std::uint64_t s0 = head.apply(low), s1 = head.apply(low + 1);
            std::uint64_t s2 = head.apply(low + 2), s3 = head.apply(low + 3);
            for (const char c : bytes) {
                const auto b = static_cast<unsigned char>(c);
                s0 = (s0 ^ b) * PRIME;
                s1 = (s1 ^ b) * PRIME;
                s2 = (s2 ^ b) * PRIME;
                s3 = (s3 ^ b) * PRIME;
            }
            tail_[low] = s0 - low * factor_;
            tail_[low + 1] = s1 - (low + 1) * factor_;
            tail_[low + 2] = s2 - (low + 2) * factor_;
            tail_[low + 3] = s3 - (low + 3) * factor_;
        }
    }
    constexpr std::uint64_t factor() const { return factor_; }
    constexpr std::uint64_t apply(std::uint64_t state) const {
        return state * factor_ + tail_[state & 0xff];
    }

  private:
    struct Identity {};
    constexpr explicit FnvRun(Identity) {}

    std::uint64_t factor_ = 1;
    std::array<std::uint64_t, 256> tail_{};
};

// The byte loop of a 64-bit FNV-1a hash, four bytes a turn.
inline std::uint64_t fnvBytes(std::uint64_t h, const unsigned char* p, std::size_t n) {
    for (; n >= 4; n -= 4, p += 4) {
        h = (h ^ p[0]) * FnvRun::PRIME;
        h = (h ^ p[1]) * FnvRun::PRIME;
        h = (h ^ p[2]) * FnvRun::PRIME;
        h = (h ^ p[3]) * FnvRun::PRIME;
    }
    for (; n > 0; --n, ++p)
        h = (h ^ *p) * FnvRun::PRIME;
    return h;
}

namespace detail {

// A record key as the hash takes it (its length, then its bytes), once per distinct name for the
// life of the process; `id` numbers the names from 0. `skippedIn` has bit s set when the s-th
// list of skipped keys that hashes were made with names it (see RecordHash).
struct HashKey {
    HashKey(std::uint32_t number, std::string_view text);
    std::uint32_t id;
    std::string name;
    FnvRun run;
    std::atomic<std::uint64_t> skippedIn{0};
};
// Thread-safe; the reference stays valid.
const HashKey& hashKey(std::string_view name);

// The steps a walk fed into a hash: its bytes, and after bytes[0, at) a step that is either a
// fixed run (an FnvRun's address) or, with the low bit set, the kept steps of a definition met
// inside the walk.
struct HashTape {
    std::vector<unsigned char> bytes;
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> runs;
};

}  // namespace detail

// A 64-bit FNV-1a hash fed value by value (numbers by their bits, low byte first), so it is the
// same on every machine and build. Keys in `skip` are left out wherever they occur.
class RecordHash {
  public:
    static constexpr std::uint64_t START = 0xcbf29ce484222325ull;

    explicit RecordHash(std::span<const std::string_view> skip = {}, std::uint64_t start = START);

    // While one is open, each definition (a record type with a SharedInCopies hook) is walked
    // once per address, and at its later sightings the steps it fed are fed again: the state
    // the walk would give. So nothing hashed may change while it is open; nested scopes share
    // the outer one's memo. The steps are kept for the thread by their very content (so they
    // are never stale), and fed in one multiply from each low byte of the state they met.
    struct Memo;
    class DefinitionScope {
      public:
        explicit DefinitionScope(RecordHash& hash);
        ~DefinitionScope();
        DefinitionScope(const DefinitionScope&) = delete;
        DefinitionScope& operator=(const DefinitionScope&) = delete;

      private:
        RecordHash& hash_;
        std::unique_ptr<Memo> memo_;  // none when nested
    };
    // Hashes the definition at `address` (of the type `type` stands for) through walk(), or
    // feeds its steps again when this scope walked it before.
    template <class Walk>
    void definition(const void* address, const void* type, Walk&& walk) {
        if (!memo_) {
            walk();
            return;
        }
        if (replayed(address, type))
            return;
        const Mark mark = startRecording();
        walk();
        keepRecording(address, type, mark);
    }

    std::uint64_t value() const { return hash_; }
    bool skips(std::string_view key) const {
        return std::find(skip_.begin(), skip_.end(), key) != skip_.end();
    }

    void bytes(std::string_view data) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data());
        hash_ = fnvBytes(hash_, p, data.size());
        if (tape_) [[unlikely]]
            tape_->bytes.insert(tape_->bytes.end(), p, p + data.size());
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    [[gnu::always_inline]] void bits(T number) {
        if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
            // Most numbers and lengths fit in their low byte: the seven bytes above it are all
            // zero, or all ones for a small negative number.
            const auto raw = static_cast<std::uint64_t>(number);
            if (raw < 256) {
                smallNumber(static_cast<unsigned char>(raw), SEVEN_ZERO_BYTES);
                return;
            }
            if (raw >= ~std::uint64_t{255}) {
                smallNumber(static_cast<unsigned char>(raw & 0xff), SEVEN_FF_BYTES);
                return;
            }
            wideNumber(raw);
            return;
        }
        if constexpr (sizeof(T) == 1) {
            byte(static_cast<unsigned char>(number));
            return;
        }
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &number, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i)
            byte(raw[std::endian::native == std::endian::little ? i : sizeof(T) - 1 - i]);
    }
    // Its length, then its bytes, so that ("ab", "c") and ("a", "bc") differ.
    void text(std::string_view s) {
        bits(static_cast<std::uint64_t>(s.size()));
        bytes(s);
    }
    // text(key.name) unless the key is skipped; says whether it was hashed. Taken for every
    // field of every record: kept inline, one bit test for the skipped keys.
    [[gnu::always_inline]] bool key(const detail::HashKey& key) {
        if (skips(key))
            return false;
        run(key.run);
        return true;
    }
    [[gnu::always_inline]] bool skips(const detail::HashKey& key) const {
        return (key.skippedIn.load(std::memory_order_relaxed) & skipBit_) ||
               (scanSkips_ && scannedSkip(key));
    }
    // A JSON tree taken value by value (no text is made): types, keys in order, numbers by bits.
    void json(const Json& value);
    // What json() takes for a tree made in code, for a custom writer's direct path (hashCustom):
    // null; a text; an object's head, given its keys in order (the skipped ones are not
    // counted), then for each key jsonKey() and, when it says so, the key's value:
    //   static const auto& idKey = detail::hashKey("id");
    //   hash.jsonObject({&idKey});
    //   if (hash.jsonKey(idKey)) hash.jsonText(id);
    void jsonNull();
    void jsonText(std::string_view s);
    void jsonObject(std::initializer_list<const detail::HashKey*> keys);
    bool jsonKey(const detail::HashKey& key) { return this->key(key); }

  private:
    static const FnvRun SEVEN_ZERO_BYTES;
    static const FnvRun SEVEN_FF_BYTES;

    struct Mark {
        std::size_t bytes;
        std::size_t runs;
    };

    [[gnu::always_inline]] void byte(unsigned char c) {
        hash_ ^= c;
        hash_ *= FnvRun::PRIME;
        if (tape_) [[unlikely]]
            recordByte(c);
    }
    [[gnu::always_inline]] void run(const FnvRun& fixed) {
        hash_ = fixed.apply(hash_);
        if (tape_) [[unlikely]]
            recordRun(fixed);
    }
    // A number's low byte, then the run of its seven high bytes.
    [[gnu::always_inline]] void smallNumber(unsigned char low, const FnvRun& high) {
        hash_ = high.apply((hash_ ^ low) * FnvRun::PRIME);
        if (tape_) [[unlikely]]
            recordSmallNumber(low, high);
    }
    void wideNumber(std::uint64_t raw);
    void recordByte(unsigned char c);
    void recordRun(const FnvRun& fixed);
    void recordSmallNumber(unsigned char low, const FnvRun& high);
    bool scannedSkip(const detail::HashKey& key) const;
    bool replayed(const void* address, const void* type);
    Mark startRecording();
    void keepRecording(const void* address, const void* type, Mark from);

    std::uint64_t hash_;
    std::span<const std::string_view> skip_;
    std::uint64_t skipBit_ = 0;  // this list's bit in HashKey::skippedIn
    bool scanSkips_ = false;     // a list past those that have a bit
    Memo* memo_ = nullptr;
    detail::HashTape* tape_ = nullptr;  // what the walks being memoised feed, or none
};

namespace detail {

[[noreturn]] void throwWrongType(std::string_view expected, const Json& found);
[[noreturn]] void throwMapping(std::string problem);
[[noreturn]] void throwUnknownEnum(std::string_view typeName, const Json& found);
std::string jsonTextOfScalar(const Json& j);
Json parseJsonText(std::string_view text);
Json floatToJson(float f);
float jsonToFloat(double d);
long long readInteger(const Json& j, long long lo, long long hi);
unsigned long long readUnsigned(const Json& j, unsigned long long hi);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUnique : std::false_type {};
template <class T, class D>
struct IsUnique<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// Counts and names the keys of a fields() list, for the shadowing rule.
struct FieldNames {
    std::vector<std::string_view> names;
    template <class M>
    void operator()(std::string_view key, M&) {
        names.push_back(key);
    }
    template <class G, class S>
    void property(std::string_view key, G&&, S&&) {
        names.push_back(key);
    }
    void ignored(std::string_view key) { names.push_back(key); }
};

template <class T>
concept HasFields = requires(T& t, FieldNames& v) {
    t.fields(v);
};

template <class T>
concept PolymorphicRecord = requires(T& t, const Json& j) {
    t.qmReadJson(j);
};

template <class T>
concept HasCodec = requires(const Json& j, T& t) {
    JsonCodec<T>::read(j, t);
};

template <class T>
concept HasFactory = requires(const Json& j) {
    JsonFactory<T>::create(j);
};

template <class T>
constexpr bool ownCustomRead() {
    if constexpr (requires { &T::readJsonCustom; })
        return std::is_same_v<decltype(&T::readJsonCustom), void (T::*)(const Json&)>;
    else
        return false;
}

template <class T>
constexpr bool ownCustomWrite() {
    if constexpr (requires { &T::writeJsonCustom; })
        return std::is_same_v<decltype(&T::writeJsonCustom), void (T::*)(Json&) const>;
    else
        return false;
}

template <class T>
constexpr bool ownCustomHash() {
    if constexpr (requires { &T::hashCustom; })
        return std::is_same_v<decltype(&T::hashCustom), void (T::*)(RecordHash&) const>;
    else
        return false;
}

template <class T>
constexpr bool ownVirtualRead() {
    return std::is_same_v<decltype(&T::qmReadJson), void (T::*)(const Json&)>;
}

template <class T>
concept Record = HasFields<T> || ownCustomRead<T>() || ownCustomWrite<T>();

// Per type: for each entry of its fields() list, whether a more derived entry took its key.
template <class T>
const std::vector<char>& shadowedKeys(T& sample) {
    static const std::vector<char> mask = [&sample] {
        FieldNames names;
        sample.fields(names);
        std::vector<char> m(names.names.size(), 0);
        for (std::size_t i = 0; i < names.names.size(); ++i)
            for (std::size_t k = 0; k < i; ++k)
                if (names.names[k] == names.names[i]) {
                    m[i] = 1;
                    break;
                }
        return m;
    }();
    return mask;
}

// Defined in record_json.h.
template <class T>
void readValue(const Json& j, T& out);
template <class T>
void writeValue(const T& in, Json& out);
template <class T>
void readRecordExact(const Json& j, T& t);
template <class T>
void writeRecordExact(const T& t, Json& j);
template <class T>
std::unique_ptr<T> createFor(const Json& j);

}  // namespace detail

template <class T>
std::shared_ptr<JsonList<T>> readRecordList(std::string_view listName, std::string_view text);
template <class T>
void readFieldsOnly(const Json& j, T& target);

namespace detail {

// Per type: its keys (shadowed ones left out) sorted by name, each with its place in fields().
struct KeyTable {
    std::vector<std::pair<std::string_view, std::uint32_t>> sorted;
    std::size_t count = 0;
};

template <class T>
const KeyTable& keyTable(T& sample) {
    static const KeyTable table = [&sample] {
        FieldNames names;
        sample.fields(names);
        const auto& shadowed = shadowedKeys(sample);
        KeyTable t;
        t.count = names.names.size();
        for (std::size_t i = 0; i < names.names.size(); ++i)
            if (!shadowed[i])
                t.sorted.emplace_back(names.names[i], static_cast<std::uint32_t>(i));
        std::sort(t.sorted.begin(), t.sorted.end());
        return t;
    }();
    return table;
}

// The JSON tree named through a template argument: a template that uses a tree only in some of
// its branches (custom writers, codecs) then compiles with the forward declaration alone, and
// needs record_json.h only where such a branch is instantiated.
template <class T>
struct JsonFor {
    using type = Json;
};
template <class T>
using JsonOf = typename JsonFor<T>::type;

template <class T>
void hashValue(const T& in, RecordHash& hash);

// Numbers, booleans and enumerations: a step or two each, inlined where a field list takes them.
template <class T>
concept HashScalar = (std::is_arithmetic_v<T> || NamedEnum<T>) && !HasCodec<T>;

template <HashScalar T>
[[gnu::always_inline]] inline void hashScalar(const T& in, RecordHash& hash) {
    if constexpr (std::is_same_v<T, bool>)
        hash.bits(static_cast<std::uint8_t>(in));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        hash.bits(static_cast<std::int64_t>(in));
    else if constexpr (std::is_integral_v<T>)
        hash.bits(static_cast<std::uint64_t>(in));
    else if constexpr (std::is_floating_point_v<T>)
        hash.bits(in);
    else
        hash.bits(static_cast<std::int64_t>(in));
}

template <class T>
concept SharedDefinition = requires(const T& t) {
    SharedInCopies<T>::share(t);
};
// One address per type, to tell definitions of different types at one address apart.
template <class T>
inline constexpr char hashTypeTag = 0;

// Per type: the hash's form of each entry of its fields() list; none where a more derived entry
// took the key.
template <class T>
const std::vector<const HashKey*>& hashKeys(T& sample) {
    static const std::vector<const HashKey*> keys = [&sample] {
        FieldNames names;
        sample.fields(names);
        const auto& shadowed = shadowedKeys(sample);
        std::vector<const HashKey*> k;
        k.reserve(names.names.size());
        for (std::size_t i = 0; i < names.names.size(); ++i)
            k.push_back(shadowed[i] ? nullptr : &hashKey(names.names[i]));
        return k;
    }();
    return keys;
}

// Hashes what the writer writes: the same keys, properties and ignored keys left out, plus the
// keys the hash skips.
struct FieldHasher {
    RecordHash& hash;
    const HashKey* const* keys;
    std::size_t index = 0;

    // Inline in each fields() list: a call per field cost more than most fields' hashing.
    template <class M>
    [[gnu::always_inline]] void operator()(std::string_view, M& member) {
        const HashKey* key = keys[index++];
        if (!key || !hash.key(*key))
            return;
        if constexpr (HashScalar<M>)
            hashScalar(static_cast<const M&>(member), hash);
        else
            hashValue(static_cast<const M&>(member), hash);
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        ++index;
    }
    void ignored(std::string_view) { ++index; }
};

template <class T>
void hashRecordExact(const T& t, RecordHash& hash) {
    if constexpr (ownCustomHash<T>()) {
        t.hashCustom(hash);
    } else if constexpr (ownCustomWrite<T>()) {
        JsonOf<T> j;
        t.writeJsonCustom(j);
        hash.json(j);
    } else {
        static_assert(HasFields<T>, "a record needs a fields() list or a custom writer");
        T& self = const_cast<T&>(t);  // fields() is shared with reading; the hasher only reads
        FieldHasher hasher{hash, hashKeys(self).data()};
        self.fields(hasher);
    }
}

template <class T>
void hashValue(const T& in, RecordHash& hash) {
    if constexpr (HasCodec<T>) {
        JsonOf<T> j;
        JsonCodec<T>::write(in, j);
        hash.json(j);
    } else if constexpr (HashScalar<T>) {
        hashScalar(in, hash);
    } else if constexpr (std::is_same_v<T, std::string>) {
        hash.text(in);
    } else if constexpr (IsOptional<T>::value || IsUnique<T>::value || IsShared<T>::value) {
        hash.bits(static_cast<std::uint8_t>(in ? 1 : 0));
        if (in)
            hashValue(*in, hash);
    } else if constexpr (IsVector<T>::value) {
        hash.bits(static_cast<std::uint64_t>(in.size()));
        for (const auto& item : in)
            hashValue(static_cast<const typename T::value_type&>(item), hash);
    } else if constexpr (IsMap<T>::value) {
        hash.bits(static_cast<std::uint64_t>(in.size()));
        if constexpr (requires { in.bucket_count(); }) {
            // By key, as the writer's object orders them: bucket order differs between builds.
            std::vector<const typename T::value_type*> items;
            items.reserve(in.size());
            for (const auto& item : in)
                items.push_back(&item);
            std::sort(items.begin(), items.end(),
                      [](const auto* x, const auto* y) { return x->first < y->first; });
            for (const auto* item : items) {
                hashValue(item->first, hash);
                hashValue(item->second, hash);
            }
        } else {
            for (const auto& [key, item] : in) {
                hashValue(key, hash);
                hashValue(item, hash);
            }
        }
    } else if constexpr (Record<T>) {
        const auto walk = [&in, &hash] {
            if constexpr (PolymorphicRecord<T>)
                in.qmHash(hash);
            else
                hashRecordExact(in, hash);
        };
        if constexpr (SharedDefinition<T>)
            hash.definition(&in, &hashTypeTag<T>, walk);
        else
            walk();
    } else {
        static_assert(sizeof(T) == 0, "no hash for this type");
    }
}

}  // namespace detail

// Feeds a mapped value into `hash` as the writer would write it, without writing it.
template <class T>
void hashRecord(const T& value, RecordHash& hash) {
    detail::hashValue(value, hash);
}

}  // namespace qm

#define QM_RECORD_ROOT(Self)                       \
  public:                                          \
    virtual ~Self() = default;                     \
    virtual void qmReadJson(const ::qm::Json& j);  \
    virtual void qmWriteJson(::qm::Json& j) const; \
    virtual void qmHash(::qm::RecordHash& h) const;

#define QM_RECORD(Self)                             \
  public:                                           \
    void qmReadJson(const ::qm::Json& j) override;  \
    void qmWriteJson(::qm::Json& j) const override; \
    void qmHash(::qm::RecordHash& h) const override;

// The definitions of QM_RECORD_ROOT's and QM_RECORD's members, once per class in its own .cpp (in
// the class's namespace): they are the class's first non-inline virtual functions, so its vtable
// and the mapping of its fields are compiled there and nowhere else.
#define QM_RECORD_DEFINE(Self)                          \
    void Self::qmReadJson(const ::qm::Json& j) {        \
        ::qm::detail::readRecordExact<Self>(j, *this);  \
    }                                                   \
    void Self::qmWriteJson(::qm::Json& j) const {       \
        ::qm::detail::writeRecordExact<Self>(*this, j); \
    }                                                   \
    void Self::qmHash(::qm::RecordHash& h) const {      \
        ::qm::detail::hashRecordExact<Self>(*this, h);  \
    }
