/*
 * Converts between nlohmann/json trees and C++ values by recursion on the static type. readValue
 * and writeValue choose a branch per type; records go on to readRecord and writeRecord, which call
 * qmReadJson and qmWriteJson for polymorphic classes and otherwise walk fields() with a
 * FieldReader or FieldWriter, whose calls lead back to readValue and writeValue. A mapping error
 * starts at the value that failed, and each enclosing field, list or map puts its key or index
 * before the path as the exception passes. The public functions at the end start this recursion.
 */
#pragma once
// The record mapping's JSON side: the reading and writing templates over nlohmann/json trees and
// the entry points that read, write and copy records through them (see record_mapping.h for the
// rules). Included by the .cpp files that read or write records and by those that define them
// (QM_RECORD_DEFINE), never by a header that only declares records.
#include <nlohmann/json.hpp>

#include "core/content/record_mapping.h"

namespace qm {
namespace detail {

// Reads the values that a merge of the object's (sorted) keys with the key table found.
struct FieldReader {
    // One slot per key of the key table, in the order fields() visits them; null where the object
    // lacks the key.
    const Json* const* found;
    // Moves on by one for every visited key, whatever its kind. A visit that did not count would
    // shift all later fields onto their neighbours' values.
    std::size_t index = 0;

    template <class M>
    void operator()(std::string_view key, M& member) {
        const Json* value = found[index++];
        // An absent key keeps the member's present value. An explicit null is a found value and
        // goes to readValue, which empties an optional, string or list but refuses null for a
        // number.
        if (!value)
            return;
        try {
            readValue(*value, member);
        } catch (const JsonMappingError& e) {
            // Puts the key before the path gathered so far: "[3].mana" under the key "allies"
            // becomes "allies[3].mana".
            throw e.underKey(key);
        }
    }

    template <class G, class S>
    void property(std::string_view key, G&&, S&& setter) {
        // Taken before the setter test, so that a property without a setter still uses up its
        // slot.
        const Json* value = found[index++];
        if constexpr (!std::is_same_v<std::remove_cvref_t<S>, NoSetter>) {
            if (!value)
                return;
            // The getter only supplies the type. Reading starts from a fresh value, so keys
            // missing from a nested record end at their defaults, not at what the property held.
            std::remove_cvref_t<std::invoke_result_t<G>> read{};
            try {
                readValue(*value, read);
            } catch (const JsonMappingError& e) {
                throw e.underKey(key);
            }
            setter(std::move(read));
        }
    }

    void ignored(std::string_view) { ++index; }
};

struct FieldWriter {
    Json::object_t& object;
    // One flag per visited key, in fields() order; a nonzero flag leaves that field out of the
    // output.
    const char* shadowed;
    std::size_t index = 0;

