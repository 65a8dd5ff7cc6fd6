/*
 * Loads assets, scenes and bundle downloads by address, spread over frames and counted by use. An
 * asynchronous request becomes an AssetOperation that the facade fills in and enqueue puts in
 * pending_; a frame driver calls pump, which polls the downloads, steps the operations that are
 * due and runs their callbacks. Loaded assets sit in slots whose count acquire raises and release
 * lowers, and at zero the catalogue lets go of the asset. Handles share the operation but reach
 * the core weakly, so they can outlive the catalogue. loadResource stands apart: it loads at once
 * and keeps its results outside the counts.
 */
#include "engine/assets/asset_catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/catalog_core.h"
#include "engine/engine.h"
#include "engine/frame_driver.h"
#include "engine/log_console.h"
#include "platform/data_folder.h"
#include "platform/sound_codec.h"

namespace qm::engine {
namespace {

// Not owned. It is null until setMain, and a catalogue that is destroyed while it stands here
// clears it.
AssetCatalog* mainCatalog = nullptr;

// The kind is part of the key, so one address loaded as a sprite and as a texture takes two slots
// with separate counts.
std::string slotKey(AssetKind kind, std::string_view key) {
    std::string out(assetKindName(kind));
    out += ':';
    out += key;
    return out;
}

// "card[main]" -> ("card", "main"); anything else is an address alone.
std::pair<std::string_view, std::string_view> splitSprite(std::string_view key) {
    // There must be at least one character before the brackets and one between them: "[main]" and
    // "card[]" stay whole. For "card[main]" open is 4 and the size is 10, so the name is the 4
    // characters from place 5. Both views point into key, which must outlive them.
    const auto open = key.find('[');
    if (open == std::string_view::npos || open == 0 || key.size() < open + 3 || key.back() != ']')
        return {key, {}};
    return {key.substr(0, open), key.substr(open + 1, key.size() - open - 2)};
}

// Gives the bytes, or nullopt with *error set to the end of a sentence that the caller begins with
// the file's name. error must not be null.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        *error = "is missing";
        return std::nullopt;
    }
    // Checked before the string is allocated, so an oversized file costs no memory.
    if (size > static_cast<std::uintmax_t>(kMaxBundleBytes)) {
        *error = "is too large";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Also catches a file that did not open or that became shorter since its size was taken. An
    // empty file reads zero bytes and succeeds.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        *error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// A completion is the caller's code. An exception that got out of it would stop pump in the middle
// of its batch, so it is logged here and the remaining operations go on.
void callSafely(const CompletionCallback& done, AssetHandle handle, std::string_view what) {
    if (!done)
        return;
    try {
        done(std::move(handle));
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, "Exception in the completion of " + std::string(what) + ": " +
                                         e.what());
    } catch (...) {
        writeLog(LogSeverity::Error,
                 "Exception in the completion of " + std::string(what) + ": unknown exception");
    }
}

}  // namespace

// ---- handles ------------------------------------------------------------------------------

double DownloadStatus::percent() const {
    // Nothing to download counts as complete, which also keeps zero out of the division.
    if (totalBytes <= 0)
        return 1.0;
    return std::clamp(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes), 0.0,
                      1.0);
}

bool AssetHandle::isValid() const {
    return op_ && !op_->released;
}
// Asks nothing about release: a released handle still tells whether and how its operation ended,
// while asset(), assets() and locations() give nothing any more.
bool AssetHandle::isDone() const {
    return op_ && op_->finished;
}
OperationStatus AssetHandle::status() const {
    return op_ ? op_->status : OperationStatus::None;
}
std::string AssetHandle::error() const {
    return op_ ? op_->error : std::string();
}
double AssetHandle::percentComplete() const {
    if (!op_)
        return 0.0;
    // A failed operation goes back to 0, whatever share of its bytes had arrived. Before the end
    // only a download with a known total reports a share; the other types jump from 0 to 1.
    if (op_->finished)
        return op_->status == OperationStatus::Succeeded ? 1.0 : 0.0;
    if (op_->type == AssetOperation::Type::Download && op_->progress.totalBytes > 0)
        return op_->progress.percent();
    return 0.0;
}
DownloadStatus AssetHandle::downloadStatus() const {
    return op_ ? op_->progress : DownloadStatus{};
}
// Null until the load has succeeded, and again after release. For a list this is the first place,
// which can be null once releaseAsset has given it back.
AssetPtr AssetHandle::asset() const {
    if (!isValid() || op_->status != OperationStatus::Succeeded || op_->results.empty())
        return nullptr;
    return op_->results.front();
}
std::vector<AssetPtr> AssetHandle::assets() const {
    if (!isValid() || op_->status != OperationStatus::Succeeded)
        return {};
    return op_->results;
}
std::vector<ResourceLocation> AssetHandle::locations() const {
    if (!isValid() || op_->type != AssetOperation::Type::Locations)
        return {};
    return op_->locations;
}
// 0 can mean that nothing needs fetching, that the answer is not known yet or that the handle was
// released, so ask isDone and isValid first.
std::int64_t AssetHandle::downloadSize() const {
    return isValid() && op_->finished ? op_->size : 0;
}
// sceneState reaches 2 in stepScene once the engine knows the scene. stepUnloadScene sets it back
// to 0 and marks the load released.
bool AssetHandle::sceneActivated() const {
    return isValid() && op_->type == AssetOperation::Type::Scene && op_->sceneState == 2;
}
// Opens the gate that stepScene waits at. On a load that is already past the gate it changes
// nothing.
void AssetHandle::allowSceneActivation() {
    if (op_ && op_->type == AssetOperation::Type::Scene)
        op_->activate = true;
}
const std::string& AssetHandle::sceneName() const {
    // The name is returned by reference, so the answer for an empty handle needs storage that
    // outlives the call.
    static const std::string none;
    return op_ ? op_->sceneTarget : none;
}
// Gives back one asset of the operation and leaves the others loaded. An empty handle, a null
// object or a catalogue that is gone gives false without a log line.
bool AssetHandle::releaseAsset(const Asset* object) {
    auto core = op_ ? op_->core.lock() : nullptr;
    return core && object && core->releaseOne(*op_, object);
}
bool AssetHandle::release() {
    if (!op_) {
        writeLog(LogSeverity::Warning, "Release of an empty asset handle");
        return false;
    }
    if (auto core = op_->core.lock())
        return core->release(*op_);
    // The catalogue is gone, so there are no counts left to lower: the operation marks itself
    // released and lets go of its assets. A second release is refused, as the core would refuse
    // it.
    if (op_->released) {
        writeLog(LogSeverity::Warning, "Asset handle of '" + op_->key + "' was already released");
        return false;
    }
    op_->released = true;
    op_->results.clear();
    return true;
}

