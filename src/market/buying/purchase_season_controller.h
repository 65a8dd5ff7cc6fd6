#pragma once
// The season-pass popup (PURCHASE_SEASON): when it starts, its buy button takes the current glory
// path and the countdown runs to the path's end moved back by the user's server time offset,
// prefixed by "season_ends"; nothing happens at its end. Closing and buying both leave through
// the screen's exit.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BuyButtonSeason;
class TimerText;

class PurchaseSeasonController : public engine::Component {
  public:
    engine::Ref<BuyButtonSeason> _buyButton;
    engine::Ref<TimerText> _timerText;

    void start() override;
    void setTimer();
    void onClickClose() { close(); }
    void onClickPurchase() { close(); }
    void onFinishSeason() {}

  private:
    void close();
};

}  // namespace qm
