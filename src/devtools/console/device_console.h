#pragma once
// The device console: a window over the game with the last lines of the application log and an
// input line whose submitted text goes to CommandLine::executeCommand. It keeps the last
// kKeptLines entries of the log from its creation on (masked, one entry per line; the log may
// write from any thread); the window shows the last kShownLines of them. Opened by Left Control
// + K (the session's hook) or open(); after a word the console closes it unless the word keeps
// it open. Tree (stable names):
//   DeviceConsole [Canvas, DeviceConsole]
//     Window [Image]
//       Log [Text]
//       Input [Image, InputField] / Placeholder, Text
// Main thread only, apart from the log listener.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log_console.h"
#include "engine/object.h"

namespace qm::engine {
class InputField;
class Text;
}  // namespace qm::engine

namespace qm {

class DeviceConsole : public engine::Component {
  public:
    static constexpr std::size_t kKeptLines = 500;
    static constexpr std::size_t kShownLines = 28;

    // The live console, or a new one on a keep-across-loads object.
    static DeviceConsole& obtain();
    static DeviceConsole* instance() { return instance_.get(); }
    static void open();
    static void closeWindow();
    static bool isShown();

    void awake() override;
    void onDestroy() override;
    void update() override;

    void show(bool shown);
    bool shown() const;
    // Runs a line as the input line does, then clears the input.
    void submit(const std::string& typed);
    std::vector<std::string> lines() const;
    engine::InputField* input() const { return input_.get(); }

  private:
    void build();
    void refreshLog();

    static inline engine::Ref<DeviceConsole> instance_;
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::Text> log_;
    engine::Ref<engine::InputField> input_;
    engine::LogListenerToken listener_ = 0;
    // Shared with the log listener, which another thread may be running while the console goes.
    struct Kept {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool dirty = true;
    };
    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

}  // namespace qm
