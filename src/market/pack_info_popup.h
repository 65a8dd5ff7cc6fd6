#pragma once
// The pack-info popup: the current pack's title, coloured long description, distribution text
// and one row per visible rarity row, fewest stars first. The current pack is the one the pack
// card view stored in the session (CardPackRefs::onClickInfo); without one the popup keeps the
// texts it was built with. Escape and Enter close it in every case. The rows are made from the
// object template named `rowTemplate` (TemplateFactory) under `distributionRowsParent`. Filled
// once, at its start.
#include <memory>
#include <string>

#include "core/content/distribution_rule.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CardPackDefinition;

// One rarity row: its icon and its description as it stands (not a text key).
class RarityDistributionRowRefs : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> description;

    void setup(DistributionRule& rule);
};

// The pack whose info the popup shows, as the session's data store holds it.
struct CurrentPackInfo {
    std::shared_ptr<CardPackDefinition> pack;
};

class PackInfoPopup : public engine::Component {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> distribution;  // optional
    engine::Ref<engine::GameObject> distributionRowsParent;
    std::string rowTemplate;

    void start() override;

    // Stores the pack for the next popup (CardPackRefs::onClickInfo).
    static void setCurrentPack(std::shared_ptr<CardPackDefinition> pack);
};

}  // namespace qm
