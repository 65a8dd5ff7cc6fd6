/*
 * Fills a carousel from a list of sprites and passes drags and scrolls on to listeners. start()
 * makes the copies, dresses each by its sprite's name and hands them over in one call at the end;
 * raise() is the common path of both pointer handlers and needs nothing that start() sets up.
 */
#include "devtools/testscene/test_on_scroll_event.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_manager.h"
#include "ui/scroll/carousel_scroll.h"
#include "ui/scroll/scroll_item.h"

namespace qm {

void TestOnScrollEvent::raise(engine::PointerEventData& e) {
    engine::writeLog(engine::LogSeverity::Log, "test on scroll event - on drag");
    if (OnScrollEvent.listenerCount() > 0)
        OnScrollEvent.invoke(e);
}

void TestOnScrollEvent::start() {
    // With two sprite lists, indexes 0 and 1 pass; -1 and 2 return here and leave the carousel
    // untouched.
    if (!template_ || useSpriteList < 0 || useSpriteList >= static_cast<int>(sprites.size()))
        return;
    // One lock sprite is shared by all locked items; only its name is set here.
    auto lock = std::make_shared<engine::Sprite>();
    lock->name = LOCK_SPRITE;
    std::vector<engine::GameObject*> items;
    for (const auto& sprite : sprites[static_cast<std::size_t>(useSpriteList)].spriteArray) {
        engine::GameObject* copy = engine::Engine::current().instantiate(*template_, &gameObject());
        if (!copy)
            continue;
        copy->setActive(true);
        if (auto* image = copy->getComponent<engine::Image>())
            image->setSprite(sprite);
        // Collected before the name checks, because the `continue` below would otherwise keep
        // plain items out of the carousel.
        items.push_back(copy);
        ScrollItem* item = copy->getComponent<ScrollItem>();
        // A copy that already has a ScrollItem keeps its own centring and carousel settings.
        if (!item) {
            item = copy->addComponent<ScrollItem>();
            item->centerOnClick = true;
            item->carouselScroll = followManagerRef;
        }
        const std::string name = sprite ? sprite->name : std::string();
        if (name.find("campaign") == std::string::npos)
            continue;
        if (name.find("disabled") != std::string::npos) {
            engine::Image* lockImage = engine::UiFactory::image("lockImage", copy);
            lockImage->gameObject().transform().setLocalPosition({95.f, -110.f, 0.f});
            lockImage->setSprite(lock);
            lockImage->setNativeSize();
        } else {
            item->actionCallback = [] {
                // Looked up at the click rather than captured, so the item holds no pointer to a
                // manager that may be gone by then.
                if (MenuManager* manager = MenuManager::Instance())
                    manager->LoadSceneByName(BATTLE_SCENE);
            };
        }
    }
    if (CarouselScroll* carousel = followManagerRef.get())
        carousel->AddSceneObjects(items);
}

}  // namespace qm
