#pragma once
// Walks over mapped records along their fields() lists, for the developer tools that probe the
// mapping: importers and exporters set at run time on top of the game's own mapping (never
// installed into it, so a probe cannot change what the client sends), and a text dump of a
// record's fields. A polymorphic record is walked as its run-time kind when that kind is one of
// the listed kinds, else as its declared type.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "core/content/spell.h"

namespace qm::walk {

template <class... K>
struct Kinds {};

template <class... A, class... B>
Kinds<A..., B...> operator+(Kinds<A...>, Kinds<B...>) {
    return {};
}

// The kinds of the card definitions and of the battle cards.
using GameKinds =
    Kinds<Card, AttackCard, CastableCard, Ally, Champion, Spell, Enhancement, Equipment, Relic,
          CardInstance, CardInstanceAttack, CardInstanceAlly, CardInstanceChampion,
          CastableInstance, CardInstanceSpell, EquipmentInstance, RelicInstance>;

// Calls f with `object` as its run-time kind when that kind is listed, else as E.
template <class E, class... K, class F>
void asKind(E& object, Kinds<K...>, F&& f) {
    if constexpr (std::is_polymorphic_v<E>) {
        bool done = false;
        auto tryKind = [&]<class X>(std::type_identity<X>) {
            if constexpr (std::is_base_of_v<E, X>) {
                if (!done && typeid(object) == typeid(X)) {
                    done = true;
                    f(static_cast<X&>(object));
                }
            }
        };
        (tryKind(std::type_identity<K>{}), ...);
        if (!done)
            f(object);
    } else {
        f(object);
    }
}

template <class T>
constexpr bool isWalkable = detail::HasFields<T> && !detail::HasCodec<T>;

template <class F>
struct EntryVisitor {
    F& f;
    const char* shadowed;
    bool withShadowed;
    std::size_t index = 0;

    template <class M>
    void operator()(std::string_view key, M& member) {
        const std::size_t k = index++;
        if (withShadowed || !shadowed[k])
            f(key, member);
    }
    template <class G, class S>
    void property(std::string_view, G&&, S&&) {
        ++index;
    }
    void ignored(std::string_view) { ++index; }
};

// f(key, member) for each field of T's fields() list; a base field whose key a derived one took
// only when `withShadowed` (the mapper neither reads nor writes it).
template <class T, class F>
void forEachField(T& object, bool withShadowed, F&& f) {
    EntryVisitor<F> visitor{f, detail::shadowedKeys(object).data(), withShadowed};
    object.fields(visitor);
}

// Importers (what a pointer to exactly E becomes, or null) and exporters (what a value of exactly
// T is written as), by type.
class MapperRules {
  public:
    template <class E>
    using Importer = std::function<std::unique_ptr<E>(const Json&)>;
    template <class T>
    using Exporter = std::function<Json(const T&)>;

    template <class E>
    void registerImporter(Importer<E> importer) {
        importers_[typeid(E)] = std::move(importer);
    }
    template <class T>
    void registerExporter(Exporter<T> exporter) {
        exporters_[typeid(T)] = std::move(exporter);
    }
    template <class E>
    const Importer<E>* importer() const {
        const auto it = importers_.find(typeid(E));
        return it == importers_.end() ? nullptr : std::any_cast<Importer<E>>(&it->second);
    }
    template <class T>
    const Exporter<T>* exporter() const {
        const auto it = exporters_.find(typeid(T));
        return it == exporters_.end() ? nullptr : std::any_cast<Exporter<T>>(&it->second);
    }

  private:
    std::unordered_map<std::type_index, std::any> importers_;
    std::unordered_map<std::type_index, std::any> exporters_;
};

// After the game's mapping has read `j` into a value: rebuilds every pointer whose element type
// has an importer, from the same JSON, and goes on inside what it holds.
template <class K>
struct Importing {
    const MapperRules& rules;

    template <class T>
    void value(const Json& j, T& out) {
        if constexpr (detail::IsOptional<T>::value) {
            if (out && !j.is_null())
                value(j, *out);
        } else if constexpr (detail::IsUnique<T>::value || detail::IsShared<T>::value) {
            using E = typename T::element_type;
            if (j.is_null())
                return;
            if constexpr (detail::Record<E>) {
                if (const auto* make = rules.importer<E>()) {
                    std::unique_ptr<E> made = (*make)(j);
                    if (made)
                        detail::readValue(j, *made);
                    out = std::move(made);
                }
                if (out)
                    asKind(*out, K{}, [&](auto& kind) { record(j, kind); });
            } else if (out) {
                value(j, *out);
            }
        } else if constexpr (detail::IsVector<T>::value) {
            if constexpr (!std::is_same_v<typename T::value_type, bool>) {
                if (!j.is_array())
                    return;
                for (std::size_t i = 0; i < out.size() && i < j.size(); ++i)
                    value(j[i], out[i]);
            }
        } else if constexpr (detail::IsMap<T>::value) {
            if (!j.is_object())
                return;
            for (auto& [key, item] : out)
                if (const Json* found = jsonMember(j, detail::writeKey(key)))
                    value(*found, item);
        } else if constexpr (isWalkable<T>) {
            record(j, out);
        }
    }

