/*
 * Resolves a field name on a card into a typed reference and a kind, so that callers can branch on
 * integer, flag, unsupported or missing before they read or write. The reference decides integer
 * and flag; the field table supplies the type word and tells an unsupported field from an unknown
 * name.
 */
#include "battle/rules/handlers/card_field.h"

#include <algorithm>

namespace qm {

namespace {
const char* typeWord(FieldType t) {
    switch (t) {
        case FieldType::Bool:
            return "Boolean";
        case FieldType::Int32:
            return "Int32";
        case FieldType::Int64:
            return "Int64";
        case FieldType::Double:
            return "Double";
        case FieldType::Text:
            return "String";
        case FieldType::Enumeration:
            return "Enum";
        case FieldType::List:
            return "List";
        case FieldType::Map:
            return "Dictionary";
        default:
            return "Object";
    }
}
}  // namespace

CardField CardField::of(CardInstance& card, std::string_view name) {
    CardField f;
    f.ref = card.fieldRef(name);
    if (std::holds_alternative<bool*>(f.ref))
        f.kind = Bool;
    else if (std::holds_alternative<std::int32_t*>(f.ref) ||
             std::holds_alternative<std::int64_t*>(f.ref))
        f.kind = Int;
    const auto& table = card.fieldTable();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const FieldInfo& i) { return i.name == name; });
    if (it != table.end())
        f.typeName = typeWord(it->type);
    // Still missing here means the reference is neither integer nor flag. A Double field listed in
    // the table becomes Unsupported with the type name "Double"; an unlisted name stays Missing
    // with an empty type name.
    if (f.kind == Missing && it != table.end())
        f.kind = Unsupported;
    return f;
}

std::int64_t CardField::intValue() const {
    std::int64_t v = 0;
    readIntField(ref, v);
    return v;
}

bool CardField::boolValue() const {
    bool v = false;
    readBoolField(ref, v);
    return v;
}

void CardField::setInt(std::int64_t value) const {
    writeIntField(ref, value);
}

void CardField::setBool(bool value) const {
    writeBoolField(ref, value);
}

}  // namespace qm