// ---- the core -----------------------------------------------------------------------------

std::int64_t BundleDownload::received() const {
    // pollDownloads drops the request when a download ends, so the final figure comes from the
    // index: the full size after success, 0 after a failure.
    if (finished)
        return error.empty() ? bundle->size : 0;
    if (!request)
        return 0;
    // Capped, so a server that sends more than the index names can't push the progress beyond the
    // total.
    return std::min<std::int64_t>(static_cast<std::int64_t>(request->bytesReceived()),
                                  bundle->size);
}

CatalogCore::CatalogCore(CatalogOptions options) : options_(std::move(options)) {
    if (!options_.httpGet)
        options_.httpGet = [](const std::string& url) { return platform::httpGet(url); };
    const auto indexPath = options_.folder / options_.indexFile;
    std::string error;
    auto text = readWholeFile(indexPath, &error);
    // Without an index the catalogue has no entries: asset loads then fail as unknown addresses,
    // while loadResource still works.
    if (!text) {
        writeLog(LogSeverity::Error,
                 "Catalogue index '" + indexPath.string() + "' " + error);
    } else {
        index_ = parseCatalogIndex(*text, indexPath.string());
        // An index that gave problems and no entries at all is an error, told by its first
        // message. One that gave some entries is used, and its problems are warnings.
        if (index_.entries.empty() && !index_.errors.empty())
            writeLog(LogSeverity::Error, index_.errors.front());
        else
            for (const auto& e : index_.errors)
                writeLog(LogSeverity::Warning, "Catalogue: " + e);
    }
    // Both maps hold positions in index_.entries in rising order. findEntry relies on this when it
    // takes the first match in the index.
    for (std::size_t i = 0; i < index_.entries.size(); ++i) {
        const auto& e = index_.entries[i];
        byAddress_[e.address].push_back(i);
        for (const auto& l : e.labels) {
            auto& list = byLabel_[l];
            // An entry that repeats a label is listed once. Positions only rise, so a repeat of i
            // can only be the last one in the list.
            if (list.empty() || list.back() != i)
                list.push_back(i);
        }
    }
}

CatalogCore::~CatalogCore() = default;

// Takes the driver out of the engine and drops the downloads. Operations still pending are not
// finished, and their callbacks don't run.
void CatalogCore::shutDown() {
    if (pump_)
        Object::destroy(pump_.get());
    pump_.reset();
    downloads_.clear();
}

// Attaches the driver at the first request, and again when the current engine has changed or the
// driver was destroyed; without it nothing in pending_ would move. The constructor can't do this,
// because weak_from_this is still empty there.
void CatalogCore::ensurePump() {
    Engine& engine = Engine::current();
    if (pump_ && pumpEngine_ == &engine && !pump_->isDestroyed())
        return;
    // The driver holds the core weakly, so it can't keep a dropped catalogue alive. The return
    // value tells it whether there is still a core to pump.
    pump_ = FrameDriver::attach("AssetCatalog", [weak = weak_from_this()] {
        auto core = weak.lock();
        if (core)
            core->pump();
        return static_cast<bool>(core);
    });
    pumpEngine_ = &engine;
}

// Sets only what all types share. The caller must fill in the key and the type's own fields before
// enqueue, which writes the request log from them.
std::shared_ptr<AssetOperation> CatalogCore::newOperation(AssetOperation::Type type,
                                                          CompletionCallback done) {
    auto op = std::make_shared<AssetOperation>();
    op->type = type;
    op->core = weak_from_this();
    op->done = std::move(done);
    return op;
}

namespace {

// Built when the request is made, not when it runs. For a list the number is how many locations
// were asked for, and the key is the first one's.
std::string requestLine(const AssetOperation& op) {
    using T = AssetOperation::Type;
    switch (op.type) {
        case T::Load:
            return "load " + std::string(assetKindName(op.kind)) + " " + op.key;
        case T::List:
            return "list " + std::to_string(op.locations.size()) + " " + op.key;
        case T::Locations:
            return "locations " + op.key +
                   (op.kindFilter ? " of " + std::string(assetKindName(op.kind)) : std::string());
        case T::Size:
            return "size " + op.key;
        case T::Download:
            return "download " + op.key;
        case T::Scene:
            return "scene " + op.key;
        case T::UnloadScene:
            return "unload scene " + op.key;
        case T::Resource:
            return "resource " + op.key;
    }
    return op.key;
}

}  // namespace

AssetHandle CatalogCore::enqueue(std::shared_ptr<AssetOperation> op) {
    ensurePump();
    requestLog.push_back(requestLine(*op));
    op->serial = nextSerial_++;
    // At the earliest the next frame, so no callback runs before the caller has its handle. Asked
    // for in frame 10, a delay of 0 gives 11 and a delay of 2 gives 13.
    op->dueFrame = Engine::current().frameCount() + 1 + static_cast<std::uint64_t>(frameDelay);
    // pending_ shares ownership of the operation, so a load goes on even when the caller drops its
    // handle.
    pending_.push_back(op);
    return AssetHandle(op);
}