    template <class M>
    void operator()(std::string_view key, M& member) {
        if (shadowed[index++])
            return;
        Json& slot = object.emplace(std::string(key), Json()).first->second;
        writeValue(static_cast<const M&>(member), slot);
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        // Properties are read but not written by this writer, so toJson and cloneRecord drop them
        // unless a custom writer adds them. The count keeps later fields on their own flags.
        ++index;
    }
    void ignored(std::string_view) { ++index; }
};

// Reads exactly the fields (or the custom reader) of T, whatever the dynamic type.
template <class T>
void readRecordExact(const Json& j, T& t) {
    if constexpr (ownCustomRead<T>()) {
        t.readJsonCustom(j);
    } else {
        static_assert(HasFields<T>, "a record needs a fields() list or a custom reader");
        if (!j.is_object())
            throwWrongType("an object", j);
        const KeyTable& table = keyTable(t);
        const auto& object = j.get_ref<const Json::object_t&>();
        constexpr std::size_t onStack = 64;
        const Json* stackSlots[onStack];
        std::vector<const Json*> heapSlots;
        const Json** found = stackSlots;
        // Up to 64 keys stay on the stack; a table of 65 takes the vector, which is declared
        // outside this block because the reader uses its storage until the end.
        if (table.count > onStack) {
            heapSlots.resize(table.count);
            found = heapSlots.data();
        }
        // The stack array starts uninitialised and the merge sets matches only, so the null marks
        // must be put in first.
        std::fill_n(found, table.count, nullptr);
        auto it = object.begin();
        auto key = table.sorted.begin();
        // Both sides ascend by key, so one pass finds all matches. With object keys a, c and table
        // keys b, c: a is below b and is skipped, b is below c and is skipped, then c matches.
        // Keys unknown to the table are passed over without an error. The two orders must agree,
        // since a key once passed is not looked at again.
        while (it != object.end() && key != table.sorted.end()) {
            const int c = std::string_view(it->first).compare(key->first);
            if (c < 0) {
                ++it;
            } else if (c > 0) {
                ++key;
            } else {
                // The sorted table carries each key's place in fields() order, which is the order
                // the reader consumes.
                found[key->second] = &it->second;
                ++it;
                ++key;
            }
        }
        FieldReader reader{found};
        t.fields(reader);
    }
}

template <class T>
void writeRecordExact(const T& t, Json& j) {
    if constexpr (ownCustomWrite<T>()) {
        t.writeJsonCustom(j);
    } else {
        static_assert(HasFields<T>, "a record needs a fields() list or a custom writer");
        T& self = const_cast<T&>(t);  // fields() is shared with reading; the writer only reads
        // Drops whatever j held, so the object ends with only the keys written here.
        j = Json::object();
        const char* mask = shadowedKeys(self).data();
        FieldWriter writer{j.get_ref<Json::object_t&>(), mask};
        self.fields(writer);
    }
}

template <class T>
void readRecord(const Json& j, T& t) {
    if constexpr (PolymorphicRecord<T>) {
        static_assert(ownVirtualRead<T>(), "this record class lacks QM_RECORD(ClassName)");
        t.qmReadJson(j);
    } else {
        readRecordExact(j, t);
    }
}

template <class T>
void writeRecord(const T& t, Json& j) {
    if constexpr (PolymorphicRecord<T>)
        t.qmWriteJson(j);
    else
        writeRecordExact(t, j);
}

// A factory gets the JSON before the object exists and may choose the class from it; without one
// the object is exactly a T. A null result is allowed and becomes a null pointer in readValue.
template <class T>
std::unique_ptr<T> createFor(const Json& j) {
    if constexpr (HasFactory<T>) {
        return JsonFactory<T>::create(j);
    } else {
        static_assert(!std::is_abstract_v<T>, "an abstract record type needs a JsonFactory");
        return std::make_unique<T>();
    }
}

template <class K>
K readKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (NamedEnum<K>) {
        if (auto v = enumFromName<K>(text))
            return *v;
        throwUnknownEnum(enumTypeName<K>(), Json(text));
    } else {
        static_assert(std::is_integral_v<K>, "map keys are strings, enumerations or integers");
        K value{};
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit, so the end pointer is tested
        // too: "12x" yields 12 with no error code. Empty text and numbers too large for K set the
        // error code.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            throwMapping("the key \"" + text + "\" is not an integer");
        return value;
    }
}

template <class K>
std::string writeKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (NamedEnum<K>) {
        const auto name = enumName(key);
        return name.empty() ? std::to_string(static_cast<long long>(key)) : std::string(name);
    } else {
        return std::to_string(key);
    }
}

