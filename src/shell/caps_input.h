#pragma once
// Keeps a text field in capital letters: every change whose upper-case form differs from the
// last text written back is written back in upper case (which changes the field once more, and
// that change finds nothing to do). Upper case follows Unicode (ICU), so "é" becomes "É".
#include <string>

#include "engine/component.h"

namespace qm {

namespace engine {
class InputField;
}

class CapsInput : public engine::Component {
  public:
    engine::InputField* inputField = nullptr;
    std::string text;

    void awake() override;

  private:
    void onChanged(const std::string& value);
};

}  // namespace qm
