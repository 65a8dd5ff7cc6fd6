/*
 * Turns the field's text into a number, adds the signed amount and writes the text back; both
 * public methods go through step, which returns before writing if a limit is passed.
 */
#include "shell/numeric_input_field.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/ui/input_field.h"

namespace qm {

float NumericInputField::readValue(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters reject the whole text, so "3x" gives 0, and so do "inf" and "nan", which
    // from_chars does parse.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return 0.f;
    return value;
}

std::string NumericInputField::writeValue(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void NumericInputField::step(float delta) {
    if (!NumericField)
        return;
    const float value = readValue(NumericField->text()) + delta;
    // Only the limit in the step's direction counts: with Max 10, a 12 may still go down to 11.
    if (LimitValues && ((delta > 0 && value > Max) || (delta < 0 && value < Min)))
        return;
    NumericField->setText(writeValue(value));
}

void NumericInputField::IncreaseValue(float value) {
    step(value);
}

void NumericInputField::DecreaseValue(float value) {
    step(-value);
}

}  // namespace qm
