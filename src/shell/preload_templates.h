#pragma once
// Before a battle, makes the wanted number of hidden copies of each listed template (battle
// effects and battle objects), taking copies from the shared cache first where allowed, and
// reports its progress to the loading screen.
//
// Cycle: reset(), addTemplate() per template, beginPreloading(onFinish), progress 0 -> 1,
// onFinish; pullTemplates() hands items over; the next reset() destroys what nobody took.
//   - Items are walked in order, the list growing as effects name their child effects (each
//     child path once, with its parent's amount). Only the first made copy of an item, and only
//     when nothing came from the cache, is searched for child effects.
//   - Progress: (loaded - preloaded) / (wanted - preloaded), never lower than before; 1 when
//     nothing is wanted or the denominator is 0 or less.
//   - A template that does not load warns "Failed to preload item at path {0}." and counts as
//     done; the preload always ends.
// Copies live hidden as children of the preloader. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "shell/asset_manager.h"
#include "shell/shared_cache.h"

namespace qm {

struct PreloadTemplateItem {
    std::string path{};
    std::shared_ptr<const engine::TemplateAsset> templ{};
    SharedCacheType type = SharedCacheType::BATTLE_VFX;
    int amount = 0;
    std::vector<engine::Ref<engine::GameObject>> instances{};
    bool useSharedCache = false;
    // Recorded only: every template loads from the catalogue.
    bool fromResources = false;

    void addInstance(engine::GameObject* object);
    // BATTLE_VFX: "battlevfx_" + the lower-case last segment of the path; else the segment.
    std::string getPathForBundles() const;
    // "menusAndBattle" with the shared cache (it survives the release after a battle), else
    // "battle".
    std::string getLabelForLoading() const;
    AssetManager::Entry load() const;
};

class PreloadTemplates : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;
    static PreloadTemplates* instance();

    void reset();
    void addTemplate(SharedCacheType type, std::string_view path, int amount, bool useSharedCache,
                     bool fromResources);
    bool itemExists(std::string_view path) const;
    void beginPreloading(std::function<void()> onFinish);
    float getProgress() const { return progress_; }
    // Every listed item of the type, in order, taken off the list.
    std::vector<PreloadTemplateItem> pullTemplates(SharedCacheType type);

    void instantiate(PreloadTemplateItem& item, bool searchForChildrenTemplates);
    void addObject(engine::GameObject* object, PreloadTemplateItem& item,
                   bool searchForChildrenTemplates);
    void addChildrenTemplates(const PreloadTemplateItem& item, engine::GameObject* object);
    void updateProgress();

    const std::vector<PreloadTemplateItem>& templatesToLoad() const { return templatesToLoad_; }
    const std::vector<engine::Ref<engine::GameObject>>& loadedObjects() const {
        return loadedObjects_;
    }
    int totalItemCount() const { return totalItemCount_; }
    int totalItemsPreloaded() const { return totalItemsPreloaded_; }
    int totalItemsLoaded() const { return totalItemsLoaded_; }

  private:
    engine::Task preload();

    std::function<void()> onFinish_;
    std::vector<PreloadTemplateItem> templatesToLoad_;
    std::vector<engine::Ref<engine::GameObject>> loadedObjects_;
    int totalItemsPreloaded_ = 0;
    int totalItemsLoaded_ = 0;
    int totalItemCount_ = 0;
    float progress_ = 0.f;
    AssetManager::Entry waiting_;
    static inline engine::Ref<PreloadTemplates> instance_;
};

}  // namespace qm
