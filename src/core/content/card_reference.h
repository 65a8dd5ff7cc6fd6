#pragma once
// References from other records to card definitions, resolved on first use.
#include <memory>
#include <string>
#include <string_view>

#include "core/content/card.h"
#include "core/content/equipment.h"

namespace qm {

// A card of the catalogue by id; the id may arrive as "id" or as "refId". The base of the card
// count records. Written exactly as this type, it is an empty object.
class CardReference {
  public:
    std::string id;

    CardReference() = default;
    explicit CardReference(std::string cardId) : id(std::move(cardId)) {}

    const std::string& refId() const { return id; }
    void setRefId(std::string value) { id = std::move(value); }

    // The catalogue's card (warnings on a miss); a miss is looked up again on the next read.
    std::shared_ptr<Card> card() const;

    void writeJsonCustom(Json& j) const;
    void hashCustom(RecordHash& hash) const;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("_card", _card);
        v.property(
            "refId", [this] { return id; }, [this](std::string s) { setRefId(std::move(s)); });
        v.property(
            "card", [] { return 0; }, noSetter);
    }

  private:
    mutable std::shared_ptr<Card> _card;
};

// An equipment definition by id and name.
class EquipmentReference {
  public:
    std::string id;
    std::string name;

    // The first Equipment record with that id (warnings on); a miss is looked up again next time.
    std::shared_ptr<Equipment> referencedEquipment() const;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("name", name);
        v("_referencedEquipment", _referencedEquipment);
    }

  private:
    mutable std::shared_ptr<Equipment> _referencedEquipment;
};

}  // namespace qm
