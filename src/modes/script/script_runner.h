#pragma once
// Runs a client script's steps (script_step.h) against the running client, frame by frame, and
// prints what the client did, in order, one line each:
//   open: T        a view asked for            view: T     the current full view became T
//   popup: T       a popup opened              closed: T   a popup closed
//   toast: TEXT    a toast shown               sound: C    a sound played
//   sent: FRAME    a frame sent (secrets masked)           event: NAME   a bus event of --events
//   op NAME: ANSWER                            an operation's answer
// Errors go to the error stream: a path that finds nothing, an unknown operation or arguments it
// cannot use end the run with 2; an "until" that does not hold within 60 s with 1.
//
// Frames run on the engine's manual clock at `dt`; while a session object exists they are paced
// to real time (or `pace` times faster), so the local server's replies and timed pushes arrive
// within the waits they take.
// Pushes travel as the local server's control frame "testPush" over the session's connection.
// Clicks, drags, keys and typing go through the options' input (script_input.h; the engine's own
// by default), and `beforeFrame` runs before every frame, the window's events handed over there.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/services/notification_manager.h"
#include "engine/math.h"
#include "modes/script/script_input.h"
#include "modes/script/script_step.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class Engine;
}

struct ScriptRunOptions {
    std::string outDir = ".";
    std::vector<std::string> events;
    double dt = 1.0 / 60.0;
    // While paced, each frame takes dt / pace seconds of real time: above 1 a run goes faster
    // than the game's clock, the local server's answers still coming within a few frames.
    double pace = 1.0;
    double untilSeconds = 60;
    // Writes the screen to a PNG file; an error text, empty on success. None: no picture.
    std::function<std::string(engine::Engine& engine, const std::string& path)> writePng;
    // The faults of the shown screen's labels, one text each (ink outside its rectangle, over
    // another label); a shot's dump gets a "text: " line per fault. None: labels go unchecked.
    std::function<std::vector<std::string>(engine::Engine& engine)> checkLabels;
    // Sends a control frame to the local server; false without a connection. Default: the
    // session's connector, as the frame is.
    std::function<bool(const std::string& frame)> sendControl;
    // Lines of its own a caller prints first each time the runner reports (a battle's moves).
    std::function<void(std::ostream& out)> reportFirst;
    // Where the steps' input goes; none: straight into the engine (EngineScriptInput).
    std::shared_ptr<ScriptInput> input;
    // Before each frame; false when the screen is gone (its window closed), which ends the run
    // with 1.
    std::function<bool()> beforeFrame;
};

// An operation's answer; std::invalid_argument for arguments it cannot use.
using ScriptOperation = std::function<std::string(const nlohmann::json& arguments)>;

class ScriptOperations {
  public:
    void add(std::string name, ScriptOperation operation);
    const ScriptOperation* find(std::string_view name) const;
    // The managers' operations (mode_operations.cpp).
    static const ScriptOperations& modes();

  private:
    std::map<std::string, ScriptOperation, std::less<>> operations_;
};

class ScriptRunner {
  public:
    ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err,
                 ScriptRunOptions options, const ScriptOperations& operations = ScriptOperations::modes());
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // 0 when every step ran, 1 when an "until" timed out, 2 for a step that could not run.
    int run(const std::vector<ScriptStep>& steps);
    // One frame, then its lines.
    void frame();
    // The lines of what happened since the last call.
    void report();

  private:
    int runStep(const ScriptStep& step);
    bool holds(const std::string& condition) const;
    int fail(const std::string& line, int code);
    // One frame without a report, as input steps take them.
    void step();
    // Runs beforeFrame; false once it has said the screen is gone.
    bool pump();
    // The screen point of a place; none when it names nothing.
    std::optional<engine::Vector2> pointOf(const std::string& place);
    void press(engine::Vector2 point);
    void moveTo(engine::Vector2 point);
    void release(engine::Vector2 point);

    engine::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptRunOptions options_;
    const ScriptOperations& operations_;
    EngineScriptInput engineInput_;
    ScriptInput* input_ = nullptr;
    bool gone_ = false;
    std::size_t recorded_ = 0;
    ViewType view_ = ViewType::NULL_VIEW;
    std::set<ViewType> popups_;
    std::vector<std::pair<std::string, NotificationCallback>> observers_;
    NotificationManager* bus_ = nullptr;
};

// Reads FILE and runs it; an unreadable file or script prints the reason and gives 2.
int runScriptFile(engine::Engine& engine, const std::string& file, std::ostream& out,
                  std::ostream& err, ScriptRunOptions options);

}  // namespace qm
