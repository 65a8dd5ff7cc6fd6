/*
 * Covers the chat from the message object up to the bubbles on screen, and the battle error line
 * at the end. The message tests need no scene. The chat tests instantiate the real template in a
 * small world, replace its battle callbacks with recorders and flags, and enter either by clicking
 * selector items or by posting the notification a server message would cause. Time moves only when
 * a test steps the engine. User number, emote preference, tutorial hooks and toast are global
 * state, so the fixture sets them up and resets most of them.
 */
#include "battle/view/info/battle_view_chat.h"

#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tutorial_hooks.h"
#include "battle/view/info/battle_error_text.h"
#include "battle/view/info/chat_bubble_selector.h"
#include "battle/view/info/chat_bubble_ui.h"
#include "battle/view/info/chat_templates.h"
#include "core/content/chat_message.h"
#include "core/content/json_tools.h"
#include "core/services/notification_manager.h"
#include "core/services/text_utils.h"
#include "core/services/user_preferences.h"
#include "core/text/text_test_fixture.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "net/chat_service.h"
#include "shell/shared_cache.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;

// The sender's id arrives as a string and has to match the whole number: trailing letters, a
// leading space, a sign or a value beyond 64 bits all make it someone else, and none of them may
// throw.
TEST(ChatMessageTest, TheSenderIsThePlayerOnlyForItsOwnNumber) {
    User::currentUserId = kMe;
    struct Case {
        const char* userId;
        bool fromPlayer;
    };
    const Case cases[] = {{"7", true},     {"8", false},  {"", false},
                          {"7x", false},   {"abc", false}, {"99999999999999999999999", false},
                          {" 7", false},   {"-7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        ChatMessage chat;
        chat.userId = c.userId;
        EXPECT_EQ(chat.isFromPlayer(), c.fromPlayer);
    }
    // The user number is static, so it is put back for the tests that follow.
    User::currentUserId = -1;
}

TEST(ChatMessageTest, TextIsDecodedOnceAndBadBase64ShowsAsItCame) {
    engine::LogCapture log;
    ChatMessage chat;
    chat.text = TextUtils::Base64Encode("gg <b>wp</b>");
    EXPECT_EQ(chat.getDecodedText(), "gg <b>wp</b>");
    // Changing the source after the first read shows that the decoded text is kept.
    chat.text = "ignored now";
    EXPECT_EQ(chat.getDecodedText(), "gg <b>wp</b>") << "worked out once";
    // A second message is needed, because the first already holds its decoded text.
    ChatMessage bad;
    // The space and the exclamation mark are outside the Base64 alphabet.
    bad.text = "not base64!";
    EXPECT_EQ(bad.getDecodedText(), "not base64!");
    EXPECT_TRUE(log.contains("Failed to decode base64 text 'not base64!'"));
    const ChatMessage local = ChatMessage::localPlayerEmote(kMe, "wave");
    EXPECT_EQ(local.userId, "7");
    EXPECT_EQ(local.emote, "wave");
    EXPECT_EQ(local.context, ChatContext::CHATROOM);
    EXPECT_TRUE(local.isEmote());
}

// Sets up a chat for user 7 with both champion slots. Messages from "7" belong to the lower slot,
// and those from another id to the upper one.
class ChatTest : public testing::TextFixture {
  protected:
    engine::testing::UiWorld world;
    engine::LogCapture log;
    BattleViewChat* chat = nullptr;
    ChatBubbleSelector* selector = nullptr;
    engine::GameObject* mySlot = nullptr;
    engine::GameObject* theirSlot = nullptr;
    std::vector<std::string> sent;
    // Read by the lambda at each call, so a test can turn the battle into a server battle after
    // setup.
    bool local = true;

    void SetUp() override {
        TextFixture::SetUp();
        // The selector labels its items with the "_bubble" texts, while the bubbles use the plain
        // ones: picking "Hi!" shows "Hello". The "_hero" entry is the variant for one champion.
        loadEnglish({{"emote_hi", "Hello"},
                     {"emote_hi_bubble", "Hi!"},
                     {"emote_hi_hero", "Hero greets you"},
                     {"emote_gg", "Good game"},
                     {"emote_gg_bubble", "GG"},
                     {"emotes_muted", "Emotes are off"}});
        // The table order gives the item index: 0 is "hi", 1 is "gg".
        content->texts["Emote"] = R"([{"key": "hi", "textKey": "emote_hi"},
                                      {"key": "gg", "textKey": "emote_gg"}])";
        User::currentUserId = kMe;
        UserPreferences::SetEmotesEnabledPreference(1);
        BattleTutorialHooks::restoreDefaults();
        // The pool has to exist before the chat awakes, since that is when the bubble cache is
        // registered; without a pool no bubble can be pulled.
        world.canvas->addComponent<SharedObjectCachePool>();
        auto* toast = engine::UiFactory::object("Toast", world.canvas)->addComponent<ToastText>();
        ToastText::instance = toast;
        registerChatTemplates();
        engine::GameObject* root = world.engine.instantiate(kBattleViewChatTemplate, world.canvas);
        chat = root->getComponent<BattleViewChat>();
        selector = chat->_chatSelector.get();
        // 300 below and above the middle of the 1920 x 1080 overlay canvas.
        mySlot = &world.box("Mine", {1360.f, 240.f}, {120.f, 160.f})->gameObject();
        theirSlot = &world.box("Theirs", {1360.f, 840.f}, {120.f, 160.f})->gameObject();
        chat->championSlot = [this](bool isPlayer) { return isPlayer ? mySlot : theirSlot; };
        chat->isLocalBattle = [this] { return local; };
        // Replaces the default that goes to the chat service, so picks are recorded here and not
        // sent.
        chat->sendEmote = [this](const std::string& key) { sent.push_back(key); };
    }
    void TearDown() override {
        // The toast belongs to this test's world, so the static pointer must not outlive it.
        ToastText::instance = nullptr;
        BattleTutorialHooks::restoreDefaults();
        User::currentUserId = -1;
        TextFixture::TearDown();
    }
    // Counts only active bubbles, in child order, so a test can clear the screen by switching them
    // off.
    std::vector<ChatBubbleUI*> bubbles() const {
        std::vector<ChatBubbleUI*> out;
        for (engine::GameObject* child : chat->gameObject().children())
            if (auto* b = child->getComponent<ChatBubbleUI>(); b && child->activeSelf())
                out.push_back(b);
        return out;
    }
    static std::string textOf(const ChatBubbleUI* bubble) { return bubble->_text->text(); }
    // Posts a shared pointer to the message, the exact type the receiver casts to; another type
    // would be dropped without a sign. Free text is expected in Base64, with the emote left empty.
    void pushChat(const std::string& userId, const std::string& emote, const std::string& text) {
        auto message = std::make_shared<ChatMessage>();
        message->userId = userId;
        message->emote = emote;
        message->text = text;
        message->context = ChatContext::CHATROOM;
        NotificationManager::post(ChatService::CHATROOM_CHAT_RECEIVED_NOTIFICATION, message);
    }
};

