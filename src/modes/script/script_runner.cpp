/*
 * Plays a parsed script against the engine one step at a time and writes what happens as text
 * lines. run hands each step to runStep, which sends input events and advances the engine through
 * step() or frame(); report then prints what changed since it last ran. Both ways of advancing go
 * through pump, which sets gone_ once the screen is closed, and the loops stop on that flag. A
 * failing step goes through fail, whose code becomes the result of the run: 1 for a wait that ran
 * out or a closed screen, 2 for a step that could not be carried out.
 */
#include "modes/script/script_runner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/recorder.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "net/game_session.h"
#include "shell/menu_manager.h"
#include "modes/script/battle_places.h"

namespace qm {
namespace {

// A recorded event's line; empty for events the script does not show.
std::string lineOf(const engine::RecordedEvent& e) {
    // Fewer than ten digits are read as a number, which keeps std::stoll within range. A number
    // that is no view type, or any other text, is printed as it was recorded.
    if (e.name == "open") {
        // The widgets' hook records the view's number.
        if (!e.payload.empty() && e.payload.size() < 10 &&
            e.payload.find_first_not_of("0123456789") == std::string::npos)
            if (const auto type = viewTypeFromInt(std::stoll(e.payload)))
                return "open: " + std::string(viewTypeName(*type));
        return "open: " + e.payload;
    }
    if (e.name == "toast")
        return "toast: " + e.payload;
    if (e.name == "sound played") {
        // A catalogue clip is recorded by its address; the line names it as the audio manager
        // does (without "audio_").
        constexpr std::string_view prefix = "audio_";
        const std::string_view clip = e.payload;
        return "sound: " + std::string(clip.starts_with(prefix) ? clip.substr(prefix.size()) : clip);
    }
    if (e.name == "frame sent")
        return "sent: " + e.payload;
    return {};
}

// A drag's moves between its two places, one frame each.
constexpr int DRAG_STEPS = 8;

// Sends over the current session's socket, and returns false when there is no session or no
// socket, which makes a push step fail.
bool defaultSendControl(const std::string& frame) {
    if (!GameSession::Exists() || !GameSession::Instance()->ws())
        return false;
    GameSession::Instance()->ws()->debugSendDirect(frame);
    return true;
}

}  // namespace

// Adding a name a second time replaces the earlier operation.
void ScriptOperations::add(std::string name, ScriptOperation operation) {
    operations_[std::move(name)] = std::move(operation);
}

const ScriptOperation* ScriptOperations::find(std::string_view name) const {
    const auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err,
                           ScriptRunOptions options, const ScriptOperations& operations)
    : engine_(engine), out_(out), err_(err), options_(std::move(options)), operations_(operations),
      engineInput_(engine) {
    // options has been moved from by now, so the input is taken from the member. The runner's own
    // engineInput_ serves when the caller gave none.
    input_ = options_.input ? options_.input.get() : &engineInput_;
    if (!options_.sendControl)
        options_.sendControl = defaultSendControl;
    // Events recorded before the runner existed are skipped; report starts from this index.
    recorded_ = engine::Recorder::current().events().size();
    bus_ = NotificationManager::Instance();
    if (bus_)
        for (const std::string& name : options_.events) {
            // The name is captured by value, because the callback outlives this loop.
            NotificationCallback callback([this, name](const std::any&) {
                report();  // what led to the event comes first
                out_ << "event: " << name << "\n";
            });
            bus_->addObserver(name, callback);
            // The same callback is kept with its name, since the destructor needs both to remove
            // the observer.
            observers_.emplace_back(name, callback);
        }
}

ScriptRunner::~ScriptRunner() {
    // The callbacks hold this runner's address, so they must go before it does. If the manager has
    // been replaced or is gone, bus_ points to an old one and must not be used.
    if (bus_ && bus_ == NotificationManager::Instance())
        for (const auto& [name, callback] : observers_)
            bus_->removeObserver(name, callback);
}

// Prints what changed since the last call: first the caller's own lines, then new recorder events,
// the current view, closed popups and a new top popup. recorded_, view_ and popups_ remember what
// was already told, so a call with no change adds none of the runner's own lines.
void ScriptRunner::report() {
    if (options_.reportFirst)
        options_.reportFirst(out_);
    const auto& events = engine::Recorder::current().events();
    // With 40 events reported and only 3 now in the list, the index would point past the end, so
    // counting starts again and those 3 are printed.
    if (recorded_ > events.size())
        recorded_ = 0;  // the recorder was cleared
    for (; recorded_ < events.size(); ++recorded_)
        if (const std::string line = lineOf(events[recorded_]); !line.empty())
            out_ << line << "\n";
    const MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    // view_ is updated for NULL_VIEW too, though no line is printed then. Going from a view to
    // none and back therefore prints that view again.
    if (const ViewType view = menus->getCurrentViewType(); view != view_) {
        view_ = view;
        if (view != ViewType::NULL_VIEW)
            out_ << "view: " << viewTypeName(view) << "\n";
    }
    // Runs before the top popup is looked at, so a closed popup is told before the one that
    // follows it. erase returns the next iterator, hence no increment in that case.
    for (auto it = popups_.begin(); it != popups_.end();) {
        if (menus->getPopup(*it)) {
            ++it;
            continue;
        }
        out_ << "closed: " << viewTypeName(*it) << "\n";
        it = popups_.erase(it);
    }
    // Only the topmost popup is looked at, and insert succeeds only when it was not yet known. One
    // that opens beneath another is announced when it first comes out on top.
    if (const ViewType top = menus->getTopPopupType();
        top != ViewType::NULL_VIEW && popups_.insert(top).second)
        out_ << "popup: " << viewTypeName(top) << "\n";
}

// Gives the caller's hook its turn before a frame. Once the hook returns false, gone_ stays set,
// the hook is not called again and no further frame runs.
bool ScriptRunner::pump() {
    if (!gone_ && options_.beforeFrame && !options_.beforeFrame())
        gone_ = true;
    return !gone_;
}

// Advances one frame without a report and without keeping to real time; frame() does both.
void ScriptRunner::step() {
    if (pump())
        engine_.step(options_.dt);
}

void ScriptRunner::frame() {
    // Taken before pump, so the hook's time counts as part of the frame. With dt 0.02 and pace 2
    // the frame is given 0.01 s; a pace of 0 or less gives it the full dt.
    const auto start = std::chrono::steady_clock::now();
    if (!pump())
        return;
    engine_.step(options_.dt);
    report();
    // With a connection the frames keep to real time, so replies arrive within the waits.
    if (GameSession::Exists())
        std::this_thread::sleep_until(start +
                                      std::chrono::duration<double>(
                                          options_.pace > 0 ? options_.dt / options_.pace
                                                            : options_.dt));
}

// Reports first, so that the events leading up to the failure are already in the output when the
// error line is written.
int ScriptRunner::fail(const std::string& line, int code) {
    report();
    err_ << line << "\n";
    return code;
}

bool ScriptRunner::holds(const std::string& condition) const {
    if (condition == "idle") {
        const MenuManager* menus = MenuManager::Instance();
        if (menus && menus->isStartingDialog())
            return false;
        // Without a connection nothing can be outstanding, so that counts as idle; with one, both
        // its queued and its waiting lists must be empty.
        const auto* ws = GameSession::Exists() ? GameSession::Instance()->ws() : nullptr;
        return !ws || (ws->queued().empty() && ws->waiting().empty());
    }
    if (const auto turn = turnOfUntil(condition))
        return playerTurnReady(*turn);
    // What is left is "view X" or "popup X", and the name starts after 5 or 6 characters. A
    // condition that does not begin with "view " is read as a popup.
    const bool view = condition.starts_with("view ");
    const auto type = viewTypeFromName(condition.substr(view ? 5 : 6));
    const MenuManager* menus = MenuManager::Instance();
    if (!type || !menus)
        return false;
    return view ? menus->getCurrentViewType() == *type : menus->getPopup(*type) != nullptr;
}

std::optional<engine::Vector2> ScriptRunner::pointOf(const std::string& place) {
    std::istringstream words(place);
    std::string kind;
    words >> kind;
    if (kind == "point") {
        float x = 0, y = 0;
        // Both numbers must be there and end the text: "point 100 250" gives (100, 250), while
        // "point 100" or a third number gives nothing.
        if (words >> x >> y && words.eof() && std::isfinite(x) && std::isfinite(y))
            return engine::Vector2{x, y};
        return std::nullopt;
    }
    const std::string path = battlePlacePath(place);
    if (path.empty())
        return std::nullopt;
    return engine::UiDriver(engine_, options_.dt).centreOf(path);
}

// The left button held shows as finger 0, as the window's input gives it.
void ScriptRunner::press(engine::Vector2 point) {
    input_->moveMouse(point);
    input_->button(0, true, point, true);
    frame();
}

void ScriptRunner::moveTo(engine::Vector2 point) {
    input_->moveMouse(point);
    frame();
}

// The move has a frame of its own before the button goes up, so the release happens where the
// pointer already is. A tap thus takes three frames: press, move and release.
void ScriptRunner::release(engine::Vector2 point) {
    moveTo(point);
    input_->button(0, false, point, true);
    frame();
}

// Returns 0 when the step is done and a failure code otherwise. It also returns 0 when the screen
// closes midway, so run has to check gone_ afterwards.
int ScriptRunner::runStep(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap:
        case Kind::Drag: {
            // Both places are resolved before any input is sent, so a drag with an unknown target
            // fails without leaving the button held. The points are then fixed, even if an object
            // moves during the drag.
            const auto from = pointOf(step.text);
            if (!from)
                return fail("place: nothing at " + step.text, 2);
            const auto to = step.kind == Kind::Drag ? pointOf(step.target) : from;
            if (!to)
                return fail("place: nothing at " + step.target, 2);
            if (step.kind == Kind::Down || step.kind == Kind::Tap || step.kind == Kind::Drag)
                press(*from);
            if (step.kind == Kind::Move)
                moveTo(*from);
            // The last move, at 8/8, lands on the target itself. From x 100 to x 180 the moves go
            // to 110, 120 and so on up to 180; with the press and the two frames of release, a
            // drag takes 11 frames.
            if (step.kind == Kind::Drag)
                for (int i = 1; i <= DRAG_STEPS && !gone_; ++i)
                    moveTo(engine::Vector2::lerp(*from, *to, static_cast<float>(i) / DRAG_STEPS));
            if (step.kind == Kind::Up || step.kind == Kind::Tap || step.kind == Kind::Drag)
                release(*to);
            return 0;
        }
        case Kind::Click:
        case Kind::RightClick: {
            const std::string path = battlePlacePath(step.text);
            const auto centre =
                path.empty() ? std::nullopt : engine::UiDriver(engine_, options_.dt).centreOf(path);
            if (!centre)
                return fail((step.kind == Kind::Click ? "click: no object at " : "rclick: no object at ") +
                                step.text,
                            2);
            // Move, press, release: a frame each, as the event system needs to see them.
            const int button = step.kind == Kind::Click ? 0 : 1;
            input_->moveMouse(*centre);
            this->step();
            input_->button(button, true, *centre, false);
            this->step();
            input_->button(button, false, *centre, false);
            this->step();
            report();
            return 0;
        }
        case Kind::Key: {
            // The press and the release get a frame each, so that the engine steps once with the
            // key down.
            const engine::KeyCode key = engine::keyCodeFromName(step.text);
            input_->key(key, true);
            this->step();
            input_->key(key, false);
            this->step();
            report();
            return 0;
        }
        case Kind::Type:
            input_->text(step.text);
            this->step();
            report();
            return 0;
        case Kind::Wait: {
            // Time is the engine's, not the clock's. Rounding can leave a sum of frame times just
            // short of the end: adding 0.1 ten times gives 0.9999999999999999, and without the
            // 1e-9 a wait of 1 s would then run one frame too many.
            const double end = engine_.time() + step.seconds;
            while (!gone_ && engine_.time() + 1e-9 < end)
                frame();
            return 0;
        }
        case Kind::Until: {
            // Checked before waiting, so a misspelt view name fails at once with code 2 and does
            // not use up the whole waiting time.
            const bool known = step.text == "idle" || turnOfUntil(step.text) ||
                               viewTypeFromName(step.text.substr(step.text.find(' ') + 1));
            if (!known)
                return fail("until: no view " + step.text.substr(step.text.find(' ') + 1), 2);
            const double end = engine_.time() + options_.untilSeconds;
            // The condition is tested before the first frame and before each look at the time
            // limit. One that already holds costs no frame, and one that comes true on the last
            // frame still counts.
            while (!gone_ && !holds(step.text)) {
                if (engine_.time() >= end)
                    return fail("until " + step.text + ": not within " +
                                    engine::TreeDump::number(options_.untilSeconds) + " s",
                                1);
                frame();
            }
            return 0;
        }
        case Kind::Op: {
            const ScriptOperation* operation = operations_.find(step.text);
            if (!operation)
                return fail("op " + step.text + ": unknown operation", 2);
            std::string answer;
            // Operations throw for missing or wrong arguments. Any other std::exception they let
            // out is reported in the same way and ends the script too.
            try {
                answer = (*operation)(step.arguments.tree());
            } catch (const std::exception& e) {
                return fail("op " + step.text + ": bad arguments: " + e.what(), 2);
            }
            // What the operation caused is printed before its answer.
            report();
            out_ << "op " << step.text << ": " << answer << "\n";
            return 0;
        }
        case Kind::Push: {
            // The step's arguments become the inner frame of a testPush message. No frame is run
            // here, so a reply shows up only in later steps.
            const nlohmann::json frame{{"message", "testPush"}, {"frame", step.arguments.tree()}};
            if (!options_.sendControl(frame.dump()))
                return fail("push: no connection to the server", 2);
            return 0;
        }
        case Kind::Shot: {
            // The error code is not looked at: if the folder cannot be made, opening the file
            // fails and the test on dump below tells it.
            std::error_code ec;
            std::filesystem::create_directories(options_.outDir, ec);
            const auto base = std::filesystem::path(options_.outDir) / step.text;
            std::ofstream dump(base.string() + ".txt", std::ios::binary);
            dump << engine::TreeDump::dump(engine_);
            // After the tree, the controls a click at their centre would miss, those the
            // screen's edge cuts, and the labels whose ink strays.
            engine::UiDriver driver(engine_);
            for (const std::string& covered : driver.coveredControls())
                dump << "covered: " << covered << "\n";
            for (const std::string& outside : driver.controlsOutsideScreen())
                dump << "outside: " << outside << "\n";
            if (options_.checkLabels)
                for (const std::string& fault : options_.checkLabels(engine_))
                    dump << "text: " << fault << "\n";
            // A stream that failed to open stays failed, so one test after the last line is
            // enough.
            if (!dump)
                return fail("shot: cannot write " + base.string() + ".txt", 2);
            if (options_.writePng)
                if (const std::string error = options_.writePng(engine_, base.string() + ".png");
                    !error.empty())
                    return fail("shot: " + error, 2);
            return 0;
        }
    }
    return 0;
}

// Runs the steps in order and stops at the first failure. The report before the loop prints the
// view and popup that are already there, so they are not taken for the first step's doing.
int ScriptRunner::run(const std::vector<ScriptStep>& steps) {
    report();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const int code = runStep(steps[i]); code != 0)
            return code;
        // Checked after the step's own result, so a step that failed keeps its own message. Steps
        // are counted from 0.
        if (gone_)
            return fail("step " + std::to_string(i) + ": the screen was closed", 1);
    }
    report();
    return 0;
}

int runScriptFile(engine::Engine& engine, const std::string& file, std::ostream& out,
                  std::ostream& err, ScriptRunOptions options) {
    // The whole file is parsed before the runner is made, so a mistake in a late line keeps the
    // first steps from running too.
    const ScriptParse parsed = readScriptFile(file);
    // This error already names the file, so it is printed without the name that the other parse
    // errors get in front.
    if (parsed.error.starts_with("cannot read " + file)) {
        err << "script: " << parsed.error << "\n";
        return 2;
    }
    if (!parsed.error.empty()) {
        err << "script " << file << ": " << parsed.error << "\n";
        return 2;
    }
    ScriptRunner runner(engine, out, err, std::move(options));
    return runner.run(parsed.steps);
}

}  // namespace qm
