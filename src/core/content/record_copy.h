#pragma once
// Deep copies driven by the records' fields() lists, giving what writing the value to JSON and
// reading it back gives (same keys copied, shadowed base members left at their constructor
// value, pointers built as the JSON reader would build them), without the JSON.
//
//   T copy = deepCopy(value);                      // any mapped value
//   copyRecordExact(source, target, context);      // exactly T's fields, into a fresh object
//
// Where no direct copy is known (records with custom readers or writers, value codecs, a
// polymorphic pointee whose class differs from what the reader would build), that one value
// goes through JSON, so the result is the round trip's by construction.
//
// Hooks, by exact pointee type: CopyHooks<E> with
//   static std::shared_ptr<E> clone(const E& source, CopyContext& context);
// decides how a shared_ptr<E> is copied (the battle card kinds use it to keep one copy per
// source card within a battle copy). PlainCopy<T> marks a value type copied by assignment.
// SharedInCopies<E> (record_mapping.h) marks a definition that battle copies share.
// CopyConstructs<T> (record_mapping.h) lets a record's copy start from its copy constructor: most
// of a battle's members are plain values, and copying them one by one cost more than the rest.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/content/copied_cards.h"
#include "core/content/copy_arena.h"
#include "core/content/record_mapping.h"

namespace qm {

// The battle types that a battle copy treats apart (src/battle/rules/state).
struct SlotLink;

// State shared by the copy of one object graph.
struct CopyContext {
    // Within a battle copy: one copy per source card, so a card that sits in two places (a
    // champion's equipment and its equipment slot) stays one object.
    bool shareCards = false;
    // Within a battle copy: card and ability definitions are shared, not copied (their
    // SharedInCopies hooks mark them, so that a change to one copies it first).
    bool shareDefinitions = false;
    // Within a battle copy: the copy-constructed objects share a CopyArena. A lone card or
    // ability copy, which may live as long as its battle, takes its own memory.
    bool pooled = false;
    CopiedCards cards;

    CopyContext() = default;
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;
    ~CopyContext() {
        if (arena_)
            arena_->close();
    }

    template <class T, class... Args>
    std::shared_ptr<T> makeShared(Args&&... args) {
        if (!pooled)
            return std::make_shared<T>(std::forward<Args>(args)...);
        return std::allocate_shared<T>(CopyArenaAllocator<T>(&arena()),
                                       std::forward<Args>(args)...);
    }
    // The copy of `source` from its copy constructor, for a fix pass to complete from `source`:
    // within the copy's arena, its lists of shared pointers hold empty ones.
    template <class T>
    [[gnu::always_inline]] std::shared_ptr<T> makeCopyToFix(const T& source) {
        if (!pooled)
            return std::make_shared<T>(source);
        CopyArena& into = arena();
        const CopyArena::PointersLeftOut leftOut(into);
        return std::allocate_shared<T>(CopyArenaAllocator<T>(&into), source);
    }

  private:
    CopyArena* arena_ = nullptr;

