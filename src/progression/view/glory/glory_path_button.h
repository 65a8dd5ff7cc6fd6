#pragma once
// The header's glory path button. Its content shows only when asked and once the tutorial is
// past checkpoint 6; its marker shows while a step can be claimed or the prologue waits at its
// maximum glory, re-checked on every view change and, while it is shown, on every change of the
// user's resources. A click opens GLORY_PATH; the highlight marks it while GLORY_PATH is open.
#include "engine/component.h"
#include "engine/object.h"
#include "core/services/notification_manager.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class HeaderButtonHighlightOnView;

class GloryPathButton : public engine::Component {
  public:
    static constexpr int kLastTutorialCheckpointHidden = 6;

    static inline engine::Ref<GloryPathButton> instance;

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _vfxHasForClaim;
    engine::Ref<HeaderButtonHighlightOnView> _highlight;

    void awake() override;
    void onDestroy() override;

    void init();
    void show(bool show);
    void onClick();
    void onNewView() { updateState(); }
    void userResourcesChanged(const UserResources&);
    void updateState();

  private:
    UserResourcesChanged listener_;
    bool listening_ = false;
};

}  // namespace qm
