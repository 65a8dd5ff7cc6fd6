/*
 * Keeps a registry of assets by key, so that requests for the same key share one load and one
 * result. The first request makes an entry and starts the load; later ones join the entry's
 * callback chain, or are answered at once when the load has ended, even if it ended empty. An
 * asset loaded by itself carries its own handle, while assets loaded by label share a batch that
 * the label gives back. Entries leave by object, by tag or by global tag. All of this works on one
 * shared State, which also serves the content size query, the download and their common failure
 * count.
 */
#include "shell/asset_manager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "core/services/logger.h"
#include "engine/assets/asset_catalog.h"
#include "engine/assets/web_texture.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

using engine::AssetKind;
using Entry = AssetManager::Entry;

constexpr const char* kPrefix = "AssetManager";
constexpr const char* kDownloadKey = "download";

// Being transparent, together with std::equal_to<>, it lets the registry be searched with a
// string_view without building a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

using Registry = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

struct State {
    Registry registry;
    // Label -> what gives its batch (or batches) back.
    std::map<std::string, std::function<void()>, std::less<>> labelsToRelease;
    std::string gameGlobalTag;
    // Stays at -1 until a size query succeeds and returns to -1 when one fails; a download that
    // fails for the last time sets it to 0.
    std::int64_t sizeOfNewContent = -1;
    std::string pathCatalog;
    int downloadFailures = 0;
    std::vector<std::pair<int, AssetManager::ErrorAssets>> listeners;
    int nextListener = 1;
    // Remote addresses already logged by addressTransform, so that each is reported once.
    std::set<std::string, std::less<>> printList;
    engine::Ref<AssetManager> instance;
};

State& state() {
    // Built on first use, so code that runs during static initialisation can call in without
    // depending on the order of globals.
    static State s;
    return s;
}

// Stops an exception in a caller's callback from reaching the loader. Without this, one throwing
// callback would keep the others joined to the same load from running and would skip the steps
// that follow them.
template <class F, class... A>
void callSafely(const F& f, std::string_view what, A&&... args) {
    if (!f)
        return;
    try {
        f(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Exception in the completion of {0}: {1}", std::string(what),
                      std::string(e.what()));
    } catch (...) {
        Logger::error(kPrefix, "Exception in the completion of {0}", std::string(what));
    }
}

// Compares the entry itself and not just the key: a key may be released and loaded again while the
// first load still runs, and the entry now under it then belongs to the second load.
bool isRegistered(const Entry& entry, std::string_view key) {
    const auto& reg = state().registry;
    auto it = reg.find(key);
    return it != reg.end() && it->second == entry;
}

// A template asked of a sprite's key and the like: the caller gets an empty entry.
bool kindFits(AssetKind asked, const engine::Asset& asset) {
    // Asking for a Sprite accepts nothing but a Sprite, while asking for a Texture also accepts a
    // Sprite or a SpriteSheet. A Template asked of a Sprite's key does not fit.
    const AssetKind has = asset.kind();
    if (asked == has)
        return true;
    // A sprite list asks for whatever a label of sprites holds.
    if (asked == AssetKind::SpriteSheet)
        return has == AssetKind::Sprite || has == AssetKind::Texture;
    return asked == AssetKind::Texture && (has == AssetKind::Sprite || has == AssetKind::SpriteSheet);
}

Entry emptyLoadedEntry() {
    auto e = std::make_shared<AssetManager::AssetsLoaded>();
    e->loaded = true;
    return e;
}

// Hands a finished entry to one caller. On a wrong kind the caller gets a separate empty entry, so
// the registered one keeps its asset for those who ask for the right kind. A failed load has no
// asset to check and is passed on as it is.
void answer(const Entry& entry, AssetKind kind, const AssetManager::OnLoaded& onComplete,
            std::string_view name) {
    if (!onComplete)
        return;
    if (entry->asset && !kindFits(kind, *entry->asset)) {
        AssetManager::logWrongKind(name, entry->asset->kind(), kind);
        callSafely(onComplete, name, emptyLoadedEntry());
        return;
    }
    callSafely(onComplete, name, entry);
}

// Runs the joined callbacks once, each with the entry; the chain is empty afterwards.
void runChain(const Entry& entry, std::string_view name, bool skipStarter) {
    // The chain is moved out before any callback runs, so a callback that reaches this entry again
    // cannot disturb the loop. With skipStarter the loop begins at index 1, since addAssetLoad
    // puts the starter's callback first.
    auto chain = std::move(entry->complete);
    entry->complete.clear();
    for (std::size_t i = skipStarter ? 1 : 0; i < chain.size(); ++i)
        callSafely(chain[i], name, entry);
}

void giveBack(engine::AssetHandle& handle, const engine::Asset* object) {
    AssetManager::releaseFromAssetSystem(handle, object);
}

