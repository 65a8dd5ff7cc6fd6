/*
 * Builds one fixed sheet of widgets in code, steps the engine twice and writes the sheet as a tree
 * dump and a PNG. The samples are wired by hand: a widget component goes on an object, its child
 * images and texts are assigned to its fields, and then its state is set. The clock and the
 * language tables must be in place before the samples are built, because the timers read the time
 * and the widgets take their words from the tables. Both are process-wide and are reset when the
 * command returns.
 */
#include <filesystem>
#include <fstream>

#include "core/content/json_tools.h"
#include "core/services/date_utils.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "sim_setup.h"
#include "ui/check_slide_ui.h"
#include "ui/progress_bar_ui.h"
#include "ui/tabs_ui.h"
#include "ui/timer_text.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Used for both the canvas and the PNG, so the layout and the picture keep the same proportions.
constexpr int kWidth = 1280, kHeight = 720;
const Color kPanel{0.16f, 0.17f, 0.22f, 1.f};
const Color kTrack{0.08f, 0.08f, 0.1f, 1.f};
const Color kFill{0.95f, 0.72f, 0.2f, 1.f};
const Color kIcon{0.35f, 0.8f, 0.45f, 1.f};

// Hands its argument back, so that an object can be created and placed in one expression.
GameObject* placed(GameObject* object, Vector2 centre, Vector2 size) {
    UiFactory::place(*object, centre, size);
    return object;
}

engine::Text* label(GameObject* parent, const std::string& text, Vector2 centre, Vector2 size,
                    int fontSize = 22) {
    // The object is always named "Label". Callers rename the ones that have to be told apart in
    // the dump.
    engine::Text* t = UiFactory::text("Label", parent, text, fontSize, size);
    t->setColor(Color::white());
    UiFactory::place(t->gameObject(), centre, size);
    return t;
}

// Track, fill, amount text and the max-level text, as the level bars are wired.
ProgressBarUI* amountBar(GameObject* parent, const std::string& name, Vector2 centre) {
    engine::Image* track = UiFactory::image(name, parent, kTrack);
    placed(&track->gameObject(), centre, {420.f, 36.f});
    auto* bar = track->gameObject().addComponent<ProgressBarUI>();
    engine::Image* fill = UiFactory::image("Fill", &track->gameObject(), kFill);
    UiFactory::stretch(fill->gameObject(), 3.f, 3.f, 3.f, 3.f);
    // Filled from one side, so progress changes the drawn part of the image and the object's rect
    // stays as it is.
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    bar->_imageFill = fill;
    // The amount and the max-level text share the same spot, and the bar shows one of them at a
    // time. The names given to them are those the dump is searched for.
    bar->_textFill = label(&track->gameObject(), "", {0.f, 0.f}, {200.f, 30.f});
    bar->_textFill->gameObject().setName("Amount");
    bar->_maxLevel = label(&track->gameObject(), "", {0.f, 0.f}, {200.f, 30.f});
    bar->_maxLevel->gameObject().setName("MaxLevel");
    return bar;
}

