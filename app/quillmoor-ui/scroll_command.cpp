/*
 * Runs one of four scrolling views on a headless engine and prints its state for frame 0 and after
 * each step. The command parses its arguments into one options struct, then hands that and the
 * result to a runner with a method per view. Each method builds its own stage, feeds the view
 * input, steps the engine by a fixed time and adds a line of text per frame. Listeners gather
 * events between lines, and printing a line empties that list. Pictures are written only when an
 * output folder is given, and their failures decide the exit code once the view has run.
 */
#include "scroll_command.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/content/ally.h"
#include "core/content/json_tools.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/scroll/arrows_scroll_ui.h"
#include "ui/scroll/carousel_scroll.h"
#include "ui/scroll/gestures.h"
#include "ui/scroll/pinchable_scroll_rect.h"
#include "ui/scroll/scroll_view_builder.h"
#include "ui/ui_hooks.h"

namespace qm::tools {

namespace {

using engine::Vector2;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The point (640, 360). The stage keeps one canvas unit per pixel, so it serves both as a pointer
// position and as a place on the canvas.
const Vector2 kCentre{kWidth * 0.5f, kHeight * 0.5f};

// One struct serves all four subcommands, and the values here are the defaults for options left
// out. The optional fields are those where "not given" changes what happens, so no number could
// stand for it.
struct ScrollOptions {
    std::string view;
    double dt = 0.05;
    int frames = 20;
    // Empty means no pictures. For the carousel it also means plain coloured images in place of
    // real cards.
    std::string out;
    int items = 5;
    // Without a value the carousel is told to focus on its middle item instead of being dragged
    // and let go.
    std::optional<float> release;
    float velocity = 0.f;
    float snapSpeed = 10.f;
    int columns = 10;
    int perPage = 4;
    std::string by = "page";
    int clicks = 1;
    bool marketViewed = false;
    float zoom = 0.662f;
    bool doubleTap = false;
    std::optional<float> wheel;
    float dx = 0.f;
    float dy = 0.f;
};

// Writes a fixed number of decimals, so traces line up and compare as text: 0.15 with three digits
// gives "0.150". Text that does not fit the buffer is cut, not overrun.
std::string fixed(double v, int digits = 4) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// A headless engine at the tool's screen size with a canvas of one unit per pixel.
struct Stage {
    // Declared first because the clock and the cards are made from it. Members are destroyed in
    // reverse order, so the cards go before the engine they refer to.
    engine::Engine engine;
    engine::ManualClock& clock = engine.useManualClock();
    std::unique_ptr<CardStage> cards;
    engine::GameObject* canvas = nullptr;
    // Set when the card factory cannot be made. The canvas is then still null, so a caller that
    // asks for cards must test this before it touches the stage.
    std::string error;

    explicit Stage(bool withCards) {
        engine::Screen::setSize(kWidth, kHeight);
        if (withCards) {
            cards = std::make_unique<CardStage>(engine, std::string());
            if (!cards->factory()) {
                error = cards->error();
                return;
            }
            canvas = cards->canvas();
        } else {
            canvas = engine::UiFactory::canvas("Canvas", {kWidth, kHeight});
        }
        // The scaler is switched off before the factor is set, so that it cannot put its own
        // factor back during a later step.
        if (auto* scaler = canvas->getComponent<engine::CanvasScaler>())
            scaler->setEnabled(false);
        if (auto* c = canvas->getComponent<engine::Canvas>())
            c->scaleFactor = 1.f;
    }
};

// Keeps references to the options and the result, so both must outlive it. The public view methods
// return a count of failures, with 0 for success, and leave the text in the result.
class Run {
  public:
    Run(const ScrollOptions& o, UiToolResult& result) : o_(o), result_(result) {}

