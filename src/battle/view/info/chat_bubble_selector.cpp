/*
 * Matches the content's emotes to a fixed set of bubbles and turns clicks into onSelectCallback.
 * setup must come first, because the list it loads serves both the bubble texts and the click
 * indices: items[i] stands for emotes[i]. show and hide then switch the object and the dismiss
 * button, and keep the two flags that gate item clicks. A click itself closes nothing; that is
 * left to the callback's owner.
 */
#include "battle/view/info/chat_bubble_selector.h"

#include <algorithm>

#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/text/emote.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace qm {

void ChatBubbleSelectorItemUI::showText(const std::string& value) {
    if (engine::Text* label = text.get())
        label->setText(value);
}

bool ChatBubbleSelector::setup() {
    loadEmotes();
    if (emotes.empty())
        return false;
    setupItems();
    return true;
}

void ChatBubbleSelector::loadEmotes() {
    emotes.clear();
    // A read that throws is logged and leaves the list empty, so setup returns false.
    try {
        if (const auto list = JsonTools::getList<Emote>())
            for (const auto& emote : *list)
                if (emote)
                    emotes.push_back(emote);
    } catch (const std::exception& e) {
        Logger::error(*this, "The emote list could not be read", e);
    }
}

// With 3 emotes and 4 items, items 0 to 2 show and item 3 goes off. An empty item reference is
// skipped but keeps its index.
void ChatBubbleSelector::setupItems() {
    const std::size_t shown = std::min(emotes.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ChatBubbleSelectorItemUI* item = items[i].get();
        if (!item)
            continue;
        item->gameObject().setActive(i < shown);
        if (i < shown)
            item->showText(emotes[i]->getBubbleText());
    }
}

void ChatBubbleSelector::show(bool animated) {
    shown_ = true;
    hiding_ = false;
    if (engine::GameObject* dismiss = dismissButton.get())
        dismiss->setActive(true);
    gameObject().setActive(true);
    if (animated)
        playAnimationIn();
}

void ChatBubbleSelector::hide(bool animated) {
    if (engine::GameObject* dismiss = dismissButton.get())
        dismiss->setActive(false);
    if (!animated) {
        onFinishHiding();
        return;
    }
    // Set before playAnimationOut, which without a clip finishes at once and clears the flag; in
    // the other order a hidden selector would stay marked as hiding.
    hiding_ = true;
    playAnimationOut();
}

void ChatBubbleSelector::playAnimationIn() {
    if (engine::anim::Animator* a = animator.get(); a && a->hasState(0, ANIMATION_IN))
        a->play(ANIMATION_IN);
}

void ChatBubbleSelector::playAnimationOut() {
    engine::anim::Animator* a = animator.get();
    if (a && a->hasState(0, ANIMATION_OUT))
        a->play(ANIMATION_OUT);
    else
        onAnimatorOutFinish();  // no clip to wait for
}

void ChatBubbleSelector::onAnimatorOutFinish() {
    hiding_ = false;
    onFinishHiding();
}

void ChatBubbleSelector::onFinishHiding() {
    shown_ = false;
    hiding_ = false;
    gameObject().setActive(false);
}

void ChatBubbleSelector::onClickDismiss() {
    if (onSelectCallback)
        onSelectCallback(nullptr);
}

void ChatBubbleSelector::onClickItem(int index) {
    if (!shown_ || hiding_ || !onSelectCallback)
        return;
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < emotes.size();
    onSelectCallback(valid ? emotes[static_cast<std::size_t>(index)] : nullptr);
}

}  // namespace qm