// A load whose entry left the registry while it ran gives its asset back at once.
void settleUnregistered(const Entry& entry, std::string_view key) {
    // The handle is tested too, because a callback may already have released the asset; giveBack
    // leaves an empty handle behind, which prevents a second release.
    if (!isRegistered(entry, key) && entry->handle.isValid())
        giveBack(entry->handle, entry->asset.get());
}

bool isWebAddress(std::string_view uri) {
    auto starts = [&](std::string_view scheme) {
        if (uri.size() < scheme.size())
            return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(uri[i])) != scheme[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

void reportDownloadFailure(const std::string& text) {
    AssetManager::sendErrorDownload(text);
}

void logDownloadFailure(const std::string& text) {
    AssetManager::logErrorDownloadingAssets(text);
}

// True when the failure is the last one allowed (the count is shared by query and download).
bool countDownloadFailure(const std::string& text) {
    // The first failure raises the count to 1, which is not above 1, so it is logged and the
    // caller tries again. The second raises it to 2 and is reported. Success does not lower the
    // count; reset does.
    if (++state().downloadFailures > 1)
        return true;
    logDownloadFailure(text);
    return false;
}

void startDownloadInto(const std::shared_ptr<AssetManager::AssetsDownload>& download) {
    AssetManager::startDownloadAssetsInternal(download);
}

// Builds the key of one sprite in a sheet: sheet key "cards" and sprite "ace" give "cards[ace]".
std::string keyOfSprite(const std::string& sheetKey, const engine::SpriteAsset& sprite) {
    return sheetKey + "[" + sprite.name() + "]";
}

// Narrower than kindFits: a label load asked for Texture takes Texture locations and leaves out
// sprites and sheets. Just the SpriteSheet request is widened.
bool fitsLabelKind(AssetKind asked, AssetKind has) {
    if (asked == AssetKind::SpriteSheet)
        return has == AssetKind::SpriteSheet || has == AssetKind::Sprite ||
               has == AssetKind::Texture;
    return asked == has;
}

// Still runs onComplete, so a caller waiting for several labels is not left hanging. The label is
// not recorded as loaded, so the next request for it tries again.
void labelFailed(std::string_view label, const std::string& why,
                 const std::function<void()>& onComplete) {
    Logger::error(kPrefix, "Can't load label " + std::string(label) +
                               (why.empty() ? std::string() : ": " + why));
    callSafely(onComplete, label);
}

void registerLabelResults(const std::string& label,
                          const std::vector<engine::ResourceLocation>& locations,
                          const engine::AssetHandle& batch) {
    // Results are matched to locations by index, so the batch must return them in the order in
    // which the locations were passed. The loop ends at the shorter of the two lists.
    const std::vector<engine::AssetPtr> results = batch.assets();
    auto add = [&](const std::string& key, engine::AssetPtr asset, const engine::AssetPtr& holder) {
        // The label serves as the entry's tag, so keeping a label in releaseAssetExcludingLabels
        // also keeps its entries. No handle is set on them: the batch owns the assets.
        Entry e = AssetManager::addAssetLoad(key, label, true, {});
        e->loaded = true;
        e->loadedWithLabel = true;
        e->kind = asset ? asset->kind() : AssetKind::Texture;
        e->asset = std::move(asset);
        e->batch = batch;
        // The object the batch really loaded: the sheet for a sprite taken from one, otherwise the
        // asset itself. releaseAssetSection uses it to tell when a sheet has no registered sprite
        // left.
        e->holder = holder;
    };
    for (std::size_t i = 0; i < locations.size() && i < results.size(); ++i) {
        const engine::AssetPtr& object = results[i];
        // A sheet is registered as one entry per sprite, each pointing to the sheet as its holder.
        // The sheet's own key gets no entry here.
        if (auto sheet = std::dynamic_pointer_cast<engine::SpriteSheetAsset>(object)) {
            for (const auto& sprite : sheet->sprites())
                if (sprite)
                    add(keyOfSprite(locations[i].primaryKey, *sprite), sprite, object);
        } else {
            add(locations[i].primaryKey, object, object);
        }
    }
}

engine::Task webSpriteTask(std::string uri, Entry entry);

}  // namespace

// ---- the scene instance ---------------------------------------------------------------------

void AssetManager::awake() {
    auto& s = state();
    // The first instance stays. A later one destroys its own game object and leaves the shared
    // reference untouched.
    if (s.instance && s.instance.get() != this) {
        engine::Object::destroy(&gameObject());
        return;
    }
    s.instance = this;
}

void AssetManager::onDestroy() {
    // A duplicate that is being destroyed must not clear the reference to the instance still in
    // use.
    if (state().instance.get() == this)
        state().instance = nullptr;
}

AssetManager* AssetManager::instance() {
    auto& s = state();
    if (AssetManager* current = s.instance.get())
        return current;
    // Creates the host on demand and asks the engine to keep it across scene loads. The shared
    // reference is set in awake, not here.
    engine::GameObject* object = engine::GameObject::create("AssetManager");
    engine::Engine::current().dontDestroyOnLoad(*object);
    return object->addComponent<AssetManager>();
}

// ---- registry -------------------------------------------------------------------------------

Entry AssetManager::addAssetLoad(std::string_view path, std::string_view tag,
                                 bool isAssetSystemItem, OnLoaded onComplete) {
    auto entry = std::make_shared<AssetsLoaded>();
    entry->tag = std::string(tag);
    entry->isAssetSystemItem = isAssetSystemItem;
    // The global tag is the one in force when the load starts; changing it while the load runs
    // does not move the entry to another section.
    entry->globalTag = state().gameGlobalTag;
    if (onComplete) {
        entry->complete.push_back(std::move(onComplete));
        // Records that complete[0] belongs to the caller who started the load. Without a starter
        // callback, index 0 would be the first joiner, which must not be skipped on failure.
        entry->starterWaits = true;
    }
    // try_emplace leaves an entry already under the key in place. The new entry is still returned
    // to the caller, but find does not see it.
    auto [it, added] = state().registry.try_emplace(std::string(path), entry);
    if (!added)
        Logger::info(kPrefix, "Already loaded asset:" + std::string(path));
    return entry;
}

// The tag and onError count just for the call that starts the load; a caller who joins later
// learns of a failure by receiving an entry without an asset.
Entry AssetManager::loadAssetAsync(std::string_view name, AssetKind kind, OnLoaded onComplete,
                                   std::string_view tag, OnError onError) {
    if (name.empty())
        Logger::warn("loadAssetAsync", "Asset name to  load is empty");
    auto& reg = state().registry;
    if (auto it = reg.find(name); it != reg.end()) {
        const Entry& entry = it->second;
        // A failed load is marked loaded as well, so its key keeps answering with an empty entry
        // and is not tried again until releaseAssetExcludingLabels or reset drops it.
        if (entry->loaded) {
            Entry keep = entry;  // the callback may release it
            answer(keep, kind, onComplete, name);
            return keep;
        }
        if (onComplete) {
            // A joiner asking for the kind being loaded needs no further check. Another kind is
            // wrapped so that answer compares it with the real asset once the load ends. The name
            // is copied because the string_view may be gone by then.
            if (kind == entry->kind)
                entry->complete.push_back(std::move(onComplete));
            else
                entry->complete.push_back([kind, key = std::string(name),
                                           cb = std::move(onComplete)](const Entry& e) {
                    answer(e, kind, cb, key);
                });
        }
        return entry;
    }
    Entry entry = addAssetLoad(name, tag, true, std::move(onComplete));
    entry->kind = kind;
    auto ended = [entry, key = std::string(name), onError = std::move(onError)](
                     engine::AssetHandle handle) {
        // Set before the callbacks run: a callback that asks for the same key is then answered at
        // once, where joining the chain already taken by runChain would leave it waiting.
        entry->loaded = true;
        if (handle.status() == engine::OperationStatus::Succeeded && handle.asset()) {
            entry->asset = handle.asset();
            entry->handle = handle;
            // Callbacks run before the check for an unregistered entry, so callers get the asset
            // even if its key was released during the load. The asset is given back afterwards.
            runChain(entry, key, false);
            settleUnregistered(entry, key);
            return;
        }
        Logger::error(kPrefix, "Can't load " + key);
        // A load that succeeded without an asset is released here, as its handle is never stored
        // in the entry for a later release.
        if (handle.isValid() && handle.status() == engine::OperationStatus::Succeeded)
            handle.release();
        // With onError given, the starter hears of the failure there and its onComplete is
        // skipped. Suppose A starts the load with onError and B joins: A gets the error and B gets
        // the empty entry. If A gave no onError, both get the empty entry.
        const bool starterTold = onError && entry->starterWaits;
        if (onError)
            callSafely(onError, key, handle.error());
        runChain(entry, key, starterTold);
    };
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog) {
        // An empty handle sends this through the ordinary failure path, so the callbacks run
        // before the function returns.
        ended(engine::AssetHandle{});
        return entry;
    }
    catalog->loadAsset(name, kind, std::move(ended));
    return entry;
}