void CatalogCore::pump() {
    // Comes first, so that a bundle that has just arrived is in the cache when the loads waiting
    // for it are stepped below.
    pollDownloads();
    const std::uint64_t frame = Engine::current().frameCount();
    // Scene loads due together go by priority, highest first; the rest in request order.
    std::vector<std::shared_ptr<AssetOperation>> batch;
    // The due operations are copied out, since a callback may enqueue more and change pending_. An
    // operation that has to wait keeps its old due frame and so comes up again at the next pump.
    for (const auto& op : pending_)
        if (op->dueFrame <= frame)
            batch.push_back(op);
    std::stable_partition(batch.begin(), batch.end(), [](const auto& op) {
        return op->type != AssetOperation::Type::Scene;
    });
    auto firstScene = std::find_if(batch.begin(), batch.end(), [](const auto& op) {
        return op->type == AssetOperation::Type::Scene;
    });
    // Stable, so equal priorities keep their request order: scenes asked for with 0, 5 and 5 go as
    // 5, 5, 0.
    std::stable_sort(firstScene, batch.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    for (const auto& op : batch) {
        // Prevents a second step and a second callback for an operation that was finished after
        // the batch was made.
        if (op->finished)
            continue;
        if (step(*op)) {
            // Taken out before the callback runs, so the callback already finds it gone from
            // pending_ and its results complete.
            std::erase(pending_, op);
            callSafely(op->done, AssetHandle(op), op->key);
            // Frees what the callback captured. A captured handle to this same operation would
            // otherwise form a cycle that keeps both alive.
            op->done = nullptr;
        }
    }
}

// Ends an operation; pump runs the callback afterwards. live_ is what release(const Asset*)
// searches, so it gets only loads that hold slots, and it holds them weakly so as not to keep an
// operation alive by itself.
void CatalogCore::finish(AssetOperation& op, OperationStatus status, std::string error) {
    op.finished = true;
    op.status = status;
    op.error = std::move(error);
    if (status == OperationStatus::Failed && !op.error.empty())
        writeLog(LogSeverity::Error, op.error);
    if (status == OperationStatus::Succeeded && !op.slots.empty())
        live_.push_back(op.weak_from_this());
}

// One attempt at an operation: true takes it out of pending_, false has it tried again at the next
// pump.
bool CatalogCore::step(AssetOperation& op) {
    switch (op.type) {
        case AssetOperation::Type::Load:
            return stepLoad(op);
        case AssetOperation::Type::List:
            return stepList(op);
        case AssetOperation::Type::Locations: {
            if (auto f = injectedFailures.find(op.key); f != injectedFailures.end()) {
                finish(op, OperationStatus::Failed, f->second);
                return true;
            }
            // A key that matches nothing gives an empty list, and the operation still succeeds.
            auto all = locationsOf(op.key);
            if (op.kindFilter)
                std::erase_if(all, [&](const ResourceLocation& l) { return l.kind != op.kind; });
            op.locations = std::move(all);
            finish(op, OperationStatus::Succeeded);
            return true;
        }
        case AssetOperation::Type::Size:
            if (auto f = injectedFailures.find(op.key); f != injectedFailures.end()) {
                finish(op, OperationStatus::Failed, f->second);
                return true;
            }
            // Worked out when the operation comes due, so a bundle that was cached since the
            // request no longer counts. An unknown key gives 0.
            op.size = uncachedBytes(op.key, nullptr);
            finish(op, OperationStatus::Succeeded);
            return true;
        case AssetOperation::Type::Download:
            return stepDownload(op);
        case AssetOperation::Type::Scene:
            return stepScene(op);
        case AssetOperation::Type::UnloadScene:
            return stepUnloadScene(op);
        case AssetOperation::Type::Resource: {
            AssetPtr asset = loadResource(op.key);
            if (!asset) {
                finish(op, OperationStatus::Failed,
                       "Resource '" + op.key + "' could not be loaded");
                return true;
            }
            // No slot is taken: releasing this handle clears its results, but loadResource keeps
            // the asset.
            op.results = {std::move(asset)};
            finish(op, OperationStatus::Succeeded);
            return true;
        }
    }
    return true;
}

bool CatalogCore::stepLoad(AssetOperation& op) {
    std::string error;
    bool waiting = false;
    auto slot = acquire(op.key, op.kind, &error, &waiting);
    // The bundle is on its way. Nothing is held yet, and the whole acquire is repeated at the next
    // pump.
    if (waiting)
        return false;
    if (!slot) {
        finish(op, OperationStatus::Failed, error);
        return true;
    }
    op.slots = {slot};
    op.results = {slot->asset};
    finish(op, OperationStatus::Succeeded);
    return true;
}

bool CatalogCore::stepList(AssetOperation& op) {
    // Every location is looked at before anything is counted, so a list that waits for a
    // download or fails holds nothing.
    for (const auto& l : op.locations) {
        const auto [base, sprite] = splitSprite(l.primaryKey);
        const CatalogEntry* entry = findEntry(base, l.kind, sprite);
        if (entry && entry->error.empty() && !entry->bundle.empty())
            if (const BundleInfo* b = index_.bundle(entry->bundle); b && b->remote() && !isCached(*b)) {
                // One bundle at a time: the first missing one is started and the step ends, so the
                // next is asked for only when this one is in the cache.
                auto d = downloads_.find(b->name);
                if (d == downloads_.end())
                    startDownload(*b);
                else if (d->second->finished && !d->second->error.empty()) {
                    finish(op, OperationStatus::Failed, d->second->error);
                    return true;
                }
                return false;
            }
    }
    std::vector<std::shared_ptr<AssetSlot>> taken;
    // A location named twice is counted twice and fills two places in the results, which keep the
    // order of the request.
    for (const auto& l : op.locations) {
        std::string error;
        bool waiting = false;
        auto slot = acquire(l.primaryKey, l.kind, &error, &waiting);
        if (!slot) {
            // All or nothing: the counts taken so far are lowered again, and an asset that only
            // this list had loaded is unloaded.
            for (auto& t : taken)
                if (--t->count == 0)
                    unload(*t);
            finish(op, OperationStatus::Failed,
                   waiting ? "bundle of '" + l.primaryKey + "' is not downloaded" : error);
            return true;
        }
        taken.push_back(slot);
    }
    op.slots = std::move(taken);
    op.results.clear();
    for (const auto& s : op.slots)
        op.results.push_back(s->asset);
    finish(op, OperationStatus::Succeeded);
    return true;
}

// Finds or loads the asset and raises its count by one for the caller, who must lower it again.
// Null means a failure, with *error set, or a wait, with *waiting set; in both cases no count has
// changed.
std::shared_ptr<AssetSlot> CatalogCore::acquire(const std::string& key, AssetKind kind,
                                                std::string* error, bool* waiting) {
    const std::string skey = slotKey(kind, key);
    // A loaded asset is answered before injectedFailures is looked at, so an injected failure only
    // hits a load that has to build its asset.
    if (auto it = slots_.find(skey); it != slots_.end()) {
        ++it->second->count;
        return it->second;
    }
    const auto [base, sprite] = splitSprite(key);
    if (auto f = injectedFailures.find(key); f != injectedFailures.end()) {
        *error = f->second;
        return nullptr;
    }
    const CatalogEntry* entry = findEntry(base, kind, sprite);
    if (!entry) {
        *error = "unknown address '" + key + "' of kind " + std::string(assetKindName(kind));
        return nullptr;
    }
    // Must come before build, which reads the entry's kind without a check.
    if (!entry->error.empty()) {
        *error = "Can't load '" + key + "': " + entry->error;
        return nullptr;
    }
    AssetPtr asset = build(*entry, key, sprite, kind, error, waiting);
    if (!asset)
        return nullptr;
    auto slot = std::make_shared<AssetSlot>();
    slot->key = skey;
    slot->asset = std::move(asset);
    slot->count = 1;
    // The two maps must stay in step: one finds the slot by key, the other by object, and unload
    // erases it from both.
    slots_[skey] = slot;
    slotByObject_[slot->asset.get()] = slot;
    return slot;
}

// Takes the first entry in the index that can serve the request, not the closest one: asked for a
// texture, it returns a sprite entry that stands before a texture entry of the same address. The
// pointer goes into index_.entries, and build needs it to.
const CatalogEntry* CatalogCore::findEntry(std::string_view address, AssetKind kind,
                                           std::string_view sprite) const {
    auto it = byAddress_.find(std::string(address));
    if (it == byAddress_.end())
        return nullptr;
    for (std::size_t i : it->second) {
        const CatalogEntry& e = index_.entries[i];
        if (!e.kind) {
            if (sprite.empty())
                return &e;  // an unknown kind: its load reports why
            continue;
        }
        const AssetKind k = *e.kind;
        // A key with a sprite name, such as "card[main]", only fits a request for a sprite, served
        // by a sheet or a sprite entry.
        if (!sprite.empty()) {
            if (kind == AssetKind::Sprite && (k == AssetKind::SpriteSheet || k == AssetKind::Sprite))
                return &e;
            continue;
        }
        if (k == kind)
            return &e;
        // The image behind a sprite or a sheet can also be loaded as a plain texture.
        if (kind == AssetKind::Texture && (k == AssetKind::Sprite || k == AssetKind::SpriteSheet))
            return &e;
    }
    return nullptr;
}

// Asked for bundles and for the files inside them alike. When the transform throws, the index's
// own id is used, so the load goes on without the redirection.
std::string CatalogCore::resolve(const ResourceLocation& location) const {
    if (!transform)
        return location.internalId;
    try {
        return transform(location);
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, std::string("Exception in the address transform: ") + e.what());
    } catch (...) {
        writeLog(LogSeverity::Error, "Exception in the address transform");
    }
    return location.internalId;
}

