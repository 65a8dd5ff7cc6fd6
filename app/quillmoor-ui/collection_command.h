#pragma once
// quillmoor-ui collection: opens the collection screen over the sample content and a status,
// from the main menu through the view manager, runs a script of steps and takes shots.
//
//   quillmoor-ui collection [--status FILE] [--screen WxH] [--mobile] [--handheld]
//       [--deck ID | --new CHAMPION] [--script FILE] --out DIR
//
// The status is a full status record (default: the local server's guest). --deck starts in the
// deck editor on a stored deck, --new on a new deck of an owned champion. A script holds one
// step a line: "click PATH", "right-click PATH", "key NAME", "hold NAME N" (frames), "type TEXT",
// "wait SECONDS", "until VIEW", "shot NAME", and the drag steps "press PATH", "move DX DY"
// (pixels, in four moves) and "release [PATH]" (over that object); "#" starts a comment.
// Without a script the screen is shot once as "collection". Each shot writes NAME.png off-screen
// and NAME.txt (the tree dump, then the blocks [tabs], [page], [cards], [decks], in the editor
// [deck] (title, count, mode, rows) and [book edit] (locks, pips), [filters] (the book's filters
// off their defaults, the filter button, the popup's toggles) and [bars]). Standard output lists the
// sounds, toasts, views asked for and the frames the screen would send (never sent).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "ui_tool.h"

namespace qm::engine {
class Engine;
}

namespace qm::tools {

// The collection screen on a headless engine: the sample content and art, a status, the menus
// and our templates (from the engine's registry, a frame after they are asked for), a connector
// that keeps the frames the screen would send, and the screen opened from the main menu.
// open() says what went wrong, empty on success; the destructor closes the views.
class CollectionStage {
  public:
    CollectionStage(engine::Engine& engine, int width, int height);
    ~CollectionStage();
    CollectionStage(const CollectionStage&) = delete;
    CollectionStage& operator=(const CollectionStage&) = delete;

    // What the menus are opened with besides the status.
    struct MenusOptions {
        bool mobile = false;
        bool handheld = false;
        bool header = false;                // MAIN shows the header
        std::function<void()> beforeMenus;  // installs what the menus' build needs
    };
    // The content, the status (its text), our templates and the menus up to MAIN; what went
    // wrong, empty on success.
    std::string openMenus(const std::string& statusText, const MenusOptions& options);
    // openMenus over the status file, then the collection from the main menu.
    std::string open(const std::string& statusFile, bool mobile, bool handheld);
    // One frame of 1/60 s, after serving the template loads asked for.
    void frame();
    void settle(int frames);
    const NodeConnector& connector() const { return connector_; }
    NodeConnector& connector() { return connector_; }

  private:
    engine::Engine& engine_;
    std::unique_ptr<CardStage> cards_;
    NodeConnector connector_;
    WSController controller_;
    std::vector<std::function<void()>> pending_;
    bool installed_ = false;
};

// Also "craft" and "select-deck" (below).
std::optional<UiToolResult> runCollectionCommand(const std::vector<std::string>& args);
// quillmoor-ui craft --card ID [--status FILE] [--screen WxH] [--script FILE] --out DIR: the
// craft zoom of the card over the collection; the block [craft] (card, essence, copies, second
// card, description, blocked text, each panel's cost, button, look and waiting state, the
// animator states) and [popups]; standard output adds "event: NAME" for the header, craft and
// deck events.
// quillmoor-ui select-deck --battle campaign|solo|versus|challenge|practice [--champion ID]
//     [--status FILE] [--screen WxH] [--script FILE] --out DIR: SELECT_DECK for that battle; the
// blocks [select deck] (title, items with selection and incompleteness, play, edit, selected
// deck, tip), [battle] (deck, enemy deck, champion) and [popups].
std::optional<UiToolResult> runCraftOrSelectDeck(const std::vector<std::string>& args);

}  // namespace qm::tools
