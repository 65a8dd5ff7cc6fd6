/*
 * Checks each character by its ICU general category alone; the text and position are ignored.
 */
#include "shell/user_name_input_validator.h"

#include <unicode/uchar.h>

#include "engine/ui/input_field.h"

namespace qm {

char32_t UserNameInputValidator::Validate(std::string_view, std::size_t, char32_t character) {
    // Values past the last code point are refused before the cast to the signed UChar32.
    if (character > 0x10FFFF)
        return 0;
    return u_charType(static_cast<UChar32>(character)) == U_DECIMAL_DIGIT_NUMBER ? character : 0;
}

void UserNameInputValidator::install(engine::InputField& field) {
    field.onValidateInput = &UserNameInputValidator::Validate;
}

}  // namespace qm