// Compares only the size; pollDownloads checks that the bytes open as an archive before it writes
// them. A cached file of another size counts as absent and is downloaded again.
bool CatalogCore::isCached(const BundleInfo& bundle) const {
    const auto path = platform::DataFolder::resolve(options_.cacheFolder + "/" + bundle.file);
    std::error_code ec;
    return path && std::filesystem::file_size(*path, ec) == static_cast<std::uintmax_t>(bundle.size) &&
           !ec;
}

// Gives the open archive, or null with *error or *waiting set as in acquire. bundles_ keeps it, so
// later loads from the bundle don't read the file again. The pointer stays good while the map
// grows, because the map holds the bundle through a unique_ptr.
CatalogCore::OpenBundle* CatalogCore::openBundle(const BundleInfo& bundle, std::string* error,
                                                 bool* waiting) {
    ResourceLocation where{.primaryKey = bundle.name,
                           .internalId = bundle.remote() ? bundle.url : bundle.file,
                           .bundle = bundle.name,
                           .bundleLocation = true};
    // The resolved id is part of the map's key, so a bundle that a new transform sends elsewhere
    // is opened from there and not answered from the old place.
    const std::string id = resolve(where);
    if (auto it = bundles_.find(bundle.name + "\n" + id); it != bundles_.end())
        return it->second.get();
    std::filesystem::path path;
    if (bundle.remote()) {
        if (!isCached(bundle)) {
            auto d = downloads_.find(bundle.name);
            if (d != downloads_.end() && d->second->finished && !d->second->error.empty()) {
                *error = d->second->error;
                // The failure is told once and then forgotten, so the next load from this bundle
                // starts a new download.
                downloads_.erase(d);
                return nullptr;
            }
            if (d == downloads_.end())
                startDownload(bundle);
            *waiting = true;
            return nullptr;
        }
        path = *platform::DataFolder::resolve(options_.cacheFolder + "/" + bundle.file);
    } else {
        // A transform may answer with an absolute path; anything else is taken from the
        // catalogue's folder.
        path = std::filesystem::path(id).is_absolute() ? std::filesystem::path(id)
                                                       : options_.folder / id;
    }
    std::string why;
    auto bytes = readWholeFile(path, &why);
    if (!bytes) {
        *error = "bundle '" + bundle.name + "' file '" + path.string() + "' " + why;
        return nullptr;
    }
    // Catches a truncated or exchanged file before any of it is parsed.
    if (static_cast<std::int64_t>(bytes->size()) != bundle.size) {
        *error = "bundle '" + bundle.name + "' file '" + path.string() + "' has " +
                 std::to_string(bytes->size()) + " bytes, the index says " +
                 std::to_string(bundle.size);
        return nullptr;
    }
    auto open = std::make_unique<OpenBundle>();
    // The bytes move into the same heap object as the reader before it opens them, so the memory
    // it is given stays in place.
    open->bytes = std::move(*bytes);
    try {
        open->reader = platform::openZipFromMemory(open->bytes);
        for (std::size_t i = 0; i < open->reader->entryCount(); ++i)
            open->names.emplace(open->reader->entry(i).name, i);
    } catch (const std::exception& e) {
        *error = "bundle '" + bundle.name + "' file '" + path.string() + "' is not a zip archive: " +
                 e.what();
        return nullptr;
    }
    OpenBundle* raw = open.get();
    bundles_[bundle.name + "\n" + id] = std::move(open);
    return raw;
}

