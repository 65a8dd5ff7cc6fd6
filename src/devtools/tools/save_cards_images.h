#pragma once
// Card pictures: each card's large book view is made under `_containerCards`, drawn for a frame,
// read back from the render target and written as "<card name>.<ext>" in the export folder (the
// data folder's "CapturedImages/", created when missing; tools point `exportFolder` elsewhere),
// then destroyed. The data is JPG only for a path holding ".jpg", PNG otherwise. After the last
// card (an empty list too) the toast "exported cards to " + the folder shows. Two cards of one
// name write one file, the later one's. Card names become file names as screenshots' do; a card
// whose name is refused or whose file cannot be written logs one error and the export goes on.
// The export is a task of this component. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render_texture.h"

namespace qm {

class Card;

class SaveCardsImages : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _containerCards;
    std::unique_ptr<engine::RenderTexture> _renderTexture;
    static inline std::optional<std::filesystem::path> exportFolder;
    // Told of each file written (the error text empty) and of the end.
    std::function<void(const std::filesystem::path&, const std::string& error)> onWritten;
    std::function<void()> onFinished;
    // While set and false, a card's view waits frame by frame before it is drawn (tools: until
    // its art has loaded).
    std::function<bool()> ready;

    // Every ally, then every spell card of the content, with `encode` as the extension.
    void exportAllCardsImages(const std::string& encode);
    void exportAllCardsImages(std::vector<std::shared_ptr<Card>> cards,
                              const std::string& encode = "png");
    void exportAllCardsImages(const std::shared_ptr<Card>& card);

    static std::filesystem::path getPathToSave();
    engine::GameObject* showCard(const std::shared_ptr<Card>& card);
    // Empty on success, else the reason naming the file.
    static std::string dumpRenderTexture(engine::Engine& engine, const engine::RenderTexture& rt,
                                         const std::filesystem::path& pngOutPath);
};

}  // namespace qm
