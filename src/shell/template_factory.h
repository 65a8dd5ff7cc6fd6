#pragma once
// The object templates card views and screens create their parts from, by id. The first
// factory of the process loads every entry that names a catalogue key (no tag) and stays
// across scene loads; any later factory destroys its own object and loads nothing.
// InstantiateTemplate gives none for an empty id, an unknown id, or while the entry's template
// still loads. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/singleton.h"
#include "engine/assets/asset.h"

namespace qm {

struct TemplateEntry {
    std::string TemplateId{};
    std::shared_ptr<const engine::TemplateAsset> Template{};
    // The catalogue key of the template; may be empty (the scene's template is kept).
    std::string assetReference{};
    // Descriptive settings the factory does not read.
    bool LoadFromBundle = false;
    std::string BundleCategory{};
    std::string AssetName{};
};

class TemplateFactory : public Singleton<TemplateFactory> {
  public:
    TemplateFactory() = default;
    explicit TemplateFactory(std::vector<TemplateEntry> templates)
        : Templates(std::move(templates)) {}

    std::vector<TemplateEntry> Templates;

    void awake() override;
    // The first factory is the process's: it is not forgotten with a scene.
    void onDestroy() override;

    engine::GameObject* InstantiateTemplate(std::string_view templateId,
                                            engine::GameObject* parent) const;
    static engine::GameObject* CreateInstance(const TemplateEntry* entry,
                                              engine::GameObject* parent);

    // One entry per template of the main catalogue, its address as id and key.
    static std::vector<TemplateEntry> catalogueEntries();
    // Whether a factory has started in this process.
    static bool started() { return started_; }
    // Forgets that one started (tests).
    static void resetStarted() { started_ = false; }

  private:
    static inline bool started_ = false;
};

}  // namespace qm
