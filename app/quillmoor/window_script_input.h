#pragma once
// A client script's input in the real window: each event becomes the SDL event a player's mouse
// or keyboard would give (SDL_PushEvent), at the point's place in window pixels (origin top left),
// so that it reaches the engine only through the window's own pump (render/window.h) at the next
// frame. A text longer than one SDL text event holds goes as several, cut between characters.
// An event SDL refuses is logged as an error and lost.
#include <cstdint>
#include <string_view>

#include "modes/script/script_input.h"

namespace qm::render {
class Window;
}

namespace qm::app {

// The SDL scancode of an engine key (render/sdl_input.h reads it back); 0 for none.
int scancodeOf(engine::KeyCode key);

class WindowScriptInput final : public ScriptInput {
  public:
    WindowScriptInput(render::Window& window, engine::Engine& engine)
        : window_(window), engine_(engine) {}
    void moveMouse(engine::Vector2 screen) override;
    void button(int button, bool down, engine::Vector2 screen, bool finger) override;
    void key(engine::KeyCode key, bool down) override;
    void text(std::string_view text) override;

  private:
    // The window's pixel under a screen point.
    void place(engine::Vector2 screen, std::int32_t& x, std::int32_t& y) const;

    render::Window& window_;
    engine::Engine& engine_;
    std::uint32_t held_ = 0;  // SDL's button mask
    std::int32_t lastX_ = 0, lastY_ = 0;
};

}  // namespace qm::app
