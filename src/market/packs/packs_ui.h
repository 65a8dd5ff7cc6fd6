#pragma once
// The list of the packs screen: one entry per pack of the session's inventory, in the map's
// order, with a count above 0 (only the tutorial's pack at the checkpoints OpenPack and
// ThirdBattle); the first entry is the tutorial's PACK_TO_OPEN widget. The button to the
// market's packs shows only with no entry and no tutorial running. Rebuilt by updatePacks.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class CardPackDefinition;
class PackUI;
class PacksController;

class PacksUI : public engine::Component {
  public:
    static constexpr int kCheckpointOpenPack = 4;
    static constexpr int kCheckpointThirdBattle = 5;
    static constexpr int kWidgetPackToOpen = 11;

    PacksUI() = default;
    PacksUI(const PacksUI&) = default;

    engine::Ref<engine::Button> _buyPackButton;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _dragLayer;
    engine::Ref<PacksController> _packController;
    std::string entryTemplate;  // template id (UiHooks::instantiateTemplate)
    engine::Ref<engine::GameObject> _blockInput;
    std::vector<engine::Ref<PackUI>> _packs;

    void init();
    void updatePacks();
    static bool canShowPack(const std::string& id, int count);
    void onClickBuyPack();
    void setBlockInput(bool block);
    void startOpeningPack(PackUI* pack);
    PackUI* getPack(const CardPackDefinition* pack) const;

  private:
    bool listening_ = false;
};

}  // namespace qm
