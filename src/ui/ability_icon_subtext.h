#pragma once
// The number under a status icon (an upkeep's value): one-character numbers in the large font,
// longer ones in the small font so that they fit under the icon.
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}

class AbilityIconSubtext : public engine::Component {
  public:
    static constexpr const char* TEMPLATE = "AbilityIconSubtext";

    AbilityIconSubtext() = default;
    AbilityIconSubtext(const AbilityIconSubtext&) = default;

    engine::Ref<engine::Text> text;
    int smallFontSize = 35;
    int largeFontSize = 40;

    void setup(std::string_view message);
};

}  // namespace qm
