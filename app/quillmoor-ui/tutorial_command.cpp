/*
 * Five commands show parts of the tutorial interface offscreen: a step beside an anchor, the
 * welcome screen, cycling tips, a keyword's hint and the paged hint popup. runTutorialCommand
 * picks one by name. Each parses and checks its arguments, then gives onStage a function that
 * builds the view, runs frames and appends what it finds to the printed text. onStage supplies the
 * engine, fonts, content and templates around that function and writes the picture and tree dump
 * afterwards. A non-empty text returned by the function means failure, and no final picture is
 * written then.
 */
#include "tutorial_command.h"

#include <filesystem>
#include <fstream>

#include "battle/view/info/chat_bubble_ui.h"
#include "core/content/json_tools.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "tool_stage.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/view/game_tips.h"
#include "tutorial/view/tutorial_step_controller.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "core/text/keyword.h"
#include "engine/ui/ui_driver.h"
#include "tutorial/view/tutorial_hint_controller.h"
#include "ui/icon_text.h"
#include "ui/tooltip_core.h"
#include "ui/tooltip_templates.h"
#include "ui/tutorial/hint_keyword.h"
#include "ui/tutorial/tutorial_widget_ui.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

using engine::Vector2;
using engine::Vector3;

// The sample anchor's plain fill, so that it stands out beside the view under test.
const engine::Color kAnchorColour{0.3f, 0.45f, 0.75f, 1.f};

// Accepts whole positive numbers with x or X between them, so "1920x1080" gives (1920, 1080) while
// "0x50" fails. `size` is written after the checks and keeps its value on failure.
bool parseSize(const std::string& text, Vector2& size) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 ||
        h <= 0)
        return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// WxH@X,Y
bool parseAnchor(const std::string& text, Vector2& size, Vector2& at) {
    // Each side of the '@' is read on its own: "200x50@640,360" gives the size (200, 50) and the
    // centre (640, 360).
    const auto sign = text.find('@');
    if (sign == std::string::npos || !parseSize(text.substr(0, sign), size))
        return false;
    float x = 0, y = 0;
    char comma = 0, tail = 0;
    // The last %c is there to catch leftovers: "640,360" fills three values, "640,360px" fills
    // four and is refused. The comma expression stores the point once the other tests have passed
    // and then yields true.
    return std::sscanf(text.c_str() + sign + 1, "%f%c%f%c", &x, &comma, &y, &tail) == 3 &&
           comma == ',' && (at = {x, y}, true);
}

// The offset from the anchor's position to the object's, in world units. An anchor at (400, 300)
// and an arrow at (400, 420) give 0 and 120, so the output does not change when both move
// together.
std::string rel(const engine::GameObject& anchor, const engine::GameObject& o) {
    const Vector3 a = anchor.transform().position();
    const Vector3 b = o.transform().position();
    return "(" + fixed(b.x - a.x) + "," + fixed(b.y - a.y) + ")";
}

// Returns an empty text on success, otherwise one line that names the picture. No frame is run in
// here, so the dump describes the state that was drawn.
std::string write(engine::Engine& engine, const std::string& dir, const std::string& name,
                  int width, int height) {
    // With an error code create_directories does not throw, and an existing folder is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto base = std::filesystem::path(dir) / name;
    const std::string error = render::renderToPng(engine, width, height, base.string() + ".png");
    if (!error.empty())
        return name + ".png: " + error + "\n";
    std::ofstream(base.string() + ".txt", std::ios::binary) << engine::TreeDump::dump(engine);
    return {};
}