void buildSamples(GameObject* canvas) {
    GameObject* root = &UiFactory::image("Widgets", canvas, kPanel)->gameObject();
    UiFactory::stretch(*root);

    label(root, "Progress 3/10", {-380.f, 300.f}, {300.f, 30.f});
    // The last argument says whether the maximum is reached. It is false here and true for the
    // 10/10 bar below, which then shows "MAX" in place of the amount.
    amountBar(root, "ProgressBar", {-380.f, 260.f})->setAmount(3, 10, false);
    label(root, "Progress at the maximum", {-380.f, 200.f}, {360.f, 30.f});
    amountBar(root, "ProgressBarMax", {-380.f, 160.f})->setAmount(10, 10, true);

    label(root, "Daily 3/7", {-380.f, 100.f}, {300.f, 30.f});
    GameObject* daily = placed(UiFactory::object("DailyBar", root), {-380.f, 60.f}, {420.f, 50.f});
    auto* dailyBar = daily->addComponent<ProgressBarDailyUI>();
    for (int i = 0; i < 5; ++i) {
        engine::Image* slot = UiFactory::image("Slot" + std::to_string(i), daily, kTrack);
        // The centres run -160, -80, 0, 80, 160, so five slots of 50 fit in the bar's 420.
        placed(&slot->gameObject(), {-160.f + 80.f * static_cast<float>(i), 0.f}, {50.f, 50.f});
        engine::Image* icon = UiFactory::image("Done", &slot->gameObject(), kIcon);
        UiFactory::stretch(icon->gameObject(), 6.f, 6.f, 6.f, 6.f);
        // Added in slot order, which is the order they are completed in.
        dailyBar->_iconsComplete.emplace_back(&icon->gameObject());
    }
    // Set after the loop, once the icons are known. 3/7 of five is 2.14, so the first two light
    // up.
    dailyBar->setAmount(3, 7, false);

    label(root, "Loading 0.5", {-380.f, 0.f}, {300.f, 30.f});
    engine::Image* loadingTrack = UiFactory::image("LoadingBar", root, kTrack);
    placed(&loadingTrack->gameObject(), {-380.f, -40.f}, {420.f, 30.f});
    auto* loading = loadingTrack->gameObject().addComponent<ProgressLoadingUI>();
    engine::Image* loadingFill = UiFactory::image("Fill", &loadingTrack->gameObject(), kIcon);
    UiFactory::stretch(loadingFill->gameObject(), 3.f, 3.f, 3.f, 3.f);
    loadingFill->setType(engine::Image::Type::Filled);
    loadingFill->setFillMethod(engine::Image::FillMethod::Horizontal);
    loading->_imageFill = loadingFill;
    loading->progressBarText = label(&loadingTrack->gameObject(), "", {0.f, 0.f}, {120.f, 28.f});
    loading->setProgress(0.5f);
    loading->progressBarText->setText("50%");

    // Three tabs, the middle one selected.
    GameObject* strip = placed(UiFactory::object("Tabs", root), {260.f, 260.f}, {540.f, 60.f});
    auto* tabs = strip->addComponent<TabsUI>();
    const char* names[] = {"Cards", "Decks", "Packs"};
    TabButton* middle = nullptr;
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = UiFactory::button(std::string(names[i]) + "Tab", strip, names[i]);
        // Centres at -180, 0 and 180 with a width of 170 leave gaps of 10 and fit the strip's 540.
        placed(&b->gameObject(), {-180.f + 180.f * static_cast<float>(i), 0.f}, {170.f, 56.f});
        auto* tab = b->gameObject().addComponent<TabButton>();
        tab->_tabs = tabs;
        engine::Image* selectedImage = UiFactory::image("Selected", &b->gameObject(), kFill);
        placed(&selectedImage->gameObject(), {0.f, -30.f}, {170.f, 6.f});
        // Marks and panels start switched off, and select() below turns on the pair of one tab.
        selectedImage->gameObject().setActive(false);
        tab->_selectedImage = selectedImage;
        // The three panels lie on the same rect, so they would cover each other if more than one
        // were active.
        GameObject* panel = placed(UiFactory::object(std::string(names[i]) + "Panel", root),
                                   {260.f, 150.f}, {540.f, 150.f});
        panel->addComponent<TabPanelUI>();
        label(panel, std::string(names[i]) + " panel", {0.f, 0.f}, {300.f, 30.f});
        panel->setActive(false);
        tab->_panel = panel->getComponent<TabPanelUI>();
        if (i == 1)
            middle = tab;
    }
    // Called after the loop, when the three tabs have their strip, mark and panel. The middle one
    // is "Decks".
    middle->select();

    // The slide switch, on and off.
    for (bool on : {true, false}) {
        engine::Button* b = UiFactory::button(on ? "SwitchOn" : "SwitchOff", root, "");
        placed(&b->gameObject(), {on ? 160.f : 360.f, 0.f}, {160.f, 50.f});
        engine::Slider* slider = UiFactory::slider("Slider", &b->gameObject());
        UiFactory::stretch(slider->gameObject(), 8.f, 12.f, 8.f, 12.f);
        auto* s = b->gameObject().addComponent<CheckSlideUI>();
        // Slider and state are both assigned before the first engine step, so the switch starts
        // out in the state it is meant to show.
        s->_slider = slider;
        s->isOn = on;
        label(root, on ? "On" : "Off", {on ? 160.f : 360.f, 45.f}, {100.f, 30.f});
    }

    // Timer texts in three forms.
    struct Sample {
        const char* name;
        TimerTextType type;
        TimeSpan left;
    };
    // The first form shows the two largest units: 1 day, 3 hours and 20 minutes reads "1d, 3h".
    // The last counts whole seconds plus one, so 9.4 s reads "10".
    const Sample samples[] = {{"TimerDays", TimerTextType::DH_HM_MS, TimeSpan::of(1, 3, 20, 0)},
                              {"TimerHMS", TimerTextType::HMS, TimeSpan::of(1, 2, 0, 0)},
                              {"TimerSeconds", TimerTextType::TotalSeconds, TimeSpan::fromSeconds(9.4)}};
    float y = -120.f;
    for (const auto& s : samples) {
        engine::Text* t = label(root, "", {260.f, y}, {500.f, 36.f}, 26);
        // Named after the sample, because the three labels would otherwise look alike in the dump.
        t->gameObject().setName(s.name);
        auto* timer = t->gameObject().addComponent<TimerText>();
        timer->text = t;
        timer->formatTime = s.type;
        // The timer takes an end time, not a duration. On the manual clock the two frames that
        // follow use about 0.03 s, so 9.4 s falls to about 9.37 and still reads "10".
        timer->setup(DateUtils::add(DateUtils::localNow(), s.left), "Ends in ", {});
        y -= 50.f;
    }
}

}  // namespace

UiToolResult runWidgetsCommand(const std::vector<std::string>& args) {
    std::string out;
    std::string content;
    CLI::App app("Renders the widgets in their sample states.", "quillmoor-ui widgets");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    engine::Engine engine;
    engine::ManualClock& clock = engine.useManualClock();
    // The lambda refers to the engine's clock, so it must not outlive the engine.
    DateUtils::setClock([&clock] { return clock.utcMilliseconds(); });
    // Declared after the engine and therefore destroyed before it, which unhooks the clock while
    // it still exists. Standing ahead of the content install, it also cleans up when that fails.
    struct Restore {
        ~Restore() {
            DateUtils::setClock({});
            TextEnvironment::archiveEntry = nullptr;
        }
    } restore;
    // The unit and bar texts come from the content's language tables.
    if (std::string error = installContentTexts(content); !error.empty())
        return finished(1, "", error + "\n");

    GameObject* canvas = UiFactory::canvas("Canvas", {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    buildSamples(canvas);
    // Two frames: the tabs' end-of-frame step, then the layout.
    engine.step(1.0 / 60.0);
    engine.step(1.0 / 60.0);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const auto base = std::filesystem::path(out) / "widgets";
    std::string dump;
    // Taken after both steps, so the dump and the picture show the same state.
    appendTreeDump(engine, *canvas, dump);
    std::ofstream(base.string() + ".txt") << dump;
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    // The dump has been written by now and stays in the folder when the render fails.
    if (!error.empty())
        return finished(1, "", "widgets.png: " + error + "\n");
    // Success prints the picture's path, so a caller can pick it up from standard output.
    return finished(0, base.string() + ".png\n", "");
}

}  // namespace qm::tools
