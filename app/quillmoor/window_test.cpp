// The showcase in a real window (under Xvfb where there is no display): drawing, input from
// the system's event queue, resizing and the quit path. The software renderer is forced, so
// the window's frame can be held against the off-screen one. With CI set a window that does
// not open fails the test; elsewhere it skips.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/engine.h"
#include "engine/text/font_metrics.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "render/sdl_input.h"
#include "render/window.h"
#include "modes/script/script_runner.h"
#include "showcase.h"
#include "window_script_input.h"

namespace qm::showcase {
namespace {

using namespace engine;

// What the application events did, in order.
class AppEvents : public Component {
  public:
    explicit AppEvents(std::vector<std::string>& log) : log_(&log) {}
    void onApplicationFocus(bool f) override { log_->push_back(f ? "focus" : "unfocus"); }
    void onApplicationPause(bool p) override { log_->push_back(p ? "pause" : "resume"); }
    void onApplicationQuit() override { log_->push_back("quit"); }

  private:
    std::vector<std::string>* log_;
};

struct WindowRun {
    Engine engine;
    std::unique_ptr<render::Window> window;
    std::string error;
    std::vector<std::string> events;

    WindowRun(int width, int height) {
        engine.useManualClock();
        FontMetrics::setStandard(&render::FreeTypeFonts::system());
        render::WindowOptions o;
        o.width = width;
        o.height = height;
        o.software = true;
        o.vsync = false;
        window = render::Window::open(o, error);
        if (!window)
            return;
        window->attach(engine);
        build();
        engine.createObject("AppEvents")->addComponent<AppEvents>(events);
    }
    ~WindowRun() {
        engine.setRenderHook({});
        window.reset();
        FontMetrics::setStandard(nullptr);
    }
    // One frame of the program's loop; false once the window has quit.
    bool frame() {
        if (!window->pump(engine))
            return false;
        engine.step(1.0 / 60.0);
        window->follow(engine);
        return true;
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    SDL_Event mouse(std::uint32_t type, Vector2 screen) const {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(screen.x), y = window->height() - static_cast<int>(screen.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->id();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window->id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event windowEvent(std::uint8_t what, std::uint32_t id = 0) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id ? id : window->id();
        e.window.event = what;
        return e;
    }
};

#define QM_NEED_WINDOW(run)                                                    \
    do {                                                                       \
        if (!(run).window) {                                                   \
            if (std::getenv("CI"))                                             \
                FAIL() << "no window under CI: " << (run).error;               \
            GTEST_SKIP() << "no window: " << (run).error;                      \
        }                                                                      \
    } while (false)

TEST(ShowcaseWindow, OpensAtItsSizeAndShowsTheOffScreenFrame) {
    WindowRun run(640, 360);
    QM_NEED_WINDOW(run);
    EXPECT_EQ(run.window->width(), 640);
    EXPECT_EQ(run.window->height(), 360);
    EXPECT_TRUE(run.window->software());
    run.window->setCapture(true);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(run.frame());
    EXPECT_EQ(run.engine.screen().width(), 640);
    const platform::DecodedImage shown = run.window->lastFrame();
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 360);
    render::OffscreenRenderer offscreen(640, 360);
    ASSERT_EQ(offscreen.render(run.engine), "");
    const platform::DecodedImage expected = offscreen.pixels();
    int differing = 0, inked = 0;
    for (int y = 5; y < 360; y += 10)
        for (int x = 5; x < 640; x += 10) {
            const std::size_t at = (static_cast<std::size_t>(y) * 640 + x) * 4;
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(shown.rgba[at + c] - expected.rgba[at + c]) <= 2;
            differing += same ? 0 : 1;
            inked += expected.rgba[at] + expected.rgba[at + 1] + expected.rgba[at + 2] > 0 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 100) << "the test points see the screen's controls";
}

TEST(ShowcaseWindow, APressAndReleaseFromTheSystemClicksCount) {
    WindowRun run(640, 360);
    QM_NEED_WINDOW(run);
    ASSERT_TRUE(run.frame());
    UiDriver driver(run.engine);
    const auto centre = driver.centreOf(kCount);
    ASSERT_TRUE(centre.has_value());
    run.push(run.mouse(SDL_MOUSEMOTION, *centre));
    ASSERT_TRUE(run.frame());
    run.push(run.mouse(SDL_MOUSEBUTTONDOWN, *centre));
    ASSERT_TRUE(run.frame());
    run.push(run.mouse(SDL_MOUSEBUTTONUP, *centre));
    ASSERT_TRUE(run.frame());
    ASSERT_TRUE(run.frame());
    GameObject* label = run.engine.findObject(std::string(kCount) + "/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<Text>()->text(), "Clicks: 1");
}

// The events pushed on SDL's queue, in order, as the window's script input pushes them.
struct QueueWatch {
    std::vector<SDL_Event> events;
    QueueWatch() { SDL_AddEventWatch(&QueueWatch::watch, this); }
    ~QueueWatch() { SDL_DelEventWatch(&QueueWatch::watch, this); }
    static int watch(void* self, SDL_Event* e) {
        switch (e->type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            static_cast<QueueWatch*>(self)->events.push_back(*e);
            break;
        default:
            break;
        }
        return 0;
    }
};

TEST(ShowcaseWindow, AScriptsClicksKeysAndTextGoThroughTheSystemsQueue) {
    WindowRun run(640, 360);
    QM_NEED_WINDOW(run);
    ASSERT_TRUE(run.frame());
    const auto count = UiDriver(run.engine).centreOf(kCount);
    ASSERT_TRUE(count.has_value());
    QueueWatch queue;
    ScriptRunOptions options;
    options.input = std::make_shared<app::WindowScriptInput>(*run.window, run.engine);
    int pumped = 0;
    options.beforeFrame = [&run, &pumped] {
        ++pumped;
        return run.window->pump(run.engine);
    };
    std::ostringstream out, err;
    ScriptRunner runner(run.engine, out, err, options, ScriptOperations());
    const ScriptParse script = parseScript(R"js([{"click":"Canvas/Count"},{"click":"Canvas/Name"},
        {"type":"Ada"},{"key":"Return"},{"wait":0.1}])js");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(runner.run(script.steps), 0) << err.str();
    EXPECT_GT(pumped, 9) << "every frame took the window's events first";
    EXPECT_EQ(run.engine.findObject(std::string(kCount) + "/Text")->getComponent<Text>()->text(),
              "Clicks: 1");
    EXPECT_EQ(run.engine.findObject(kGreeting)->getComponent<Text>()->text(), "Hello, Ada");

    struct Seen {
        std::uint32_t type;
        int button = 0;  // SDL's, for the mouse
        int x = -1, y = -1;  // window pixels, top left origin; -1: not a pointer event
        int scancode = 0;
        std::string text{};
        bool operator==(const Seen&) const = default;
    };
    // The counter's centre in window pixels: x as is, y from the top.
    const int cx = static_cast<int>(count->x), cy = 360 - static_cast<int>(std::ceil(count->y));
    std::vector<Seen> seen;
    for (const SDL_Event& e : queue.events) {
        Seen s{.type = e.type};
        if (e.type == SDL_MOUSEMOTION) {
            EXPECT_EQ(e.motion.windowID, run.window->id());
            s.x = e.motion.x;
            s.y = e.motion.y;
        } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            EXPECT_EQ(e.button.windowID, run.window->id());
            s.button = e.button.button;
            s.x = e.button.x;
            s.y = e.button.y;
        } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            s.scancode = e.key.keysym.scancode;
        } else {
            s.text = e.text.text;
        }
        seen.push_back(s);
    }
    // Three for each click, the text, the key down and up; a wait pushes nothing.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], (Seen{.type = SDL_MOUSEMOTION, .x = cx, .y = cy}));
    EXPECT_EQ(seen[1], (Seen{.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = cx, .y = cy}));
    EXPECT_EQ(seen[2], (Seen{.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = cx, .y = cy}));
    // The name field: a click somewhere else, then the letters and Return.
    EXPECT_EQ(seen[3].type, static_cast<std::uint32_t>(SDL_MOUSEMOTION));
    EXPECT_NE(seen[3].y, cy);
    EXPECT_EQ(seen[6], (Seen{.type = SDL_TEXTINPUT, .text = "Ada"}));
    EXPECT_EQ(seen[7], (Seen{.type = SDL_KEYDOWN, .scancode = SDL_SCANCODE_RETURN}));
    EXPECT_EQ(seen[8], (Seen{.type = SDL_KEYUP, .scancode = SDL_SCANCODE_RETURN}));
}

TEST(WindowScriptInput, KeysGoAsTheScancodesTheWindowReadsBack) {
    for (const engine::KeyCode key : {KeyCode::Return, KeyCode::Escape, KeyCode::A, KeyCode::Z,
                                      KeyCode::Alpha0, KeyCode::Alpha9, KeyCode::F1,
                                      KeyCode::LeftArrow, KeyCode::Backspace, KeyCode::Space}) {
        SCOPED_TRACE(std::string(keyCodeName(key)));
        const int scancode = app::scancodeOf(key);
        EXPECT_NE(scancode, 0);
        EXPECT_EQ(render::keyCodeOf(scancode), key);
    }
    EXPECT_EQ(app::scancodeOf(KeyCode::None), 0);
}

TEST(WindowScriptInput, LongTextGoesInPiecesCutBetweenCharacters) {
    WindowRun run(320, 200);
    QM_NEED_WINDOW(run);
    QueueWatch queue;
    app::WindowScriptInput input(*run.window, run.engine);
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += "a\xC3\xA9";  // "aé": one byte, then two
    input.text(text);
    std::string joined;
    for (const SDL_Event& e : queue.events) {
        ASSERT_EQ(e.type, static_cast<std::uint32_t>(SDL_TEXTINPUT));
        const std::string piece = e.text.text;
        ASSERT_FALSE(piece.empty());
        EXPECT_LT(piece.size(), static_cast<std::size_t>(SDL_TEXTINPUTEVENT_TEXT_SIZE));
        EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << "starts inside a character";
        joined += piece;
    }
    EXPECT_GE(queue.events.size(), 3u);
    EXPECT_EQ(joined, text);
    SDL_FlushEvent(SDL_TEXTINPUT);
}

TEST(ShowcaseWindow, AResizeChangesTheScreenAtTheNextFrameAndLaysOutAgain) {
    WindowRun run(640, 360);
    QM_NEED_WINDOW(run);
    ASSERT_TRUE(run.frame());
    const std::string before = TreeDump::dump(run.engine);
    SDL_SetWindowSize(run.window->sdlWindow(), 800, 600);
    // The system tells of the new size through the event queue.
    for (int i = 0; i < 200 && run.window->input().height() != 600; ++i) {
        ASSERT_TRUE(run.window->pump(run.engine));
        SDL_Delay(5);
    }
    ASSERT_EQ(run.window->input().height(), 600) << "no size event";
    EXPECT_EQ(run.engine.screen().width(), 640) << "not before the next frame";
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(run.engine.screen().width(), 800);
    EXPECT_EQ(run.engine.screen().height(), 600);
    const std::string after = TreeDump::dump(run.engine);
    EXPECT_EQ(after.rfind("Canvas rect=(0,0,800,600)", 0), 0u) << after.substr(0, 80);
    EXPECT_NE(before, after);
    EXPECT_EQ(run.window->width(), 800);
}

TEST(ShowcaseWindow, TheEngineAsksForAResolutionAndTheWindowFollows) {
    WindowRun run(640, 360);
    QM_NEED_WINDOW(run);
    Screen::setResolution(720, 400, false);
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(run.engine.screen().width(), 720);
    EXPECT_EQ(run.window->width(), 720);
    EXPECT_EQ(run.window->height(), 400);
    EXPECT_FALSE(run.engine.screen().resolutions().empty()) << "the display's modes";
}

TEST(ShowcaseWindow, FocusMinimiseAndTheQuitPath) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> events;  // window events, then a quit
        bool quitEvent;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {.name = "focus lost and back", .events = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         .quitEvent = true, .expected = {"unfocus", "focus", "quit"}},
        {.name = "minimised and restored", .events = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         .quitEvent = true, .expected = {"pause", "resume", "quit"}},
        {.name = "the close button quits", .events = {SDL_WINDOWEVENT_CLOSE}, .quitEvent = false,
         .expected = {"quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRun run(320, 180);
        QM_NEED_WINDOW(run);
        ASSERT_TRUE(run.frame());
        run.events.clear();
        for (std::uint8_t e : c.events)
            run.push(run.windowEvent(e));
        // Another window's close is not ours.
        run.push(run.windowEvent(SDL_WINDOWEVENT_CLOSE, run.window->id() + 100));
        if (c.quitEvent) {
            ASSERT_TRUE(run.frame());
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            run.push(quit);
        }
        EXPECT_FALSE(run.frame());
        EXPECT_TRUE(run.engine.quitRequested());
        // The system sends its own focus events too; only the order of ours matters.
        std::vector<std::string> seen;
        for (const std::string& e : run.events)
            if (std::find(c.expected.begin(), c.expected.end(), e) != c.expected.end())
                seen.push_back(e);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "quit"), 1);
    }
}