// Returns null for an unknown key, for a load still running and for one that ended empty. The
// first two are logged here; the last was logged when it failed.
engine::AssetPtr AssetManager::getLoadedAsset(std::string_view name) {
    auto& reg = state().registry;
    auto it = reg.find(name);
    if (it == reg.end()) {
        Logger::error(kPrefix, "The requested asset is not loaded: " + std::string(name));
        return nullptr;
    }
    if (!it->second->loaded) {
        Logger::error(kPrefix, "The requested asset is still loading: " + std::string(name));
        return nullptr;
    }
    return it->second->asset;
}

void AssetManager::instantiateAsync(std::string_view name, engine::GameObject* parent,
                                    std::function<void(engine::GameObject*)> onComplete) {
    engine::Ref<engine::GameObject> under(parent);
    // Remembered apart from the reference, since a null reference alone cannot tell "no parent was
    // asked for" from "the parent is gone". In the second case no copy is made.
    const bool hadParent = parent != nullptr;
    loadAssetAsync(name, AssetKind::Template,
                   [under, hadParent, onComplete = std::move(onComplete)](const Entry& e) {
                       auto templ = e->as<engine::TemplateAsset>();
                       if (!templ)
                           return;
                       engine::GameObject* p = under.get();
                       if (hadParent && !p)
                           return;  // the parent went while the template loaded
                       engine::GameObject* copy = templ->instantiate(p);
                       if (copy && onComplete)
                           onComplete(copy);
                   });
}

