#pragma once
// Template loads in a batch that a caller waits for: each member loads through the asset manager
// and ends COMPLETE (a loaded template) or ERROR (a failed or empty load, its own or one it
// joined), so a batch always finishes once its loads have ended. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/asset_async_load_operation.h"
#include "shell/asset_manager.h"

namespace qm {

enum class AsyncAssetState { READY_TO_START = 0, LOADING = 1, COMPLETE = 2, ERROR = 3 };

// Held in a shared_ptr (as the batch holds them): a load that ends after its member is gone
// changes nothing.
class AsyncAsset : public AssetAsyncLoadOperation::AsyncAsset,
                   public std::enable_shared_from_this<AsyncAsset> {
  public:
    AsyncAssetState state = AsyncAssetState::READY_TO_START;

    // LOADING, then the template's load; `onComplete` runs only with a loaded template.
    void beginAsyncLoad(std::string_view path, AssetManager::OnLoaded onComplete,
                        std::string_view tag);
    bool isFinished() const override;
};

// Adds a template load to the batch and starts it. Kept shared: a load may end after its batch
// is gone.
std::shared_ptr<AsyncAsset> addAsyncLoad(AssetAsyncLoadOperation& batch, std::string_view path,
                                         AssetManager::OnLoaded onComplete,
                                         std::string_view tag = {});

}  // namespace qm
