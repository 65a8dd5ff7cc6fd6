/*
 * The trace command runs one animated widget for a number of fixed steps and prints its values
 * after each, so that timing can be compared as text without drawing. `build` makes the chosen
 * widget and returns two functions, one that words the current values and one that acts on the
 * widget each frame. runTraceCommand sets the clock, builds, then loops over step, action and
 * line. The functions hold plain pointers to engine objects, so they may be called as long as the
 * engine lives.
 */
#include <cstdio>
#include <functional>
#include <memory>

#include "core/services/date_utils.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "ui/animated_ellipsis_text.h"
#include "ui/anim_number.h"
#include "ui/check_slide_ui.h"
#include "ui/progress_bar_ui.h"
#include "ui/timer_text.h"
#include "ui/value_lerp.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

// One set of options for all widgets: each branch of `build` reads its own and ignores the rest,
// so --period with the fader changes nothing.
struct TraceOptions {
    std::string widget;
    double dt = 1.0 / 60.0;
    int frames = 60;
    float duration = 1.f;
    bool noReset = false;
    float start = 0.f;
    int from = 0, to = 1000;
    float speed = -1.f, time = 1.f;
    float period = 0.3f;
    float progress = 1.f;
    double seconds = 10.0;
    int type = 4;
};

// Four decimals, so that short frames stay apart: 0.016667 prints as "0.0167".
std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// One widget on a canvas, and what a frame line says of it.
struct Traced {
    // Called after the frame's step and action; must be set for every widget.
    std::function<std::string()> line;
    // May be empty for a widget that needs no push, and is tested before the call.
    std::function<void()> perFrame;
};

// Expects the manual clock to be installed already, as the timer's end is reckoned from the
// current time.
Traced build(const TraceOptions& o, engine::GameObject* canvas) {
    if (o.widget == "fader") {
        engine::GameObject* obj = engine::UiFactory::object("Fader", canvas);
        auto* group = obj->addComponent<engine::CanvasGroup>();
        auto* fader = obj->addComponent<CanvasGroupFader>();
        // The group is handed over before the start value and the rise, so both act on the group
        // whose alpha is printed. The reset flag, too, must be set before animateUp.
        fader->overrideCanvasGroup(group);
        fader->resetBeforeAnimatingUp = !o.noReset;
        fader->setValueDirect(o.start);
        fader->animateUp(o.duration);
        return {[fader, group] {
                    return "alpha=" + fixed(group->alpha) +
                           " rising=" + (fader->isIncreasing ? "1" : "0");
                },
                {}};
    }
    if (o.widget == "number") {
        engine::Text* text = engine::UiFactory::text("Number", canvas, "");
        auto* n = text->gameObject().addComponent<AnimNumber>();
        // Text, speed and time are filled in before startAnim, so the animation starts with the
        // chosen values. The default speed of -1 leaves the duration to --time.
        n->_text = text;
        n->_speed = o.speed;
        n->_time = o.time;
        n->startAnim(o.from, o.to);
        return {[text, n] { return "text=" + text->text() + " time=" + fixed(n->_time); }, {}};
    }
    if (o.widget == "ellipsis") {
        engine::Text* text = engine::UiFactory::text("Ellipsis", canvas, "");
        auto* e = text->gameObject().addComponent<AnimatedEllipsisText>();
        e->period = o.period;
        e->overrideText("Loading");
        return {[text] { return "text=" + text->text(); }, {}};
    }
    if (o.widget == "slide") {
        engine::Button* button = engine::UiFactory::button("Switch", canvas, "");
        engine::Slider* slider = engine::UiFactory::slider("Slider", &button->gameObject());
        auto* s = button->gameObject().addComponent<CheckSlideUI>();
        s->_slider = slider;
        // Shared, because a std::function may be copied and its copies must agree on whether the
        // click has happened; it also outlives this call.
        auto clicked = std::make_shared<bool>(false);
        return {[slider, s] {
                    return "value=" + fixed(slider->value()) + " on=" + (s->isOn ? "1" : "0");
                },
                [s, clicked] {
                    // The switch wires its button when it starts; flip it after that.
                    if (!*clicked && engine::Time::frameCount() >= 1) {
                        *clicked = true;
                        s->onClick();
                    }
                }};
    }
    if (o.widget == "loading") {
        engine::GameObject* obj = engine::UiFactory::object("Loading", canvas);
        auto* bar = obj->addComponent<ProgressLoadingUI>();
        bar->progressBarText = engine::UiFactory::text("Percent", obj, "");
        // Copied, so the function does not depend on the options. The same progress is pushed
        // every frame, while the bar's own shown value is printed beside it.
        const float progress = o.progress;
        return {[bar] {
                    return "bar=" + fixed(bar->_lastBarProgression) +
                           " shown=" + fixed(bar->shownValue()) +
                           " text=" + bar->progressBarText->text() +
                           " finished=" + (bar->hasFinishedBar() ? "1" : "0");
                },
                [bar, progress] { bar->updateBarProgression(progress); }};
    }
    // timer
    engine::Text* text = engine::UiFactory::text("Timer", canvas, "");
    // Reached for "timer", the one name left after the branches above, since the parser refuses
    // other names.
    auto* t = text->gameObject().addComponent<TimerText>();
    t->text = text;
    t->formatTime = static_cast<TimerTextType>(o.type);
    // Shared by the callback and the line, so a callback that fired twice would print ended=2 and
    // not just a flag.
    auto ended = std::make_shared<int>(0);
    t->setup(DateUtils::add(DateUtils::localNow(), TimeSpan::fromSeconds(o.seconds)), "",
             [ended] { ++*ended; });
    return {[text, ended] { return "text=" + text->text() + " ended=" + std::to_string(*ended); },
            {}};
}

}  // namespace