engine::AssetPtr AssetManager::loadAssetFromResources(std::string_view path, std::string_view tag) {
    auto& reg = state().registry;
    if (auto it = reg.find(path); it != reg.end())
        return it->second->asset;
    auto* catalog = engine::AssetCatalog::main();
    engine::AssetPtr asset = catalog ? catalog->loadResource(path) : nullptr;
    // A missing resource is registered too, so later calls return null from the registry without
    // searching again.
    Entry entry = addAssetLoad(path, tag, false, {});
    entry->loaded = true;
    entry->asset = asset;
    if (asset)
        entry->kind = asset->kind();
    return asset;
}

Entry AssetManager::loadAssetFromResourcesAsync(std::string_view path, OnLoaded onComplete,
                                                std::string_view tag) {
    auto& reg = state().registry;
    if (auto it = reg.find(path); it != reg.end()) {
        Entry entry = it->second;
        if (entry->loaded)
            callSafely(onComplete, path, entry);
        else if (onComplete)
            entry->complete.push_back(std::move(onComplete));
        return entry;
    }
    Entry entry = addAssetLoad(path, tag, false, std::move(onComplete));
    // The handle is not stored in the entry, so releasing a resource entry just removes it from
    // the registry. Being marked as not from the asset system, it is also passed over by
    // releaseAssetSection.
    auto ended = [entry, key = std::string(path)](engine::AssetHandle handle) {
        entry->loaded = true;
        entry->asset = handle.asset();
        if (entry->asset)
            entry->kind = entry->asset->kind();
        runChain(entry, key, false);
    };
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog)
        ended(engine::AssetHandle{});
    else
        catalog->loadResourceAsync(path, std::move(ended));
    return entry;
}

// Works in two asynchronous steps: it finds the label's locations, then loads the ones that remain
// after filtering as a single batch. Each outcome handled here ends in onComplete, failures
// included, so callers who need to know must ask isLabelLoaded.
void AssetManager::loadAssetsByLabel(std::string_view labelName, AssetKind kind,
                                     std::function<void()> onComplete) {
    if (isLabelLoaded(labelName)) {
        callSafely(onComplete, labelName);
        return;
    }
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog) {
        labelFailed(labelName, "no asset catalogue", onComplete);
        return;
    }
    std::string label(labelName);
    catalog->loadLocations(label, [label, kind,
                                   onComplete = std::move(onComplete)](engine::AssetHandle found) {
        if (found.status() != engine::OperationStatus::Succeeded) {
            labelFailed(label, found.error(), onComplete);
            return;
        }
        std::vector<engine::ResourceLocation> locations;
        std::set<std::string, std::less<>> seen;
        for (auto& l : found.locations()) {
            if (l.bundleLocation || !fitsLabelKind(kind, l.kind))
                continue;
            if (!seen.insert(l.primaryKey).second)
                continue;  // one location per key, the first
            // A key that is already registered stays with its present entry and is left out of the
            // batch, so this label does not own it.
            if (state().registry.contains(l.primaryKey))
                continue;
            locations.push_back(std::move(l));
        }
        // Fetched again because time has passed since the query began, and the catalogue may have
        // gone meanwhile.
        auto* catalog = engine::AssetCatalog::main();
        if (!catalog) {
            labelFailed(label, "no asset catalogue", onComplete);
            return;
        }
        if (locations.empty()) {
            // A label with nothing left to load still counts as loaded, with a release that does
            // nothing. try_emplace keeps a real release that a parallel load may have recorded
            // already.
            state().labelsToRelease.try_emplace(label, [] {});
            callSafely(onComplete, label);
            return;
        }
        catalog->loadAssets(locations, [label, locations, onComplete](engine::AssetHandle batch) {
            if (batch.status() != engine::OperationStatus::Succeeded) {
                labelFailed(label, batch.error(), onComplete);
                return;
            }
            // Entries are registered before onComplete runs, so the caller can fetch them with
            // getLoadedAsset straight away.
            registerLabelResults(label, locations, batch);
            auto& labels = state().labelsToRelease;
            auto release = [batch]() mutable {
                if (batch.isValid())
                    batch.release();
            };
            if (auto it = labels.find(label); it == labels.end()) {
                labels.emplace(label, std::move(release));
            } else {
                // A second load that ran alongside the first: both go back together.
                it->second = [first = std::move(it->second), second = std::move(release)]() mutable {
                    first();
                    second();
                };
            }
            callSafely(onComplete, label);
        });
    });
}

