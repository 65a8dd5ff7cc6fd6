/*
 * Draws the device console, a window with the log's tail and a command field, as a single object
 * created on first use. Log lines pass through a listener into a locked buffer, and update()
 * copies the tail to the screen when the buffer has changed. A submitted line goes to CommandLine,
 * whose answers come back through the log.
 */
#include "devtools/console/device_console.h"

#include "core/services/secret_masker.h"
#include "devtools/console/command_line.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::UiFactory;

constexpr int kSortingOrder = 32000;

}  // namespace

DeviceConsole& DeviceConsole::obtain() {
    if (DeviceConsole* live = instance_.get())
        return *live;
    GameObject* root = UiFactory::canvas("DeviceConsole");
    if (auto* canvas = root->getComponent<engine::Canvas>())
        canvas->sortingOrder = kSortingOrder;
    // Keeps the console and its collected lines across scene loads.
    root->engine().dontDestroyOnLoad(*root);
    // awake() fills instance_, which is how the next obtain() finds this component and builds no
    // second one.
    return *root->addComponent<DeviceConsole>();
}

void DeviceConsole::open() {
    obtain().show(true);
}

void DeviceConsole::closeWindow() {
    // Closing does not create a console just to hide it.
    if (DeviceConsole* console = instance_.get())
        console->show(false);
}

bool DeviceConsole::isShown() {
    const DeviceConsole* console = instance_.get();
    return console && console->shown();
}

void DeviceConsole::awake() {
    instance_ = this;
    // The window has to exist before show(false) can hide it.
    build();
    show(false);
    // The listener captures the buffer and not the component, so it touches no UI object. It only
    // adds lines and sets `dirty`; the text changes later, in refreshLog().
    listener_ = engine::addLogListener(
        [kept = kept_](std::string_view condition, std::string_view, engine::LogType) {
            std::lock_guard lock(kept->mutex);
            // One entry per line, so a many-line message scrolls as lines do.
            std::size_t start = 0;
            // Masked before the split, so the masker sees the whole message.
            const std::string masked = maskSecrets(condition);
            while (true) {
                const std::size_t end = masked.find('\n', start);
                // For "a\nb" the first pass takes "a" and moves start to 2. The second finds no
                // newline, and substr cuts the oversized length to what is left, "b". A final
                // newline adds an empty entry.
                kept->lines.push_back(masked.substr(start, end - start));
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            // The oldest lines go first once the limit is passed.
            while (kept->lines.size() > kKeptLines)
                kept->lines.pop_front();
            kept->dirty = true;
        });
}

void DeviceConsole::onDestroy() {
    engine::removeLogListener(listener_);
    // Clears the pointer only if it still names this console, so a newer one stays registered.
    if (instance_.get() == this)
        instance_ = nullptr;
}

void DeviceConsole::update() {
    refreshLog();
}

void DeviceConsole::build() {
    engine::Image* window =
        UiFactory::image("Window", &gameObject(), {0.f, 0.f, 0.f, 0.82f}, {1800.f, 900.f});
    UiFactory::place(window->gameObject(), {0.f, 60.f}, {1800.f, 900.f});
    window_ = &window->gameObject();
    engine::Text* log = UiFactory::text("Log", window_.get(), "", 24, {1760.f, 800.f});
    log->setColor({0.85f, 0.95f, 0.85f, 1.f});
    log->setAlignment(engine::TextAnchor::LowerLeft);
    log->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    log->setSupportRichText(true);
    UiFactory::place(log->gameObject(), {0.f, 30.f}, {1760.f, 800.f});
    log_ = log;
    engine::InputField* input = UiFactory::inputField("Input", window_.get(), "command");
    UiFactory::place(input->gameObject(), {0.f, -410.f}, {1760.f, 56.f});
    // The names must match the children the factory gives an input field. One that is not found
    // keeps its own style.
    for (const char* part : {"Placeholder", "Text"})
        if (GameObject* child = input->gameObject().find(part))
            if (auto* text = child->getComponent<engine::Text>()) {
                text->setFontSize(28);
                text->setAlignment(engine::TextAnchor::MiddleLeft);
            }
    input_ = input;
    input->onSubmit.addListener([this](const std::string& line) { submit(line); });
}

void DeviceConsole::show(bool shown) {
    if (GameObject* window = window_.get())
        window->setActive(shown);
    if (shown) {
        refreshLog();
        if (engine::InputField* field = input_.get())
            field->activateInputField();
    }
}

bool DeviceConsole::shown() const {
    const GameObject* window = window_.get();
    return window && window->activeSelf();
}

void DeviceConsole::submit(const std::string& typed) {
    // A copy: `typed` may be the input field's own text, which is cleared first.
    const std::string line = typed;
    if (engine::InputField* field = input_.get())
        field->setTextWithoutNotify("");
    CommandLine::executeCommand(line);
    // The command may have closed the window, so the field takes the focus again only if it is
    // still open.
    if (shown())
        if (engine::InputField* field = input_.get())
            field->activateInputField();
}

std::vector<std::string> DeviceConsole::lines() const {
    // Returns a copy made under the lock, since the listener may change the buffer afterwards.
    std::lock_guard lock(kept_->mutex);
    return {kept_->lines.begin(), kept_->lines.end()};
}

void DeviceConsole::refreshLog() {
    std::string text;
    {
        std::lock_guard lock(kept_->mutex);
        if (!kept_->dirty)
            return;
        kept_->dirty = false;
        const auto& lines = kept_->lines;
        // With five lines more than kShownLines held, from is 5 and the five oldest are left out.
        // With fewer lines it is 0, which also avoids an unsigned wrap.
        const std::size_t from = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
        for (std::size_t i = from; i < lines.size(); ++i)
            text += (i > from ? "\n" : "") + lines[i];
    }
    // The text is set after the lock is released, so the listener is not held up by it.
    if (engine::Text* log = log_.get())
        log->setText(text);
}

}  // namespace qm
