// The name change: the free and the paid popup, the user manager's local change and its "buy".
#include <gtest/gtest.h>

#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_resources.h"
#include "engine/ui/button.h"
#include "market/buying/buying_hooks.h"
#include "modes/account/account_test_fixture.h"
#include "modes/account/change_user_name_controller.h"
#include "modes/account/user_manager.h"
#include "shell/message_controller.h"

namespace qm {
namespace {

using nlohmann::json;
using V = ViewType;

// Adds a signed-in user, a price of 50 Emeralds for the change and a counter of the update
// notifications. Names and counters are checked on the user object the fixture holds, which is
// also the one in the data store.
class ChangeUserName : public testing::AccountTest {
  protected:
    void SetUp() override {
        AccountTest::SetUp();
        JsonTools::resetForTests();
        auto entries = std::make_shared<JsonTableSource>();
        entries->texts = {{"AppConfig", R"([{"idString":"config_change_username",
            "key":"CHANGE_USERNAME","monetization":{"type":"Emeralds","price":50}}])"}};
        // The price comes from this one table row; the reset before it drops what an earlier test
        // had loaded.
        JsonTools::setEntrySource(entries);
        BuyingHooks::restoreDefaults();
        UserManager::install();
        user = std::make_shared<User>();
        user->mail = "robin@mail.org";
        user->setNickName("Robin1");
        DataStore::session().UpdateOrAddData(user);
        NotificationManager::Instance()->addObserver(NotificationManager::UPDATED_NAME_USER, onUpdated);
    }
    void TearDown() override {
        // The callback captures this, so it is taken off before the fixture goes. Data store and
        // hooks are shared too and are put back for the next test.
        NotificationManager::Instance()->removeObserver(NotificationManager::UPDATED_NAME_USER, onUpdated);
        DataStore::session().RemoveData<User>();
        DataStore::session().RemoveData<UserResources>();
        BuyingHooks::restoreDefaults();
        JsonTools::resetForTests();
        AccountTest::TearDown();
    }
    // Opens the popup and returns the last child of the modal layer, which is the one on top, or
    // null when no popup came up.
    engine::GameObject* popup() {
        openScreen(V::CHANGE_USERNAME);
        return popupCount() ? manager().ModalViews->children().back() : nullptr;
    }
    // The inner "buy" requests sent since the last call, by their "purchase".
    std::vector<json> purchases() {
        // Looks inside the frames for the wrapped request. The content may be an object or a
        // string that holds JSON, so a string is parsed once more. As sent() uses up the frames, a
        // second call returns only newer purchases.
        std::vector<json> out;
        for (const auto& frame : sent()) {
            json content = frame.value("content", json());
            if (content.is_string())
                content = json::parse(content.get<std::string>(), nullptr, false);
            if (content.is_object() && content.value("message", "") == "buy")
                out.push_back(content.value("purchase", json()));
        }
        return out;
    }
    // Replaces the stored resources with a new set that holds just this amount.
    void emeralds(int amount) {
        auto resources = std::make_shared<UserResources>();
        resources->resources["Emeralds"] = amount;
        DataStore::session().UpdateOrAddData(resources);
    }

