#pragma once
// The glory track's progress marker: the level reached, written as a number.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine

class GloryAmountUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _amountText;
    int amount = 0;

    void setAmount(int a);
};

}  // namespace qm
