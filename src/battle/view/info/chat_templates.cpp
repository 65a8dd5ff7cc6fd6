/*
 * Builds two templates in code, the speech bubble and the emote selector with its dismiss area.
 * Each builder takes a root object, adds children and components to it and wires their references
 * and click listeners. registerChatTemplates needs a current engine and has to run before either
 * template is asked for by name.
 */
#include "battle/view/info/chat_templates.h"

#include <string>

#include "battle/view/info/battle_view_chat.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "battle/view/info/chat_bubble_ui.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {

namespace {

using engine::GameObject;
using engine::UiFactory;

// buildChat's grid has two rows of two: a fifth item would land on the place of item 2.
constexpr int kItems = 4;
constexpr float kItemWidth = 150.f;
constexpr float kItemHeight = 56.f;

void buildBubble(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {220.f, 90.f});
    auto* bubble = root.addComponent<ChatBubbleUI>();
    bubble->_background = UiFactory::image("Body", &root, engine::Color::white(), {220.f, 90.f});
    bubble->_backgroundInverted =
        UiFactory::image("BodyInverted", &root, engine::Color::white(), {220.f, 90.f});
    // Starts as the normal bubble; ChatBubbleUI::setInverted later swaps the two bodies.
    bubble->_backgroundInverted->gameObject().setActive(false);
    bubble->_text = UiFactory::text("Text", &root, "", 22, {200.f, 70.f});
    bubble->_text->setColor({0.1f, 0.1f, 0.1f, 1.f});
}

void buildChat(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::stretch(root);
    // Alpha 0 and stretched over the whole root: an unseen area whose click is a dismissal.
    auto* dismiss = UiFactory::image("Dismiss", &root, {0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(dismiss->gameObject());
    auto* dismissButton = dismiss->gameObject().addComponent<engine::Button>();
    GameObject* selectorObject = UiFactory::object("Selector", &root, {kItemWidth * 2.f, 160.f});
    // `animator` stays unset here, so even an animated hide finishes at once.
    auto* selector = selectorObject->addComponent<ChatBubbleSelector>();
    selector->dismissButton = &dismiss->gameObject();
    engine::Ref<ChatBubbleSelector> selectorRef(selector);
    dismissButton->onClick.addListener([selectorRef] {
        if (ChatBubbleSelector* s = selectorRef.get())
            s->onClickDismiss();
    });
    for (int i = 0; i < kItems; ++i) {
        engine::Image* body = UiFactory::image("Item " + std::to_string(i), selectorObject,
                                               engine::Color::white(), {kItemWidth, kItemHeight});
        // Items 0 and 1 sit at x -75 and 75, y 33.6; items 2 and 3 below them at y -33.6. The
        // columns touch, the rows leave a gap of 11.2.
        body->transform().setLocalPosition(
            {(i % 2 == 0 ? -0.5f : 0.5f) * kItemWidth, (i < 2 ? 0.5f : -0.5f) * kItemHeight * 1.2f,
             0.f});
        auto* item = body->gameObject().addComponent<ChatBubbleSelectorItemUI>();
        item->button = body->gameObject().addComponent<engine::Button>();
        item->text = UiFactory::text("Text", &body->gameObject(), "", 20, {kItemWidth, kItemHeight});
        item->text->setColor({0.1f, 0.1f, 0.1f, 1.f});
        // `i` is the index into the emotes as well as the place in `items`, so the items must be
        // appended in this same order.
        item->button->onClick.addListener([selectorRef, i] {
            if (ChatBubbleSelector* s = selectorRef.get())
                s->onClickItem(i);
        });
        selector->items.emplace_back(item);
    }
    auto* chat = root.addComponent<BattleViewChat>();
    chat->_chatSelector = selector;
}

}  // namespace

void registerChatTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerTemplate(ChatBubbleUI::TEMPLATE, buildBubble);
    engine.registerTemplate(kBattleViewChatTemplate, buildChat);
}

}  // namespace qm
