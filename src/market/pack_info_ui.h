#pragma once
// The small views of a pack's texts: the description line (DescriptionPackUI) and the pack icon
// with its count and a tooltip of the pack's info (PackInfoUI, beside a TooltipCore on the same
// object). An unknown pack id leaves the icon and tooltip as they are (logged).
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
class Text;
}  // namespace engine
class CardPackDefinition;

class DescriptionPackUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _description;

    void init(const CardPackDefinition& pack);
};

class PackInfoUI : public engine::Component {
  public:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _countText;
    std::shared_ptr<CardPackDefinition> _packDef;

    void init(const std::string& packId, int count);
    void updateCount(int count);
    void onClick();
};

}  // namespace qm
