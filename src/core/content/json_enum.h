#pragma once
// Enumerations with name tables, for records that carry enumerations as their member names.
//
//   QM_ENUM(FormulaOperation, SUM, AVERAGE, MIN, MAX)          // values 0, 1, 2, 3
//   QM_ENUM(ItemType, ElixirXP = 0, CardPack = 1, Skin = 5)    // explicit values: integer literals
//
// declares `enum class FormulaOperation : int { ... }` at namespace scope plus a name table found
// by argument-dependent lookup. Inside a class use QM_NESTED_ENUM (same arguments). Explicit
// values must be plain integer literals (decimal or 0x hexadecimal, optionally negative); a
// value without one follows the previous value, as in C++.
//
//   enumName(FormulaOperation::MIN)            -> "MIN" (empty for a value outside the table)
//   enumFromName<FormulaOperation>("formulaoperation.min") -> MIN: only the text after the last
//                                               "." counts and case is ignored; nullopt if unknown
//   enumTypeName<FormulaOperation>()           -> "FormulaOperation"
//   enumEntries<FormulaOperation>()            -> the table: {name, value} in declaration order
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace qm {

namespace detail {

struct EnumEntry {
    std::string_view name;
    long long value = 0;
};

constexpr bool enumSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr std::string_view enumTrim(std::string_view s) {
    while (!s.empty() && enumSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && enumSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

constexpr std::size_t enumCount(std::string_view list) {
    list = enumTrim(list);
    if (list.empty())
        return 0;
    std::size_t n = 1;
    for (char c : list)
        if (c == ',')
            ++n;
    if (list.back() == ',')
        --n;  // a trailing comma
    return n;
}

constexpr long long enumLiteral(std::string_view s) {
    s = enumTrim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s = enumTrim(s.substr(1));
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        throw "enumeration value is not an integer literal";
    long long v = 0;
    for (char c : s) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            throw "enumeration value is not an integer literal";
        v = v * base + d;
    }
    return negative ? -v : v;
}

template <std::size_t N>
constexpr std::array<EnumEntry, N> enumParse(std::string_view list) {
    std::array<EnumEntry, N> out{};
    long long next = 0;
    std::size_t i = 0;
    while (i < N) {
        const auto comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const auto eq = item.find('=');
        EnumEntry e;
        e.name = enumTrim(item.substr(0, eq));
        e.value = eq == std::string_view::npos ? next : enumLiteral(item.substr(eq + 1));
        next = e.value + 1;
        out[i++] = e;
    }
    return out;
}

constexpr char enumLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool enumEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (enumLower(a[i]) != enumLower(b[i]))
            return false;
    return true;
}

}  // namespace detail

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p) {
    qmEnumEntries(p);
    qmEnumTypeName(p);
};

template <NamedEnum E>
constexpr const auto& enumEntries() {
    return qmEnumEntries(static_cast<E*>(nullptr));
}

template <NamedEnum E>
constexpr std::string_view enumTypeName() {
    return qmEnumTypeName(static_cast<E*>(nullptr));
}

template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    const auto v = static_cast<long long>(value);
    for (const auto& e : enumEntries<E>())
        if (e.value == v)
            return e.name;
    return {};
}

template <NamedEnum E>
constexpr bool enumDefined(long long value) {
    for (const auto& e : enumEntries<E>())
        if (e.value == value)
            return true;
    return false;
}

// The member named by `text`: the part after the last "." only, case ignored.
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view text) {
    if (const auto dot = text.rfind('.'); dot != std::string_view::npos)
        text.remove_prefix(dot + 1);
    for (const auto& e : enumEntries<E>())
        if (detail::enumEqualNoCase(e.name, text))
            return static_cast<E>(e.value);
    return std::nullopt;
}

}  // namespace qm

#define QM_ENUM_TABLE_(Name, ...) \
    ::qm::detail::enumParse<::qm::detail::enumCount(#__VA_ARGS__)>(#__VA_ARGS__)

#define QM_ENUM(Name, ...)                                                        \
    enum class Name : int { __VA_ARGS__ };                                        \
    inline constexpr auto qmEnumTable_##Name = QM_ENUM_TABLE_(Name, __VA_ARGS__); \
    [[maybe_unused]] constexpr const auto& qmEnumEntries(Name*) {                 \
        return qmEnumTable_##Name;                                                \
    }                                                                             \
    [[maybe_unused]] constexpr std::string_view qmEnumTypeName(Name*) {           \
        return #Name;                                                             \
    }

#define QM_NESTED_ENUM(Name, ...)                                                 \
    enum class Name : int { __VA_ARGS__ };                                        \
    static constexpr auto qmEnumTable_##Name = QM_ENUM_TABLE_(Name, __VA_ARGS__); \
    [[maybe_unused]] friend constexpr const auto& qmEnumEntries(Name*) {          \
        return qmEnumTable_##Name;                                                \
    }                                                                             \
    [[maybe_unused]] friend constexpr std::string_view qmEnumTypeName(Name*) {    \
        return #Name;                                                             \
    }