// entry must be an element of index_.entries that has a kind and no error; findEntry and acquire
// see to that. key is what was asked for and becomes the asset's address, and kind is the kind
// asked for, which can differ from the entry's own.
AssetPtr CatalogCore::build(const CatalogEntry& entry, const std::string& key,
                            std::string_view sprite, AssetKind kind, std::string* error,
                            bool* waiting) {
    const AssetKind own = *entry.kind;
    // A template comes from the engine and not from a bundle, so only its registration is checked
    // here. The asset stores just the name, and instantiate goes by that name at each call.
    if (own == AssetKind::Template) {
        if (!Engine::current().hasTemplate(entry.target)) {
            *error = "Can't load '" + key + "': template '" + entry.target + "' is not registered";
            return nullptr;
        }
        return std::make_shared<TemplateAsset>(key, entry.target);
    }
    if (own == AssetKind::Scene) {
        *error = "Can't load '" + key + "': scenes load through loadScene";
        return nullptr;
    }
    const BundleInfo* bundle = index_.bundle(entry.bundle);
    OpenBundle* open = openBundle(*bundle, error, waiting);
    if (!open) {
        // While waiting there is no error text yet, and the prefix alone must not pass for one.
        if (!*waiting)
            *error = "Can't load '" + key + "': " + *error;
        return nullptr;
    }
    // entryIndex is worked out from where the entry lies in the vector, which is why a copy of the
    // entry would not do here.
    ResourceLocation where{.primaryKey = key,
                           .kind = kind,
                           .internalId = entry.file,
                           .bundle = entry.bundle,
                           .entryIndex = static_cast<std::size_t>(&entry - index_.entries.data())};
    const std::string file = resolve(where);
    auto found = open->names.find(file);
    if (found == open->names.end()) {
        *error = "Can't load '" + key + "': file '" + file + "' is not in bundle '" + bundle->name + "'";
        return nullptr;
    }
    std::string bytes;
    // An entry that can't be read shows as an exception. It becomes an error text here, so the
    // operation fails and pump goes on.
    try {
        bytes = platform::readZipEntry(*open->reader, found->second);
    } catch (const std::exception& e) {
        *error = "Can't load '" + key + "': file '" + file + "' cannot be read: " + e.what();
        return nullptr;
    }
    // Counts files taken out of bundles. An asset answered from its slot, a template and
    // loadResource don't raise it.
    ++fileReads;
    std::string why;
    const std::string bad = "Can't load '" + key + "': file '" + file + "' does not decode: ";
    // Goes by the kind asked for, not the entry's own: a texture asked of a sheet entry gets the
    // whole image.
    switch (kind) {
        case AssetKind::Texture:
        case AssetKind::Sprite:
        case AssetKind::SpriteSheet: {
            auto image = platform::decodeImage(bytes, &why);
            if (!image) {
                *error = bad + why;
                return nullptr;
            }
            // One decoded image is shared by the textures and sprites made from it, and its pixels
            // go when the last of them does.
            auto shared = std::make_shared<const platform::DecodedImage>(std::move(*image));
            if (kind == AssetKind::Texture)
                return std::make_shared<TextureAsset>(key, shared);
            if (kind == AssetKind::SpriteSheet) {
                std::vector<SpritePtr> sprites;
                // Made once, so that all sprites of the sheet draw from the same texture. A sprite
                // loaded by its own key gets a texture of its own.
                const auto texture = makeTexture(entry.address, shared);
                for (const auto& r : entry.sprites) {
                    // The address has the form of a single sprite's key, such as "card[main]". One
                    // rect that leaves the image fails the whole sheet.
                    auto s = makeSprite(std::string(entry.address) + "[" + r.name + "]", shared, r,
                                        texture);
                    if (!s) {
                        *error = "Can't load '" + key + "': sprite '" + r.name + "' leaves file '" +
                                 file + "'";
                        return nullptr;
                    }
                    sprites.push_back(std::move(s));
                }
                return std::make_shared<SpriteSheetAsset>(key, shared, std::move(sprites));
            }
            SpritePtr s;
            // Three ways to a rect: the one named in the key, else the entry's first one, else the
            // whole image at 100 pixels per unit.
            if (!sprite.empty()) {
                auto r = std::find_if(entry.sprites.begin(), entry.sprites.end(),
                                      [&](const SpriteRect& x) { return x.name == sprite; });
                if (r == entry.sprites.end()) {
                    *error = "Can't load '" + key + "': no sprite '" + std::string(sprite) +
                             "' in file '" + file + "'";
                    return nullptr;
                }
                s = makeSprite(key, shared, *r);
            } else if (!entry.sprites.empty()) {
                // A copy, so that a missing name can be filled in for this sprite without touching
                // the index.
                SpriteRect r = entry.sprites.front();
                if (r.name.empty())
                    r.name = entry.address;
                s = makeSprite(key, shared, r);
            } else {
                s = makeSprite(key, shared);
            }
            if (!s)
                *error = "Can't load '" + key + "': its rect leaves file '" + file + "'";
            return s;
        }
        case AssetKind::AudioClip: {
            auto sound = platform::decodeSound(bytes, &why);
            if (!sound) {
                *error = bad + why;
                return nullptr;
            }
            return std::make_shared<AudioClipAsset>(
                key, std::make_shared<const AudioClip>(key, std::move(*sound)));
        }
        case AssetKind::Video: {
            auto clip = VideoClip::parse(key, bytes, &why);
            if (!clip) {
                *error = bad + why;
                return nullptr;
            }
            return std::make_shared<VideoClipAsset>(key,
                                                    std::make_shared<const VideoClip>(*clip));
        }
        case AssetKind::Text:
            // The file's bytes as they are; no encoding is checked or converted.
            return std::make_shared<TextAsset>(key, std::move(bytes));
        default:
            *error = "Can't load '" + key + "': kind is not loadable";
            return nullptr;
    }
}

// The caller must hold its own shared pointer to the slot, which keeps the key and the asset alive
// after both maps have let go. The asset itself lives on for as long as someone else still holds
// it.
void CatalogCore::unload(AssetSlot& slot) {
    slotByObject_.erase(slot.asset.get());
    slots_.erase(slot.key);
    Recorder::current().record("asset unloaded", slot.asset ? slot.asset->address() : slot.key);
}

