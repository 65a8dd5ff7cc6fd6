#pragma once
// One blood-ability entry of a champion definition.
#include <memory>
#include <string>

#include "core/content/card_reference.h"

namespace qm {

class UserEquipment {
  public:
    std::string id;
    std::shared_ptr<EquipmentReference> reference;
    bool editable = false;
    int charges = 0;

    // The equipment definition of `reference`, resolved once; null without a reference.
    std::shared_ptr<Equipment> refEquipment() const;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("reference", reference);
        v("editable", editable);
        v("charges", charges);
        v("_refEquipment", _refEquipment);
    }

  private:
    mutable std::shared_ptr<Equipment> _refEquipment;
};

}  // namespace qm
