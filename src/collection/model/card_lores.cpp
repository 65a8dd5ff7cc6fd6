#include "collection/model/card_lores.h"

namespace qm {

std::optional<CardLores> stringToLores(std::string_view name) {
    // enumFromName would also take "CardLores.Order"; a realm name has no prefix.
    if (name.find('.') != std::string_view::npos)
        return std::nullopt;
    return enumFromName<CardLores>(name);
}

}  // namespace qm
