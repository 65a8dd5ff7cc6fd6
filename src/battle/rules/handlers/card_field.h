#pragma once
// A card field reached by the name a template gives, sorted into what the property handlers can
// change: an integer, a flag, a field of another type, or no such field.
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/rules/state/card_instance.h"

namespace qm {

struct CardField {
    enum Kind { Missing, Int, Bool, Unsupported };
    Kind kind = Missing;
    FieldRef ref;
    std::string typeName;  // for the unsupported-type warnings

    static CardField of(CardInstance& card, std::string_view name);

    std::int64_t intValue() const;
    bool boolValue() const;
    void setInt(std::int64_t value) const;
    void setBool(bool value) const;
};

}  // namespace qm
