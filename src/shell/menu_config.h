#pragma once
// The main scene's references for the view manager: when its object starts it makes `toastText`
// the toast, takes the manager and copies the panels into it. Until then nothing may open.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BlackLayerPopups;
class MenuManager;
class ToastText;

class MenuConfig : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ViewsPanel;
    engine::Ref<engine::GameObject> ViewsCache;
    engine::Ref<engine::GameObject> ModalViews;
    engine::Ref<engine::GameObject> TopmostHudView;
    engine::Ref<engine::GameObject> tooltipContainer;
    engine::Ref<engine::GameObject> viewsPanelCanvas;
    engine::Ref<engine::GameObject> modalPanelCanvas;
    engine::Ref<ToastText> toastText;
    engine::Ref<engine::GameObject> globalBackground;
    engine::Ref<BlackLayerPopups> blackLayerPopups;
    engine::Ref<engine::GameObject> blockInputLayer;
    engine::Ref<MenuManager> menuMgr;

    void start() override;
};

}  // namespace qm
