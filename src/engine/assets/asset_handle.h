#pragma once
// The handle of one catalogue operation (a load, a location query, a size query, a download, a
// scene load). Copies share the operation. Nothing completes inside the call that starts it:
// completion callbacks run in a later frame's task step, on the main thread.
//
// Each successful load holds one count on every asset it gave; release() gives them back, once.
// A released handle reads as released: not valid, no result, whatever it held.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace qm::engine {

class CatalogCore;
struct AssetOperation;

enum class OperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;
    // 0 to 1; 1 when there is nothing to download.
    double percent() const;
};

// Where an asset of a key is: its address (the primary key), kind, the bundle it comes from and
// the file in it (its internal id, which the address transform may change when it is used).
struct ResourceLocation {
    std::string primaryKey{};
    AssetKind kind = AssetKind::Texture;
    std::string internalId{};
    std::string bundle{};
    std::size_t entryIndex = 0;
    // The bundle a load depends on, resolved before the asset itself (primaryKey is then the
    // bundle's name and internalId its file or URL).
    bool bundleLocation = false;
    bool operator==(const ResourceLocation&) const = default;
};

class AssetHandle {
  public:
    AssetHandle() = default;

    bool isValid() const;
    bool isDone() const;
    OperationStatus status() const;
    // The failure's message, empty unless it failed.
    std::string error() const;
    double percentComplete() const;
    DownloadStatus downloadStatus() const;

    // The loaded asset (null unless succeeded and not released); of a list load, the first.
    AssetPtr asset() const;
    template <class T>
    std::shared_ptr<T> result() const {
        return std::dynamic_pointer_cast<T>(asset());
    }
    // Every asset of a list load, in the order of its locations (null for none).
    std::vector<AssetPtr> assets() const;
    // A location query's answer, in index order.
    std::vector<ResourceLocation> locations() const;
    // A size query's answer in bytes.
    std::int64_t downloadSize() const;

    // Scene loads: whether the scene is loaded and active; a load started without activation
    // waits for allowSceneActivation().
    bool sceneActivated() const;
    void allowSceneActivation();
    const std::string& sceneName() const;

    // Gives back what the operation holds. False, with a warning, when it was released before
    // or is empty.
    bool release();
    // Gives back only the count this operation holds on `object` (one asset of a list load);
    // the rest stay held. False for an object it does not hold.
    bool releaseAsset(const Asset* object);

    explicit operator bool() const { return static_cast<bool>(op_); }
    bool operator==(const AssetHandle& o) const { return op_ == o.op_; }

  private:
    friend class CatalogCore;
    friend class AssetCatalog;
    explicit AssetHandle(std::shared_ptr<AssetOperation> op) : op_(std::move(op)) {}
    std::shared_ptr<AssetOperation> op_;
};

using CompletionCallback = std::function<void(AssetHandle)>;

}  // namespace qm::engine
