#pragma once
// The market screen ("Market View"): the MarketController of the buy buttons, completed with its
// two layouts. The normal layout serves screens whose width / height is below 1.7, the wide one
// the rest; a ratio change re-lays the screen 0.1 s later, or at its next showing while it is
// hidden, keeping the selected tab. The screen opens on `startTab`, which every screen consumes
// and sets back to MarketOffer. Slides stay off for 0.1 s after each layout, and for good while
// the tutorial sits at its Market checkpoint or before the "market" hint has been viewed.
// "CLOSED_STORE" is posted when the screen goes. The end of the show reports the arrival to the
// tutorial, after the start tab's page has been built. Main thread only.
#include "engine/object.h"
#include "engine/task.h"
#include "market/buying/market_controller.h"

namespace qm {

class MarketContentUI;

class MarketScreenController : public MarketController {
  public:
    static constexpr float kWideRatio = 1.7f;
    static constexpr double kSettleSeconds = 0.1;
    static constexpr int kTutorialMarketCheckpoint = 10;

    MarketScreenController() = default;
    MarketScreenController(const MarketScreenController&) = default;

    engine::Ref<MarketContentUI> contentRatioWide;
    engine::Ref<MarketContentUI> contentRatioNormal;
    engine::Ref<MarketContentUI> currentContent;
    bool waitingForChagingRatio = false;

    static inline MarketTab startTab = MarketTab::MarketOffer;

    static void init(MarketTab tab) { startTab = tab; }
    // Normal below the wide ratio; a screen without height counts as wide.
    static bool isWide(int width, int height);

    void selectTab(MarketTab tab, int missing) override;
    void enableTabsAnim(bool on);
    int getItemResourcesNeeded() const { return resourcesNeeded; }
    void setItemResourcesNeeded(int amount) { resourcesNeeded = amount; }
    void updateContentRatio();
    void onChangedRatio();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    static bool animsAllowed();
    // Reports the arrival to the tutorial once the tab chosen at creation has landed.
    engine::Task reportArrival();
    engine::TaskHandle enableAnimsTask_;
    int ratioListener_ = -1;
};

}  // namespace qm
