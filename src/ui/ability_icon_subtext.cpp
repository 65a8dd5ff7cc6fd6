/*
 * Sizes and fills the icon's label: "7" gets 40, "12" gets 35, an empty message the large font.
 */
#include "ui/ability_icon_subtext.h"

#include "core/services/utf8.h"
#include "engine/ui/text.h"

namespace qm {

void AbilityIconSubtext::setup(std::string_view message) {
    engine::Text* label = text.get();
    if (!label)
        return;
    label->setFontSize(utf8::length(message) < 2 ? largeFontSize : smallFontSize);
    label->setText(message);
}

}  // namespace qm
