#pragma once
// A text field's character check that lets in decimal digits only: every Unicode decimal digit
// (category Nd: "0"-"9", "٣", "७" ...) and nothing else. install() makes it a field's own check.
#include <cstddef>
#include <string_view>

namespace qm {

namespace engine {
class InputField;
}

class UserNameInputValidator {
  public:
    // The character when it is a decimal digit, else 0 (refused).
    static char32_t Validate(std::string_view text, std::size_t position, char32_t character);
    static void install(engine::InputField& field);
};

}  // namespace qm
