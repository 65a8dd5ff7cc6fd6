/*
 * Opens an SDL window, feeds its events to the engine and shows the engine's pictures in it. A
 * caller opens the window, attaches an engine, then calls pump() before a frame and follow() after
 * it; the frame reaches present() through the render hook that attach() installs. The known size
 * and full-screen flag are shared by both directions: pump() records what the system did, follow()
 * what the engine asked for, so that a change is not echoed back. Pictures are drawn off screen
 * and copied to the window through one streaming texture.
 */
#include "render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log_console.h"

namespace qm::render {

// Once the Window object exists, each failing return leaves the clean-up to its destructor, so an
// SDL object must go into its member as soon as it is made.
std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    // SDL would fall back on a console or dummy driver; a window needs a display server
    // unless a driver is asked for by name.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Each side is held between 1 and 8192: 0 becomes 1, and 10000 becomes 8192.
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::clamp(o.width, 1, 8192), std::clamp(o.height, 1, 8192),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w->window_) {
        error = std::string("can't open a window: ") + SDL_GetError();
        return nullptr;
    }
    const char* env = std::getenv("QM_RENDERER");
    const bool software = o.software || (env && std::string_view(env) == "software");
    if (!software)
        w->sdl_ = SDL_CreateRenderer(w->window_, -1,
                                     SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!w->sdl_) {
        if (!software)
            engine::writeLog(engine::LogSeverity::Warning,
                             std::string("render: no accelerated renderer (") + SDL_GetError() +
                                 "): drawing in software");
        w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
        w->software_ = true;
    }
    if (!w->sdl_) {
        // The error text is read before reset(), because destroying the window makes further SDL
        // calls that may change it.
        error = std::string("can't make a renderer: ") + SDL_GetError();
        w.reset();
        return nullptr;
    }
    SDL_RendererInfo info;
    // A renderer can come without the vsync asked for, and the software one is created without
    // asking. pace_ then makes present() do the waiting.
    if (SDL_GetRendererInfo(w->sdl_, &info) == 0)
        w->pace_ = o.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
    // The id must be stored first, since syncInput() passes it on with the size.
    w->id_ = SDL_GetWindowID(w->window_);
    w->syncInput();
    SDL_StartTextInput();
    // The backend points at a member of this window, so the destructor has to take it off again.
    engine::Clipboard::setBackend(&w->clipboard_);
    return w;
}

std::string Window::SystemClipboard::text() {
    // SDL allocates this string, so it is copied and then given back with SDL_free, which accepts
    // null.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Window::SystemClipboard::setText(std::string_view text) {
    // SDL expects a terminating null, which a view need not have, hence the copy.
    SDL_SetClipboardText(std::string(text).c_str());
}

Window::~Window() {
    if (window_)
        engine::Clipboard::setBackend(nullptr);
    // The texture must go before its renderer, which would otherwise free it first, and the
    // renderer before its window.
    frame_.reset();
    if (shown_)
        SDL_DestroyTexture(shown_);
    if (sdl_)
        SDL_DestroyRenderer(sdl_);
    // SDL's video stays up for the process: quitting it unloads the display's libraries, whose
    // state (X11's, D-Bus's) would then read as leaked.
    if (window_)
        SDL_DestroyWindow(window_);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::syncInput() {
    input_.setWindow(id_, width(), height());
}

void Window::attach(engine::Engine& engine) {
    engine::ScreenState& screen = engine.screen();
    knownWidth_ = width();
    knownHeight_ = height();
    knownFullScreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    screen.setSize(knownWidth_, knownHeight_);
    // SDL answers a failed lookup with a negative index; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    std::vector<engine::Resolution> modes;
    // A failed count is negative, so the loop doesn't run and the list stays empty.
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0)
            continue;
        const engine::Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        // SDL can list one size and rate several times with different pixel formats, which would
        // be duplicates here.
        if (std::find(modes.begin(), modes.end(), r) == modes.end())
            modes.push_back(r);
    }
    // Width decides first, then height, then rate: 1280x720 at 60, 1280x720 at 144, 1280x800 at
    // 60.
    std::sort(modes.begin(), modes.end(), [](const engine::Resolution& a, const engine::Resolution& b) {
        if (a.width != b.width)
            return a.width < b.width;
        return a.height != b.height ? a.height < b.height : a.refreshRate < b.refreshRate;
    });
    screen.setResolutions(std::move(modes));
    SDL_DisplayMode current;
    if (SDL_GetCurrentDisplayMode(display, &current) == 0 && current.refresh_rate > 0)
        screen.setRefreshRate(current.refresh_rate);
    float ddpi = 0.f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0)
        screen.setDpi(ddpi);
    // The hook holds this window and a reference to the engine, so both must be alive whenever it
    // runs.
    engine.setRenderHook([this, &engine] { present(engine); });
}

