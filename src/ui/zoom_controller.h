#pragma once
// The root of a zoom view: the dark backdrop, the full-screen button and the details panel
// (made from `abilitiesZoomTemplate` when the view is created). There is no zoom-out: a close
// plays "ui_gen_unzoom" and destroys the view, and with it a card placed under it.
#include <string>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"

namespace qm::engine {
class Button;
class Canvas;
class Image;
}  // namespace qm::engine

namespace qm {

class AbilitiesZoomController;
class ZoomBattleView;
struct ZoomOption;

class ZoomController : public engine::Component {
  public:
    ZoomController() = default;
    ZoomController(const ZoomController&) = default;

    static constexpr float kDetailsFadeTime = 0.1f;

    std::string abilitiesZoomTemplate;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> fullScreenButton;
    engine::Ref<engine::Image> blockerImage;
    engine::Ref<engine::GameObject> _cardBattle;
    engine::Ref<AbilitiesZoomController> abilitiesZoomController;

    void awake() override;
    void setupDestroyOnClick(engine::GameObject& cardZoom);
    void onClickClose();
    void onEscapeKeyPressed(engine::KeyCode) { onClickClose(); }
    void onEnterKeyPressed(engine::KeyCode) { onClickClose(); }
    void setupCardDetails(engine::GameObject& cardRectTransform, const ZoomOption& options);
    void showCardDetails();
    void setupBattleZoom(ZoomBattleView& battleView, bool useDragPanel);
    engine::Canvas* getCanvas();
};

}  // namespace qm