// The order of the branches counts: a codec comes first and so overrides the built-in mapping, and
// bool comes before the integral types it belongs to. If a read throws, a list or map keeps its
// old contents, but a record may be left with its earlier fields already replaced.
template <class T>
void readValue(const Json& j, T& out) {
    if constexpr (HasCodec<T>) {
        JsonCodec<T>::read(j, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<long long>() != 0;
        else
            throwWrongType("a boolean", j);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // readInteger also takes whole floats and digit strings: 3.0 and "3" give 3, while 3.5
        // throws. It checks T's own limits, so the cast loses nothing; 128 for an 8-bit T throws.
        out = static_cast<T>(
            readInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(readUnsigned(j, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number())
            throwWrongType("a number", j);
        // Values beyond the float range are clamped, so 1e39 becomes FLT_MAX and not infinity.
        out = jsonToFloat(j.get<double>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            throwWrongType("a number", j);
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Other scalars are accepted as text: 5 gives "5" and true gives "True". A null empties
        // the string.
        if (j.is_string())
            out = j.get_ref<const std::string&>();
        else if (j.is_null())
            out.clear();
        else if (j.is_primitive())
            out = jsonTextOfScalar(j);
        else
            throwWrongType("a string", j);
    } else if constexpr (NamedEnum<T>) {
        if (j.is_string()) {
            if (auto v = enumFromName<T>(j.get_ref<const std::string&>())) {
                out = *v;
                return;
            }
        } else if (j.is_number_integer()) {
            const long long v = j.get<long long>();
            // A number counts only if some member has it, so the cast cannot create a value
            // without a name. Strings that match no name reach the same throw below.
            if (enumDefined<T>(v)) {
                out = static_cast<T>(v);
                return;
            }
        }
        throwUnknownEnum(enumTypeName<T>(), j);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        // Reads into a new value, so missing keys take value_type's defaults and out stays
        // unchanged if the read throws.
        typename T::value_type value{};
        readValue(j, value);
        out = std::move(value);
    } else if constexpr (IsUnique<T>::value || IsShared<T>::value) {
        using E = typename T::element_type;
        if (j.is_null()) {
            out.reset();
            return;
        }
        // The pointee is always a new object: other holders of a shared pointer keep the old one,
        // and out is replaced only after the read succeeded.
        std::unique_ptr<E> made = createFor<E>(j);
        if (made)
            readValue(j, *made);
        out = std::move(made);
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array())
            throwWrongType("an array", j);
        // Filled aside and swapped in at the end, so the new items replace the old ones instead of
        // joining them.
        T list;
        list.reserve(j.size());
        std::size_t index = 0;
        for (const Json& item : j) {
            try {
                readValue(item, list.emplace_back());
            } catch (const JsonMappingError& e) {
                throw e.underIndex(index);
            }
            ++index;
        }
        out.swap(list);
    } else if constexpr (IsMap<T>::value) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_object())
            throwWrongType("an object", j);
        T map;
        for (const auto& [key, item] : j.items()) {
            try {
                typename T::mapped_type value{};
                readValue(item, value);
                // readKey runs inside the try, so a bad key is reported under its own text. Two
                // JSON keys may read as one, as "7" and "07" do for integers; the one visited
                // later wins.
                map.insert_or_assign(readKey<typename T::key_type>(key), std::move(value));
            } catch (const JsonMappingError& e) {
                throw e.underKey(key);
            }
        }
        out.swap(map);
    } else if constexpr (Record<T>) {
        readRecord(j, out);
    } else {
        // The condition depends on T, so it fails only for a type that really gets to this branch.
        static_assert(sizeof(T) == 0, "no JSON mapping for this type");
    }
}

template <class T>
void writeValue(const T& in, Json& out) {
    if constexpr (HasCodec<T>) {
        JsonCodec<T>::write(in, out);
    } else if constexpr (std::is_same_v<T, float>) {
        out = floatToJson(in);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = in;
    } else if constexpr (NamedEnum<T>) {
        // A value without a name is still written, as its number. readValue refuses that number,
        // so in a copy through JSON it is the reading half that throws.
        const auto name = enumName(in);
        if (name.empty())
            out = static_cast<long long>(in);
        else
            out = std::string(name);
    } else if constexpr (IsOptional<T>::value) {
        if (in)
            writeValue(*in, out);
        else
            out = nullptr;
    } else if constexpr (IsUnique<T>::value || IsShared<T>::value) {
        if (in)
            writeValue(*in, out);
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(in.size());
        for (const auto& item : in)
            writeValue(static_cast<const typename T::value_type&>(item), array.emplace_back());
    } else if constexpr (IsMap<T>::value) {
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        for (const auto& [key, item] : in)
            writeValue(item, object[writeKey(key)]);
    } else if constexpr (Record<T>) {
        writeRecord(in, out);
    } else {
        static_assert(sizeof(T) == 0, "no JSON mapping for this type");
    }
}

}  // namespace detail