bool AssetManager::isLabelLoaded(std::string_view label) {
    // Turns true when a load has ended, not when it starts. Two overlapping calls for one label
    // can therefore both pass this check, which is why loadAssetsByLabel joins their releases.
    return state().labelsToRelease.contains(label);
}

// ---- sprites --------------------------------------------------------------------------------

namespace {

// Drawn where a screen's sprite is missing from the set, so that the gap shows as a mark of its
// own rather than as a blank box.
constexpr const char* kStandInSprite = "missing_sprite";

void standIn(const std::string& missing, engine::Ref<engine::Image> target) {
    // Once per name: a list of cards with the same missing art would fill the log.
    static std::set<std::string> told;
    if (told.insert(missing).second)
        Logger::warn(kPrefix, "Sprite {0} is not in the asset set; showing {1}", missing,
                     std::string(kStandInSprite));
    AssetManager::loadAssetAsync(kStandInSprite, AssetKind::Sprite, [target](const Entry& e) {
        engine::Image* img = target.get();
        if (auto sprite = e ? e->as<engine::SpriteAsset>() : nullptr; img && sprite) {
            img->setSprite(sprite->sprite());
            // setSprite makes the image transparent before loading, so the colour has to be
            // restored here for the mark to be seen.
            img->setColor(engine::Color::white());
        }
    });
}

}  // namespace

void AssetManager::showStandIn(std::string_view missing, engine::Image* image) {
    if (image)
        standIn(std::string(missing), engine::Ref<engine::Image>(image));
}

std::string AssetManager::removeExtension(std::string_view name) {
    return spriteAddress(name);
}

void AssetManager::setSprite(std::string_view spriteName, engine::Image* image,
                             std::function<void(engine::Image*)> onComplete, bool overrideColor) {
    if (spriteName.empty()) {
        Logger::warn("setSprite", "Sprite Name can't be empty");
        return;
    }
    // Hides the image while its sprite loads. With overrideColor false the colour remains
    // transparent after success too, leaving it to the caller to set one.
    if (image)
        image->setColor({0.f, 0.f, 0.f, 0.f});
    engine::Ref<engine::Image> target(image);
    std::string name = removeExtension(spriteName);
    loadAssetAsync(name, AssetKind::Sprite,
                   [target, name, overrideColor, onComplete = std::move(onComplete)](const Entry& e) {
                       engine::Image* img = target.get();
                       if (img) {
                           if (auto sprite = e ? e->as<engine::SpriteAsset>() : nullptr) {
                               img->setSprite(sprite->sprite());
                               if (overrideColor)
                                   img->setColor(engine::Color::white());
                           } else if (name != kStandInSprite) {
                               standIn(name, target);
                           }
                       }
                       if (onComplete)
                           onComplete(img);
                   });
}

void AssetManager::setSpriteFromURI(std::string_view uri, engine::Image* image,
                                    std::string_view tag) {
    if (image)
        image->setColor({1.f, 1.f, 1.f, 0.f});
    engine::Ref<engine::Image> target(image);
    loadSpriteFromURI(uri, tag, [target](const Entry& e) {
        engine::Image* img = target.get();
        auto sprite = e->as<engine::SpriteAsset>();
        if (!img || !sprite)
            return;
        img->setSprite(sprite->sprite());
        img->setColor(engine::Color::white());
    });
}

