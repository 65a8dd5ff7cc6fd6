#pragma once
// The packs screen (view PACKS): the list of owned packs (PacksUI) and the opening area
// (PackSelectedUI). At its start it fills both, fades the loop "ambience_packOpener" in over 3 s
// and crossfades the music to "mus_packOpener", looping; the loop fades out in 0.5 s when the
// screen goes. The live screen is `current()`, which the reveal's next-pack button asks to open
// the next pack of the kind.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
}
class CardPackDefinition;
class PackSelectedUI;
class PackUI;
class PacksUI;

class PacksController : public engine::Component {
  public:
    static constexpr float kAmbienceFadeIn = 3.f;
    static constexpr float kAmbienceFadeOut = 0.5f;

    PacksController() = default;
    PacksController(const PacksController&) = default;

    engine::Ref<PacksUI> _packs;
    engine::Ref<PackSelectedUI> _packSelected;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static PacksController* current() { return current_.get(); }

    void start() override;
    void onDestroy() override;
    void stopBackgroundAudio();
    void selected(std::shared_ptr<CardPackDefinition> pack);
    void startOpeningPack(PackUI* pack);
    void onOpenPack(std::shared_ptr<CardPackDefinition> pack);
    void reopenCurrentSelected();

  private:
    static inline engine::Ref<PacksController> current_;
    bool audioStopped_ = false;
};

}  // namespace qm
