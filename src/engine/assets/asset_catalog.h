#pragma once
// The engine's asset system: loads assets by address or label from the catalogue index and its
// bundles, keeps each loaded asset once with a count of the loads that hold it, answers location
// and download-size queries, downloads remote bundles into the cache, loads scenes by address,
// and serves built-in resources from the resource folder.
//
// Timing: every operation completes in the task step of a later frame, never inside its call.
// A request made in (or after) frame N completes in frame N + 1 + the frame delay, or later when
// it waits for a download; operations due in one frame complete in request order. The frames
// are driven by a small component the catalogue keeps in the keep-across-loads scene of the
// current engine.
//
// Keys: an address, "sheet[sprite]" for one sprite of a sheet, or a label. Kinds: a sheet or a
// sprite entry is also a texture; "sheet[name]" loads as a sprite.
//
// Counting: two loads of one address read its file once and share the object; it is unloaded
// (recorder "asset unloaded", payload the address) when the last of them is released.
//
// Faults: an index that does not parse is one logged error and an empty catalogue; an entry or
// bundle that is bad fails its loads with a message naming its file; callbacks that throw are
// logged and the rest goes on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/scene.h"
#include "platform/http_client.h"

namespace qm::engine {

struct CatalogOptions {
    // The folder of the index file and of the local bundles.
    std::filesystem::path folder{};
    std::string indexFile = "catalog.json";
    // Remote bundles are cached here, in the data folder (a name below it).
    std::string cacheFolder = "asset_cache";
    // The built-in resources (Resources.load); empty: none.
    std::filesystem::path resourceFolder{};
    // Starts HTTP downloads; the platform client by default.
    platform::HttpGetFunction httpGet{};
};

// Changes the internal id a location is used with (the bundle path or URL, the file in it).
using AddressTransform = std::function<std::string(const ResourceLocation&)>;

class AssetCatalog {
  public:
    explicit AssetCatalog(CatalogOptions options);
    ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    // The catalogue installed for the program (null when none).
    static AssetCatalog* main();
    static void setMain(AssetCatalog* catalog);

    const CatalogIndex& index() const;

    AssetHandle loadAsset(std::string_view key, AssetKind kind, CompletionCallback done = {});
    // Every location of a key, each with its own kind; a key of no entry gives an empty list.
    AssetHandle loadLocations(std::string_view key, CompletionCallback done = {});
    // Only the locations of one kind.
    AssetHandle loadLocations(std::string_view key, AssetKind kind, CompletionCallback done = {});
    // One load of a list of locations; it fails as a whole when one of them fails.
    AssetHandle loadAssets(std::vector<ResourceLocation> locations, CompletionCallback done = {});

    bool release(AssetHandle& handle);
    // Releases the oldest live load that holds this object; false with a warning for an object
    // no load holds.
    bool release(const Asset* object);

    // Bytes still to download for a key's remote bundles (0 when all are cached).
    AssetHandle downloadSize(std::string_view key, CompletionCallback done = {});
    // Downloads a key's uncached remote bundles into the cache; the handle's percent and
    // download status follow the bytes as they arrive.
    AssetHandle downloadDependencies(std::string_view key, CompletionCallback done = {});

    void setAddressTransform(AddressTransform transform);

    // Scenes by address (entries of kind "scene" name the engine's scene builder).
    AssetHandle loadScene(std::string_view address, LoadSceneMode mode = LoadSceneMode::Single,
                          bool activateOnLoad = true, int priority = 100,
                          CompletionCallback done = {});
    AssetHandle unloadScene(AssetHandle& sceneHandle, CompletionCallback done = {});

    // Built-in resources by a path below the resource folder, loaded as the kind its extension
    // tells (.png texture, .wav/.ogg audio, .video video, anything else text). Null, logged,
    // when missing or bad.
    AssetPtr loadResource(std::string_view path);
    AssetHandle loadResourceAsync(std::string_view path, CompletionCallback done = {});

    // Test hooks: operations started from now on complete `frames` frames later than usual; a
    // load of `address` (or a location query, size query or download of that key) fails with
    // `message`.
    void setFrameDelay(int frames);
    void injectFailure(std::string address, std::string message);
    void clearInjectedFailures();

    // Files read out of bundles so far (tests see that a second load reads nothing).
    std::size_t fileReads() const;
    // Every operation asked for, in order, one line each: "load sprite KEY", "locations KEY"
    // (with " of KIND" when filtered), "list N KEY" (N locations, KEY the first), "size KEY",
    // "download KEY", "scene KEY", "unload scene KEY", "resource PATH".
    const std::vector<std::string>& requestLog() const;
    void clearRequestLog();
    // Assets held by at least one load.
    std::size_t loadedCount() const;
    // Operations not yet completed.
    std::size_t pendingCount() const;

  private:
    std::shared_ptr<CatalogCore> core_;
};

}  // namespace qm::engine