TEST_F(ChatTest, TheSelectorShowsOneItemPerEmoteAndIgnoresClicksWhileHidden) {
    // The template has four items for two emotes, and the spare ones stay switched off.
    ASSERT_EQ(selector->items.size(), 4u);
    std::vector<std::string> shown;
    for (const auto& item : selector->items)
        if (item->gameObject().activeSelf())
            shown.push_back(item->text->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"Hi!", "GG"}));
    EXPECT_FALSE(selector->gameObject().activeSelf()) << "hidden at creation";
    selector->onClickItem(0);
    EXPECT_TRUE(bubbles().empty()) << "a click on a hidden selector does nothing";
}

TEST_F(ChatTest, ALocalPickShowsTheBubbleAtOnceAndBlocksTheSelectorFor2Seconds) {
    chat->showSelector();
    ASSERT_TRUE(chat->isShowingSelector());
    EXPECT_TRUE(selector->dismissButton->activeSelf());
    selector->onClickItem(1);
    EXPECT_FALSE(chat->isShowingSelector());
    EXPECT_FALSE(selector->dismissButton->activeSelf());
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(textOf(bubbles()[0]), "Good game");
    EXPECT_TRUE(sent.empty());

    // 1.9 s is still inside the waiting time; the 0.2 s step below brings it to 2.1 s, past both
    // the wait and the bubble's stay.
    world.engine.step(1.9);
    chat->showSelector();
    EXPECT_FALSE(chat->isShowingSelector()) << "within 2 s of a pick";
    EXPECT_EQ(bubbles().size(), 1u);
    world.engine.step(0.2);
    EXPECT_TRUE(bubbles().empty()) << "the bubble went back to the pool after 2 s";
    chat->showSelector();
    EXPECT_TRUE(chat->isShowingSelector());
}

