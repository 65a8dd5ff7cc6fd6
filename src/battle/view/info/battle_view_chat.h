#pragma once
// Emotes in a battle: the selector on the player's champion, the bubbles beside both champions,
// and the chat messages between them. A pick in a server battle goes out as "sendChat" and its
// bubble shows when the server's echo comes back; a local battle shows it at once. No selector
// in a tutorial; with emotes off the selector shows the "emotes_muted" toast and incoming emotes
// are ignored; a pick keeps the selector shut for the 2 s its bubble stays. A peer's free text
// is shown with its rich-text tags escaped, so nobody restyles the other player's screen;
// emote texts from the content stay as they are.
// Entry points for the champion-tap gesture: showSelector, hideSelector, isShowingSelector.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/moves/battle_view_component.h"
#include "net/chat_service.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class ChatBubbleSelector;
class ChatBubbleUI;
class ChatMessage;
class Emote;

class BattleViewChat : public engine::Component, public BattleViewComponent {
  public:
    BattleViewChat() = default;
    BattleViewChat(const BattleViewChat&) = default;

    engine::Ref<ChatBubbleSelector> _chatSelector;
    // BattleViewSlots.getChampionSlotTransform: the champion slot of a side.
    std::function<engine::GameObject*(bool isPlayer)> championSlot;
    // BattleController.useLocalEngine; false sends emotes through the server.
    std::function<bool()> isLocalBattle;
    // ChatService.sendEmote ("sendChat" with the key and "CHATROOM").
    std::function<void(const std::string& emoteKey)> sendEmote = ChatService::sendEmote;
    float lastEmoteTime = -1.f;

    void awake() override;
    void showSelector();
    void hideSelector(bool animated);
    bool isShowingSelector() const;
    void onSelectEmote(const std::shared_ptr<Emote>& emote);
    void onChatReceived(const std::any& param);
    // The bubble shown, or none (an empty text logs and shows nothing).
    ChatBubbleUI* showChat(ChatMessage& chat);
    std::string getFinalText(ChatMessage& chat);

  private:
    bool localBattle() const;
};

}  // namespace qm
