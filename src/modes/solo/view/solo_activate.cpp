/*
 * Runs the button that starts a solo run, either with the free ticket or for the arena's fee, and
 * the timer text for the next ticket. Polling keeps the free or paid look current until a start is
 * sent; both ways then meet in startSession, whose reply leads on to the solo view.
 */
#include "modes/solo/view/solo_activate.h"

#include <cmath>

#include "core/content/monetization.h"
#include "core/services/data_store.h"
#include "core/services/general_utility.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "market/buying/buying_hooks.h"
#include "modes/modes_hooks.h"
#include "modes/solo/solo_manager.h"
#include "net/session_hooks.h"
#include "net/start_solo_service.h"
#include "shell/menu_manager.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using view_parts::setShown;

}  // namespace

void SoloActivateButton::start() {
    _poll = startTask(poll());
    if (const auto fee = SoloManager::getMonetizationBuySolo())
        setMonetization(*fee);
    // Checked again now that the fee is known: with neither a free ticket nor a fee the button is
    // disabled.
    checkHasFreeTicket();
}

engine::Task SoloActivateButton::poll() {
    for (;;) {
        checkHasFreeTicket();
        co_await engine::seconds(kPollSeconds);
    }
}

void SoloActivateButton::checkHasFreeTicket() {
    _hasFreeTicket = SoloManager::hasFreeTicket();
    setShown(_freeContainer.get(), _hasFreeTicket);
    setShown(_buyContainer.get(), !_hasFreeTicket);
    setShown(_freeTicketText.get(), !_hasFreeTicket);
    if (_hasFreeTicket)
        setEnable(true);
    else if (_monetization)
        updateStateButton();
    else
        setEnable(false);
}

void SoloActivateButton::onClickPurchase() {
    // Ignores further clicks while a start awaits its reply.
    if (_starting)
        return;
    if (_hasFreeTicket) {
        startSession();
        return;
    }
    BuyButton::onClickPurchase();
}

void SoloActivateButton::purchase() {
    if (!_monetization || _starting)
        return;
    setWaitingForPurchase();
    const Monetization fee = *_monetization;
    // The session's resources drop at once, without waiting for the reply; lround turns the price
    // into whole units.
    if (const auto resources = DataStore::session().GetData<UserResources>())
        resources->deductResource(fee.getResourceName(), static_cast<int>(std::lround(fee.price)));
    if (auto& record = BuyingHooks::current().sendIngamePurchase)
        record("Solo", "Solo ticket purchase", fee.price, fee.type);
    startSession();
}

void SoloActivateButton::onSuccess(const std::string&) {
    finishWaitingForPurchase();
}

void SoloActivateButton::startSession() {
    _poll.stop();
    _starting = true;
    StartSoloService::sendStartSolo(
        [ref = engine::Ref<SoloActivateButton>(this)] {
            if (SoloActivateButton* self = ref.get())
                self->finishCallStartSolo();
        },
        SoloManager::hasFreeTicket());
    ModesHooks::current().showTopmostLoading("");
}

// This view leaves the back history before the next one opens. Forcing the route skips the
// activation check, which would otherwise open this screen again if no unfinished run were found.
void SoloActivateButton::finishCallStartSolo() {
    _starting = false;
    if (MenuManager* menus = MenuManager::Instance())
        menus->popViewSHistoryForBack();
    SoloManager::goToSoloView(true);
    SessionHooks::current().hideLoadingPopup();
}

void SoloActivateButton::onDestroy() {
    // Once the button is gone, the reply's callback finds no target and cannot hide the popup, so
    // it is hidden here.
    if (_starting) {
        _starting = false;
        SessionHooks::current().hideLoadingPopup();
    }
    BuyButton::onDestroy();
}

std::string SoloActivateTimerUI::getTimeStr(const TimeSpan& span) const {
    return TextManager::getText("solo_arena_entry_fee_in",
                                FormatArgs{GeneralUtility::toTimeRemainingStringDaysOrHours(span)});
}

TimeSpan SoloActivateTimerUI::getTimeSpan() const {
    return SoloManager::getTimeSpanForNewTicket();
}

}  // namespace qm