// Lowers the count of each slot the operation holds. A second call only warns, so two copies of
// one handle can't lower a count twice.
bool CatalogCore::release(AssetOperation& op) {
    if (op.released) {
        writeLog(LogSeverity::Warning, "Asset handle of '" + op.key + "' was already released");
        return false;
    }
    op.released = true;
    for (auto& slot : op.slots)
        if (--slot->count == 0)
            unload(*slot);
    op.slots.clear();
    op.results.clear();
    return true;
}

// Gives back one place of a load. The operation is not marked released, so its other assets stay
// reachable and a later release returns the rest.
bool CatalogCore::releaseOne(AssetOperation& op, const Asset* object) {
    if (op.released)
        return false;
    for (std::size_t i = 0; i < op.slots.size(); ++i) {
        if (op.slots[i]->asset.get() != object)
            continue;
        // Held by a local pointer, because unload still needs the slot after op.slots and slots_
        // have let go of it.
        auto slot = op.slots[i];
        op.slots.erase(op.slots.begin() + static_cast<std::ptrdiff_t>(i));
        // A list keeps its order: the given-back place reads as none.
        for (auto& r : op.results)
            if (r.get() == object)
                r = nullptr;
        if (--slot->count == 0)
            unload(*slot);
        return true;
    }
    return false;
}

bool CatalogCore::release(const Asset* object) {
    if (object)
        for (auto& weak : live_)
            if (auto op = weak.lock(); op && !op->released)
                for (const auto& slot : op->slots)
                    if (slot->asset.get() == object) {
                        // This releases the whole operation, the earliest finished one that holds
                        // the object. If that is a list, its other assets are given back too.
                        release(*op);
                        // Also clears out operations that no longer exist. Erasing from live_
                        // invalidates the loop around it, so the function must return right after.
                        std::erase_if(live_, [](const auto& w) {
                            auto o = w.lock();
                            return !o || o->released;
                        });
                        return true;
                    }
    writeLog(LogSeverity::Warning, "Release of an object that no asset load holds");
    return false;
}

// Turns an address, a label or a sprite key into locations in index order. An unknown key gives
// none.
std::vector<ResourceLocation> CatalogCore::locationsOf(std::string_view key) const {
    std::vector<ResourceLocation> out;
    std::vector<std::size_t> matches;
    const auto [base, sprite] = splitSprite(key);
    if (auto it = byAddress_.find(std::string(base)); it != byAddress_.end())
        matches = it->second;
    if (sprite.empty())
        if (auto it = byLabel_.find(std::string(key)); it != byLabel_.end()) {
            // A key can be an address and a label at once. The two lists are joined, sorted back
            // into index order and freed of repeats: {4} and {1, 4} give {1, 4}.
            matches.insert(matches.end(), it->second.begin(), it->second.end());
            std::sort(matches.begin(), matches.end());
            matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
        }
    for (std::size_t i : matches) {
        const CatalogEntry& e = index_.entries[i];
        if (!e.kind)
            continue;
        auto add = [&](std::string primary, AssetKind kind) {
            out.push_back({.primaryKey = std::move(primary),
                           .kind = kind,
                           .internalId = e.file.empty() ? e.target : e.file,
                           .bundle = e.bundle,
                           .entryIndex = i});
        };
        // The name is not compared with the sheet's rects here, so "card[none]" still gets a
        // location and fails when it is loaded.
        if (!sprite.empty()) {
            if (*e.kind == AssetKind::SpriteSheet)
                add(std::string(key), AssetKind::Sprite);
            continue;
        }
        add(e.address, *e.kind);
        // An image entry is listed twice, by its own kind and as a texture, since findEntry serves
        // both. loadLocations with a kind keeps just the matching ones.
        if (*e.kind == AssetKind::Sprite || *e.kind == AssetKind::SpriteSheet)
            add(e.address, AssetKind::Texture);
    }
    return out;
}

// Adds up the remote bundles that are not in the cache, each of them once: a sheet alone gives two
// locations in one bundle, and two assets in a bundle of 500 bytes still cost 500. The pointers
// put in out go into the index.
std::int64_t CatalogCore::uncachedBytes(std::string_view key,
                                        std::vector<const BundleInfo*>* out) const {
    std::vector<const BundleInfo*> bundles;
    for (const auto& l : locationsOf(key)) {
        const BundleInfo* b = index_.bundle(index_.entries[l.entryIndex].bundle);
        if (b && b->error.empty() && b->remote() && !isCached(*b) &&
            std::find(bundles.begin(), bundles.end(), b) == bundles.end())
            bundles.push_back(b);
    }
    std::int64_t total = 0;
    for (const BundleInfo* b : bundles)
        total += b->size;
    if (out)
        *out = std::move(bundles);
    return total;
}

// Joins a download that is under way, so several operations can wait for one bundle; a finished
// record is replaced by a new one. bundle must belong to the index, because the record keeps a
// pointer to it.
std::shared_ptr<BundleDownload> CatalogCore::startDownload(const BundleInfo& bundle) {
    if (auto it = downloads_.find(bundle.name); it != downloads_.end() && !it->second->finished)
        return it->second;
    auto d = std::make_shared<BundleDownload>();
    d->bundle = &bundle;
    d->url = resolve({.primaryKey = bundle.name,
                      .internalId = bundle.url,
                      .bundle = bundle.name,
                      .bundleLocation = true});
    // A URL without a scheme names a file beside the index.
    if (d->url.find("://") == std::string::npos)
        d->url = "file://" + std::filesystem::absolute(options_.folder / d->url).lexically_normal().string();
    // A start that fails is stored in the record like a later failure, so the operations waiting
    // for it find the error when they are stepped.
    try {
        d->request = options_.httpGet(d->url);
    } catch (const std::exception& e) {
        d->finished = true;
        d->error = "download of '" + d->url + "' failed: " + e.what();
    }
    if (!d->request && !d->finished) {
        d->finished = true;
        d->error = "download of '" + d->url + "' could not start";
    }
    downloads_[bundle.name] = d;
    return d;
}

