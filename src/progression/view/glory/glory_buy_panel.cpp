/*
 * Draws the season-pass panel in one of two looks and opens the purchase and season-end views.
 * awake keeps the current path, subscribes to the purchase notification and chooses the look
 * through updateState, which the notification runs again later. The kept path decides between the
 * looks and feeds the countdown, while setSeasonMode asks the manager afresh for the pass and the
 * price. onDestroy ends the subscription.
 */
#include "progression/view/glory/glory_buy_panel.h"

#include "core/content/glory_path.h"
#include "core/services/date_utils.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/glory_path_manager.h"
#include "progression/view/view_template_parts.h"
#include "progression/progression_hooks.h"
#include "ui/timer_text.h"

namespace qm {

namespace {

using view_parts::setShown;

// Serves references to components by switching the object they sit on. Calls that pass a raw
// GameObject pointer from get() can't match this template and go to the imported view_parts
// version. An empty reference is skipped.
template <class T>
void setShown(const engine::Ref<T>& part, bool shown) {
    if (T* t = part.get())
        t->gameObject().setActive(shown);
}

}  // namespace

void GloryBuyPanel::awake() {
    _gloryPath = GloryPathManager::getCurrentGloryPath();
    setShown(_premiumFlag, true);
    // The callback keeps a Ref and tests it instead of capturing this, so a notification that
    // finds the panel gone does nothing.
    engine::Ref<GloryBuyPanel> self(this);
    purchased_.listen(NotificationManager::PURCHASED_SEASON, [self](const std::any&) {
        if (GloryBuyPanel* panel = self.get())
            panel->onPurchasedSeason();
    });
    // Runs before the null test on purpose of order: with no path the panel still takes the season
    // look, and only the title and body text are left alone.
    updateState();
    if (!_gloryPath)
        return;
    if (engine::Text* title = _textTitle.get())
        title->setText(_gloryPath->prologue ? TextManager::getText(kPrologueName)
                                            : _gloryPath->nameTranslate());
    if (engine::Text* body = _textBody.get())
        body->setText(_gloryPath->subtitle());
}

void GloryBuyPanel::onDestroy() {
    purchased_.stop();
}

void GloryBuyPanel::updateState() {
    if (_gloryPath && _gloryPath->prologue)
        setPrologueMode();
    else
        setSeasonMode();
}

void GloryBuyPanel::setPrologueMode() {
    if (engine::Text* text = _prologueText.get()) {
        text->gameObject().setActive(true);
        text->setText(_gloryPath ? _gloryPath->subtitle() : std::string());
    }
    setShown(_timer, false);
    setShown(_buttonBuyUpgrade.get(), false);
    setShown(_premiumIcon.get(), false);
    setShown(_textBody, false);
    if (engine::Image* flag = _premiumFlag.get())
        flag->setColor(_colorDisableFlag);
}

void GloryBuyPanel::setSeasonMode() {
    const bool pass = GloryPathManager::hasCurrentSeasonPass();
    setShown(_prologueText, false);
    // Hidden first and shown again only when a further season follows, so a refresh on the last
    // season can't leave an earlier countdown on screen.
    setShown(_timer, false);
    if (!GloryPathManager::isOnLastSeason()) {
        setShown(_timer, true);
        setTimer();
    }
    setShown(_textBody, true);
    const auto current = GloryPathManager::getCurrentGloryPath();
    // The buy button needs three things at once: no pass yet, a current path and a price on it. A
    // season without a price shows neither the button nor, without the pass, the icon.
    setShown(_buttonBuyUpgrade.get(), !pass && current && current->monetization.has_value());
    setShown(_premiumIcon.get(), pass);
    if (engine::Image* flag = _premiumFlag.get())
        flag->setColor(pass ? engine::Color::white() : _colorDisableFlag);
}

void GloryBuyPanel::setTimer() {
    TimerText* timer = _timer.get();
    if (!timer || !_gloryPath)
        return;
    // The offset is subtracted: with 3600 seconds, an end of 12:00 becomes 11:00, and a negative
    // offset moves the end later.
    const DateTime end = DateUtils::add(_gloryPath->validDateTo(),
                                        -TimeSpan::of(0, 0, 0, User::sessionTimeOffsetSeconds()));
    const std::string prefix = TextManager::getText(kSeasonEnds);
    engine::Ref<GloryBuyPanel> self(this);
    timer->setup(end, prefix.c_str(), [self] {
        if (GloryBuyPanel* panel = self.get())
            panel->onFinishSeason();
    });
}

// Without an openView hook the end of the countdown passes silently; the buy click below behaves
// the same way.
void GloryBuyPanel::onFinishSeason() {
    if (const auto& open = ProgressionHooks::current().openView)
        open(ProgressionViews::FINISH_SEASON, {});
}

void GloryBuyPanel::onClickBuyUpdated() {
    if (const auto& open = ProgressionHooks::current().openView)
        open(ProgressionViews::PURCHASE_SEASON, {});
}

}  // namespace qm