    template <class T>
    void record(const Json& j, T& object) {
        if constexpr (isWalkable<T> && !detail::ownCustomRead<T>()) {
            if (!j.is_object())
                return;
            forEachField(object, false, [&](std::string_view key, auto& member) {
                if (const Json* found = jsonMember(j, key))
                    value(*found, member);
            });
        }
    }
};

// After the game's mapping has written a value to `out`: rewrites every value of a type with an
// exporter (the run-time kind for a pointed-to record).
template <class K>
struct Exporting {
    const MapperRules& rules;

    template <class T>
    void value(const T& in, Json& out) {
        if (const auto* write = rules.exporter<T>()) {
            out = (*write)(in);
            return;
        }
        if constexpr (detail::IsOptional<T>::value) {
            if (in)
                value(*in, out);
        } else if constexpr (detail::IsUnique<T>::value || detail::IsShared<T>::value) {
            using E = typename T::element_type;
            if (!in)
                return;
            if constexpr (detail::Record<E>)
                asKind(const_cast<E&>(*in), K{}, [&](auto& kind) { value(kind, out); });
            else
                value(*in, out);
        } else if constexpr (detail::IsVector<T>::value) {
            if (!out.is_array())
                return;
            for (std::size_t i = 0; i < in.size() && i < out.size(); ++i)
                value(static_cast<const typename T::value_type&>(in[i]), out[i]);
        } else if constexpr (detail::IsMap<T>::value) {
            if (!out.is_object())
                return;
            for (const auto& [key, item] : in) {
                const auto it = out.find(detail::writeKey(key));
                if (it != out.end())
                    value(item, *it);
            }
        } else if constexpr (isWalkable<T> && !detail::ownCustomWrite<T>()) {
            if (!out.is_object())
                return;
            forEachField(const_cast<T&>(in), false, [&](std::string_view key, auto& member) {
                const auto it = out.find(std::string(key));
                if (it != out.end())
                    value(static_cast<const std::remove_reference_t<decltype(member)>&>(member),
                          *it);
            });
        }
    }
};

// Reads as the game's mapping does, then applies the importers.
template <class T, class K = GameKinds>
T read(const MapperRules& rules, const Json& j) {
    T out = fromJson<T>(j);
    Importing<K>{rules}.value(j, out);
    return out;
}

// Writes as the game's mapping does, then applies the exporters.
template <class T, class K = GameKinds>
Json write(const MapperRules& rules, const T& value) {
    Json out = toJson(value);
    Exporting<K>{rules}.value(value, out);
    return out;
}

// The dump of one object's fields (see dumpFields); empty for no object.
template <class K, class T>
std::string dump(const T* object, int level);

// One line per plain value (numbers, texts, enumerations, lists and tables, as their text),
// the dump of a record one level deeper; every field, base fields after the own ones, shadowed
// ones too; a line feed at the end.
template <class K, class T>
std::string dumpFields(T& object, int level) {
    std::string out;
    if constexpr (isWalkable<T>) {
        forEachField(object, true, [&](std::string_view key, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if constexpr (detail::IsUnique<M>::value || detail::IsShared<M>::value) {
                if constexpr (detail::Record<typename M::element_type>) {
                    out += dump<K>(member.get(), level + 1);
                    return;
                }
            } else if constexpr (isWalkable<M>) {
                out += dump<K>(&member, level + 1);
                return;
            }
            std::string text;
            if constexpr (std::is_same_v<M, std::string>)
                text = member;
            else if constexpr (NamedEnum<M>)
                text = enumName(member).empty() ? std::to_string(static_cast<long long>(member))
                                                : std::string(enumName(member));
            else
                text = toJson(member).dump();
            out += std::string(static_cast<std::size_t>(level > 0 ? level : 0), '\t') + "[" +
                   std::string(key) + "]: " + text + "\n";
        });
    }
    return out + "\n";
}

template <class K, class T>
std::string dump(const T* object, int level) {
    if (!object)
        return {};
    std::string out;
    asKind(const_cast<T&>(*object), K{}, [&](auto& kind) { out = dumpFields<K>(kind, level); });
    return out;
}

}  // namespace qm::walk
