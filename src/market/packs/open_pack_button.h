#pragma once
// The header's packs button: it leads to PACKS and carries the count of unopened packs. The
// header calls init (registers the button, hidden), show, and removeReward while a reward
// holding packs is still to be presented: the count then leaves that reward's packs out and
// holds until "ENABLE_UPDATE_HEADER_VALUES".
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class PackCounterUI;
class Reward;

class OpenPackButton : public engine::Component {
  public:
    OpenPackButton() = default;
    OpenPackButton(const OpenPackButton&) = default;

    static inline engine::Ref<OpenPackButton> instance;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Button> button;
    engine::Ref<PackCounterUI> packCounter;
    // The view during which the header highlights the button (HeaderButtonHighlightOnView).
    int highlightView = -1;

    void awake() override;
    void onDestroy() override;
    void init();
    void show(bool show);
    void onClickPacks();
    void removeReward(Reward& reward);

  private:
    bool listening_ = false;
};

}  // namespace qm