void AssetManager::loadSpriteFromURI(std::string_view uri, std::string_view tag,
                                     OnLoaded onComplete) {
    auto& reg = state().registry;
    if (auto it = reg.find(uri); it != reg.end()) {
        Entry entry = it->second;
        if (entry->loaded)
            answer(entry, AssetKind::Sprite, onComplete, uri);
        else if (onComplete)
            entry->complete.push_back(std::move(onComplete));
        return;
    }
    if (!isWebAddress(uri)) {
        Logger::error(kPrefix, "Can't load " + std::string(uri));
        return;
    }
    // Registered before the download starts, so a second request for the same address joins this
    // one.
    Entry entry = addAssetLoad(uri, tag, false, std::move(onComplete));
    entry->kind = AssetKind::Sprite;
    AssetManager* host = instance();
    // The download runs as a task on the instance's game object. When that object is inactive, the
    // entry is closed as loaded but empty.
    if (!host || !host->gameObject().activeInHierarchy()) {
        entry->loaded = true;
        Logger::error(kPrefix, "Can't load " + std::string(uri));
        return;
    }
    // The address is copied into a string, since the view may not outlive this call while the task
    // runs on.
    host->startTask([key = std::string(uri), entry]() { return webSpriteTask(key, entry); });
}

namespace {

// Takes its arguments by value because a coroutine goes on after its caller has returned; the
// copies live in its frame, where references could dangle.
engine::Task webSpriteTask(std::string uri, Entry entry) {
    auto request = std::make_shared<engine::WebTextureRequest>(uri);
    // A raw pointer in the wait's predicate: g++ 12 destroys a shared_ptr captured by a
    // temporary in a co_await expression twice.
    engine::WebTextureRequest* pending = request.get();
    co_await engine::until([pending] { return pending->isDone(); });
    // Set before the error check, so a failed download also ends the entry, and later requests get
    // the empty result without a new download.
    entry->loaded = true;
    auto texture = request->texture();
    if (!request->error().empty() || !texture) {
        Logger::error(kPrefix, "Can't load " + uri);
        co_return;
    }
    auto image = std::make_shared<const platform::DecodedImage>(texture->image());
    entry->asset = engine::makeSprite(uri, image, 100.f);
    // Web sprites keep their callbacks.
    const auto chain = entry->complete;
    for (const auto& cb : chain)
        callSafely(cb, uri, entry);
}

}  // namespace

// ---- release --------------------------------------------------------------------------------

void AssetManager::releaseAsset(const engine::Asset* object) {
    if (!object)
        return;
    // The entries are held here after they leave the registry, so their handles can still be
    // released. One object may be registered under several keys, and all of them go.
    std::vector<Entry> removed;
    std::erase_if(state().registry, [&](const auto& kv) {
        if (kv.second->asset.get() != object)
            return false;
        removed.push_back(kv.second);
        return true;
    });
    if (removed.empty())
        return;
    for (const Entry& e : removed)
        if (e->handle.isValid()) {
            giveBack(e->handle, object);
            return;
        }
    // Reached when no removed entry has a handle, as with assets from a label, from resources or
    // from the web.
    Logger::debug(kPrefix, "Release not neeed for:" + object->name());
}

void AssetManager::releaseAssetExcludingLabels(const std::vector<std::string>& tagsToKeep) {
    auto kept = [&](std::string_view tag) {
        return std::find(tagsToKeep.begin(), tagsToKeep.end(), tag) != tagsToKeep.end();
    };
    auto& s = state();
    for (auto it = s.labelsToRelease.begin(); it != s.labelsToRelease.end();) {
        if (kept(it->first)) {
            ++it;
            continue;
        }
        // Moved out and erased before it is called, so the label no longer counts as loaded while
        // its release runs.
        auto release = std::move(it->second);
        it = s.labelsToRelease.erase(it);
        callSafely(release, "a label release");
    }
    std::erase_if(s.registry, [&](auto& kv) {
        AssetsLoaded& e = *kv.second;
        // Entries still loading are dropped as well; settleUnregistered gives their assets back
        // when the catalogue load ends. When "ui" alone is kept, entries tagged "ui" stay and
        // those tagged "battle" go, loaded or not.
        if (kept(e.tag))
            return false;
        if (e.asset && e.isAssetSystemItem) {
            Logger::debug(kPrefix, "ReleaseAssetExcludingLabels asset, asset " + kv.first);
            // Assets of a label were given back with its batch in the loop above, so a release
            // here would be a second one.
            if (!e.loadedWithLabel)
                giveBack(e.handle, e.asset.get());
        }
        return true;
    });
}

