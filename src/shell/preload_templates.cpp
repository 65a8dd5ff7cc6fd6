/*
 * Builds a stock of inactive object copies from a work list, in one coroutine that can span
 * several frames. addTemplate() fills the list and its total, beginPreloading() starts preload(),
 * and each copy, pulled or newly made, goes through addObject(), which hides, records and counts
 * it and may append more templates to the list being walked. The counters add up copies, not
 * templates, and updateProgress() turns them into one value. Calls that shorten the list,
 * pullTemplates() and reset(), belong outside the walk, which reaches items by index.
 */
#include "shell/preload_templates.h"

#include <algorithm>
#include <exception>

#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "engine/engine.h"
#include "ui/battle_effect.h"

namespace qm {

namespace {

// The result is a view into path and lives no longer than the caller's string. "Effects/Hit" gives
// "Hit", a path without a slash comes back whole, and a trailing slash gives an empty segment.
std::string_view lastSegment(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void PreloadTemplateItem::addInstance(engine::GameObject* object) {
    instances.emplace_back(object);
}

std::string PreloadTemplateItem::getPathForBundles() const {
    const std::string segment(lastSegment(path));
    if (type == SharedCacheType::BATTLE_VFX)
        return "battlevfx_" + utf8::toLower(segment);
    return segment;
}

std::string PreloadTemplateItem::getLabelForLoading() const {
    return useSharedCache ? "menusAndBattle" : "battle";
}

// Only starts the load; preload() polls the returned entry's loaded flag.
AssetManager::Entry PreloadTemplateItem::load() const {
    return AssetManager::loadAssetAsync<engine::TemplateAsset>(getPathForBundles(), {},
                                                               getLabelForLoading());
}

void PreloadTemplates::awake() {
    instance_ = this;
}

void PreloadTemplates::onDestroy() {
    // Another preloader may have taken the slot in its awake(); clearing without this check would
    // drop that one.
    if (instance_.get() == this)
        instance_ = nullptr;
}

PreloadTemplates* PreloadTemplates::instance() {
    return instance_.get();
}

void PreloadTemplates::reset() {
    loadedObjects_.clear();
    templatesToLoad_.clear();
    totalItemsPreloaded_ = totalItemsLoaded_ = totalItemCount_ = 0;
    // Must be zeroed directly, because updateProgress() can only raise it.
    progress_ = 0.f;
    for (engine::GameObject* child : gameObject().children())
        engine::Object::destroy(child);
}

// Duplicate paths are not checked here: listing one twice gives two items, both counted. Callers
// that want a path once ask itemExists() first.
void PreloadTemplates::addTemplate(SharedCacheType type, std::string_view path, int amount,
                                   bool useSharedCache, bool fromResources) {
    if (amount <= 0)
        return;
    templatesToLoad_.push_back({.path = std::string(path),
                                .templ = nullptr,
                                .type = type,
                                .amount = amount,
                                .instances = {},
                                .useSharedCache = useSharedCache,
                                .fromResources = fromResources});
    totalItemCount_ += amount;
}

bool PreloadTemplates::itemExists(std::string_view path) const {
    return std::any_of(templatesToLoad_.begin(), templatesToLoad_.end(),
                       [&](const auto& i) { return i.path == path; });
}

void PreloadTemplates::updateProgress() {
    if (totalItemCount_ <= 0) {
        progress_ = 1.f;
        return;
    }
    // Pulled copies leave both sides of the fraction, so it measures only copies still to be made.
    // With 3 wanted and 2 pulled it stays at 0, then becomes 1/1 once the third is made.
    const int wanted = totalItemCount_ - totalItemsPreloaded_;
    const float candidate =
        wanted <= 0 ? 1.f
                    : static_cast<float>(totalItemsLoaded_ - totalItemsPreloaded_) /
                          static_cast<float>(wanted);
    // Child effects raise the total mid-run, so the fraction can fall: 3 of 5 is 0.6, then a copy
    // that adds a child with amount 2 makes it 4 of 7, about 0.57, and 0.6 is kept.
    progress_ = std::max(progress_, candidate);
}

// With nothing listed, onFinish runs inside this call, before it returns; otherwise preload()
// calls it at its end.
void PreloadTemplates::beginPreloading(std::function<void()> onFinish) {
    onFinish_ = std::move(onFinish);
    updateProgress();
    Logger::info("PreloadTemplates", "Preloading {0} items", totalItemCount_);
    if (totalItemCount_ <= 0) {
        if (onFinish_)
            onFinish_();
        return;
    }
    startTask([this]() { return preload(); });
}

// Only the list entries change hands. The counters and loadedObjects_ stay as they are, and the
// copies keep their parent.
std::vector<PreloadTemplateItem> PreloadTemplates::pullTemplates(SharedCacheType type) {
    std::vector<PreloadTemplateItem> out;
    std::vector<PreloadTemplateItem> rest;
    for (auto& item : templatesToLoad_)
        (item.type == type ? out : rest).push_back(std::move(item));
    templatesToLoad_ = std::move(rest);
    return out;
}

// A copy that cannot be made is left uncounted; preload() makes up the difference at its end.
void PreloadTemplates::instantiate(PreloadTemplateItem& item, bool searchForChildrenTemplates) {
    engine::GameObject* copy = item.templ ? item.templ->instantiate(&gameObject()) : nullptr;
    if (copy)
        addObject(copy, item, searchForChildrenTemplates);
}

void PreloadTemplates::addObject(engine::GameObject* object, PreloadTemplateItem& item,
                                 bool searchForChildrenTemplates) {
    object->setActive(false);
    item.addInstance(object);
    loadedObjects_.emplace_back(object);
    ++totalItemsLoaded_;
    if (item.useSharedCache) {
        auto* marker = object->getOrAddComponent<SharedCacheItem>();
        // Type and path are the same pair that preload() passes to pullOne().
        marker->type = item.type;
        marker->key = item.path;
    }
    // Last: the list may grow, and `item` with it move.
    if (searchForChildrenTemplates)
        addChildrenTemplates(item, object);
    updateProgress();
}

void PreloadTemplates::addChildrenTemplates(const PreloadTemplateItem& item,
                                            engine::GameObject* object) {
    auto* effect = object ? object->getComponent<BattleEffect>() : nullptr;
    if (!effect)
        return;
    // Copied first: adding may move the item the reference points into.
    const std::vector<std::string> children = effect->getChildrenEffects();
    const int amount = item.amount;
    // The check also stops endless growth when effects name themselves or each other.
    for (const auto& child : children)
        if (!itemExists(child))
            addTemplate(SharedCacheType::BATTLE_VFX, child, amount, false, true);
}

engine::Task PreloadTemplates::preload() {
    // The size is read again on each pass, so children appended during the walk are handled in the
    // same run.
    for (std::size_t i = 0; i < templatesToLoad_.size(); ++i) {
        int fromCache = 0;
        if (templatesToLoad_[i].useSharedCache) {
            while (fromCache < templatesToLoad_[i].amount) {
                engine::GameObject* pulled = nullptr;
                try {
                    if (SharedCache* cache = SharedCache::instance())
                        pulled = cache->pullOne(templatesToLoad_[i].type, templatesToLoad_[i].path);
                } catch (const std::exception&) {
                    Logger::error("PreloadTemplates", "Failed to pull object from cache. Path = {0}",
                                  templatesToLoad_[i].path);
                }
                // An empty cache, no cache and a caught exception all end here; the remaining
                // copies are made from the template.
                if (!pulled)
                    break;
                ++fromCache;
                // Counted before addObject() updates the progress. Otherwise the first of 3 pulled
                // copies would read as 1/3, and progress never goes back down.
                ++totalItemsPreloaded_;
                pulled->setParent(&gameObject(), false);
                // Each pulled copy is searched for child effects, so the list may reallocate here;
                // that is why the item is indexed afresh every time.
                addObject(pulled, templatesToLoad_[i], true);
            }
        }
        // Fully served from the cache, so the template is not loaded at all.
        if (fromCache >= templatesToLoad_[i].amount)
            continue;
        if (!templatesToLoad_[i].templ) {
            if (templatesToLoad_[i].path.empty()) {
                totalItemsLoaded_ += templatesToLoad_[i].amount;
                updateProgress();
                continue;
            }
            // The predicate captures `this`: g++ 12 destroys a shared_ptr captured by a
            // temporary in a co_await expression twice.
            waiting_ = templatesToLoad_[i].load();
            co_await engine::until([this] { return !waiting_ || waiting_->loaded; });
            templatesToLoad_[i].templ = waiting_ ? waiting_->as<engine::TemplateAsset>() : nullptr;
            waiting_ = nullptr;
        }
        if (!templatesToLoad_[i].templ) {
            Logger::warn("PreloadTemplates", "Failed to preload item at path {0}.",
                         templatesToLoad_[i].path);
            totalItemsLoaded_ += templatesToLoad_[i].amount;
            updateProgress();
            continue;
        }
        // Starts at fromCache, so j is 0 only when nothing was pulled.
        for (int j = fromCache; j < templatesToLoad_[i].amount; ++j)
            instantiate(templatesToLoad_[i], j == 0);
    }
    Logger::debug("PreloadTemplates", "Preloading done: {0} of {1}", totalItemsLoaded_,
                  totalItemCount_);
    // Levels the count for copies that could not be made, so that progress ends at 1.
    totalItemsLoaded_ = totalItemCount_;
    updateProgress();
    if (onFinish_)
        onFinish_();
}

}  // namespace qm