void CatalogCore::pollDownloads() {
    for (auto& [name, d] : downloads_) {
        if (d->finished || !d->request || !d->request->isDone())
            continue;
        // Set before the checks, so that each way out of the loop body leaves the record ended. An
        // empty error is what marks success.
        d->finished = true;
        const std::string err = d->request->error();
        if (!err.empty()) {
            d->error = "download of '" + d->url + "' failed: " + err;
            d->request.reset();
            continue;
        }
        std::string bytes = d->request->takeBytes();
        d->request.reset();
        // The cache only ever holds a bundle of the size the index names that opens as an
        // archive; it is written to a temporary file and renamed in place.
        if (static_cast<std::int64_t>(bytes.size()) != d->bundle->size) {
            d->error = "download of '" + d->url + "' gave " + std::to_string(bytes.size()) +
                       " bytes, the index says " + std::to_string(d->bundle->size);
            continue;
        }
        try {
            (void)platform::openZipFromMemory(bytes);
        } catch (const std::exception& e) {
            d->error = "download of '" + d->url + "' is not a zip archive: " + e.what();
            continue;
        }
        std::string why;
        // Loads open a remote bundle from the cache only, so a write that fails counts as a failed
        // download.
        if (!platform::DataFolder::ensureFolder(options_.cacheFolder, &why) ||
            !platform::DataFolder::writeFile(options_.cacheFolder + "/" + d->bundle->file, bytes,
                                             &why))
            d->error = "bundle '" + d->bundle->name + "' could not be cached: " + why;
    }
}

bool CatalogCore::stepDownload(AssetOperation& op) {
    if (auto f = injectedFailures.find(op.key); f != injectedFailures.end() && op.sceneState == 0) {
        finish(op, OperationStatus::Failed, f->second);
        return true;
    }
    // The first step fixes the list of bundles and the total, and sceneState serves as the started
    // mark. With everything cached the list stays empty and the operation succeeds in this same
    // step.
    if (op.downloads.empty() && op.progress.totalBytes == 0 && op.sceneState == 0) {
        op.sceneState = 1;  // started
        std::vector<const BundleInfo*> bundles;
        op.progress.totalBytes = uncachedBytes(op.key, &bundles);
        for (const BundleInfo* b : bundles)
            op.downloads.push_back(startDownload(*b));
    }
    std::int64_t done = 0;
    bool all = true;
    std::string failure;
    // Progress is summed over the bundles: one of 300 bytes that is in and 200 bytes of another
    // with 500 give 500 of 800, or 0.625. A failure is held back until the other downloads have
    // ended, and the first one in the list is reported.
    for (const auto& d : op.downloads) {
        done += d->received();
        if (!d->finished)
            all = false;
        else if (!d->error.empty() && failure.empty())
            failure = d->error;
    }
    op.progress.downloadedBytes = done;
    if (!all)
        return false;
    // Drops only the record this operation waited for; a newer download under the same name stays.
    // Without the old record a later request starts afresh.
    for (const auto& d : op.downloads)
        if (auto it = downloads_.find(d->bundle->name); it != downloads_.end() && it->second == d)
            downloads_.erase(it);
    if (!failure.empty()) {
        finish(op, OperationStatus::Failed, failure);
        return true;
    }
    finish(op, OperationStatus::Succeeded);
    return true;
}

// sceneState goes from 0, not yet asked of the engine, to 1, asked for, to 2, present.
bool CatalogCore::stepScene(AssetOperation& op) {
    Engine& engine = Engine::current();
    if (op.sceneState == 0) {
        // A held scene stays in pending_ without blocking the operations after it. The engine
        // hears nothing of it until allowSceneActivation.
        if (!op.activate)
            return false;
        if (!engine.loadScene(op.sceneTarget, op.mode)) {
            finish(op, OperationStatus::Failed, "Scene '" + op.key + "' could not be loaded");
            return true;
        }
        op.sceneState = 1;
        return false;
    }
    // First looked at one pump after the request, and then at each pump until the engine knows the
    // scene by name.
    if (!engine.sceneByName(op.sceneTarget))
        return false;
    op.sceneState = 2;
    finish(op, OperationStatus::Succeeded);
    return true;
}

bool CatalogCore::stepUnloadScene(AssetOperation& op) {
    if (op.sceneState == 0) {
        // Judged when the unload comes due: of two unloads for one scene, the second finds the
        // load released and fails. The pointer is null when the caller's handle was empty.
        auto load = op.sceneLoad;
        if (!load || load->status != OperationStatus::Succeeded || load->released) {
            finish(op, OperationStatus::Failed, "Scene '" + op.key + "' is not loaded");
            return true;
        }
        if (!Engine::current().unloadScene(load->sceneTarget)) {
            finish(op, OperationStatus::Failed, "Scene '" + op.key + "' could not be unloaded");
            return true;
        }
        // Ends the load for all copies of its handle: isValid and sceneActivated turn false. The
        // unload itself finishes one pump later.
        load->released = true;
        load->sceneState = 0;
        op.sceneState = 1;
        return false;
    }
    finish(op, OperationStatus::Succeeded);
    return true;
}

// Works within the call, without bundle, slot or count. A success is kept under the path as
// written and the same object is returned next time; a failure is logged but not remembered, so a
// later call tries again.
AssetPtr CatalogCore::loadResource(std::string_view path) {
    if (auto it = resources_.find(std::string(path)); it != resources_.end())
        return it->second;
    const std::string name(path);
    // Refused before the disk is touched, when no resource folder is set or isContainedName turns
    // the name down.
    if (options_.resourceFolder.empty() || !isContainedName(name)) {
        writeLog(LogSeverity::Error, "Resource '" + name + "' is refused");
        return nullptr;
    }
    std::string why;
    auto bytes = readWholeFile(options_.resourceFolder / name, &why);
    if (!bytes) {
        writeLog(LogSeverity::Error, "Resource '" + name + "' " + why);
        return nullptr;
    }
    // The extension alone picks the decoder and is compared exactly, lower case included. Whatever
    // is not listed comes back as text.
    const std::string ext = std::filesystem::path(name).extension().string();
    AssetPtr asset;
    if (ext == ".png" || ext == ".jpg") {
        if (auto image = platform::decodeImage(*bytes, &why))
            asset = std::make_shared<TextureAsset>(
                name, std::make_shared<const platform::DecodedImage>(std::move(*image)));
    } else if (ext == ".wav" || ext == ".ogg") {
        if (auto sound = platform::decodeSound(*bytes, &why))
            asset = std::make_shared<AudioClipAsset>(
                name, std::make_shared<const AudioClip>(name, std::move(*sound)));
    } else if (ext == ".video") {
        if (auto clip = VideoClip::parse(name, *bytes, &why))
            asset = std::make_shared<VideoClipAsset>(name, std::make_shared<const VideoClip>(*clip));
    } else {
        asset = std::make_shared<TextAsset>(name, std::move(*bytes));
    }
    if (!asset) {
        writeLog(LogSeverity::Error, "Resource '" + name + "' does not decode: " + why);
        return nullptr;
    }
    resources_[name] = asset;
    return asset;
}

