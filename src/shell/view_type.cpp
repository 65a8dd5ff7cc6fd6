/*
 * Keeps the names and the enumeration in step by building the name table from the same macro list
 * as ViewType, so an index into one is a value of the other. All three conversions check the
 * table's bounds before they index or cast.
 */
#include "shell/view_type.h"

#include <array>
#include <cctype>

namespace qm {

namespace {
#define QM_VIEW_TYPE_NAME(name) #name,
// Each macro entry ends in a comma, so "NULL" completes the list at index 94, the value of
// NULL_VIEW; the text "NULL_VIEW" itself matches nothing.
constexpr std::array<std::string_view, kViewTypeCount> kNames{QM_VIEW_TYPES(QM_VIEW_TYPE_NAME) "NULL"};
#undef QM_VIEW_TYPE_NAME

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts matter because toupper is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string_view viewTypeName(ViewType type) {
    const auto i = static_cast<long long>(type);
    return i >= 0 && i < kViewTypeCount ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

std::optional<ViewType> viewTypeFromName(std::string_view name) {
    // "ViewType.MAIN" is looked up as "MAIN".
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(dot + 1);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (equalsIgnoringCase(kNames[i], name))
            return static_cast<ViewType>(i);
    return std::nullopt;
}

std::optional<ViewType> viewTypeFromInt(long long value) {
    // Checked while still 64 bits wide, so 4294967296 is refused and not cut down to 0.
    if (value < 0 || value >= kViewTypeCount)
        return std::nullopt;
    return static_cast<ViewType>(value);
}

}  // namespace qm
