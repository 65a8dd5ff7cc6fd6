// The carousel probe: one item per sprite, locks and actions by sprite name, and the scroll
// event raised only for subscribers.
#include "devtools/testscene/test_on_scroll_event.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_factory.h"
#include "ui/scroll/scroll_item.h"

namespace qm {
namespace {

// Makes named sprites for the first test, which lets the probe build its items in one frame and
// then checks each copy's picture, lock and action against a table. The second test skips the
// building and calls the pointer handlers directly, with a listener added and removed between the
// calls.
std::shared_ptr<engine::Sprite> sprite(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

TEST(TestOnScrollEvent, EachSpriteBecomesAnItemLockedOrActingByItsName) {
    engine::testing::TestWorld world;
    engine::GameObject* root = world.engine.createUIObject("Carousel");
    engine::Image* itemTemplate = engine::UiFactory::image("Item", root);
    // The template is itself a child of the root that receives the copies, which is why the loop
    // below leaves it out when it collects items.
    itemTemplate->gameObject().setActive(false);
    auto* probe = root->addComponent<TestOnScrollEvent>();
    probe->template_ = &itemTemplate->gameObject();
    // Two lists, with index 1 chosen: an item named "other" would mean that the wrong list was
    // read.
    probe->sprites = {
        SpriteArray{{sprite("other")}},
        SpriteArray{{sprite("campaign_1"), sprite("campaign_2_disabled"), sprite("hero")}}};
    probe->useSpriteList = 1;
    // The fields have to be set before this first frame, since start() reads them during it.
    world.engine.step(1.0 / 60);

    std::vector<engine::GameObject*> items;
    for (engine::GameObject* child : root->children())
        if (child != &itemTemplate->gameObject())
            items.push_back(child);
    ASSERT_EQ(items.size(), 3u) << "one item per sprite of the chosen list";
    // The disabled row contains "campaign" too, so it shows that the lock rules out the action;
    // "hero" contains neither word and gets neither.
    const struct {
        const char* sprite;
        bool locked;
        bool acts;
    } cases[] = {
        {"campaign_1", false, true}, {"campaign_2_disabled", true, false}, {"hero", false, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].sprite);
        EXPECT_EQ(items[i]->getComponent<engine::Image>()->sprite()->name, cases[i].sprite);
        const auto* item = items[i]->getComponent<ScrollItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->centerOnClick);
        // A std::function converts to true when it holds a callable, so this tells whether an
        // action was set without running it.
        EXPECT_EQ(static_cast<bool>(item->actionCallback), cases[i].acts);
        engine::GameObject* lock = items[i]->find("lockImage");
        EXPECT_EQ(lock != nullptr, cases[i].locked);
        if (lock) {
            EXPECT_EQ(lock->getComponent<engine::Image>()->sprite()->name, "ascensionAtlas_22");
            EXPECT_EQ(lock->transform().localPosition().x, 95.f);
            EXPECT_EQ(lock->transform().localPosition().y, -110.f);
        }
    }
}

TEST(TestOnScrollEvent, DragsAndScrollsPrintAndReachOnlySubscribers) {
    engine::testing::TestWorld world;
    auto* probe = world.engine.createUIObject("Carousel")->addComponent<TestOnScrollEvent>();
    engine::LogCapture log;
    engine::PointerEventData data;
    // Nobody listens yet: this call adds a log line but no count.
    probe->onDrag(data);
    int heard = 0;
    const int id =
        probe->OnScrollEvent.addListener([&heard](engine::PointerEventData&) { ++heard; });
    probe->onScroll(data);
    probe->onDrag(data);
    probe->OnScrollEvent.removeListener(id);
    probe->onScroll(data);
    // Four calls were made and four lines logged, but only the middle two fell between adding and
    // removing the listener.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>(4, "test on scroll event - on drag"));
}

}  // namespace
}  // namespace qm
