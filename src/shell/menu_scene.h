#pragma once
// The menus' part of the main scene, built in one place: a canvas "Menus" with, bottom to top,
// "Global Background", "Views" (full views), "Cache" (retained views), "Black Layer" (the dimming
// layer behind popups), "Modal Views" (popups), "Topmost Hud", "Tooltips", "Block Input", "Toast"
// and "Error Popup"; on the canvas the view manager, its MenuConfig, the popup factory and the
// application-level back key. The start-up's main scene calls it; tests build it alone.
namespace qm {

namespace engine {
class GameObject;
}

class MenuScene {
  public:
    // The sorting order of "Modal Views" outside battles: above every selected tab (TabButton,
    // 120), so that no tab draws over a popup or its dimming layer.
    static constexpr int kPopupsOrder = 200;

    // The "Menus" canvas (a root object of the active scene when `parent` is null).
    static engine::GameObject* build(engine::GameObject* parent = nullptr);

    // Sorts `modalViews` at `order` on a canvas of its own; its siblings from "Black Layer" to
    // "Error Popup" go with it (the dimming layer just under, the others just over it).
    static void setPopupsOrder(engine::GameObject& modalViews, int order);
};

}  // namespace qm