    // Returns 0 when the picture was written or none was asked for, and 1 on failure, so callers
    // can simply add up the returns. The message goes to the error text and the trace carries on.
    int shoot(Stage& stage, const std::string& name) {
        if (o_.out.empty())
            return 0;
        // With an error code the call does not throw, and a folder that already exists is not an
        // error, so repeated pictures can share it.
        std::error_code made;
        std::filesystem::create_directories(o_.out, made);
        if (made) {
            result_.err += "cannot make " + o_.out + ": " + made.message() + "\n";
            return 1;
        }
        const auto path = (std::filesystem::path(o_.out) / (name + ".png")).string();
        const std::string error = render::renderToPng(stage.engine, kWidth, kHeight, path);
        if (!error.empty()) {
            result_.err += name + ": " + error + "\n";
            return 1;
        }
        result_.out += "png: " + path + "\n";
        return 0;
    }

    // Time is worked out as frame times dt, not read from the engine: frame 3 at 0.05 prints
    // t=0.150. The events are cleared after printing, so each appears once, on the first line
    // after it happened.
    void line(int frame, const std::string& body, std::vector<std::string>& events) {
        result_.out += "frame " + std::to_string(frame) + " t=" +
                       fixed(static_cast<double>(frame) * o_.dt, 3) + " " + body;
        for (const auto& e : events)
            result_.out += " event: " + e;
        result_.out += "\n";
        events.clear();
    }

    int carousel() {
        Stage stage(!o_.out.empty());
        if (!stage.error.empty()) {
            result_.err += stage.error + "\n";
            return 1;
        }
        std::vector<engine::GameObject*> items;
        Vector2 itemSize{120.f, 160.f};
        // Null without an output folder, which sends each item to the plain image below. It also
        // guards the card factory, since the stage has no cards in that case.
        const auto allies = o_.out.empty() ? nullptr : JsonTools::getList<Ally>(false);
        for (int i = 0; i < o_.items; ++i) {
            engine::GameObject* item = nullptr;
            if (allies && !allies->empty()) {
                // The remainder repeats the list when there are more items than allies: with 3
                // allies, item 4 shows ally 1.
                const auto& card = (*allies)[static_cast<std::size_t>(i) % allies->size()];
                if (auto* view = stage.cards->factory()->instantiateCardBookSmall(card, stage.canvas, false)) {
                    item = &view->gameObject();
                    item->setName("Item " + std::to_string(i));
                    itemSize = item->rectTransform()->sizeDelta();
                }
            }
            // Also covers a card view that could not be made. The red part runs from 0.3 to 0.9
            // over six items and then starts again, so neighbours can be told apart.
            if (!item)
                item = &engine::UiFactory::image("Item " + std::to_string(i), stage.canvas,
                                                 {0.3f + 0.12f * static_cast<float>(i % 6), 0.5f, 0.8f, 1.f},
                                                 itemSize)
                            ->gameObject();
            items.push_back(item);
        }
        // The view is three items wide plus a margin. With the default 120 by 160 items that is
        // 400 by 200.
        auto parts = buildCarousel("Carousel", stage.canvas,
                                   {itemSize.x * 3.f + 40.f, itemSize.y + 40.f}, items, 20);
        CarouselScroll& c = *parts.carousel;
        c.snapSpeed = o_.snapSpeed;
        std::vector<std::string> events;
        c.OnSnapEvent.addListener([&events](engine::RectTransform* r) {
            events.push_back("snap " + (r ? r->gameObject().name() : std::string("none")));
        });
        c.OnStartMovingEvent.addListener([&events] { events.push_back("start-moving"); });
        // Settling may raise events of its own. They are dropped on the next line, so the trace
        // starts with what the release or the focus causes.
        CardStage::settle(stage.engine);
        events.clear();
        if (!c.initialized())
            result_.err += "the carousel did not initialise\n";
        if (o_.release) {
            // Plays a drag in its natural order: the position, the drag, the speed, then the end.
            // The velocity has to be in place before onEndDrag, which is the moment of release.
            parts.scroll->setHorizontalNormalizedPosition(*o_.release);
            c.onDrag();
            parts.scroll->setVelocity({o_.velocity, 0.f});
            c.onEndDrag();
        } else {
            // Integer division picks the middle: index 2 of 5 items, and also index 2 of 4.
            c.FocusOnItem(o_.items / 2);
        }
        const auto body = [&] {
            const auto* centred = c.GetCentered();
            return "position=" + fixed(parts.scroll->horizontalNormalizedPosition()) +
                   " target=" + fixed(c.targetH()) + " gliding=" + (c.lerpH() ? "yes" : "no") +
                   " centred=" + (centred ? centred->gameObject().name() : std::string("-"));
        };
        // Frame 0 shows the state after the input but before any step, together with events raised
        // by the input itself.
        line(0, body(), events);
        for (int f = 1; f <= o_.frames; ++f) {
            stage.engine.step(o_.dt);
            line(f, body(), events);
        }
        return shoot(stage, "carousel");
    }