// Parses, installs the clock, builds the widget and prints one line per frame. No file is written.
UiToolResult runTraceCommand(const std::vector<std::string>& args) {
    TraceOptions o;
    CLI::App app("Prints a widget's values frame by frame.", "quillmoor-ui trace");
    app.add_option("widget", o.widget, "fader, number, ellipsis, slide, loading or timer")
        ->required()
        ->check(CLI::IsMember({"fader", "number", "ellipsis", "slide", "loading", "timer"}));
    app.add_option("--dt", o.dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", o.frames, "frames to run (N)")->required()->check(CLI::Range(1, 100000));
    app.add_option("--duration", o.duration, "fader: the rise's seconds");
    app.add_flag("--no-reset", o.noReset, "fader: rise from the start value");
    app.add_option("--start", o.start, "fader: the value before the rise");
    app.add_option("--from", o.from, "number: the first value");
    app.add_option("--to", o.to, "number: the last value");
    app.add_option("--speed", o.speed, "number: seconds per 10,000 (-1: use --time)");
    app.add_option("--time", o.time, "number: seconds");
    app.add_option("--period", o.period, "ellipsis: seconds per dot");
    app.add_option("--progress", o.progress, "loading: the real progress, 0 to 1");
    app.add_option("--seconds", o.seconds, "timer: seconds left");
    app.add_option("--type", o.type, "timer: the text form, 0 to 4");
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    engine::Engine engine;
    engine::ManualClock& clock = engine.useManualClock();
    // Must come before `build`, whose timer branch asks DateUtils for the present. From here dates
    // move with engine steps, so a 10 s timer with --dt 1 needs ten steps and no real waiting.
    DateUtils::setClock([&clock] { return clock.utcMilliseconds(); });
    // The installed function refers to the engine's clock. This object is declared after the
    // engine and so destroyed before it, which removes the function while the clock still exists.
    struct ResetClock {
        ~ResetClock() { DateUtils::setClock({}); }
    } resetClock;
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas");
    Traced traced = build(o, canvas);
    UiToolResult result;
    // Step, act, read: what perFrame changes is already visible to this frame's line, but the
    // widget's own update meets it in the next step.
    for (int i = 1; i <= o.frames; ++i) {
        engine.step(o.dt);
        if (traced.perFrame)
            traced.perFrame();
        result.out += "frame=" + std::to_string(i) + " t=" + fixed(engine.time()) + " " +
                      traced.line() + "\n";
    }
    return result;
}

}  // namespace qm::tools
