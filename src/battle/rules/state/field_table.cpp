/*
 * Reads and writes scalar fields through a FieldRef after checking which pointer type it holds. An
 * empty reference or one of another type gives false and leaves the output or the field untouched.
 */
#include "battle/rules/state/field_table.h"

#include <limits>

namespace qm {

bool readIntField(const FieldRef& ref, std::int64_t& out) {
    // The variant stores a pointer to the member and get_if returns a pointer to that pointer,
    // hence the double dereference. Both integer widths come out as 64 bits, so nothing is lost on
    // reading.
    if (const auto* p = std::get_if<std::int32_t*>(&ref)) {
        out = **p;
        return true;
    }
    if (const auto* p = std::get_if<std::int64_t*>(&ref)) {
        out = **p;
        return true;
    }
    return false;
}

bool writeIntField(const FieldRef& ref, std::int64_t value) {
    if (const auto* p = std::get_if<std::int32_t*>(&ref)) {
        // Narrowed on purpose: the rules keep 32-bit card values.
        constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
        // Values out of range are clamped, not wrapped: 3000000000 is stored as 2147483647, and
        // the call still returns true.
        constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
        **p = static_cast<std::int32_t>(value < lo ? lo : (value > hi ? hi : value));
        return true;
    }
    if (const auto* p = std::get_if<std::int64_t*>(&ref)) {
        **p = value;
        return true;
    }
    return false;
}

bool readBoolField(const FieldRef& ref, bool& out) {
    // The match is exact: a bool field is not reachable through the integer functions, nor an
    // integer through these.
    if (const auto* p = std::get_if<bool*>(&ref)) {
        out = **p;
        return true;
    }
    return false;
}

bool writeBoolField(const FieldRef& ref, bool value) {
    if (const auto* p = std::get_if<bool*>(&ref)) {
        **p = value;
        return true;
    }
    return false;
}

bool readTextField(const FieldRef& ref, std::string& out) {
    if (const auto* p = std::get_if<std::string*>(&ref)) {
        out = **p;
        return true;
    }
    return false;
}

bool writeTextField(const FieldRef& ref, std::string value) {
    if (const auto* p = std::get_if<std::string*>(&ref)) {
        **p = std::move(value);
        // The text is moved into the field only once the type has matched.
        return true;
    }
    return false;
}

}  // namespace qm
