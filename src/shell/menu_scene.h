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
    // The "Menus" canvas (a root object of the active scene when `parent` is null).
    static engine::GameObject* build(engine::GameObject* parent = nullptr);
};

}  // namespace qm
