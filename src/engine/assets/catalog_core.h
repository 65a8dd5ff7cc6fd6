#pragma once
// The inside of AssetCatalog (see asset_catalog.h for the contract): the operation queue, the
// counted asset slots, open bundles and running bundle downloads. Shared with the handles and the
// frame pump through weak references, so either may outlive the catalogue.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_catalog.h"
#include "engine/object.h"
#include "platform/zip_archive.h"

namespace qm::engine {

class GameObject;

struct AssetSlot {
    std::string key;  // "<kind>:<address>"
    AssetPtr asset;
    int count = 0;
};

struct BundleDownload {
    const BundleInfo* bundle = nullptr;
    std::string url;
    std::unique_ptr<platform::HttpRequest> request;
    bool finished = false;
    std::string error;
    std::int64_t received() const;
};

struct AssetOperation : std::enable_shared_from_this<AssetOperation> {
    enum class Type { Load, List, Locations, Size, Download, Scene, UnloadScene, Resource };

    Type type = Type::Load;
    std::weak_ptr<CatalogCore> core;
    std::uint64_t dueFrame = 0;
    std::uint64_t serial = 0;
    CompletionCallback done;

    bool finished = false;
    bool released = false;
    OperationStatus status = OperationStatus::None;
    std::string error;

    // Loads.
    std::string key;
    AssetKind kind = AssetKind::Texture;
    std::vector<ResourceLocation> locations;  // list loads: to load; queries: the answer
    std::vector<std::shared_ptr<AssetSlot>> slots;
    std::vector<AssetPtr> results;
    bool kindFilter = false;

    // Sizes and downloads.
    std::int64_t size = 0;
    std::vector<std::shared_ptr<BundleDownload>> downloads;
    DownloadStatus progress;

    // Scenes.
    std::string sceneTarget;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool activate = true;
    int priority = 0;
    int sceneState = 0;  // 0 waiting, 1 asked of the engine, 2 loaded
    std::shared_ptr<AssetOperation> sceneLoad;  // of an unload
};

class CatalogCore : public std::enable_shared_from_this<CatalogCore> {
  public:
    explicit CatalogCore(CatalogOptions options);
    ~CatalogCore();

    const CatalogIndex& index() const { return index_; }

    AssetHandle enqueue(std::shared_ptr<AssetOperation> op);
    std::shared_ptr<AssetOperation> newOperation(AssetOperation::Type type, CompletionCallback done);
    void pump();
    bool release(AssetOperation& op);
    bool releaseOne(AssetOperation& op, const Asset* object);
    bool release(const Asset* object);

    std::vector<ResourceLocation> locationsOf(std::string_view key) const;
    std::int64_t uncachedBytes(std::string_view key, std::vector<const BundleInfo*>* out) const;
    AssetPtr loadResource(std::string_view path);

    AddressTransform transform;
    int frameDelay = 0;
    std::map<std::string, std::string, std::less<>> injectedFailures;
    std::size_t fileReads = 0;
    std::vector<std::string> requestLog;
    std::size_t loadedCount() const { return slots_.size(); }
    std::size_t pendingCount() const { return pending_.size(); }
    void shutDown();

  private:
    struct OpenBundle {
        std::string bytes;
        std::unique_ptr<platform::ZipReader> reader;
        std::unordered_map<std::string, std::size_t> names;
    };

    void ensurePump();
    bool step(AssetOperation& op);  // true when it finished
    bool stepLoad(AssetOperation& op);
    bool stepList(AssetOperation& op);
    bool stepDownload(AssetOperation& op);
    bool stepScene(AssetOperation& op);
    bool stepUnloadScene(AssetOperation& op);
    void finish(AssetOperation& op, OperationStatus status, std::string error = {});
    void pollDownloads();

    // One asset for a key and kind: from its slot, or read and decoded now. Sets `waiting` when
    // its remote bundle is still on its way.
    std::shared_ptr<AssetSlot> acquire(const std::string& key, AssetKind kind, std::string* error,
                                       bool* waiting);
    AssetPtr build(const CatalogEntry& entry, const std::string& key, std::string_view sprite,
                   AssetKind kind, std::string* error, bool* waiting);
    const CatalogEntry* findEntry(std::string_view address, AssetKind kind,
                                  std::string_view sprite) const;
    std::string resolve(const ResourceLocation& location) const;
    OpenBundle* openBundle(const BundleInfo& bundle, std::string* error, bool* waiting);
    bool isCached(const BundleInfo& bundle) const;
    std::shared_ptr<BundleDownload> startDownload(const BundleInfo& bundle);
    void unload(AssetSlot& slot);

    CatalogOptions options_;
    CatalogIndex index_;
    std::unordered_map<std::string, std::vector<std::size_t>> byAddress_;
    std::unordered_map<std::string, std::vector<std::size_t>> byLabel_;
    std::unordered_map<std::string, std::shared_ptr<AssetSlot>> slots_;
    std::unordered_map<const Asset*, std::shared_ptr<AssetSlot>> slotByObject_;
    std::unordered_map<std::string, std::unique_ptr<OpenBundle>> bundles_;
    std::unordered_map<std::string, std::shared_ptr<BundleDownload>> downloads_;
    std::unordered_map<std::string, AssetPtr> resources_;
    std::vector<std::shared_ptr<AssetOperation>> pending_;
    std::vector<std::weak_ptr<AssetOperation>> live_;  // successful loads, oldest first
    std::uint64_t nextSerial_ = 1;
    Ref<GameObject> pump_;
    Engine* pumpEngine_ = nullptr;
};

}  // namespace qm::engine
