#pragma once
// The solo activation screen (ARENA_SOLO_ACTIVATE): one button that starts a run, free when a
// free ticket is due, else for the "SoloArena" fee, and a countdown to the next free ticket.
//
// The button polls the ticket every 0.5 s from its start: free shows _freeContainer, otherwise
// the price part and _freeTicketText (the base buy button's look: red and off when the user
// cannot afford a non-emerald fee). A click with a free ticket starts the run at once; a paid
// one goes through the base click (emeralds confirmed first), then deducts the fee once, records
// one analytics purchase ("Solo", "Solo ticket purchase") and starts the run. Starting stops the
// poll, sends "StartSolo" with "showFreeTicket" and shows the loading icon; the reply drops the
// last history entry and routes with goToSoloView(true). Without a "SoloArena" row the paid entry
// stays off. A button destroyed while it waits for the reply closes the loading icon and the
// late reply routes nowhere. Main thread only.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "market/buying/buy_button.h"
#include "ui/timer_text.h"

namespace qm {

namespace engine {
class GameObject;
}

class SoloActivateController : public engine::Component {};

class SoloActivateButton : public BuyButton {
  public:
    static constexpr double kPollSeconds = 0.5;

    engine::Ref<engine::GameObject> _buyContainer;
    engine::Ref<engine::GameObject> _freeContainer;
    engine::Ref<engine::GameObject> _freeTicketText;
    bool _hasFreeTicket = true;

    void onClickPurchase() override;
    void purchase() override;
    void onSuccess(const std::string& id) override;
    void startSession();
    void finishCallStartSolo();
    void checkHasFreeTicket();
    bool isStarting() const { return _starting; }

    void start() override;
    void onDestroy() override;

  private:
    engine::Task poll();
    engine::TaskHandle _poll;
    bool _starting = false;
};

class SoloActivateTimerUI : public TimerLeftUI {
  public:
    std::string getTimeStr(const TimeSpan& span) const override;
    TimeSpan getTimeSpan() const override;
};

}  // namespace qm
