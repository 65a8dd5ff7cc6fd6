#include <gtest/gtest.h>

#include <memory>

#include "core/content/card_pack_definition.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/pack_templates.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

// The pack reveal opened through the real view manager, as the packs screen opens it.
class OpenPackMenusTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        registerPackTemplates();
    }
};

// The packs screen opens the reveal with the pack it opened: the popup must receive it.
TEST_F(OpenPackMenusTest, TheRevealOpenedThroughTheMenusReceivesItsPack) {
    auto pack = std::make_shared<CardPackDefinition>();
    pack->amountOfCards = 5;
    OpenPackPopup::openCardPack(pack);
    frames(3);
    engine::GameObject* shown = manager().getPopup(ViewType::OPEN_PACK);
    ASSERT_NE(shown, nullptr) << "the menus find the popup they opened";
    EXPECT_EQ(manager().getTopPopupType(), ViewType::OPEN_PACK);
    auto* popup = shown->getComponent<OpenPackPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cardPack, pack);
}

}  // namespace
}  // namespace qm