// Fonts measured as drawn, the screen's size and the tutorial's templates, for one command.
class TutorialStage {
  public:
    explicit TutorialStage(Vector2 screen)
        : width(static_cast<int>(screen.x)), height(static_cast<int>(screen.y)) {
        // The manual clock, fonts and screen size must be in place before content or views are
        // created, since text is measured and laid out with them.
        engine.useManualClock();
        engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
        engine::Screen::setSize(width, height);
    }
    // The standard metrics are set for the whole process, so they are taken back when the command
    // ends. This body runs before the engine member is destroyed.
    ~TutorialStage() { engine::FontMetrics::setStandard(nullptr); }
    void run(double seconds, double dt = 1.0 / 60.0) {
        // Runs frames until the summed time reaches `seconds`: 0.3 s at 1/60 s is about 18 frames.
        // The sum is in floating point, so rounding can add a frame.
        for (double t = 0; t < seconds; t += dt)
            engine.step(dt);
    }

    engine::Engine engine;
    int width;
    int height;
};

// Runs `body` on a stage of `screen` with the content and the tutorial's templates, then writes
// DIR/NAME.png and its dump. `body` returns an error text (the command's exit code 1) or empty.
template <class Body>
UiToolResult onStage(Vector2 screen, const std::string& dir, const std::string& name, Body body) {
    // Outlives the block below, so the card stage is destroyed while its engine still exists.
    TutorialStage stage(screen);
    UiToolResult result;
    {
        CardStage cards(stage.engine, "");
        // Without a card factory the content did not load, and the body is not run.
        if (!cards.factory())
            return finished(1, "", cards.error() + "\n");
        registerTutorialViewTemplates();
        // The body appends straight to result.out, so lines printed before an error still reach
        // the user along with it.
        if (std::string error = body(stage, cards, result.out); !error.empty())
            return finished(1, result.out, error + "\n");
        // Inside the block because the card stage and its canvas must still be there to be drawn.
        result.err += write(stage.engine, dir, name, stage.width, stage.height);
    }
    if (!result.err.empty())
        result.exitCode = 1;
    return result;
}

// The text key of the first tutorial step in the content for this kind of widget. Steps without a
// key or with an empty one are passed over; an empty result means that none was found. Needs the
// content, so it is called from inside onStage.
std::string stepText(TutorialWidget widget) {
    if (const auto list = JsonTools::getList<TutorialStep>(false))
        for (const auto& step : *list)
            if (step && step->widget == widget && step->textKey && !step->textKey->empty())
                return *step->textKey;
    return {};
}

