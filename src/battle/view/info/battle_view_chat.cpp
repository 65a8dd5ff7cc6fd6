/*
 * Turns emote picks and chat notifications into bubbles. Awake registers the bubble cache,
 * subscribes to incoming chat and hooks up the selector. Picks arrive in onSelectEmote and
 * messages in onChatReceived, and both routes meet in showChat, which resolves the text, pulls a
 * bubble from the shared pool and places it. The pick time saved on the way is what showSelector
 * later checks.
 */
#include "battle/view/info/battle_view_chat.h"

#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "battle/view/info/chat_bubble_ui.h"
#include "battle/flow/tutorial_hooks.h"
#include "core/content/chat_message.h"
#include "core/services/logger.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/user_preferences.h"
#include "core/text/emote.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/text/rich_text.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "net/chat_service.h"
#include "shell/shared_cache.h"
#include "shell/toast_text.h"

namespace qm {

void BattleViewChat::awake() {
    if (SharedObjectCachePool* pool = SharedObjectCachePool::instance()) {
        // The default template is filled in only when neither a name nor an asset is set, so a
        // configured cache keeps its own.
        if (pool->chatBubbleUICache.templateName.empty() &&
            pool->chatBubbleUICache.assetReference.empty())
            pool->chatBubbleUICache.templateName = ChatBubbleUI::TEMPLATE;
        pool->addObjectCache<ChatBubbleUI>(pool->chatBubbleUICache);
    }
    NotificationListenerBehaviour::addTo(*this).addObserver(
        ChatService::CHATROOM_CHAT_RECEIVED_NOTIFICATION,
        NotificationCallback::bind<&BattleViewChat::onChatReceived>(this));
    if (ChatBubbleSelector* selector = _chatSelector.get()) {
        selector->hide(false);
        // The callback looks the component up through a Ref on each pick, so a selector that
        // outlives the chat does not call into a destroyed object.
        engine::Ref<BattleViewChat> self(this);
        selector->onSelectCallback = [self](const std::shared_ptr<Emote>& emote) {
            if (BattleViewChat* chat = self.get())
                chat->onSelectEmote(emote);
        };
        selector->setup();
    }
}

bool BattleViewChat::localBattle() const {
    // Without a callback the battle counts as local, so picks are shown and not sent.
    return isLocalBattle ? isLocalBattle() : true;
}

void BattleViewChat::showSelector() {
    // Checked before the preference, so a tutorial refuses silently, without the toast.
    if (BattleTutorialHooks::isActive())
        return;
    if (!UserPreferences::IsEmotesEnabled()) {
        ToastText::showById("emotes_muted");
        return;
    }
    // A negative time means no pick yet. Without that test the initial -1 would count as a pick:
    // at 0.5 s the difference is 1.5, which would keep the selector shut.
    if (lastEmoteTime >= 0.f &&
        static_cast<float>(engine::Time::time()) - lastEmoteTime < ChatBubbleUI::FADE_DELAY)
        return;
    if (ChatBubbleSelector* selector = _chatSelector.get())
        selector->show(true);
}

void BattleViewChat::hideSelector(bool animated) {
    if (ChatBubbleSelector* selector = _chatSelector.get())
        selector->hide(animated);
}

bool BattleViewChat::isShowingSelector() const {
    const ChatBubbleSelector* selector = _chatSelector.get();
    return selector && selector->isShowing();
}

void BattleViewChat::onSelectEmote(const std::shared_ptr<Emote>& emote) {
    // A null pick still closes the selector but starts no waiting time.
    hideSelector(true);
    if (!emote)
        return;
    lastEmoteTime = static_cast<float>(engine::Time::time());
    if (!localBattle()) {
        if (sendEmote)
            sendEmote(emote->key);
        return;
    }
    ChatMessage chat = ChatMessage::localPlayerEmote(User::getCurrentUserId(), emote->key);
    showChat(chat);
}

void BattleViewChat::onChatReceived(const std::any& param) {
    if (!UserPreferences::IsEmotesEnabled())
        return;
    // The pointer form of any_cast gives null for a payload of another type instead of throwing;
    // the next check also covers an empty shared pointer.
    const auto* chat = std::any_cast<std::shared_ptr<ChatMessage>>(&param);
    if (chat && *chat)
        showChat(**chat);
}

std::string BattleViewChat::getFinalText(ChatMessage& chat) {
    if (chat.isEmote()) {
        // An unknown key is logged and falls through to the message's own text. A missing battle,
        // side or champion only means that the emote gets no card to adapt its text to.
        if (const auto emote = Emote::find(chat.emote)) {
            const GameUser* side = gameInstance ? gameInstance->GetGameUser(chat.isFromPlayer())
                                                : nullptr;
            const auto champion = side ? side->champion() : nullptr;
            const Card* definition = champion ? champion->card.get() : nullptr;
            return emote->getDisplayText(definition);
        }
        Logger::warn(*this, "Emote with key {0} not found.", chat.emote);
    }
    return engine::RichText::escape(chat.getDecodedText());
}

ChatBubbleUI* BattleViewChat::showChat(ChatMessage& chat) {
    const std::string text = getFinalText(chat);
    if (text.empty()) {
        Logger::warn(*this, "{0}", "Empty chat text");
        return nullptr;
    }
    SharedObjectCachePool* pool = SharedObjectCachePool::instance();
    ChatBubbleUI* bubble = pool ? pool->pull<ChatBubbleUI>(&gameObject()) : nullptr;
    if (!bubble)
        return nullptr;
    bubble->gameObject().setActive(true);
    bubble->show(text, {});
    // A pooled bubble may carry the layout of its former text, so the layout is refreshed between
    // setting the text and placing the bubble.
    engine::Canvas::forceUpdateCanvases();
    // Without an anchor the bubble is still shown and fades, just not moved.
    if (engine::GameObject* anchor = championSlot ? championSlot(chat.isFromPlayer()) : nullptr)
        bubble->placeBeside(*anchor);
    bubble->setupAutoFadeOut();
    return bubble;
}

}  // namespace qm