bool Window::pump(engine::Engine& engine) {
    SDL_Event e;
    // An accepted quit ends the loop at once and leaves later events in SDL's queue.
    while (!quit_ && SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // A refused quit (a deck's first save on its way) keeps the window open.
            quit_ = engine.requestQuit();
            if (quit_)
                break;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.windowID != id_)
                continue;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = engine.requestQuit();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The known size is recorded along with the request, so once the screen has taken
                // it follow() sees no difference and leaves the window alone.
                knownWidth_ = e.window.data1;
                knownHeight_ = e.window.data2;
                syncInput();
                engine.screen().requestResolution(knownWidth_, knownHeight_, knownFullScreen_);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.setApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                engine.setApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // minimised_ pairs the pause calls: maximising a window that wasn't minimised
                // sends no resume, and a repeated minimise sends no second pause.
                if (!minimised_)
                    engine.setApplicationPause(true);
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (minimised_)
                    engine.setApplicationPause(false);
                minimised_ = false;
                break;
            default:
                break;
            }
            continue;
        }
        input_.feed(e, engine);
    }
    if (quit_ && !engine.quitRequested())
        engine.quit();
    return !quit_;
}

void Window::follow(engine::Engine& engine) {
    const engine::ScreenState& screen = engine.screen();
    // Full screen is settled first, so leaving it with a new size resizes a normal window. In full
    // screen no size is applied: the desktop's mode stays, and present() stretches the picture to
    // fit.
    if (screen.fullScreen() != knownFullScreen_) {
        knownFullScreen_ = screen.fullScreen();
        SDL_SetWindowFullscreen(window_, knownFullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (!knownFullScreen_ && (screen.width() != knownWidth_ || screen.height() != knownHeight_)) {
        knownWidth_ = screen.width();
        knownHeight_ = screen.height();
        SDL_SetWindowSize(window_, knownWidth_, knownHeight_);
        syncInput();
    }
}

void Window::present(engine::Engine& engine) {
    const int w = engine.screen().width(), h = engine.screen().height();
    if (!frame_ || frame_->width() != w || frame_->height() != h) {
        frame_ = std::make_unique<OffscreenRenderer>(w, h);
        if (shown_)
            SDL_DestroyTexture(shown_);
        shown_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!shown_ || !frame_->error().empty())
            engine::writeLog(engine::LogSeverity::Error,
                             "render: can't show a " + std::to_string(w) + "x" + std::to_string(h) +
                                 " frame: " + (frame_->error().empty() ? SDL_GetError() : frame_->error()));
    }
    // The counter is compared across draw(): if it goes from 5 to 6, the frame was kept and the
    // upload below is skipped; if it stays at 5, the picture is new.
    const std::uint64_t kept = frame_->renderer() ? frame_->renderer()->stats().kept : 0;
    frame_->draw(engine);
    // A kept frame is the picture the texture already holds.
    const bool fresh = !frame_->renderer() || frame_->renderer()->stats().kept == kept;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    if (shown_ && frame_->data()) {
        if (fresh)
            SDL_UpdateTexture(shown_, nullptr, frame_->data(), frame_->stride());
        SDL_RenderCopy(sdl_, shown_, nullptr, nullptr);
    }
    // The copy is taken before SDL_RenderPresent, after which the back buffer's contents are
    // undefined.
    if (capture_)
        lastFrame_ = readPixels();
    SDL_RenderPresent(sdl_);
    // Vsync asked for and not had: hold the loop to about 60 frames a second.
    if (pace_) {
        // With the last present at 1000 ms and the clock at 1010, this waits 6 ms. The first frame
        // finds lastPresent_ at 0 and doesn't wait. The clock is read again after the delay, so
        // the next gap includes no part of this wait.
        const std::uint64_t now = SDL_GetTicks64();
        if (lastPresent_ && now - lastPresent_ < 16)
            SDL_Delay(static_cast<std::uint32_t>(16 - (now - lastPresent_)));
        lastPresent_ = SDL_GetTicks64();
    }
}

platform::DecodedImage Window::readPixels() const {
    platform::DecodedImage image;
    int w = 0, h = 0;
    // The size here is in output pixels, which can differ from the points that width() and
    // height() give. A failure returns a default image.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0)
        return image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0)
        return {};
    return image;
}

}  // namespace qm::render