    int arrows() {
        Stage stage(false);
        // The hook is shared beyond this run and is replaced before the grid is built, so the
        // arrows see the answer from their first check.
        if (o_.marketViewed)
            UiHooks::current().isHintAlreadyViewed = [](const std::string& hint) {
                return hint == kTutorialHintMarket;
            };
        // Puts the default hooks back when the method ends, so a later command in the same process
        // does not inherit the replaced one. Being declared after the stage, it acts before the
        // stage is destroyed.
        struct Restore {
            ~Restore() { UiHooks::restoreDefaults(); }
        } restore;
        const float cell = 100.f, spacing = 10.f;
        // Wide enough for one page: 4 columns of 100 plus a spacing of 10 each give 440.
        auto parts = buildArrowGrid("Arrows", stage.canvas,
                                    static_cast<float>(o_.perPage) * (cell + spacing), {cell, cell},
                                    spacing, o_.columns, 2);
        ArrowsScrollUI& a = *parts.arrows;
        a._scrollBy = o_.by == "item" ? ArrowsScrollUI::ScrollBy::ITEM : ArrowsScrollUI::ScrollBy::PAGE;
        std::vector<std::string> events;
        a.setScrollFinishedListener([&events] { events.push_back("scroll-finished"); });
        const auto shown = [](engine::Button* b) { return b && b->gameObject().activeSelf() ? "on" : "off"; };
        const auto body = [&] {
            return "position=" + fixed(parts.scroll->horizontalNormalizedPosition()) +
                   " target=" + fixed(a.targetPosition()) + " scrolling=" + (a.scrolling() ? "yes" : "no") +
                   " back=" + shown(a._button1.get()) + " forward=" + shown(a._button2.get());
        };
        int failures = 0;
        // Counts down the clicks still to send. The option keeps the full number, and the two
        // being equal marks the first click.
        int clicks = o_.clicks;
        bool middleShot = false;
        line(0, body(), events);
        for (int f = 1; f <= o_.frames; ++f) {
            stage.engine.step(o_.dt);
            // The first click once the arrows have been checked; each next one when at rest.
            const float p = parts.scroll->horizontalNormalizedPosition();
            // The small margin keeps a time that has only just reached 0.1 s, give or take
            // rounding, from counting as later. At 0.05 s a frame, counted from zero, frames 1 and
            // 2 wait and frame 3 may click.
            const bool atRest = !a.scrolling() && stage.engine.time() > 0.1 + 1e-9;
            // Taken once, at the first rest strictly between the two ends. A run that goes from
            // one end straight to the other has no such picture.
            if (atRest && !middleShot && p > 0.f && p < 1.f) {
                failures += shoot(stage, "arrows-middle");
                middleShot = true;
            }
            if (clicks > 0 && atRest) {
                if (clicks == o_.clicks)
                    failures += shoot(stage, "arrows-start");
                // Calls the button's handler directly, so no pointer is involved. It comes after
                // the step, so this frame's line shows the click and the next step is the first to
                // move the view.
                a.onClickButton2();
                events.push_back("click forward");
                --clicks;
            }
            line(f, body(), events);
        }
        return failures + shoot(stage, "arrows-end");
    }