TEST(ShowcaseWindow, AQuitCheckThatRefusesKeepsTheWindowOpenUntilItConsents) {
    WindowRun run(320, 180);
    QM_NEED_WINDOW(run);
    ASSERT_TRUE(run.frame());
    bool consent = false;
    run.engine.addQuitCheck([&consent] { return consent; });
    run.push(run.windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(run.frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    run.push(quit);
    EXPECT_TRUE(run.frame());
    EXPECT_FALSE(run.engine.quitRequested());
    consent = true;
    run.push(run.windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(run.frame());
    EXPECT_TRUE(run.engine.quitRequested());
}

TEST(ShowcaseWindow, TheClipboardIsTheSystemsWhileTheWindowIsOpen) {
    {
        WindowRun run(320, 180);
        QM_NEED_WINDOW(run);
        Clipboard::setText("h\xC3\xA9llo");
        char* held = SDL_GetClipboardText();
        EXPECT_STREQ(held, "h\xC3\xA9llo");
        SDL_free(held);
        SDL_SetClipboardText("from elsewhere");
        EXPECT_EQ(Clipboard::text(), "from elsewhere");
    }
    Clipboard::setText("kept here");
    EXPECT_EQ(Clipboard::text(), "kept here");
}

}  // namespace
}  // namespace qm::showcase
