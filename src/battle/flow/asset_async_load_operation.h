#pragma once
// A batch of asynchronous asset loads that a battle step waits for. Loaders add one entry per load
// and mark it finished when it completes or fails; an empty batch counts as finished.
#include <memory>
#include <vector>

namespace qm {

class AssetAsyncLoadOperation {
  public:
    struct AsyncAsset {
        bool finished = false;
        bool isFinished() const { return finished; }
    };

    std::vector<std::shared_ptr<AsyncAsset>> assets;

    // A new unfinished load of this batch; the loader finishes it.
    std::shared_ptr<AsyncAsset> addAsyncLoad() {
        assets.push_back(std::make_shared<AsyncAsset>());
        return assets.back();
    }
    bool allFinished() const {
        for (const auto& asset : assets)
            if (asset && !asset->isFinished())
                return false;
        return true;
    }
};

}  // namespace qm
