#pragma once
// Steps a number field up and down by a button's amount. The field's text reads as a float (0
// when it does not); with LimitValues a step past Max (up) or Min (down) changes nothing, else
// the text becomes the new value in the shortest float notation ("1", "2.5").
#include <limits>

#include "engine/component.h"

namespace qm {

namespace engine {
class InputField;
}

class NumericInputField : public engine::Component {
  public:
    engine::InputField* NumericField = nullptr;
    bool LimitValues = false;
    float Min = std::numeric_limits<float>::lowest();
    float Max = std::numeric_limits<float>::max();

    void IncreaseValue(float value);
    void DecreaseValue(float value);

    // The text as a number, 0 when it is none.
    static float readValue(std::string_view text);
    static std::string writeValue(float value);

  private:
    void step(float delta);
};

}  // namespace qm
