/*
 * Ties one batch member's state to the outcome of a template load: the load's two callbacks set
 * it, and isFinished reads it.
 */
#include "shell/asset_async_load_operation.h"

namespace qm {

void AsyncAsset::beginAsyncLoad(std::string_view path, AssetManager::OnLoaded onComplete,
                                std::string_view tag) {
    state = AsyncAssetState::LOADING;
    // The callbacks hold a weak pointer, so a running load does not keep its member alive.
    std::weak_ptr<AsyncAsset> self = weak_from_this();
    AssetManager::loadAssetAsync<engine::TemplateAsset>(
        path,
        [self, onComplete = std::move(onComplete)](const AssetManager::Entry& entry) {
            auto me = self.lock();
            if (!me)
                return;
            if (!entry->as<engine::TemplateAsset>()) {
                me->state = AsyncAssetState::ERROR;
                return;
            }
            // Set before the callback, which therefore sees a finished member.
            me->state = AsyncAssetState::COMPLETE;
            if (onComplete)
                onComplete(entry);
        },
        tag, [self](const std::string&) {
            if (auto me = self.lock())
                me->state = AsyncAssetState::ERROR;
        });
}

bool AsyncAsset::isFinished() const {
    return state == AsyncAssetState::COMPLETE || state == AsyncAssetState::ERROR;
}

std::shared_ptr<AsyncAsset> addAsyncLoad(AssetAsyncLoadOperation& batch, std::string_view path,
                                         AssetManager::OnLoaded onComplete, std::string_view tag) {
    auto asset = std::make_shared<AsyncAsset>();
    // Joins the batch before the load starts, because an asset that is already loaded completes
    // inside beginAsyncLoad.
    batch.assets.push_back(asset);
    asset->beginAsyncLoad(path, std::move(onComplete), tag);
    return asset;
}

}  // namespace qm