    [[gnu::always_inline]] CopyArena& arena() {
        if (!arena_) [[unlikely]] {
            arena_ = new CopyArena;
            arena_->open();
        }
        return *arena_;
    }
};

template <class E>
struct CopyHooks {};

template <class T>
struct PlainCopy : std::false_type {};

namespace copydetail {

template <class E>
concept HasCopyHook = requires(const E& e, CopyContext& c) {
    CopyHooks<E>::clone(e, c);
};

template <class E>
concept SharedDefinition = requires(const E& e) {
    SharedInCopies<E>::share(e);
};

template <class T>
void copyValue(const T& source, T& target, CopyContext& context);

// Whether `value` names a member of E, as enumDefined tells: one test of a mask for an
// enumeration whose members lie in 0..63 (a battle copy tests one in every card and ability).
template <NamedEnum E>
bool namedValue(long long value) {
    constexpr std::uint64_t mask = [] {
        std::uint64_t bits = 0;
        for (const auto& e : enumEntries<E>()) {
            if (e.value < 0 || e.value > 63)
                return std::uint64_t{0};
            bits |= std::uint64_t{1} << e.value;
        }
        return bits;
    }();
    if constexpr (mask != 0)
        return value >= 0 && value <= 63 && (mask >> value & 1) != 0;
    else
        return enumDefined<E>(value);
}

template <NamedEnum E>
[[noreturn, gnu::cold, gnu::noinline]] void throwUnnamed(long long value) {
    detail::throwUnknownEnum(enumTypeName<E>(), detail::JsonOf<E>(value));
}

// As the round trip: a value without a name is written as a number the reader refuses.
template <NamedEnum E>
[[gnu::always_inline]] inline void requireNamed(E value) {
    const auto number = static_cast<long long>(value);
    if (!namedValue<E>(number)) [[unlikely]]
        throwUnnamed<E>(number);
}

// Collects the addresses of a record's members in fields() order.
struct AddressCollector {
    const void** out;
    std::size_t count = 0;
    template <class M>
    [[gnu::always_inline]] void operator()(std::string_view, M& member) {
        out[count++] = &member;
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        out[count++] = nullptr;
    }
    void ignored(std::string_view) { out[count++] = nullptr; }
};

struct FieldCopier {
    const void* const* source;
    const char* shadowed;
    CopyContext& context;
    std::initializer_list<std::string_view> skip;
    std::size_t index = 0;
    // Inline in each fields() list: a call per field cost more than copying most fields.
    template <class M>
    [[gnu::always_inline]] void operator()(std::string_view key, M& member) {
        const std::size_t k = index++;
        if (shadowed[k])
            return;
        for (std::string_view s : skip)
            if (s == key)
                return;
        copyValue(*static_cast<const M*>(source[k]), member, context);
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        ++index;
    }
    void ignored(std::string_view) { ++index; }
};

// Whether copyValue copies a T by plain assignment, so that a copy constructor copies it alike.
template <class T>
constexpr bool plainValue() {
    if constexpr (NamedEnum<T>)
        return false;
    else if constexpr (PlainCopy<T>::value || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                       std::is_same_v<T, std::string> || std::is_same_v<T, SlotLink>)
        return true;
    else if constexpr (detail::HasCodec<T>)
        return false;
    else if constexpr (detail::IsOptional<T>::value || detail::IsVector<T>::value)
        return plainValue<typename T::value_type>();
    else if constexpr (detail::IsMap<T>::value)
        return plainValue<typename T::mapped_type>();
    else
        return false;
}

// What a fields() list holds besides members; a copy constructor would copy those too.
struct ListShape {
    bool onlyMembers = true;
    template <class M>
    void operator()(std::string_view, M&) {}
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        onlyMembers = false;
    }
    void ignored(std::string_view) { onlyMembers = false; }
};

template <class T>
bool copyConstructible(T& sample) {
    static const bool plain = [&sample] {
        ListShape shape;
        sample.fields(shape);
        const auto& shadowed = detail::shadowedKeys(sample);
        return shape.onlyMembers &&
               std::none_of(shadowed.begin(), shadowed.end(), [](char s) { return s != 0; });
    }();
    return plain;
}

template <class T>
void fixValue(T& value, const T& source, CopyContext& context);

// Goes over a copy-constructed record beside its source: a member that is not a plain value
// still holds (or shares) the source's, or empty pointers in a list, and is copied again from the
// source's member, found at the same offset (both are records of the type whose list it walks).
struct FieldFixer {
    CopyContext& context;
    const char* source;
    const char* copy;
    template <class M>
    [[gnu::always_inline]] void operator()(std::string_view, M& member) {
        if constexpr (NamedEnum<M>) {
            requireNamed(member);
        } else if constexpr (!plainValue<M>()) {
            const auto offset = reinterpret_cast<const char*>(&member) - copy;
            fixValue(member, *reinterpret_cast<const M*>(source + offset), context);
        }
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {}
    void ignored(std::string_view) {}
};

template <class T>
void fixFields(T& copy, const T& source, CopyContext& context) {
    FieldFixer fixer{context, reinterpret_cast<const char*>(&source),
                     reinterpret_cast<const char*>(&copy)};
    copy.fields(fixer);
}

template <class T>
detail::JsonOf<T> writeExactJson(const T& value) {
    detail::JsonOf<T> j;
    detail::writeRecordExact(value, j);
    return j;
}

}  // namespace copydetail

// Copies T's fields() list member by member, whatever custom reader or writer T has; the keys in
// `skip` keep the target's values.
template <class T>
void copyRecordFields(const T& source, T& target, CopyContext& context,
                      std::initializer_list<std::string_view> skip = {}) {
    {
        const detail::KeyTable& table = detail::keyTable(target);
        const char* shadowed = detail::shadowedKeys(target).data();
        constexpr std::size_t onStack = 128;
        std::array<const void*, onStack> stackSlots;
        std::vector<const void*> heapSlots;
        const void** slots = stackSlots.data();
        if (table.count > onStack) {
            heapSlots.resize(table.count);
            slots = heapSlots.data();
        }
        copydetail::AddressCollector collector{slots};
        const_cast<T&>(source).fields(collector);  // fields() only hands out the members
        copydetail::FieldCopier copier{slots, shadowed, context, skip};
        target.fields(copier);
    }
}

// Copies exactly T's fields from `source` into `target`, a freshly constructed T; a T with a
// custom reader or writer goes through its JSON form.
template <class T>
void copyRecordExact(const T& source, T& target, CopyContext& context) {
    if constexpr (detail::ownCustomRead<T>() || detail::ownCustomWrite<T>())
        detail::readRecordExact(copydetail::writeExactJson(source), target);
    else
        copyRecordFields(source, target, context);
}

// The copy of `source` from its copy constructor, when CopyConstructs<T> allows it; else null.
// Inline in its callers: a battle copy makes hundreds, and each call's own frame cost more than
// the tests around the copy.
template <class T>
[[gnu::always_inline]] inline std::shared_ptr<T> copyByConstructor(const T& source,
                                                                   CopyContext& context) {
    if constexpr (CopyConstructs<T>::value) {
        if (copydetail::copyConstructible(const_cast<T&>(source))) {
            auto made = context.makeCopyToFix(source);
            copydetail::fixFields(*made, source, context);
            return made;
        }
    }
    return nullptr;
}

// The copy of `source` in one shared object, as copyRecordExact makes it.
template <class T>
[[gnu::always_inline]] inline std::shared_ptr<T> copyConstructed(const T& source,
                                                                 CopyContext& context) {
    if constexpr (!detail::ownCustomRead<T>() && !detail::ownCustomWrite<T>())
        if (auto made = copyByConstructor(source, context))
            return made;
    auto made = std::make_shared<T>();
    copyRecordExact(source, *made, context);
    return made;
}

namespace copydetail {

template <class Ptr, class E>
Ptr wrap(std::unique_ptr<E> made) {
    if constexpr (detail::IsShared<Ptr>::value)
        return Ptr(std::move(made));
    else
        return made;
}

// The copy of *source as the JSON reader would build it from source's JSON.
template <class E>
std::unique_ptr<E> cloneByJson(const E& source) {
    detail::JsonOf<E> j;
    detail::writeValue(source, j);
    std::unique_ptr<E> made = detail::createFor<E>(j);
    if (made)
        detail::readValue(j, *made);
    return made;
}

// A new E for a pointer of type Ptr: for a shared pointer object and count together, in the
// copy's arena when it has one.
template <class Ptr, class E>
Ptr makeFor(CopyContext& context) {
    if constexpr (detail::IsShared<Ptr>::value)
        return context.makeShared<E>();
    else
        return std::make_unique<E>();
}

template <class Ptr, class E>
Ptr clonePointee(const E& source, CopyContext& context) {
    if constexpr (detail::PolymorphicRecord<E>) {
        if constexpr (detail::HasFactory<E>) {
            return wrap<Ptr>(cloneByJson(source));
        } else {
            if (typeid(source) != typeid(E))
                return wrap<Ptr>(cloneByJson(source));
            Ptr made = makeFor<Ptr, E>(context);
            copyRecordExact(source, *made, context);
            return made;
        }
    } else if constexpr (CopyConstructs<E>::value && detail::IsShared<Ptr>::value) {
        return copyConstructed(source, context);
    } else {
        Ptr made = makeFor<Ptr, E>(context);
        copyValue(source, *made, context);
        return made;
    }
}

template <class T>
void copyValue(const T& source, T& target, CopyContext& context) {
    if constexpr (NamedEnum<T>) {
        requireNamed(source);
        target = source;
    } else if constexpr (PlainCopy<T>::value || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                         std::is_same_v<T, std::string> || std::is_same_v<T, SlotLink>) {
        // A slot link still names the source's slot; a battle copy points it at its own.
        target = source;
    } else if constexpr (detail::HasCodec<T>) {
        detail::JsonOf<T> j;
        JsonCodec<T>::write(source, j);
        JsonCodec<T>::read(j, target);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (!source) {
            target.reset();
        } else {
            target.emplace();
            copyValue(*source, *target, context);
        }
    } else if constexpr (detail::IsUnique<T>::value || detail::IsShared<T>::value) {
        using E = typename T::element_type;
        if (!source) {
            target.reset();
        } else if (SharedDefinition<E> && detail::IsShared<T>::value && context.shareDefinitions) {
            if constexpr (SharedDefinition<E> && detail::IsShared<T>::value) {
                SharedInCopies<E>::share(*source);
                target = source;
            }
        } else if constexpr (HasCopyHook<E>) {
            static_assert(detail::IsShared<T>::value, "copy hooks serve shared pointers");
            target = CopyHooks<E>::clone(*source, context);
        } else {
            target = clonePointee<T, E>(*source, context);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        T list;
        list.reserve(source.size());
        for (const auto& item : source)
            copyValue(item, list.emplace_back(), context);
        target.swap(list);
    } else if constexpr (detail::IsMap<T>::value) {
        T map;
        for (const auto& [key, item] : source)
            copyValue(item, map[key], context);
        target.swap(map);
    } else if constexpr (detail::Record<T>) {
        copyRecordExact(source, target, context);
    } else {
        static_assert(sizeof(T) == 0, "no copy for this type");
    }
}

template <class T>
void fixValue(T& value, const T& source, CopyContext& context) {
    if constexpr (plainValue<T>()) {
    } else if constexpr (NamedEnum<T>) {
        requireNamed(value);
    } else if constexpr (detail::IsShared<T>::value) {
        using E = typename T::element_type;
        if constexpr (SharedDefinition<E>) {
            // Kept, as copyValue would point it at the same definition.
            if (source && context.shareDefinitions) {
                SharedInCopies<E>::share(*source);
                if (!value)
                    value = source;
                return;
            }
        }
        if (source)
            copyValue(source, value, context);
    } else if constexpr (detail::IsOptional<T>::value && !detail::HasCodec<T>) {
        if (value)
            fixValue(*value, *source, context);
    } else if constexpr (detail::IsVector<T>::value && !detail::HasCodec<T>) {
        for (std::size_t i = 0; i < value.size(); ++i)
            fixValue(value[i], source[i], context);
    } else if constexpr (detail::IsMap<T>::value && !detail::HasCodec<T>) {
        auto from = source.begin();
        for (auto& entry : value)
            fixValue(entry.second, (from++)->second, context);
    } else if constexpr (detail::Record<T> && !detail::HasCodec<T> && CopyConstructs<T>::value &&
                         !detail::ownCustomRead<T>() && !detail::ownCustomWrite<T>()) {
        if (copyConstructible(value)) {
            fixFields(value, source, context);
        } else {
            value = T{};
            copyValue(source, value, context);
        }
    } else {
        value = T{};
        copyValue(source, value, context);
    }
}

}  // namespace copydetail

template <class T>
void deepCopyInto(const T& source, T& target, CopyContext& context) {
    copydetail::copyValue(source, target, context);
}

template <class T>
T deepCopy(const T& source) {
    CopyContext context;
    T target{};
    copydetail::copyValue(source, target, context);
    return target;
}

// Battle objects that copy without sharing anything with their source.
template <class T>
class IDeepCloneable {
  public:
    virtual ~IDeepCloneable() = default;
    virtual std::shared_ptr<T> DeepClone() const = 0;
};

// The field-by-field copy of a plain record.
struct ObjectDeepCloner {
    template <class T>
    static T DeepClone(const T& sourceObj) {
        return deepCopy(sourceObj);
    }
};

}  // namespace qm