void AssetManager::releaseAssetSection(std::string_view globalTag) {
    std::vector<Entry> fromLabels;
    std::erase_if(state().registry, [&](auto& kv) {
        AssetsLoaded& e = *kv.second;
        // Unlike the release by tag, this leaves entries that are still loading or ended empty,
        // and those that did not come from the asset system.
        if (e.globalTag != globalTag || !e.asset || !e.isAssetSystemItem)
            return false;
        Logger::debug(kPrefix, " <color={0}> Release asset section</color>  {1}, asset {2}", 2,
                      std::string(globalTag), kv.first);
        if (e.loadedWithLabel)
            fromLabels.push_back(kv.second);
        else if (e.handle.isValid())
            giveBack(e.handle, e.asset.get());
        return true;
    });
    // A label entry's object goes back alone, once no registered sprite of its sheet is left;
    // the label's own release gives back the rest.
    if (fromLabels.empty())
        return;
    // Holds the sheets and assets that must not be given back now: first those of entries still
    // registered, then each one as it is given back. When sprites A and B of one sheet are both
    // removed, A's insert succeeds and returns the sheet; B's insert fails and is skipped.
    std::unordered_set<const engine::Asset*> stillUsed;
    for (const auto& kv : state().registry)
        if (kv.second->holder)
            stillUsed.insert(kv.second->holder.get());
    for (const Entry& e : fromLabels) {
        if (!e->holder || !e->batch.isValid() || !stillUsed.insert(e->holder.get()).second)
            continue;  // still in use, or given back with an earlier sprite of its sheet
        if (!e->batch.releaseAsset(e->holder.get()))
            Logger::debug(kPrefix, "Release not neeed for:" + e->holder->name());
    }
}

void AssetManager::setGameGlobalTag(std::string_view tag) {
    // Applies to entries made from now on; existing ones keep the tag they were created with.
    state().gameGlobalTag = std::string(tag);
}

const std::string& AssetManager::gameGlobalTag() {
    return state().gameGlobalTag;
}

// ---- content download -----------------------------------------------------------------------

std::string AssetManager::AssetsDownload::OperationException() const {
    return operation_.error();
}
float AssetManager::AssetsDownload::PercentComplete() const {
    return static_cast<float>(operation_.percentComplete());
}
bool AssetManager::AssetsDownload::IsDone() const {
    return operation_.isDone();
}
engine::OperationStatus AssetManager::AssetsDownload::Status() const {
    return operation_.status();
}
engine::DownloadStatus AssetManager::AssetsDownload::GetDownloadStatus() const {
    return operation_.downloadStatus();
}
bool AssetManager::AssetsDownload::IsValid() const {
    return operation_.isValid();
}
void AssetManager::AssetsDownload::setOperation(engine::AssetHandle op) {
    // A retry puts its operation into the same object, so the failed one is released first and the
    // caller's pointer goes on to show the new attempt.
    release();
    operation_ = std::move(op);
}
void AssetManager::AssetsDownload::release() {
    if (operation_.isValid())
        operation_.release();
}

void AssetManager::getDownloadSizeAsync(std::function<void(std::int64_t)> onComplete) {
    // After the first counted failure the query is sent again with the same callback. On the last
    // one the error listeners are told, and onComplete does not run.
    auto failed = [onComplete](const std::string& text) {
        state().sizeOfNewContent = -1;
        if (countDownloadFailure(text))
            reportDownloadFailure(text);
        else
            getDownloadSizeAsync(onComplete);
    };
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog) {
        failed("no asset catalogue");
        return;
    }
    catalog->downloadSize(kDownloadKey, [onComplete, failed](engine::AssetHandle h) {
        if (h.status() != engine::OperationStatus::Succeeded) {
            failed(h.error());
            return;
        }
        state().sizeOfNewContent = h.downloadSize();
        callSafely(onComplete, "the download size", h.downloadSize());
    });
}

engine::AssetHandle AssetManager::startDownloadAssetsInternal(
    const std::shared_ptr<AssetsDownload>& download) {
    // Captures the shared pointer so that the download object still exists when a failure arrives
    // and the retry needs it.
    auto failed = [download](const std::string& text) {
        if (countDownloadFailure(text)) {
            state().sizeOfNewContent = 0;
            reportDownloadFailure(text);
        } else {
            startDownloadInto(download);
        }
    };
    auto* catalog = engine::AssetCatalog::main();
    if (!catalog) {
        failed("no asset catalogue");
        return {};
    }
    download->setOperation(
        catalog->downloadDependencies(kDownloadKey, [failed](engine::AssetHandle h) {
            // Success needs no action here; callers follow progress and completion through the
            // AssetsDownload object.
            if (h.status() == engine::OperationStatus::Failed)
                failed(h.error());
        }));
    return download->operation();
}

void AssetManager::logErrorDownloadingAssets(const std::string& text) {
    Logger::info("", "Downloading assets failed, catalog path {0}: {1}", state().pathCatalog, text);
}

void AssetManager::sendErrorDownload(const std::string& text) {
    const std::string details = "Assets Manager Cant download asset bundles path " +
                                state().pathCatalog + " " + text;
    // A copy: a listener may remove itself.
    const auto listeners = state().listeners;
    for (const auto& [id, listener] : listeners)
        callSafely(listener, "the download error listener", std::string(), details);
}

