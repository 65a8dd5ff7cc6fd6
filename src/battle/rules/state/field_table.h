#pragma once
// The field tables of the battle records: name, type and access of every field, in declaration
// order with the base fields included, read off the same fields() list that drives the JSON
// form and the deep copies. The ability templates name card fields ("healthCurrent", "frozen",
// "specification", ...), and the rules reach them through fieldRef by those names.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/content/record_mapping.h"

namespace qm {

enum class FieldType {
    Bool,
    Int32,
    Int64,
    Double,
    Text,
    Enumeration,
    Record,
    List,
    Map,
    Reference,
    SlotReference
};
// ReadWrite: a plain member; Reference: a pointer to a record the field does not own alone
// (card definitions, slots, users); ReadOnly: a key that is read but never written.
enum class FieldAccess { ReadWrite, Reference, ReadOnly };

struct FieldInfo {
    std::string_view name;
    FieldType type;
    FieldAccess access;
    bool operator==(const FieldInfo&) const = default;
};

using FieldTable = std::vector<FieldInfo>;

// A field reached by name: a pointer to the member for the scalar types, empty otherwise.
using FieldRef =
    std::variant<std::monostate, bool*, std::int32_t*, std::int64_t*, double*, std::string*>;

struct SlotLink;

namespace fielddetail {

template <class M>
constexpr FieldType fieldTypeOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldType::Bool;
    else if constexpr (std::is_same_v<M, SlotLink>)
        return FieldType::SlotReference;
    else if constexpr (std::is_integral_v<M> && sizeof(M) <= 4)
        return FieldType::Int32;
    else if constexpr (std::is_integral_v<M>)
        return FieldType::Int64;
    else if constexpr (std::is_floating_point_v<M>)
        return FieldType::Double;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldType::Text;
    else if constexpr (std::is_enum_v<M>)
        return FieldType::Enumeration;
    else if constexpr (detail::IsVector<M>::value)
        return FieldType::List;
    else if constexpr (detail::IsMap<M>::value)
        return FieldType::Map;
    else if constexpr (detail::IsShared<M>::value || detail::IsUnique<M>::value) {
        if constexpr (detail::IsVector<typename M::element_type>::value)
            return FieldType::List;
        else
            return FieldType::Reference;
    } else
        return FieldType::Record;
}

struct TableBuilder {
    FieldTable& out;
    template <class M>
    void operator()(std::string_view key, M&) {
        constexpr FieldType type = fieldTypeOf<M>();
        out.push_back({key, type,
                       type == FieldType::Reference || type == FieldType::SlotReference
                           ? FieldAccess::Reference
                           : FieldAccess::ReadWrite});
    }
    template <class G, class S>
    void property(std::string_view key, G&&, S&&) {
        out.push_back({key, fieldTypeOf<std::remove_cvref_t<std::invoke_result_t<G>>>(),
                       FieldAccess::ReadOnly});
    }
    void ignored(std::string_view) {}
};

struct RefFinder {
    std::size_t target;
    FieldRef found;
    std::size_t index = 0;
    template <class M>
    void operator()(std::string_view, M& member) {
        if (index++ != target)
            return;
        if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> ||
                      std::is_same_v<M, std::int64_t> || std::is_same_v<M, double> ||
                      std::is_same_v<M, std::string>)
            found = &member;
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        ++index;
    }
    void ignored(std::string_view) { ++index; }
};

}  // namespace fielddetail

// The table of T's fields() list (a shadowed base key is listed once, for the derived member).
template <class T>
const FieldTable& fieldTableOf(T& sample) {
    static const FieldTable table = [&sample] {
        FieldTable all;
        fielddetail::TableBuilder builder{all};
        sample.fields(builder);
        FieldTable unique;
        for (const auto& f : all)
            if (std::none_of(unique.begin(), unique.end(),
                             [&](const FieldInfo& u) { return u.name == f.name; }))
                unique.push_back(f);
        return unique;
    }();
    return table;
}

// The member named `name` among T's fields, when it is a scalar; empty otherwise.
template <class T>
FieldRef fieldRefOf(T& object, std::string_view name) {
    const detail::KeyTable& keys = detail::keyTable(object);
    const auto it =
        std::lower_bound(keys.sorted.begin(), keys.sorted.end(), name,
                         [](const auto& entry, std::string_view n) { return entry.first < n; });
    if (it == keys.sorted.end() || it->first != name)
        return {};
    fielddetail::RefFinder finder{it->second, {}};
    object.fields(finder);
    return finder.found;
}

// Typed reads and writes by name; false when the field is missing or of another type.
bool readIntField(const FieldRef& ref, std::int64_t& out);
bool writeIntField(const FieldRef& ref, std::int64_t value);
bool readBoolField(const FieldRef& ref, bool& out);
bool writeBoolField(const FieldRef& ref, bool value);
bool readTextField(const FieldRef& ref, std::string& out);
bool writeTextField(const FieldRef& ref, std::string value);

}  // namespace qm