// ---- the facade ---------------------------------------------------------------------------

AssetCatalog::AssetCatalog(CatalogOptions options)
    : core_(std::make_shared<CatalogCore>(std::move(options))) {}

AssetCatalog::~AssetCatalog() {
    if (mainCatalog == this)
        mainCatalog = nullptr;
    // Handles that callers still hold find no core after this and work from their operation alone.
    core_->shutDown();
}

AssetCatalog* AssetCatalog::main() {
    return mainCatalog;
}
// The caller keeps ownership. Null leaves the program without a main catalogue.
void AssetCatalog::setMain(AssetCatalog* catalog) {
    mainCatalog = catalog;
}

const CatalogIndex& AssetCatalog::index() const {
    return core_->index();
}

AssetHandle AssetCatalog::loadAsset(std::string_view key, AssetKind kind, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Load, std::move(done));
    op->key = std::string(key);
    op->kind = kind;
    return core_->enqueue(std::move(op));
}

AssetHandle AssetCatalog::loadLocations(std::string_view key, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Locations, std::move(done));
    op->key = std::string(key);
    return core_->enqueue(std::move(op));
}

AssetHandle AssetCatalog::loadLocations(std::string_view key, AssetKind kind,
                                        CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Locations, std::move(done));
    op->key = std::string(key);
    op->kind = kind;
    op->kindFilter = true;
    return core_->enqueue(std::move(op));
}

AssetHandle AssetCatalog::loadAssets(std::vector<ResourceLocation> locations,
                                     CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::List, std::move(done));
    // The first location's key stands for the whole list in the request log and in release
    // warnings.
    op->key = locations.empty() ? std::string() : locations.front().primaryKey;
    op->locations = std::move(locations);
    return core_->enqueue(std::move(op));
}

bool AssetCatalog::release(AssetHandle& handle) {
    return handle.release();
}

bool AssetCatalog::release(const Asset* object) {
    return core_->release(object);
}

AssetHandle AssetCatalog::downloadSize(std::string_view key, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Size, std::move(done));
    op->key = std::string(key);
    return core_->enqueue(std::move(op));
}

// Only fills the cache: nothing is decoded and no slot is taken, so the assets still need a load
// afterwards.
AssetHandle AssetCatalog::downloadDependencies(std::string_view key, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Download, std::move(done));
    op->key = std::string(key);
    return core_->enqueue(std::move(op));
}

// Takes effect from the next resolve on, also for operations already pending. An asset that sits
// in a slot is not loaded again.
void AssetCatalog::setAddressTransform(AddressTransform transform) {
    core_->transform = std::move(transform);
}

AssetHandle AssetCatalog::loadScene(std::string_view address, LoadSceneMode mode,
                                    bool activateOnLoad, int priority, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Scene, std::move(done));
    op->key = std::string(address);
    op->mode = mode;
    op->activate = activateOnLoad;
    op->priority = priority;
    const CatalogEntry* scene = nullptr;
    // The loop runs to the end, so of several usable scene entries with this address the last one
    // counts, while findEntry takes the first.
    for (const auto& e : core_->index().entries)
        if (e.address == address && e.kind == AssetKind::Scene && e.error.empty())
            scene = &e;
    if (scene) {
        op->sceneTarget = scene->target;
    } else {
        // Fails when it comes due, like every other operation.
        op->sceneTarget.clear();
        op->activate = true;
        // Sent through stepLoad instead, where acquire words the failure: an unknown address or
        // the entry's own error.
        op->type = AssetOperation::Type::Load;
        op->kind = AssetKind::Scene;
    }
    return core_->enqueue(std::move(op));
}

AssetHandle AssetCatalog::unloadScene(AssetHandle& sceneHandle, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::UnloadScene, std::move(done));
    // The operation itself is shared, not its state at this moment, so a scene that is still
    // loading now may be unloaded if it is there when this comes due.
    op->sceneLoad = sceneHandle.op_;
    op->key = sceneHandle.op_ ? sceneHandle.op_->key : std::string();
    return core_->enqueue(std::move(op));
}

AssetPtr AssetCatalog::loadResource(std::string_view path) {
    return core_->loadResource(path);
}

AssetHandle AssetCatalog::loadResourceAsync(std::string_view path, CompletionCallback done) {
    auto op = core_->newOperation(AssetOperation::Type::Resource, std::move(done));
    op->key = std::string(path);
    return core_->enqueue(std::move(op));
}

void AssetCatalog::setFrameDelay(int frames) {
    // Applies to later requests only, since enqueue fixes the due frame. A negative delay would
    // make a request due in the frame that made it.
    core_->frameDelay = std::max(0, frames);
}
void AssetCatalog::injectFailure(std::string address, std::string message) {
    // Matched against the whole key, so a failure for "card" leaves "card[main]" alone. It
    // replaces an earlier message for the same key, and it is looked up when an operation is
    // stepped, so it also reaches requests already pending.
    core_->injectedFailures[std::move(address)] = std::move(message);
}
void AssetCatalog::clearInjectedFailures() {
    core_->injectedFailures.clear();
}
std::size_t AssetCatalog::fileReads() const {
    return core_->fileReads;
}
const std::vector<std::string>& AssetCatalog::requestLog() const {
    return core_->requestLog;
}
void AssetCatalog::clearRequestLog() {
    core_->requestLog.clear();
}
std::size_t AssetCatalog::loadedCount() const {
    return core_->loadedCount();
}
std::size_t AssetCatalog::pendingCount() const {
    return core_->pendingCount();
}

}  // namespace qm::engine
