#pragma once
// The one place art, sounds and screen templates load through. Over the engine's catalogue
// (AssetCatalog::main()) it keeps one registry from key to entry, for the whole process:
//   - a key loads once. Requests made while it loads join its completion: every callback runs
//     once, in request order, with the same entry, which keeps the first request's tag. A
//     request for a loaded key is answered inside the call.
//   - a failed load logs "Can't load " + key and answers every request once (the starter's error
//     callback, or without one its completion, and each joined completion) with the entry, which
//     stays registered, loaded and empty: later requests get it at once and nothing loads again.
//   - a label loads as one batch; a sprite sheet in it registers "sheet[sprite]" per sprite, never
//     the sheet alone. A label whose query or batch fails logs "Can't load label " + label, still
//     calls back and is not recorded, so a later call tries again.
//   - each entry carries a memory tag and the game-global tag current at its creation; entries
//     are given back by object, by the tags to keep, or by game-global tag. An entry that leaves
//     the registry while it loads still calls back; its asset is then given back at once.
// It also sizes and downloads the content "download": the two share one failure count and one
// retry in all, after which the error listeners get the details.
//
// Keys are texts; a request's kind (AssetKind, or the asset class T of the templates) must be the
// key's: a key registered with another kind answers with an error naming it and an empty entry.
// All state is static; the scene instance only hosts the web sprite downloads (one is made,
// kept across scene loads, when none exists). Main thread only; a callback that throws is logged
// and the others still run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_handle.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace qm {

namespace engine {
class Image;
}  // namespace engine

// The asset class T of the templates and its catalogue kind.
template <class T>
constexpr engine::AssetKind assetKindOf() {
    using K = engine::AssetKind;
    if constexpr (std::is_same_v<T, engine::TemplateAsset>)
        return K::Template;
    else if constexpr (std::is_same_v<T, engine::SpriteAsset>)
        return K::Sprite;
    else if constexpr (std::is_same_v<T, engine::SpriteSheetAsset>)
        return K::SpriteSheet;
    else if constexpr (std::is_same_v<T, engine::AudioClipAsset>)
        return K::AudioClip;
    else if constexpr (std::is_same_v<T, engine::TextureAsset>)
        return K::Texture;
    else if constexpr (std::is_same_v<T, engine::VideoClipAsset>)
        return K::Video;
    else if constexpr (std::is_same_v<T, engine::TextAsset>)
        return K::Text;
    else
        static_assert(sizeof(T) == 0, "no catalogue kind for this asset class");
}

// Catalogue labels named in code.
struct BundlesNames {
    static constexpr const char* champions = "champions";
    static constexpr const char* abilityOnCard = "ability_on_card";
};

class AssetManager : public engine::Behaviour {
  public:
    struct AssetsLoaded;
    using Entry = std::shared_ptr<AssetsLoaded>;
    using OnLoaded = std::function<void(const Entry&)>;
    using OnError = std::function<void(const std::string& message)>;
    // A listener of the content download's final failure.
    using ErrorAssets = std::function<void(const std::string& error, const std::string& details)>;

    // One registry entry.
    struct AssetsLoaded {
        engine::AssetPtr asset{};  // none until loaded, and after a failed load
        std::string tag{};         // the creating request's memory tag; a label's name
        bool loaded = false;
        bool isAssetSystemItem = true;  // given back through the catalogue
        std::vector<OnLoaded> complete{};  // the joined callbacks, in request order
        std::string globalTag{};
        bool loadedWithLabel = false;  // given back with its label, never alone
        engine::AssetKind kind = engine::AssetKind::Template;
        // The catalogue load that holds the asset (none for label, resource and web entries).
        engine::AssetHandle handle{};
        // Of a label entry: the batch it came with and the batch's object that holds its asset
        // (a sprite's sheet, else the asset).
        engine::AssetHandle batch{};
        engine::AssetPtr holder{};
        // Whether complete[0] is the starting request's own callback.
        bool starterWaits = false;

        template <class T>
        std::shared_ptr<T> as() const {
            return std::dynamic_pointer_cast<T>(asset);
        }
    };

    // The running content download: reads through to the catalogue's handle.
    class AssetsDownload {
      public:
        // The failure's message, empty when none.
        std::string OperationException() const;
        float PercentComplete() const;
        bool IsDone() const;
        engine::OperationStatus Status() const;
        engine::DownloadStatus GetDownloadStatus() const;
        bool IsValid() const;
        // Gives back the handle held before (when valid), then holds `op`.
        void setOperation(engine::AssetHandle op);
        void release();
        const engine::AssetHandle& operation() const { return operation_; }

      private:
        engine::AssetHandle operation_;
    };

    // ---- the scene instance
    void awake() override;
    void onDestroy() override;
    static AssetManager* instance();

    // ---- registry
    // A new entry (tag, flag, callback, the current game-global tag) registered under `path`;
    // a registered path logs "Already loaded asset:" + path and the new entry stays apart.
    static Entry addAssetLoad(std::string_view path, std::string_view tag, bool isAssetSystemItem,
                              OnLoaded onComplete);

    static Entry loadAssetAsync(std::string_view name, engine::AssetKind kind,
                                OnLoaded onComplete = {}, std::string_view tag = {},
                                OnError onError = {});
    template <class T>
    static Entry loadAssetAsync(std::string_view name, OnLoaded onComplete = {},
                                std::string_view tag = {}, OnError onError = {}) {
        return loadAssetAsync(name, assetKindOf<T>(), std::move(onComplete), tag,
                              std::move(onError));
    }

