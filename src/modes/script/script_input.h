#pragma once
// Where a client script's clicks, drags, keys and typing go. The runner says what a player does,
// one event at a time, and runs the frames between them itself; an input turns each event into
// what the engine reads at its next frame's input step.
//   - EngineScriptInput (the default, headless) sets the engine's pointer and keyboard directly.
//   - The main program's window input (app/quillmoor/window_script_input.h) pushes each event on
//     SDL's queue, so that it reaches the engine through the window's own event handling.
// `finger`: the left button is also finger 0 while held (the battle reads the touch list). The
// window shows the left button as finger 0 by its own setting, whatever a step asks.
#include <string_view>

#include "engine/input.h"
#include "engine/math.h"

namespace qm {

namespace engine {
class Engine;
}

class ScriptInput {
  public:
    virtual ~ScriptInput() = default;
    // The mouse at a screen point (engine pixels, origin bottom left).
    virtual void moveMouse(engine::Vector2 screen) = 0;
    // Button 0 left, 1 right, 2 middle, pressed or released at a screen point.
    virtual void button(int button, bool down, engine::Vector2 screen, bool finger) = 0;
    virtual void key(engine::KeyCode key, bool down) = 0;
    virtual void text(std::string_view text) = 0;
};

class EngineScriptInput final : public ScriptInput {
  public:
    explicit EngineScriptInput(engine::Engine& engine) : engine_(engine) {}
    void moveMouse(engine::Vector2 screen) override;
    void button(int button, bool down, engine::Vector2 screen, bool finger) override;
    void key(engine::KeyCode key, bool down) override;
    void text(std::string_view text) override;

  private:
    engine::Engine& engine_;
};

}  // namespace qm
