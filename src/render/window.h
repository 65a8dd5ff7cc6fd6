#pragma once
// The engine in a real window: a resizable SDL window with an accelerated, vsynced renderer
// (the software one when none is offered, or when asked for), drawing the engine's picture
// each frame. Between frames pump() hands the system's events to the engine:
//   - input through SdlInput (the window's size in points sets the y flip);
//   - the close button and the quit event take the quit path (Engine::quit, which runs
//     onApplicationQuit), after which pump() is false;
//   - a resize asks the engine's screen for the new size, which it takes at the next frame's
//     input step (so the canvas scaler lays out again then);
//   - focus and minimising become application focus and pause.
// follow() does the other way round after a frame: a size or full-screen mode the engine set
// (Screen::setResolution) is applied to the window. The display's modes are the screen's
// supported resolutions.
//
// open() needs a display: without one it fails with SDL's reason and nothing is left open.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/image_codec.h"
#include "render/renderer.h"
#include "render/sdl_input.h"

struct SDL_Window;

namespace qm::engine {
class Engine;
}

namespace qm::render {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Quillmoor";
    // Also with QM_RENDERER=software in the environment.
    bool software = false;
    // Off: frames follow each other as fast as they come (tests).
    bool vsync = true;
};

class Window {
  public:
    // Null, with `error` set, when no window opens.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Sets the engine's screen to the window (size, display modes, refresh rate) and installs
    // the render hook that draws and presents each frame.
    void attach(engine::Engine& engine);
    // Hands pending events to the engine; false once it has quit.
    bool pump(engine::Engine& engine);
    // Applies a size or full-screen mode the engine asked for.
    void follow(engine::Engine& engine);
    // Draws the engine's picture and shows it.
    void present(engine::Engine& engine);

    // Keeps a copy of each frame drawn from now on, read back before it is shown.
    void setCapture(bool on) { capture_ = on; }
    const platform::DecodedImage& lastFrame() const { return lastFrame_; }
    platform::DecodedImage readPixels() const;

    SdlInput& input() { return input_; }
    Renderer& renderer() { return *renderer_; }
    bool software() const { return software_; }
    std::uint32_t id() const { return id_; }
    SDL_Window* sdlWindow() const { return window_; }
    // The window's size in points.
    int width() const;
    int height() const;

  private:
    Window() = default;
    void syncInput();

    SDL_Window* window_ = nullptr;
    struct SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    std::uint32_t id_ = 0;
    bool software_ = false;
    bool pace_ = false;
    bool quit_ = false;
    bool minimised_ = false;
    bool capture_ = false;
    int knownWidth_ = 0, knownHeight_ = 0;
    bool knownFullScreen_ = false;
    std::uint64_t lastPresent_ = 0;
    platform::DecodedImage lastFrame_;
};

}  // namespace qm::render