void AssetManager::releaseFromAssetSystem(engine::AssetHandle& handle, const engine::Asset* object) {
    // An invalid handle and a refused release are both just logged. The handle is cleared in
    // either case, so its owner cannot release it twice.
    if (!handle.isValid() || !handle.release())
        Logger::debug(kPrefix, std::string("Release not neeed for:") +
                                   (object ? object->name() : std::string("null")));
    handle = {};
}

void AssetManager::logWrongKind(std::string_view name, AssetKind has, AssetKind asked) {
    Logger::error(kPrefix, "Asset {0} is a {1}, not a {2}", std::string(name),
                  std::string(engine::assetKindName(has)), std::string(engine::assetKindName(asked)));
}

std::shared_ptr<AssetManager::AssetsDownload> AssetManager::startDownloadAssets() {
    // Returned even if the start fails; without a catalogue it holds no valid operation, which
    // callers can see through IsValid.
    auto download = std::make_shared<AssetsDownload>();
    startDownloadInto(download);
    return download;
}

std::int64_t AssetManager::sizeOfNewContent() {
    return state().sizeOfNewContent;
}

int AssetManager::addErrorListener(ErrorAssets listener) {
    // Ids count up from 1 and are not reused when a listener is removed. After reset the count
    // starts at 1 again, so ids from before must not be used.
    const int id = state().nextListener++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void AssetManager::removeErrorListener(int id) {
    std::erase_if(state().listeners, [id](const auto& l) { return l.first == id; });
}

// Returns the address unchanged; its purpose is to note remote addresses as the catalogue resolves
// them. An address is remote if it contains "://" or if its bundle is marked remote in the
// catalogue's index.
std::string AssetManager::addressTransform(const engine::ResourceLocation& location) {
    const std::string& address = location.internalId;
    bool remote = address.find("://") != std::string::npos;
    if (!remote && location.bundleLocation)
        if (auto* catalog = engine::AssetCatalog::main())
            if (const auto* bundle = catalog->index().bundle(location.bundle))
                remote = bundle->remote();
    if (!remote)
        return address;
    auto& s = state();
    if (s.printList.insert(address).second) {
        Logger::debug(kPrefix, "Remote address " + address);
        if (location.bundleLocation) {
            const auto slash = address.rfind('/');
            // Keeps the folder part, so "content/v/a.bundle" gives "content/v", and an address
            // without a slash is kept whole. The path shown in download errors is thus that of the
            // latest remote bundle address seen for the first time.
            s.pathCatalog = slash == std::string::npos ? address : address.substr(0, slash);
            Logger::info(kPrefix, "Bundles catalog path " + s.pathCatalog);
        }
    }
    return address;
}

void AssetManager::SetInternalIdTransform() {
    // Needs an existing catalogue: called earlier, it does nothing, and addresses go untracked
    // until it is called again.
    if (auto* catalog = engine::AssetCatalog::main())
        catalog->setAddressTransform(&AssetManager::addressTransform);
}

const std::string& AssetManager::pathCatalog() {
    return state().pathCatalog;
}

// ---- looking in -----------------------------------------------------------------------------

Entry AssetManager::find(std::string_view key) {
    auto& reg = state().registry;
    auto it = reg.find(key);
    // Entries that are still loading or ended empty are returned too, so check loaded and asset
    // before use. Null means the key is unknown.
    return it == reg.end() ? nullptr : it->second;
}

std::size_t AssetManager::registeredCount() {
    return state().registry.size();
}

std::string AssetManager::dumpRegistry() {
    std::vector<const Registry::value_type*> rows;
    for (const auto& kv : state().registry)
        rows.push_back(&kv);
    // The registry has no fixed order, so rows are sorted by key to make two dumps comparable.
    // Pointers are sorted to avoid copying the entries.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::ostringstream out;
    for (const auto* kv : rows) {
        const AssetsLoaded& e = *kv->second;
        // An entry waiting for its load with two callbacks reads "icon tag=ui global=battle
        // loading waiting=2"; "empty" marks a load that ended without an asset.
        out << kv->first << " tag=" << e.tag << " global=" << e.globalTag << ' '
            << (!e.loaded ? "loading" : e.asset ? "loaded" : "empty");
        if (e.asset)
            out << ' ' << engine::assetKindName(e.asset->kind());
        if (e.loadedWithLabel)
            out << " label";
        if (!e.isAssetSystemItem)
            out << " local";
        if (!e.complete.empty())
            out << " waiting=" << e.complete.size();
        out << '\n';
    }
    return out.str();
}

void AssetManager::reset() {
    auto& s = state();
    // The instance belongs to a live scene object, so it is carried over. Catalogue loads still
    // running find their entries unregistered when they end and give their assets back.
    engine::Ref<AssetManager> keep = s.instance;
    s = State{};
    s.instance = keep;
}

}  // namespace qm
