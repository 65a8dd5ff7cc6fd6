/*
 * Runs the toast line: the static calls reach the current instance, showNow() restarts its clock,
 * and update() moves that clock on until the line fades and hides. The queue stands apart from the
 * instance and is emptied one text at a time by showQueuedToast().
 */
#include "shell/toast_text.h"

#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace qm {

std::vector<std::string>& ToastText::queue() {
    static std::vector<std::string> toShow;
    return toShow;
}

void ToastText::awake() {
    instance = this;
    gameObject().setActive(false);
}

void ToastText::onDestroy() {
    // Another toast may have awoken since and taken the place; only the current one clears it.
    if (instance.get() == this)
        instance.reset();
}

void ToastText::show(const std::string& message) {
    show(message, FADE_DELAY);
}

void ToastText::show(const std::string& message, float fadeDelay) {
    if (ToastText* toast = instance.get())
        toast->showNow(message, fadeDelay, FADE_DURATION);
}

void ToastText::showById(const std::string& id) {
    show(TextManager::getText(id));
}

bool ToastText::showQueuedToast() {
    auto& pending = queue();
    if (pending.empty())
        return false;
    // Copied before the erase, which would destroy the string a reference points to.
    const std::string first = pending.front();
    pending.erase(pending.begin());
    show(first);
    return true;
}

bool ToastText::isShowing() {
    const ToastText* toast = instance.get();
    return toast && toast->gameObject().activeSelf();
}

void ToastText::showNow(const std::string& message, float fadeDelay, float fadeDuration) {
    currentFadeDelay = fadeDelay;
    currentFadeDuration = fadeDuration;
    gameObject().setActive(true);
    // The toast being replaced may have been half faded, so full alpha is set again.
    setAlpha(1.f);
    if (text)
        text->setText(message);
    timer = 0.f;
    engine::Recorder::current().record("toast", message);
}

void ToastText::setAlpha(float alpha) {
    if (canvasGroup)
        canvasGroup->alpha = alpha;
}

std::optional<float> ToastText::fadingAlpha(float timer, float fadeDelay, float fadeDuration) {
    if (timer <= fadeDelay)
        return 1.f;
    const float fading = timer - fadeDelay;
    // A duration of 0 ends here, before the division. With delay 2 and duration 0.5, a timer of
    // 2.25 gives 1 - 0.25 / 0.5 = 0.5, and 2.5 gives 0; beyond that there is no value and update()
    // hides the line.
    if (fading > fadeDuration || fadeDuration <= 0.f)
        return std::nullopt;
    return 1.f - fading / fadeDuration;
}

void ToastText::update() {
    timer += static_cast<float>(engine::Time::deltaTime());
    if (timer <= currentFadeDelay)
        return;
    if (const auto alpha = fadingAlpha(timer, currentFadeDelay, currentFadeDuration))
        setAlpha(*alpha);
    else
        gameObject().setActive(false);
}

}  // namespace qm
