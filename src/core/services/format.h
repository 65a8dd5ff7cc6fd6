#pragma once
// Composite formatting in the .NET style the content and the logs use:
// "{index[,alignment][:format]}", "{{" and "}}" for literal braces.
// Numbers follow the English (United States) rules: "." as decimal point, "," grouping, except
// the "N" format, which groups and separates by the number locale (the selected language's).
#include <chrono>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace qm {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A calendar date and time of day, already in the time zone it is shown in.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.toString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format: the boxed value the caller passed.
class FormatArg {
  public:
    using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double,
                               std::string, DateTime>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(char c) : value_(std::string(1, c)) {}
    template <std::signed_integral T>
    FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T v) : value_(static_cast<std::uint64_t>(v)) {}
    template <std::floating_point T>
    FormatArg(T v) : value_(static_cast<double>(v)) {}
    FormatArg(const char* s) : value_(s ? std::string(s) : std::string()) {}
    FormatArg(std::string_view s) : value_(std::string(s)) {}
    FormatArg(const std::string& s) : value_(s) {}
    FormatArg(std::string&& s) : value_(std::move(s)) {}
    FormatArg(const DateTime& d) : value_(d) {}
    template <class E>
    requires std::is_enum_v<E> FormatArg(E e) : value_(static_cast<std::int64_t>(e)) {}
    template <HasToString T>
    requires(!std::is_convertible_v<const T&, std::string_view>) FormatArg(const T& t)
        : value_(std::string(t.toString())) {}

    const Value& value() const { return value_; }
    // The plain text form, as an argument without a format string shows it.
    std::string toString() const;

  private:
    Value value_;
};

using FormatArgs = std::vector<FormatArg>;

// Formats `format` with `args`. Throws FormatError when a placeholder is malformed or names an
// argument that is not there.
std::string compositeFormat(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string formatText(std::string_view format, A&&... args) {
    const FormatArg boxed[] = {FormatArg(std::forward<A>(args))..., FormatArg()};
    return compositeFormat(format, std::span<const FormatArg>(boxed, sizeof...(A)));
}

// The ICU locale ("fr-FR") whose rules the "N" format follows; "en-US" until set. Any thread.
void setNumberLocale(std::string_view icuLocale);
std::string numberLocale();

// One value under one format string, as "{0:<spec>}" would show it.
std::string formatValue(const FormatArg& arg, std::string_view spec);

}  // namespace qm