// Tags a plain image as the chosen tutorial widget, shows a step that points at it, and prints the
// place of arrow, box and bubble relative to that image.
UiToolResult runStep(const std::vector<std::string>& args) {
    std::string widgetName, locationName, anchorText, screenText = "1920x1080", key, out;
    bool arrow = false;
    CLI::App app("Shows one tutorial step beside a sample anchor.", "quillmoor-ui tutorial-step");
    app.add_option("--widget", widgetName, "the anchor's kind (W)")->required();
    app.add_option("--location", locationName, "where the text goes (L)")->required();
    app.add_flag("--arrow", arrow, "an arrow points at the anchor");
    app.add_option("--anchor", anchorText, "the anchor's size and centre (WxH@X,Y)")->required();
    app.add_option("--screen", screenText, "the screen's size (WxH)");
    app.add_option("--text", key, "the step's text key (KEY)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    // Names are looked up and sizes parsed before onStage is entered, so a mistyped option ends
    // with exit code 2 without loading content.
    const auto widget = enumFromName<TutorialWidget>(widgetName);
    const auto location = enumFromName<TutorialTextLocation>(locationName);
    Vector2 size, at, screen;
    if (!widget)
        return finished(2, "", "--widget: no tutorial widget '" + widgetName + "'\n");
    if (!location)
        return finished(2, "", "--location: no text location '" + locationName + "'\n");
    if (!parseAnchor(anchorText, size, at))
        return finished(2, "", "--anchor: WxH@X,Y, not '" + anchorText + "'\n");
    if (!parseSize(screenText, screen))
        return finished(2, "", "--screen: WxH, not '" + screenText + "'\n");

    return onStage(
        screen, out, "tutorial-step",
        [&](TutorialStage& stage, CardStage& cards, std::string& printed) -> std::string {
            engine::Image* anchor =
                engine::UiFactory::image("Anchor", cards.canvas(), kAnchorColour, size);
            engine::RectTransform& rect = anchor->rectTransform();
            // Anchored at the parent's lower left corner, so --anchor's X,Y count from there.
            rect.setAnchorMin({0.f, 0.f});
            rect.setAnchorMax({0.f, 0.f});
            rect.setAnchoredPosition(at);
            // Marks the image as the widget that the step below names; both use the same value.
            TutorialWidgetUI::tag(anchor->gameObject(), *widget);

            // The step view gets a canvas of its own beside the one with the anchor. Its scaler is
            // switched off so that it does not resize the view against the anchor's units.
            engine::GameObject* layer = engine::UiFactory::canvas("TutorialManager");
            if (auto* scaler = layer->getComponent<engine::CanvasScaler>())
                scaler->setEnabled(false);
            engine::GameObject* root =
                stage.engine.instantiate(TutorialManager::kStepViewTemplate, layer);
            auto* view = root ? root->getComponent<TutorialStepController>() : nullptr;
            if (!view)
                return "the step view template gives no step view";
            // Built by hand rather than taken from the content, so any mix of widget, location and
            // arrow can be tried. The content is asked just for a text key when --text is absent.
            auto step = std::make_shared<TutorialStep>();
            step->widget = *widget;
            step->location = *location;
            step->showArrow = arrow;
            step->blackBackground = true;
            step->textKey = key.empty() ? stepText(*widget) : key;
            view->show(step, &anchor->gameObject(), {});
            // Frames must pass before the positions are read, as the view places its parts while
            // it runs.
            stage.run(0.3);
            engine::GameObject* anchorObject = &anchor->gameObject();
            printed += "anchor size=" + fixed(size.x) + "x" + fixed(size.y) + " at=(" +
                       fixed(at.x) + "," + fixed(at.y) + ")\n";
            // An arrow that exists but is inactive counts as none. The arrow prints a line either
            // way, whereas box, bubble and custom tooltip are left out when they do not show.
            if (engine::GameObject* a = view->arrowTransform.get(); a && a->activeSelf())
                printed += "arrow at=" + rel(*anchorObject, *a) +
                           " angle=" + fixed(a->transform().localRotationZ()) + "\n";
            else
                printed += "arrow none\n";
            // The text component is optional; without it the line ends in an empty text.
            if (TooltipCoreTutorialUI* box = view->textBox(); box && box->gameObject().activeSelf())
                printed += "box at=" + rel(*anchorObject, box->gameObject()) +
                           " text=" + (box->_text ? box->_text->text() : std::string()) + "\n";
            if (ChatBubbleUI* bubble = view->chatBubble();
                bubble && bubble->gameObject().activeSelf())
                printed += "bubble at=" + rel(*anchorObject, bubble->gameObject()) + " inverted=" +
                           (bubble->_backgroundInverted &&
                                    bubble->_backgroundInverted->gameObject().activeSelf()
                                ? "1"
                                : "0") +
                           "\n";
            if (engine::GameObject* custom = view->customTooltip())
                printed += "custom " + custom->name() + "\n";
            // Sorting layer and order tell where the step view is drawn among the canvases, which
            // positions alone do not show.
            if (auto* canvas = root->getComponent<engine::Canvas>())
                printed += "layer " + canvas->sortingLayerName() + " order " +
                           std::to_string(canvas->sortingOrder) + "\n";
            return {};
        });
}

// Has nothing to print: its result is the picture and the dump, taken after 0.2 s.
UiToolResult runWelcome(const std::vector<std::string>& args) {
    std::string out;
    CLI::App app("Shows the welcome screen.", "quillmoor-ui welcome");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    return onStage({1920.f, 1080.f}, out, "welcome",
                   [](TutorialStage& stage, CardStage& cards, std::string&) -> std::string {
                       // The one failure of its own is a missing template, which onStage turns
                       // into exit code 1.
                       if (!stage.engine.instantiate("Welcome View", cards.canvas()))
                           return "no Welcome View template";
                       stage.run(0.2);
                       return {};
                   });
}

// Runs the tips component on a bare text and prints alpha and text after every frame, so fades and
// changes of tip can be followed.
UiToolResult runTips(const std::vector<std::string>& args) {
    std::string category = GameTips::kDefaultCategory, out;
    bool noRandom = false;
    double dt = 1.0 / 60.0;
    int frames = 60;
    CLI::App app("Cycles a loading screen's tips.", "quillmoor-ui tips");
    app.add_option("--category", category, "the tips' category (C)")->required();
    app.add_flag("--no-random", noRandom, "the tips in content order");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to run (N)")
        ->required()
        ->check(CLI::Range(1, 100000));
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    return onStage(
        {1920.f, 1080.f}, out, "tips",
        [&](TutorialStage& stage, CardStage& cards, std::string& printed) -> std::string {
            // Loading is waited for, so the tips are there before the component starts and the
            // output does not depend on how fast a loader finishes.
            JsonTools::loadHeavyJsons(false);
            JsonTools::waitForHeavyJsons();
            engine::GameObject* holder =
                engine::UiFactory::object("Tip", cards.canvas(), {1400.f, 120.f});
            // Kept inactive while it is put together, so the component does not start before its
            // text, canvas group, category and order are set. Activating it any earlier could
            // start it half filled.
            holder->setActive(false);
            auto* tips = holder->addComponent<GameTips>();
            engine::Text* text = engine::UiFactory::text("Text", holder, "", 36, {1400.f, 120.f});
            text->setAlignment(engine::TextAnchor::MiddleCenter);
            tips->gameTip_text = text;
            tips->canvasGroup = holder->addComponent<engine::CanvasGroup>();
            tips->category = category;
            // With --no-random the tips come in content order, which makes two runs comparable
            // line by line.
            tips->randomizeTips = !noRandom;
            holder->setActive(true);
            for (int i = 1; i <= frames; ++i) {
                stage.engine.step(dt);
                printed += "frame=" + std::to_string(i) + " t=" + fixed(stage.engine.time()) +
                           " alpha=" + fixed(tips->canvasGroup->alpha) + " text=" + text->text() +
                           "\n";
            }
            return {};
        });
}

// X,Y
bool parsePoint(const std::string& text, Vector2& at) {
    // Works like the second half of parseAnchor: "20,20" reads three values and passes, "20,20,5"
    // reads four and fails. `at` is left alone on failure.
    float x = 0, y = 0;
    char comma = 0, tail = 0;
    return std::sscanf(text.c_str(), "%f%c%f%c", &x, &comma, &y, &tail) == 3 && comma == ',' &&
           (at = {x, y}, true);
}

// The screen point over the middle of the first glyph of each link of `text`, in link order.
std::vector<Vector2> linkCentres(const engine::Text& text) {
    // Has one entry per link found so far, so its size also tells which links are done.
    std::vector<Vector2> out;
    const auto& layout = text.layout();
    const engine::RectTransform* rect = text.gameObject().rectTransform();
    for (const auto& g : layout.glyphs()) {
        // Glyphs outside a link or without a line are skipped, and so are the later glyphs of a
        // link. With glyphs of links 0, 0, 1 the first makes the size 1, the second is skipped as
        // 0 < 1, and the third makes the size 2.
        if (g.link < 0 || g.line < 0 || g.link < static_cast<int>(out.size()))
            continue;
        const auto& line = layout.lines()[g.line];
        // Glyph offsets count from the rect's left edge and line offsets from its top edge. With
        // xMin -800, a line offset of 500, g.x 100 and an advance of 20 the local x is -800 + 500
        // + 100 + 10 = -190.
        const Vector3 local{rect->rect().xMin() + line.offsetX + g.x + g.advance / 2.f,
                            rect->rect().yMax() + line.topY - line.height / 2.f, 0.f};
        // From the label's own space to the world, which takes in the label's place on the canvas.
        const Vector3 world = text.transform().transformPoint(local);
        out.resize(static_cast<std::size_t>(g.link) + 1, Vector2{world.x, world.y});
    }
    return out;
}

// Prints the place of each link, moves the pointer to one of them or to --at, and reports the
// hint's state and panel.
UiToolResult runKeyword(const std::vector<std::string>& args) {
    std::string text, atText, out;
    CLI::App app("Hovers a keyword of a text and shows its hint.", "quillmoor-ui keyword");
    app.add_option("--text", text,
                   "the text, keywords as <link=\"NAME\">NAME</link> (T)")
        ->required();
    app.add_option("--at", atText, "the pointer in screen pixels (X,Y; default: the first link)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    // Filled from --at here, or from the first link once the text is laid out.
    Vector2 at;
    if (!atText.empty() && !parsePoint(atText, at))
        return finished(2, "", "--at: X,Y, not '" + atText + "'\n");
    return onStage(
        {1920.f, 1080.f}, out, "keyword",
        [&](TutorialStage& stage, CardStage& cards, std::string& printed) -> std::string {
            // Templates, a clean manager, enabled tooltips and the keyword map all come before the
            // HintKeyword component is added, since it draws on them once it runs.
            registerTooltipTemplates();
            ToolTipCoreManager::reset();
            TooltipCore::setEnabledToolTips(true);
            Keyword::initMap();
            engine::Text* label =
                engine::UiFactory::text("Text", cards.canvas(), text, 40, {1600.f, 120.f});
            label->setSupportRichText(true);
            label->setAlignment(engine::TextAnchor::MiddleCenter);
            engine::UiFactory::place(label->gameObject(), {0.f, -200.f}, {1600.f, 120.f});
            auto* hint = label->gameObject().addComponent<HintKeyword>();
            // The label must be laid out before linkCentres reads its glyphs.
            CardStage::settle(stage.engine);
            const std::vector<Vector2> links = linkCentres(*label);
            for (std::size_t i = 0; i < links.size(); ++i)
                printed += "link " + std::to_string(i) + " at=(" + fixed(links[i].x) + "," +
                           fixed(links[i].y) + ")\n";
            // The default point needs a link. With --at a text without links is allowed, which
            // lets a hover beside any keyword be tried.
            if (atText.empty()) {
                if (links.empty())
                    return "the text has no link to hover";
                at = links.front();
            }
            engine::UiDriver driver(stage.engine, 1.0 / 60.0);
            // The pointer stays where it is put, so the frames after it all count towards the
            // hover.
            driver.moveTo(at);
            stage.run(0.3);
            printed += "pointer at=(" + fixed(at.x) + "," + fixed(at.y) + ") state=" +
                       std::string(tooltipStateName(hint->getState())) + "\n";
            // The cast gives null both when there is no panel and when the panel is of a kind
            // without a title; either prints "panel none".
            const auto* panel = dynamic_cast<const TooltipCoreTitleUI*>(hint->_toolTipUI.get());
            // Looks at the parents as well: an active panel under an inactive parent does not
            // show.
            if (panel && panel->gameObject().activeInHierarchy()) {
                const Vector3 p = panel->transform().position();
                printed += "title " + (panel->_title ? panel->_title->text() : std::string()) +
                           "\ntext " + (panel->_text ? panel->_text->text() : std::string()) +
                           "\npanel at=(" + fixed(p.x) + "," + fixed(p.y) + ")\n";
            } else {
                printed += "panel none\n";
            }
            // Done inside the body, while the engine and the panels still exist.
            ToolTipCoreManager::reset();
            return {};
        });
}

// Steps through all pages of the popup, closes it by going past the last one, and opens it anew
// for the command's main picture.
UiToolResult runHint(const std::vector<std::string>& args) {
    std::string texts, out;
    CLI::App app("Pages through the tutorial's hint popup.", "quillmoor-ui tutorial-hint");
    app.add_option("--texts", texts, "the pages, split at '|' (A|B|C)")->required();
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    std::vector<std::string> pages;
    // "A|B" is cut at 1 into "A", then from 2 to the end into "B". Nothing is dropped: "A||C"
    // gives three pages with an empty one in the middle, and a text without '|' gives one page.
    for (std::size_t from = 0;;) {
        const auto bar = texts.find('|', from);
        pages.push_back(texts.substr(from, bar == std::string::npos ? bar : bar - from));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    return onStage(
        {1920.f, 1080.f}, out, "tutorial-hint",
        [&](TutorialStage& stage, CardStage& cards, std::string& printed) -> std::string {
            registerTooltipTemplates();
            // The factory comes before the popup, whose pages rely on it. Both the object and the
            // registered instance are required.
            if (!stage.engine.instantiate("IconTextFactory", cards.canvas()) ||
                !IconTextFactory::instance())
                return "the IconTextFactory template gives no factory";
            engine::GameObject* root = stage.engine.instantiate("Tutorial Hint View", cards.canvas());
            auto* popup = root ? root->getComponent<TutorialHintController>() : nullptr;
            if (!popup)
                return "no Tutorial Hint View template";
            // The plain pointer cannot tell whether the popup has been destroyed; this reference
            // gives null once it has.
            engine::Ref<TutorialHintController> alive(popup);
            popup->setup(pages);
            stage.run(0.1);
            // Every page but the first is shown and written as it comes; the first is the
            // command's own picture, shown again at the end.
            for (std::size_t page = 0; page < pages.size(); ++page) {
                // Page 0 is already on show after setup, so next is called for the later pages
                // alone. Three pages A|B|C write tutorial-hint-1 and tutorial-hint-2 here, and
                // onStage writes tutorial-hint.
                if (page > 0) {
                    popup->next();
                    stage.run(0.1);
                }
                const engine::GameObject* mark = popup->nextIconRow.get();
                // The popup's own index is printed and not the loop's, so the output shows whether
                // the two keep step.
                printed += "page=" + std::to_string(popup->currentIndex) +
                           " next=" + (mark && mark->activeSelf() ? "1" : "0") +
                           " text=" + popup->texts[page] + "\n";
                if (page == 0)
                    continue;
                if (std::string error = write(stage.engine, out,
                                              "tutorial-hint-" + std::to_string(page),
                                              stage.width, stage.height);
                    !error.empty())
                    return error;
            }
            // One call past the last page asks the popup to close. `popup` must not be used after
            // this; `alive` tells whether it is gone.
            popup->next();
            stage.run(0.1);
            printed += std::string("closed=") + (alive.get() ? "0" : "1") + "\n";
            // The first page again for the picture.
            root = stage.engine.instantiate("Tutorial Hint View", cards.canvas());
            if (auto* again = root ? root->getComponent<TutorialHintController>() : nullptr)
                again->setup(pages);
            // Frames for the new popup to lay itself out before onStage draws it.
            stage.run(0.1);
            return {};
        });
}

}  // namespace

// An empty result means that the command is not one of these, which a caller can tell from a
// command that ran and failed.
std::optional<UiToolResult> runTutorialCommand(const std::vector<std::string>& args) {
    if (args.empty())
        return std::nullopt;
    // Drops the command's name, as the parsers expect options alone. The check for empty arguments
    // must come first, since begin() + 1 is not valid on an empty vector.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "tutorial-step")
        return runStep(rest);
    if (args[0] == "welcome")
        return runWelcome(rest);
    if (args[0] == "tips")
        return runTips(rest);
    if (args[0] == "keyword")
        return runKeyword(rest);
    if (args[0] == "tutorial-hint")
        return runHint(rest);
    return std::nullopt;
}

}  // namespace qm::tools