TEST_F(ChatTest, AServerBattleSendsThePickAndShowsTheEchoBesideTheSender) {
    local = false;
    chat->showSelector();
    selector->onClickItem(0);
    EXPECT_EQ(sent, std::vector<std::string>{"hi"});
    EXPECT_TRUE(bubbles().empty()) << "no bubble before the echo";

    // The first echo carries the player's own number and the second another one, which decides the
    // slot each bubble is placed beside.
    pushChat("7", "hi", "");
    pushChat("8", "gg", "");
    const auto shown = bubbles();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(textOf(shown[0]), "Hello");
    EXPECT_TRUE(shown[0]->_background->gameObject().activeSelf()) << "lower half: normal body";
    // With y growing upwards, the lower side's bubble sits above its slot and the upper side's
    // below, so both lean towards the middle of the screen.
    EXPECT_GT(shown[0]->transform().position().y, mySlot->transform().position().y);
    EXPECT_LT(shown[0]->transform().position().x, mySlot->transform().position().x);
    EXPECT_TRUE(shown[1]->_backgroundInverted->gameObject().activeSelf()) << "upper half";
    EXPECT_LT(shown[1]->transform().position().y, theirSlot->transform().position().y);
}

TEST_F(ChatTest, EmotesOffMuteTheSelectorAndIncomingEmotes) {
    UserPreferences::SetEmotesEnabledPreference(0);
    // Emptied first, so that the toast found below can only come from this attempt.
    engine::Recorder::current().clear();
    chat->showSelector();
    EXPECT_FALSE(chat->isShowingSelector());
    const engine::RecordedEvent* toast = engine::Recorder::current().last("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->payload, "Emotes are off");
    pushChat("8", "gg", "");
    EXPECT_TRUE(bubbles().empty());
    // Emotes go back on before the tutorial starts, leaving the tutorial as the only reason for
    // the selector to stay shut.
    UserPreferences::SetEmotesEnabledPreference(1);
    BattleTutorialHooks::current().active = [] { return true; };
    chat->showSelector();
    EXPECT_FALSE(chat->isShowingSelector()) << "no selector in a tutorial";
}

TEST_F(ChatTest, BubbleTextsComeFromTheEmoteOrTheEscapedMessage) {
    struct Case {
        const char* name;
        std::string emote;
        std::string text;
        std::string shown;  // empty: no bubble
        // Null when the case expects no particular message.
        const char* logged;
    };
    // Escaping puts a zero-width space (U+200B) after each "<", so the tag shows as plain text
    // instead of taking effect. The unknown emote carries Base64 text to prove the fallback
    // decodes it.
    const Case cases[] = {
        {"an emote's text", "gg", "", "Good game", nullptr},
        {"an unknown emote falls back to the message", "nope", TextUtils::Base64Encode("plain"),
         "plain", "Emote with key nope not found."},
        {"a peer's tags are escaped", "", TextUtils::Base64Encode("<b>loud</b>"),
         "<\u200Bb>loud<\u200B/b>", nullptr},
        {"text that is not Base64 shows as it came", "", "what?", "what?",
         "Failed to decode base64 text 'what?'"},
        {"an empty text shows nothing", "", "", "", "Empty chat text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a message logged by an earlier case could satisfy a later one.
        log.clear();
        // Switches off the former bubbles instead of stepping through their two seconds, so that
        // the count below covers this case alone.
        for (ChatBubbleUI* b : bubbles())
            b->gameObject().setActive(false);
        pushChat("8", c.emote, c.text);
        const auto shown = bubbles();
        if (c.shown.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(textOf(shown[0]), c.shown);
        }
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

// Expects the champion's card name, in lower case, to be tried as a suffix of the emote's text
// key: "Hero" leads to "emote_hi_hero", which is loaded, while "Stranger" has no such entry and
// falls back to "emote_hi".
TEST_F(ChatTest, AChampionsOwnEmoteTextWinsWhenTheTableHasIt) {
    fixture::Board board = fixture::makeBoard(Json::object());
    JsonTools::setEntrySource(content);  // the board installed the sample cards' content
    // Makes side a the local player, so a message with side b's number resolves to the opponent's
    // champion.
    User::currentUserId = board.a->userId();
    chat->gameInstance = board.battle.get();
    // The opponent's emote: the player's own come back as echoes only in server battles.
    const auto champion = board.b->champion();
    ASSERT_NE(champion, nullptr);
    struct Case {
        const char* name;
        const char* championName;
        std::string shown;
    };
    const Case cases[] = {
        {"the champion's own text, its name lower-cased", "Hero", "Hero greets you"},
        {"no text for that champion: the emote's", "Stranger", "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The card is copied before it is renamed, so the definition that the board's cards may
        // share stays as it was.
        auto definition = std::make_shared<Card>(*champion->card);
        definition->name = c.championName;
        champion->card = definition;
        for (ChatBubbleUI* b : bubbles())
            b->gameObject().setActive(false);
        pushChat(std::to_string(board.b->userId()), "hi", "");
        const auto shown = bubbles();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(textOf(shown[0]), c.shown);
    }
    // The board is local to this test and goes before the fixture does, so the chat must not keep
    // a pointer into it.
    chat->gameInstance = nullptr;
}

// Checks that a second show restarts the timer, then samples the alpha on both sides of the fade.
TEST(BattleErrorTextTest, ShowsFor2SecondsFromTheLastShowThenFades) {
    engine::testing::UiWorld world;
    engine::GameObject* object = engine::UiFactory::object("Error", world.canvas);
    auto* line = object->addComponent<BattleErrorText>();
    line->canvasGroup = object->addComponent<engine::CanvasGroup>();
    line->text = engine::UiFactory::text("Text", object, "");
    line->show("first");
    world.engine.step(1.5);
    line->show("second");
    // 3.4 s after the first show but only 1.9 s after the second, so a timer that was not rewound
    // would already have switched the line off.
    world.engine.step(1.9);
    EXPECT_FLOAT_EQ(line->canvasGroup->alpha, 1.f) << "2 s from the second show";
    EXPECT_EQ(line->text->text(), "second");
    world.engine.step(0.35);  // 2.25 s: a quarter of a second into the half-second fade
    // The tolerance leaves room for the fade being advanced in frame steps.
    EXPECT_NEAR(line->canvasGroup->alpha, 0.5f, 0.02f);
    EXPECT_TRUE(object->activeSelf());
    // Brings the timer to 2.55 s, just past the end of the fade.
    world.engine.step(0.3);
    EXPECT_FALSE(object->activeSelf()) << "off after 2.5 s";
}

}  // namespace
}  // namespace qm
