#pragma once
// quillmoor-ui: shows the UI's pieces off-screen. Each subcommand builds what it names on a
// headless engine (manual clock, the sample asset catalogue), waits until the art has loaded,
// and writes a PNG through the off-screen renderer and a tree dump of each view beside it.
//
//   quillmoor-ui cards [--content SOURCE] [--card ID] --out DIR
//       every card (or one) as book and battle views in the four sizes:
//       DIR/<id>-<book|battle>-<size>.png and .txt
//   quillmoor-ui battle-card --card ID --out DIR [--strength N] [--health N] [--max-health N]
//       [--shield N] [--mana N] [--layer L] [--highlight flat|pulsing]
//       the battle views of one card after those setters: DIR/<id>-battle-<size>.png and .txt
//
// Exit codes: 0 done, 1 a card or file that could not be made (named on standard error), 2 bad
// arguments.
#include <memory>
#include <string>
#include <vector>

namespace qm {
class CardFactory;
namespace engine {
class AssetCatalog;
class Engine;
class GameObject;
}  // namespace engine
}  // namespace qm

namespace qm::tools {

struct UiToolResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

UiToolResult runUiTool(const std::vector<std::string>& args);

// What card views need on a headless engine, for the length of one command: the sample asset
// catalogue as the main one, the content (SOURCE, or the built archive when empty) with its
// texts, the card templates, a CardFactory with its art, and a canvas of one unit per pixel.
// On failure factory() is null and error() says why.
class CardStage {
  public:
    CardStage(engine::Engine& engine, const std::string& content);
    ~CardStage();
    CardStage(const CardStage&) = delete;
    CardStage& operator=(const CardStage&) = delete;

    CardFactory* factory() const { return factory_; }
    engine::GameObject* canvas() const { return canvas_; }
    const std::string& error() const { return error_; }

    // Frames until nothing waits for the catalogue, then one more for the layout.
    static void settle(engine::Engine& engine);

  private:
    std::unique_ptr<engine::AssetCatalog> catalog_;
    engine::GameObject* factoryObject_ = nullptr;
    CardFactory* factory_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    std::string error_;
    bool textsPlugged_ = false;
};

}  // namespace qm::tools