    int map() {
        Stage stage(false);
        PinchableScrollRect* m = buildPinchMap("Map", stage.canvas, {900.f, 600.f}, {1800.f, 1200.f});
        engine::UiDriver driver(stage.engine, o_.dt);
        const auto shownScale = [m] { return m->content->transform().localScale().x; };
        int failures = 0;
        if (!o_.out.empty()) {
            // The pictures zoom with the wheel over the view's centre, which keeps the map in
            // place; setOnPos and zoomTo move it to the world's origin, a corner of this canvas.
            driver.moveTo(kCentre);
            for (float notches : {-100.f, 100.f}) {
                driver.wheel(notches);
                // Gives the zoom sixty frames to finish before the picture, whose name holds the
                // zoom reached, with three decimals after zooming out and one after zooming in.
                driver.step(60);
                failures += shoot(stage, "map-" + fixed(m->currentZoom(), notches > 0 ? 1 : 3));
            }
        }
        // Comes after the pictures, so the trace starts from the requested zoom whether or not
        // they were taken.
        m->setOnPos(kCentre, o_.zoom);
        driver.moveTo(kCentre);
        std::vector<std::string> events;
        const auto body = [&] {
            return "zoom=" + fixed(m->currentZoom()) + " scale=" + fixed(shownScale()) +
                   " animating=" + (m->animatingZoom() ? "yes" : "no");
        };
        line(0, body(), events);
        for (int f = 1; f <= o_.frames; ++f) {
            // Input arrives before the first step, so frame 0 shows the untouched map and frame 1
            // the first effect. The parser lets through a double tap or a wheel move, not both.
            if (f == 1 && o_.doubleTap) {
                m->onDoubleTap();
                events.push_back("double-tap");
            }
            if (f == 1 && o_.wheel) {
                // The wheel axis is notches x 0.1.
                stage.engine.pointer().scroll(*o_.wheel * 10.f);
                // The trace shows the axis value as given, not the notches sent: 0.3 is sent as 3
                // and printed as 0.300.
                events.push_back("wheel " + fixed(*o_.wheel, 3));
            }
            stage.engine.step(o_.dt);
            line(f, body(), events);
        }
        return failures;
    }

    int swipe() {
        Stage stage(false);
        std::vector<std::string> events;
        // Turns the detector's protected callbacks into trace events. A local class cannot capture
        // the list around it, so it holds a pointer to it.
        class Reporting : public SwipeDetector {
          public:
            std::vector<std::string>* events = nullptr;

          protected:
            void onSwipeUp() override { events->push_back("swipe up"); }
            void onSwipeDown() override { events->push_back("swipe down"); }
            void onSwipeLeft() override { events->push_back("swipe left"); }
            void onSwipeRight() override { events->push_back("swipe right"); }
        };
        auto* detector = engine::GameObject::create("Swipe")->addComponent<Reporting>();
        // Must be set before the first step, since the callbacks use the pointer without a test.
        detector->events = &events;
        auto& pointer = stage.engine.pointer();
        constexpr int kMoves = 4;
        const auto body = [&] {
            return "finger=" + fixed(detector->fingerDown.x, 1) + "," + fixed(detector->fingerDown.y, 1) +
                   " swiped=" + (detector->swiped() ? "yes" : "no");
        };
        line(0, body(), events);
        for (int f = 1; f <= o_.frames; ++f) {
            // Frame 1 puts the finger down, frames 2 to 5 move it by quarters of the travel, and
            // frame 6 lifts it. With dx 200 the finger passes x 690, 740, 790 and 840. Fewer than
            // six frames leave it on the screen.
            if (f == 1)
                pointer.touchDown(0, kCentre);
            else if (f <= 1 + kMoves)
                pointer.touchMove(0, kCentre + Vector2{o_.dx, o_.dy} *
                                                   (static_cast<float>(f - 1) / kMoves));
            else if (f == 2 + kMoves)
                pointer.touchUp(0);
            stage.engine.step(o_.dt);
            line(f, body(), events);
        }
        return shoot(stage, "swipe");
    }

