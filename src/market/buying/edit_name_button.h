#pragma once
// The profile's name button: opens CHANGE_USERNAME and, with a price label, shows the
// name-change price in it.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class MonetizationPriceUI;

class EditNameButton : public engine::Component {
  public:
    engine::Ref<MonetizationPriceUI> _monetizationUI;  // optional

    void start() override;
    void onClick();
};

}  // namespace qm