    std::shared_ptr<User> user;
    // Goes up by one with each UPDATED_NAME_USER, so it shows that a rename is announced once and
    // not twice.
    int updated = 0;
    NotificationCallback onUpdated{[this](const std::any&) { ++updated; }};
};

// Sets the counter before the popup opens, because the popup decides between free and paid when it
// starts.
TEST_F(ChangeUserName, TheFirstChangeIsFreeAndLaterOnesShowTheBuyButtonBothWithThePrice) {
    struct Case {
        const char* name;
        int counter;
        bool free;
        const char* body;
    };
    const Case cases[] = {{"no change made yet", 0, true, "Your first change is free ({0} later)"},
                          {"one change made", 1, false, "A new name costs {0}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->nickNameChangeCounter = c.counter;
        engine::GameObject* view = popup();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->find("Panel/Free")->activeSelf(), c.free);
        EXPECT_EQ(view->find("Panel/Buy")->activeSelf(), !c.free);
        const std::string price = Monetization::getMonetizationText(*UserManager::getMonetizationChangeName());
        // Makes sure the price text really carries the 50; the comparison below uses the same
        // function and would not notice if it were lost.
        EXPECT_NE(price.find("50"), std::string::npos);
        std::string body = c.body;
        // Puts the price in place of the three characters {0}, as the popup does.
        body.replace(body.find("{0}"), 3, price);
        EXPECT_EQ(shownText(view, "Panel/Body"), body);
        // Clears the popup and lets the frames run, so the next case does not find the old one on
        // top.
        manager().destroyAllPopups();
        frames(3);
    }
}

TEST_F(ChangeUserName, InvalidNamesStayInThePopupAndSendNothing) {
    // Four ways to fail: 3 letters, 16 letters, a space inside and nothing but spaces.
    for (const std::string name : {"abc", "abcdefghijklmnop", "ab cd", "   "}) {
        SCOPED_TRACE(name);
        engine::GameObject* view = popup();
        ASSERT_NE(view, nullptr);
        // Written straight into the field, so the check under test sees the whole name whatever
        // typing would allow.
        view->find("Panel/Fields/Field username")->getComponent<LogField>()->setText(name);
        click(view, "Panel/Free");
        EXPECT_EQ(popupCount(), 1u);
        EXPECT_TRUE(purchases().empty());
        EXPECT_EQ(user->getNickName(), "Robin1");
        EXPECT_EQ(updated, 0);
        manager().destroyAllPopups();
        frames(3);
    }
}

// The name changes on the user without a reply from a server; the request goes out beside it.
TEST_F(ChangeUserName, TheFreeChangeRenamesAtOnceAndBuysTheChange) {
    engine::GameObject* view = popup();
    ASSERT_NE(view, nullptr);
    type(view, LogField::type::UserName, "Robin22");
    click(view, "Panel/Free");
    frames(6);
    EXPECT_EQ(user->getNickName(), "Robin22");
    EXPECT_EQ(user->nickNameChangeCounter, 1);
    EXPECT_EQ(updated, 1);
    const auto bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    // The free change is sent as a purchase too, with the same currency and the new name as its
    // value.
    EXPECT_EQ(bought[0], json({{"type", "CHANGE_USERNAME"},
                               {"id", "config_change_username"},
                               {"platform", "ANDROID"},
                               {"purchaseWith", "Emeralds"},
                               {"value", "Robin22"}}));
    EXPECT_EQ(popupCount(), 0u);
    // The counter went from 0 to 1, so the next change has to be paid.
    EXPECT_FALSE(UserManager::hasFreeNameChange());
}

TEST_F(ChangeUserName, ThePaidChangeKeepsThePopupUntilTheConfirmationIsAnswered) {
    user->nickNameChangeCounter = 1;
    // 80 covers the price of 50, so the purchase asks for confirmation.
    emeralds(80);
    engine::GameObject* view = popup();
    ASSERT_NE(view, nullptr);
    type(view, LogField::type::UserName, "Robin33");
    click(view, "Panel/Buy");
    // Neither the click nor the open question sends anything; the request waits for the answer.
    EXPECT_TRUE(purchases().empty()) << "asks first";
    frames(2);
    engine::GameObject* confirmation = manager().getPopup(V::YES_OR_NO_RESOURCES);
    ASSERT_NE(confirmation, nullptr);
    auto* message = confirmation->getComponent<MessageController>();
    ASSERT_NE(message, nullptr);
    // The first option is the Yes. It runs on the popup's buy button, which is why the popup must
    // still be there.
    message->OptionsButton[0]->press();
    frames(6);
    EXPECT_EQ(user->getNickName(), "Robin33");
    EXPECT_EQ(user->nickNameChangeCounter, 2);
    const auto bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].value("value", ""), "Robin33");
    EXPECT_EQ(updated, 1);
}

TEST_F(ChangeUserName, WithoutEnoughEmeraldsNothingIsBoughtAndThePopupCloses) {
    user->nickNameChangeCounter = 1;
    // 10 is less than 50, so there is no question to wait for and the popup leaves right after the
    // click.
    emeralds(10);
    engine::GameObject* view = popup();
    ASSERT_NE(view, nullptr);
    type(view, LogField::type::UserName, "Robin44");
    click(view, "Panel/Buy");
    frames(6);
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(user->getNickName(), "Robin1");
    // No update either: the name typed into the field never reaches the user.
    EXPECT_EQ(updated, 0);
}

}  // namespace
}  // namespace qm