  private:
    const ScrollOptions& o_;
    UiToolResult& result_;
};

}  // namespace

// An empty optional means the arguments belong to another command, which differs from a run that
// failed: that comes back as a result with its own exit code.
std::optional<UiToolResult> runScrollCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "scroll")
        return std::nullopt;
    ScrollOptions o;
    CLI::App app("The scrolling views frame by frame, with PNG pictures.", "quillmoor-ui scroll");
    // Adds the options shared by all views to one subcommand. They write into the same struct,
    // which is harmless because a single subcommand runs. Zero frames is allowed and prints frame
    // 0 alone.
    const auto common = [&o](CLI::App* sub) {
        sub->add_option("--dt", o.dt, "seconds a frame (S)")->check(CLI::PositiveNumber);
        sub->add_option("--frames", o.frames, "frames to run (N)")->check(CLI::Range(0, 100000));
        sub->add_option("--out", o.out, "write PNG pictures into this folder (DIR)");
    };
    auto* carousel = app.add_subcommand("carousel", "a snapping carousel");
    carousel->add_option("--items", o.items, "items (N)")->check(CLI::Range(1, 100));
    // Kept so that the velocity can be tied to it: a speed has no meaning unless the carousel is
    // released.
    auto* release = carousel->add_option("--release", o.release, "released at this position (P)");
    carousel->add_option("--velocity", o.velocity, "horizontal velocity at release (VX)")->needs(release);
    carousel->add_option("--snap-speed", o.snapSpeed, "glide speed per second (S)");
    common(carousel);
    auto* arrows = app.add_subcommand("arrows", "arrow paging over a grid");
    arrows->add_option("--columns", o.columns, "grid columns (C)")->check(CLI::Range(0, 1000));
    arrows->add_option("--per-page", o.perPage, "columns a page (K)")->check(CLI::Range(1, 100));
    arrows->add_option("--by", o.by, "page or item")->check(CLI::IsMember({"page", "item"}));
    arrows->add_option("--clicks", o.clicks, "forward clicks (N)")->check(CLI::Range(0, 1000));
    arrows->add_flag("--market-viewed", o.marketViewed, "the market hint was viewed");
    common(arrows);
    auto* map = app.add_subcommand("map", "the zoomable map");
    map->add_option("--zoom", o.zoom, "the starting zoom (Z)");
    auto* tap = map->add_flag("--double-tap", o.doubleTap, "a double tap at the first frame");
    auto* wheel = map->add_option("--wheel", o.wheel, "a wheel axis at the first frame (A)");
    tap->excludes(wheel);
    common(map);
    auto* swipe = app.add_subcommand("swipe", "a one-finger swipe");
    swipe->add_option("--dx", o.dx, "horizontal travel (X)")->required();
    swipe->add_option("--dy", o.dy, "vertical travel (Y)")->required();
    common(swipe);
    // Asks for exactly one subcommand, which is why the last branch of the dispatch below can take
    // swipe without testing for it.
    app.require_subcommand(1);

    UiToolResult result;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A value here means the run ends now, with the parser's own code and text; nothing has been
    // built yet.
    if (auto done = platform::parseCommandLine(app, rest)) {
        result.exitCode = done->code;
        result.out = done->out;
        result.err = done->err;
        return result;
    }
    // The exclusion above rules out both inputs at once, and this rules out neither, so a map run
    // has exactly one.
    if (map->parsed() && !o.doubleTap && !o.wheel) {
        const auto done = platform::usageError(*map, "give --double-tap or --wheel");
        return UiToolResult{done.code, done.out, done.err};
    }
    // The parser reads "nan" and "inf" as numbers. Such a value would spread through the positions
    // and fill the trace with them.
    if (!std::isfinite(o.zoom) || (o.wheel && !std::isfinite(*o.wheel)) ||
        (o.release && !std::isfinite(*o.release))) {
        return UiToolResult{platform::EXIT_USAGE, "", "numbers must be finite\n"};
    }
    Run run(o, result);
    int failures = 0;
    if (carousel->parsed())
        failures = run.carousel();
    else if (arrows->parsed())
        failures = run.arrows();
    else if (map->parsed())
        failures = run.map();
    else
        failures = run.swipe();
    // Several failed pictures still give 1. The trace and the pictures that did succeed stay in
    // the output.
    result.exitCode = failures ? 1 : 0;
    return result;
}

}  // namespace qm::tools