    // The asset of a loaded entry (none when empty or of another class); an error line when the
    // name is still loading or not registered.
    static engine::AssetPtr getLoadedAsset(std::string_view name);
    template <class T>
    static std::shared_ptr<T> getLoadedAsset(std::string_view name) {
        engine::AssetPtr asset = getLoadedAsset(name);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed)
            logWrongKind(name, asset->kind(), assetKindOf<T>());
        return typed;
    }
    // "Asset NAME is a KIND, not a KIND" (error).
    static void logWrongKind(std::string_view name, engine::AssetKind has, engine::AssetKind asked);

    // Loads a template (no tag) and makes one copy under `parent` per call; a failed load makes
    // none and calls nothing.
    static void instantiateAsync(std::string_view name, engine::GameObject* parent,
                                 std::function<void(engine::GameObject*)> onComplete = {});
    template <class T>
    static void instantiateAsync(std::string_view name, engine::GameObject* parent,
                                 std::function<void(T*)> onComplete) {
        instantiateAsync(name, parent, [onComplete = std::move(onComplete)](engine::GameObject* o) {
            if (onComplete)
                onComplete(o ? o->getComponent<T>() : nullptr);
        });
    }

    // Built-in resources: a registered path gives its asset; else loaded now (none when
    // missing, which registers an empty entry).
    static engine::AssetPtr loadAssetFromResources(std::string_view path, std::string_view tag = {});
    template <class T>
    static std::shared_ptr<T> loadAssetFromResources(std::string_view path,
                                                     std::string_view tag = {}) {
        return std::dynamic_pointer_cast<T>(loadAssetFromResources(path, tag));
    }
    static Entry loadAssetFromResourcesAsync(std::string_view path, OnLoaded onComplete = {},
                                             std::string_view tag = {});

    // Every asset of a label of `kind` (Template for object templates, SpriteSheet for sprite
    // lists: sheets, sprites and textures). A label loaded and not released since calls back at
    // once without a query.
    static void loadAssetsByLabel(std::string_view label, engine::AssetKind kind,
                                  std::function<void()> onComplete = {});
    template <class T>
    static void loadAssetsByLabel(std::string_view label, std::function<void()> onComplete = {}) {
        loadAssetsByLabel(label, assetKindOf<T>(), std::move(onComplete));
    }
    static bool isLabelLoaded(std::string_view label);

    // ---- sprites
    // Transparent (0,0,0,0) while loading; the sprite of removeExtension(name), opaque white
    // only with `overrideColor`; then `onComplete(image)` (also when the image is gone). An
    // empty name warns "Sprite Name can't be empty" and does nothing else.
    static void setSprite(std::string_view spriteName, engine::Image* image,
                          std::function<void(engine::Image*)> onComplete = {},
                          bool overrideColor = false);
    // The set's stand-in icon ("missing_sprite") on an image that has no sprite to show, so that
    // it never shows as a white box; `missing` names what it lacks, logged once per name.
    static void showStandIn(std::string_view missing, engine::Image* image);
    // Cuts the last four characters when the last "." is the fourth from the end.
    static std::string removeExtension(std::string_view name);
    // (1,1,1,0) while loading, then the sprite in opaque white; a failure leaves it as set.
    static void setSpriteFromURI(std::string_view uri, engine::Image* image,
                                 std::string_view tag = {});
    // A sprite over the whole downloaded texture (pivot 0.5, 100 pixels per unit). Only http
    // and https; a failure logs "Can't load " + uri and calls nobody.
    static void loadSpriteFromURI(std::string_view uri, std::string_view tag = {},
                                  OnLoaded onComplete = {});

    // ---- release
    static void releaseAsset(const engine::Asset* object);
    // Gives a load back to the catalogue; a refused or empty one logs "Release not neeed for:"
    // + the object's name (debug).
    static void releaseFromAssetSystem(engine::AssetHandle& handle, const engine::Asset* object);
    static void releaseAssetExcludingLabels(const std::vector<std::string>& tagsToKeep);
    static void releaseAssetSection(std::string_view globalTag);
    static void setGameGlobalTag(std::string_view tag);
    static const std::string& gameGlobalTag();

    // ---- content download
    static void getDownloadSizeAsync(std::function<void(std::int64_t bytes)> onComplete);
    static std::shared_ptr<AssetsDownload> startDownloadAssets();
    // -1 not known (also after a failed query), 0 nothing (also after a final failure).
    static std::int64_t sizeOfNewContent();
    // Starts the download of "download" into `download` (the handle held before is given
    // back); its failure counts, retries once in all, then reports.
    static engine::AssetHandle startDownloadAssetsInternal(
        const std::shared_ptr<AssetsDownload>& download);
    // The info line of a failure that is retried, and the report of the final one.
    static void logErrorDownloadingAssets(const std::string& text);
    static void sendErrorDownload(const std::string& text);
    // Listeners combine; the id removes one.
    static int addErrorListener(ErrorAssets listener);
    static void removeErrorListener(int id);
    // The address transform: addresses unchanged; the first time a remote address is seen it is
    // listed; a remote bundle's folder is kept as the catalogue path ("Bundles catalog path ").
    static std::string addressTransform(const engine::ResourceLocation& location);
    static void SetInternalIdTransform();
    static const std::string& pathCatalog();

    // ---- looking in (tests, tools)
    static Entry find(std::string_view key);
    static std::size_t registeredCount();
    // One line per entry in key order: key, tag, global tag, state, kind, flags.
    static std::string dumpRegistry();
    // Everything back to the start of a process (tests); nothing is given back.
    static void reset();
};

}  // namespace qm