// Reads `j` into `out`: keys absent from `j` leave `out`'s values as they are.
template <class T>
void readJson(const Json& j, T& out) {
    detail::readValue(j, out);
}

template <class T>
void readJsonText(std::string_view text, T& out) {
    detail::readValue(detail::parseJsonText(text), out);
}

template <class T>
T fromJson(const Json& j) {
    // Value-initialised, so keys absent from j leave T's defaults in place.
    T out{};
    detail::readValue(j, out);
    return out;
}

template <class T>
T fromJsonText(std::string_view text) {
    return fromJson<T>(detail::parseJsonText(text));
}

template <class T>
Json toJson(const T& value) {
    Json out;
    detail::writeValue(value, out);
    return out;
}

template <class T>
std::string toJsonText(const T& value) {
    // dump() gives compact text. It throws nlohmann's own type_error, not a JsonMappingError, when
    // a string is not valid UTF-8.
    return toJson(value).dump();
}

// A deep copy made by writing to JSON and reading back. For a pointer the copy is built the way a
// read value is (through JsonFactory), so its class follows the same rules as reading.
template <class T>
T cloneRecord(const T& value) {
    return fromJson<T>(toJson(value));
}

// A list of records: the JSON text must hold an array (or null, which gives nullptr). An error
// names the list and the index of the record: "list Ally, index 12, key mana: expected a number".
template <class T>
std::shared_ptr<JsonList<T>> readRecordList(std::string_view listName, std::string_view text) {
    Json doc;
    try {
        doc = detail::parseJsonText(text);
        if (doc.is_null())
            return nullptr;
        if (!doc.is_array())
            detail::throwWrongType("an array", doc);
    } catch (const JsonMappingError& e) {
        // Only the message gains the list name; kind, path and problem stay as they were for
        // callers that inspect them.
        throw JsonMappingError(e.kind(), e.path(), e.problem(),
                               "list " + std::string(listName) + ": " + e.problem());
    }
    auto list = std::make_shared<JsonList<T>>();
    list->reserve(doc.size());
    std::size_t index = 0;
    for (const Json& item : doc) {
        try {
            // One bad record fails the whole list: the partly filled list is local and goes away
            // with the exception.
            detail::readValue(item, list->emplace_back());
        } catch (const JsonMappingError& e) {
            std::string where =
                "list " + std::string(listName) + ", index " + std::to_string(index);
            // The path is empty when the item itself is at fault, as in "list Ally, index 12:
            // expected an object, found the number 5".
            if (!e.path().empty())
                where += ", key " + e.path();
            throw JsonMappingError(e.kind(), e.path(), e.problem(), where + ": " + e.problem());
        }
        ++index;
    }
    return list;
}

// Compiles readRecordList<Self> once, in the record's .cpp, for the units that read the list
// through JsonTools without including this header; at namespace scope.
#define QM_RECORD_LIST_DEFINE(Self)                                                  \
    template std::shared_ptr<::qm::JsonList<Self>> qm::readRecordList<Self>(std::string_view, \
                                                                            std::string_view)

// Reads exactly T's fields from `j` into `target`, for custom readers that add a step after the
// field-by-field reading.
template <class T>
void readFieldsOnly(const Json& j, T& target) {
    // Goes straight to the fields, past readJsonCustom and qmReadJson, so a custom reader that
    // calls this does not end up in itself again.
    if (!j.is_object())
        detail::throwWrongType("an object", j);
    const detail::KeyTable& table = detail::keyTable(target);
    std::vector<const Json*> found(table.count, nullptr);
    const auto& object = j.get_ref<const Json::object_t&>();
    for (const auto& [key, index] : table.sorted) {
        // Looks up each table key instead of merging two sorted sequences; the slots come out the
        // same as in readRecordExact.
        const auto it = object.find(std::string(key));
        if (it != object.end())
            found[index] = &it->second;
    }
    detail::FieldReader reader{found.data()};
    target.fields(reader);
}

}  // namespace qm
