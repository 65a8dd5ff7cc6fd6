/*
 * Three commands each put one piece of tooltip interface on an offscreen canvas and report what it
 * shows: a hovered tooltip traced frame by frame, a text laid out in rows with inline icons, and
 * the detail box of a card. Each parses its arguments, builds a TooltipStage, sets up its widget
 * on the stage's canvas, steps the engine by hand, collects text from the live objects and ends
 * with TooltipStage::write. Values refused by the checks here give exit code 2 before a stage
 * exists; content, template and picture failures give 1. The stage owns the engine, so object
 * pointers taken from it must not outlive it.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/card.h"
#include "core/content/champion.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"
#include "platform/command_line.h"
#include "platform/device_info.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "ui/card_detail_box_split_row.h"
#include "ui/icon_text.h"
#include "ui/tool_tip_title.h"
#include "ui/tooltip_core.h"
#include "ui/tooltip_templates.h"
#include "widget_commands.h"

namespace qm::tools {

namespace {

using engine::Vector2;
using engine::Vector3;

// Used both as the screen's size and as the picture's, so one screen unit is one pixel; the
// screen's centre is (640, 360).
constexpr int kWidth = 1280, kHeight = 720;

// Two decimals keep the printed values short: 0.016667 becomes "0.02". snprintf cuts the text at
// 31 characters, so a huge value loses its tail and the buffer is not overrun.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Holds no blanks, so a reader that splits a line at blanks gets the vector in one piece:
// "(640.00,300.00,0.00)".
std::string vec(Vector3 v) { return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")"; }

// What the three commands share: the card stage, our templates, labels measured as they are
// drawn, and the picture with its tree dump at the end.
class TooltipStage {
  public:
    // The body runs once all members exist, so the card stage and the font metrics are in place
    // before the templates are registered. The manager is reached through static calls and
    // outlives a stage, hence the reset: a command must not start with what an earlier one in the
    // same process left there.
    explicit TooltipStage(const std::string& content) : stage_(engine_, content) {
        engine::Screen::setSize(kWidth, kHeight);
        registerTooltipTemplates();
        ToolTipCoreManager::reset();
    }
    // The body runs before the members are destroyed, so the manager is reset while the engine and
    // its objects still exist. Putting the device back here undoes --mobile on every return path.
    ~TooltipStage() {
        ToolTipCoreManager::reset();
        platform::Device::set(previousDevice_);
    }
    // A copy would reset the manager and put the device back a second time, so a stage cannot be
    // copied.
    TooltipStage(const TooltipStage&) = delete;
    TooltipStage& operator=(const TooltipStage&) = delete;

    engine::Engine& engine() { return engine_; }
    CardStage& cards() { return stage_; }
    engine::GameObject* canvas() const { return stage_.canvas(); }

    // Writes DIR/NAME.png and DIR/NAME.txt; false, with the reason in `err`, on failure.
    bool write(const std::string& dir, const std::string& name, std::string& err) {
        // The overload with an error code keeps a failure from throwing; a folder that already
        // exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The extensions are appended to the string and not replaced on the path, so a name with a
        // dot in it, such as "title-a.b", stays whole.
        const auto base = std::filesystem::path(dir) / name;
        const std::string error =
            render::renderToPng(engine_, kWidth, kHeight, base.string() + ".png");
        // An empty text means success. The dump is written after a good picture and with no frame
        // in between, so both files show the same state.
        if (!error.empty()) {
            err += name + ".png: " + error + "\n";
            return false;
        }
        std::ofstream(base.string() + ".txt", std::ios::binary) << engine::TreeDump::dump(engine_);
        return true;
    }

  private:
    // Declared first and so destroyed last: the members below are built on the engine.
    engine::Engine engine_;
    // Bound before the card stage is built, so frames run during that construction already follow
    // the manual clock.
    engine::ManualClock& clock_ = engine_.useManualClock();
    // Taken at construction, before a command can set another device; the destructor hands it
    // back.
    platform::DeviceInfo previousDevice_ = platform::Device::info();
    CardStage stage_;
    DrawnFontMetrics metrics_;  // after the stage, as its labels were always measured
};

// Splits at the first separator and demands that stof use up both halves: "200x50" gives (200,
// 50), while "200x50px" fails because stof stops after 2 of the 4 characters of "50px". Callers
// must look at `ok`, since the pair returned on failure does not tell.
Vector2 parsePair(const std::string& text, char separator, bool& ok) {
    const auto at = text.find(separator);
    ok = false;
    if (at == std::string::npos)
        return {};
    // stof throws on text that does not start with a number and on a value outside float's range;
    // both end as a plain failure with `ok` still false.
    try {
        std::size_t used = 0;
        const float a = std::stof(text.substr(0, at), &used);
        if (used != at)
            return {};
        const std::string rest = text.substr(at + 1);
        const float b = std::stof(rest, &used);
        if (used != rest.size())
            return {};
        ok = true;
        return {a, b};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// Puts the pointer on the element in frame 1, leaves it there, and prints the tooltip's state
// after each frame, so the trace shows the frame in which the delay ends. The last line tells
// where the panel ended up.
UiToolResult runTooltipCommand(const std::vector<std::string>& args) {
    std::string side = "Bottom", element = "200x50", at, out, content;
    bool mobile = false;
    double dt = 1.0 / 60.0;
    int frames = 60;
    CLI::App app("Hovers a tooltip frame by frame.", "quillmoor-ui tooltip");
    app.add_option("--side", side, "Bottom, Top, Left or Right")
        ->check(CLI::IsMember({"Bottom", "Top", "Left", "Right"}));
    app.add_flag("--mobile", mobile, "a mobile device: the finger rests on the element");
    app.add_option("--element", element, "the element's size (WxH)");
    app.add_option("--at", at, "the element's centre in screen pixels (X,Y)");
    app.add_option("--dt", dt, "seconds per frame (S)")->required()->check(CLI::PositiveNumber);
    app.add_option("--frames", frames, "frames to run (N)")->required()->check(CLI::Range(1, 10000));
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    bool ok = true;
    const Vector2 size = parsePair(element, 'x', ok);
    if (!ok || size.x <= 0.f || size.y <= 0.f)
        return finished(2, "", "--element: WxH with positive sizes, not '" + element + "'\n");
    // Without --at the element sits at (640, 360). The comma expression stores the parsed pair
    // first and tests `ok` second; an absent option skips the parse.
    Vector2 centre{kWidth / 2.f, kHeight / 2.f};
    if (!at.empty() && (centre = parsePair(at, ',', ok), !ok))
        return finished(2, "", "--at: X,Y, not '" + at + "'\n");

    TooltipStage stage(content);
    if (!stage.cards().error().empty())
        return finished(1, "", stage.cards().error() + "\n");
    engine::Engine& engine = stage.engine();
    // Must come after the stage has saved the previous device and before the tooltip is created,
    // so that the component meets the mobile device from its start.
    if (mobile) {
        // Until the stage ends, which puts the device back.
        platform::DeviceInfo info;
        info.platform = platform::RuntimePlatform::Android;
        platform::Device::set(info);
    }

    engine::Image* box = engine::UiFactory::image("Element", stage.canvas(), {0.3f, 0.45f, 0.75f, 1.f}, size);
    engine::RectTransform& rect = box->rectTransform();
    // With both anchors in the parent's lower left corner the anchored position counts from there,
    // so `centre` serves as the element's place and as the pointer's target alike.
    rect.setAnchorMin({0.f, 0.f});
    rect.setAnchorMax({0.f, 0.f});
    rect.setAnchoredPosition(centre);
    auto* tip = box->gameObject().addComponent<TooltipCore>();
    tip->_id = "tooltip_sample";
    tip->_pos = side == "Top" ? posFrom::Top
              : side == "Left" ? posFrom::Left
              : side == "Right" ? posFrom::Right
                                : posFrom::Bottom;
    // The same side for both kinds of device, so --side holds with --mobile too.
    tip->_posMobile = tip->_pos;
    // The tooltip's start asks for its panel; the catalogue answers over the next frames.
    CardStage::settle(engine);

    // Gets the same dt as the loop's own steps, so the frame that carries the pointer lasts as
    // long as the others.
    engine::UiDriver driver(engine, dt);
    UiToolResult result;
    for (int i = 1; i <= frames; ++i) {
        // The pointer call takes the place of engine.step in frame 1: with --frames 8 there is one
        // driver call and seven plain steps. No later call moves or lifts the pointer, so the
        // hover lasts to the end.
        if (i == 1 && mobile)
            driver.touchDown(0, centre);
        else if (i == 1)
            driver.moveTo(centre);
        else
            engine.step(dt);
        result.out += "frame=" + std::to_string(i) + " t=" + num(engine.time()) +
                      " state=" + std::string(tooltipStateName(tip->getState())) + "\n";
    }
    // A tooltip that got no panel prints "panel none", which stays distinct from a panel that
    // exists but is hidden ("active=0").
    if (const TooltipCoreUI* panel = tip->_toolTipUI.get()) {
        result.out += "panel active=" + std::string(panel->gameObject().activeSelf() ? "1" : "0") +
                      " local=" + vec(panel->transform().localPosition()) +
                      " world=" + vec(panel->transform().position()) + "\n";
    } else {
        result.out += "panel none\n";
    }
    // A failed picture changes the exit code and keeps the trace already collected.
    if (!stage.write(out, "tooltip", result.err))
        result.exitCode = 1;
    return result;
}

// Sets the text up through IconText, then reads the rows back from the holder's children, so the
// output tells what is on the canvas and not what was asked for.
UiToolResult runIconTextCommand(const std::vector<std::string>& args) {
    std::string text, out, content;
    int font = 56;
    float width = 980.f;
    bool checkImages = false;
    CLI::App app("Lays a text out in rows with inline icons.", "quillmoor-ui icontext");
    app.add_option("--text", text, "the message (T)")->required();
    app.add_option("--font", font, "the rows' font size (N)")->check(CLI::Range(1, 400));
    app.add_option("--width", width, "the rows' width (W)")->check(CLI::Range(1.f, 4000.f));
    app.add_flag("--check-images", checkImages, "put icons in front of stat, realm and level words");
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    TooltipStage stage(content);
    if (!stage.cards().error().empty())
        return finished(1, "", stage.cards().error() + "\n");
    engine::Engine& engine = stage.engine();
    // Instantiated ahead of the text because setup needs the factory; the check below stops the
    // command when either the object or the registered instance is missing.
    engine::GameObject* factory = engine.instantiate("IconTextFactory", stage.canvas());
    engine::GameObject* holder = engine::UiFactory::object("IconText", stage.canvas(), {width, 600.f});
    auto* group = holder->addComponent<engine::VerticalLayoutGroup>();
    // The group stacks the rows and leaves their width and height alone, since the rows bring
    // their own sizes.
    group->childControlWidth = false;
    group->childForceExpandHeight = false;
    group->childControlHeight = false;
    auto* iconText = holder->addComponent<IconText>();
    if (!factory || !IconTextFactory::instance())
        return finished(1, "", "the IconTextFactory template gives no factory\n");
    iconText->setup(text,
                    IconTextOptions()
                        .setFontSize(font)
                        .setAvailableWidth(width)
                        .setCheckForImages(checkImages)
                        .setHorizontalOverflow(engine::HorizontalWrapMode::Wrap),
                    true);
    // One frame lets the layout place rows and icons before their positions are read.
    engine.step(1.0 / 60.0);

    UiToolResult result;
    int index = 0;
    for (engine::GameObject* row : holder->children()) {
        const auto* label = row->getComponent<engine::Text>();
        // Children without a Text are not rows, and a destroyed one can still be in the list. The
        // index grows for printed rows alone, so the numbers have no gaps.
        if (!label || row->isDestroyed())
            continue;
        result.out += "row " + std::to_string(index++) + " " +
                      engine::TreeDump::quoted(label->text()) + "\n";
        for (engine::GameObject* child : row->children()) {
            const auto* image = child->getComponent<engine::Image>();
            if (!image)
                continue;
            // Icons are children of their row, so the x printed below is relative to the row and
            // not to the screen.
            const Vector2 s = child->rectTransform()->sizeDelta();
            result.out += "  icon " + (image->sprite() ? image->sprite()->name : std::string("none")) +
                          " size=" + num(s.x) + "x" + num(s.y) +
                          " x=" + num(child->transform().localPosition().x) + "\n";
        }
    }
    if (!stage.write(out, "icontext", result.err))
        result.exitCode = 1;
    return result;
}

// Prints one line for each visible text or split row of the box. --level is accepted for any card
// but takes effect for champions alone.
UiToolResult runTitleCommand(const std::vector<std::string>& args) {
    std::string cardId, out, content;
    int level = 1;
    CLI::App app("Renders the detail box of a card.", "quillmoor-ui title");
    app.add_option("--card", cardId, "the card (ID)")->required();
    app.add_option("--level", level, "a champion's level (N)")->check(CLI::Range(0, 100));
    app.add_option("--content", content, "a content folder or archive (SOURCE)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);

    TooltipStage stage(content);
    if (!stage.cards().error().empty())
        return finished(1, "", stage.cards().error() + "\n");
    engine::Engine& engine = stage.engine();
    std::shared_ptr<Card> card = findSampleCard(cardId);
    if (!card)
        return finished(1, "", "no card " + cardId + "\n");
    engine::GameObject* made = engine.instantiate("ToolTipTitle", stage.canvas());
    // Null both when the template is missing and when it lacks the component, so one check covers
    // the two.
    auto* box = made ? made->getComponent<ToolTipTitle>() : nullptr;
    if (!box)
        return finished(1, "", "the ToolTipTitle template gives no detail box\n");
    ZoomOption options;
    options.card = card;
    if (card->cardType == CardType::CHAMPION) {
        // A champion in play: its level and realms show in the split row.
        auto hero = std::make_shared<CardInstanceChampion>();
        // The level travels in a card instance and not in the card. Other card types leave
        // options.cardInstance unset.
        hero->id = "hero";
        hero->card = card;
        hero->level = level;
        hero->loreSpheres = card->loreSpheres;
        options.cardInstance = hero;
    }
    box->px = kWidth / 2.f;
    box->py = kHeight / 2.f;
    // A frame before setup lets the new box start; the two after show let its rows settle before
    // they are read and drawn.
    engine.step(1.0 / 60.0);
    box->setup(options);
    box->show();
    engine.step(1.0 / 60.0);
    engine.step(1.0 / 60.0);

    UiToolResult result;
    for (const auto& ref : box->visibleObjects) {
        // A reference whose object is gone gives null and is skipped. Text is tested before the
        // split row, so an object with both would print as a text row; one with neither prints
        // nothing.
        const engine::GameObject* o = ref.get();
        if (!o)
            continue;
        if (const auto* t = o->getComponent<engine::Text>())
            result.out += "row " + engine::TreeDump::quoted(t->text()) +
                          " size=" + std::to_string(t->fontSize()) + "\n";
        else if (o->getComponent<CardDetailBoxSplitRow>())
            result.out += "split row\n";
    }
    if (!stage.write(out, "title-" + cardId, result.err))
        result.exitCode = 1;
    return result;
}

}  // namespace qm::tools
