#pragma once
// A batch of asynchronous asset loads that a battle step waits for. Loaders add one entry per load
// and end it when it completes or fails; an empty batch counts as finished. The shell's template
// loads are entries of their own kind (shell/asset_async_load_operation.h), so there is one batch
// class for every layer.
#include <algorithm>
#include <memory>
#include <vector>

namespace qm {

class AssetAsyncLoadOperation {
  public:
    class AsyncAsset {
      public:
        virtual ~AsyncAsset() = default;
        bool finished = false;
        virtual bool isFinished() const { return finished; }
    };

    std::vector<std::shared_ptr<AsyncAsset>> assets;

    // A new unfinished load of this batch; the loader sets `finished`.
    std::shared_ptr<AsyncAsset> addAsyncLoad() {
        assets.push_back(std::make_shared<AsyncAsset>());
        return assets.back();
    }
    bool allFinished() const {
        return std::all_of(assets.begin(), assets.end(),
                           [](const auto& asset) { return !asset || asset->isFinished(); });
    }
};

}  // namespace qm
