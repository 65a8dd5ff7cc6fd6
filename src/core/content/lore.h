#pragma once
// Realms: the factions that cards and champions belong to, and the links to them.
#include <memory>
#include <string>
#include <vector>

#include "core/content/json_object_base.h"

namespace qm {

// A realm (content list "Lore").
class Lore : public JsonObjectBase {
    QM_RECORD(Lore)
  public:
    std::string description;
    int order = 0;
    std::string image;

    // "realm_" followed by the name in lower case.
    std::string nameKey() const;
    std::string nameTranslate() const;
    const std::string& getName() const { return name; }

    template <class V>
    void fields(V& v) {
        v("name", name);
        v("description", description);
        v("order", order);
        v("image", image);
        v("idString", idString);
    }
};

// A realm by id, resolved through the card catalogue's realm list on first use. Written as
// {"refId": id}.
class LoreReference {
  public:
    std::string refId;

    LoreReference() = default;
    explicit LoreReference(std::string id) : refId(std::move(id)) {}

    // The realm whose idString is refId; null (and looked up again next time) when there is none.
    std::shared_ptr<Lore> referencedLore() const;

    void writeJsonCustom(Json& j) const;
    void hashCustom(RecordHash& hash) const;

    template <class V>
    void fields(V& v) {
        v("refId", refId);
        v("_referencedLore", referencedLore_);
    }

  private:
    mutable std::shared_ptr<Lore> referencedLore_;
};

// The link from a card definition to one of its realms.
class LoreSphere {
  public:
    std::shared_ptr<LoreReference> lore;

    // The realm of `lore`, or null.
    std::shared_ptr<Lore> loreRef() const { return lore ? lore->referencedLore() : nullptr; }
    // The realm's idString; empty without a realm.
    std::string id() const;

    template <class V>
    void fields(V& v) {
        v("lore", lore);
    }
};

}  // namespace qm
