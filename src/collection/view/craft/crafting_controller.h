#pragma once
// The owner of the craft zoom's two panels: it shows why a card cannot be crafted yet (both
// buttons then stay off), plays the zoom's "StartCraft" and "FinishCraft", and lets a tap on the
// zoom skip the running animation. CraftPanelAdjust keeps the panel block centred while the
// height of its content changes: each frame a change over 0.1 moves the block by
// −min(Δh, max height)/2 along its local y. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine
class BreakSectionUI;
class Card;
class CraftSectionUI;
class CraftUI;

class CraftingController : public engine::Component {
  public:
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<CraftSectionUI> _craftUI;
    engine::Ref<BreakSectionUI> _breakUI;
    engine::Ref<engine::GameObject> _blockedCraft;
    engine::Ref<engine::Text> _blockedCraftText;
    CraftUI* _currentCraftingPanel = nullptr;

    void init(const std::shared_ptr<Card>& card);
    void updateValues();
    void startCraft(CraftUI& panel);
    void finishCraft();
    bool onClick();
    void onStartExit();
};

class CraftPanelAdjust : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _craftPanel;
    engine::Ref<engine::GameObject> _content;
    int _maxHeight = 190;
    float _contentHeight = 0.f;

    void update() override;
};

}  // namespace qm
