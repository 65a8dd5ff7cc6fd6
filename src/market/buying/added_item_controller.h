#pragma once
// The item-added popup (ADDED_ITEM) of every purchase, reward and unlock: a title, a body, the
// item's picture and an optional extra button that leads to the packs screen. When it starts it
// loops "ui_reward_shimmer_loop" and plays "ui_gen_reward" (UI_GAME); a tap anywhere closes it
// through its screen's exit; when it is destroyed `_onFinish` runs, exactly once, and the loop
// stops. The popup of a new champion and the cosmetic popup derive from it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class AddedItemController : public engine::Component, public engine::PointerClickHandler {
  public:
    static constexpr const char* LOOP_SFX = "ui_reward_shimmer_loop";
    static constexpr const char* REWARD_SFX = "ui_gen_reward";

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _textDescription;
    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Button> _button;  // optional
    engine::Ref<engine::Text> _textButton;
    std::function<void()> _onFinish;

    // Opens `type` (ADDED_ITEM unless told) and hands over its controller once it exists; a
    // view without one is logged and closed.
    template <class T = AddedItemController>
    static void open(std::function<void(T&)> onOpened, ViewType type = ViewType::ADDED_ITEM);
    static void open(std::function<void(AddedItemController&)> onOpened) {
        open<AddedItemController>(std::move(onOpened));
    }

    void init(const std::string& titleTextKey, const std::string& bodyTextKey,
              std::shared_ptr<engine::Sprite> image, std::function<void()> onFinish);
    void setIcon(std::shared_ptr<engine::Sprite> sprite);
    // The set's sprite of that name (loaded, so a moment later).
    void setIconSprite(const std::string& spriteName);
    void setTitle(const std::string& text);
    void setDescription(const std::string& text);
    void setSizeIcon(engine::Vector2 size);
    void setGoToPackOpenerDialog();
    void onClickGoToPackOpenerScreen();
    static void goToPackOpener();
    void playAudio();
    void stopLoopSFX();

    virtual void onTap(engine::PointerEventData& e);
    void onPointerClick(engine::PointerEventData& e) final { onTap(e); }

    void start() override { playAudio(); }
    void onDestroy() override;

  protected:
    // The screen's exit, then `then` (when set); without a view manager the object goes at once.
    void close(std::function<void()> then);
    // Title and body from their keys, the extra button hidden.
    void setTexts(const std::string& titleTextKey, const std::string& bodyTextKey);
    // Opens the view and returns its object through the dialog hook.
    static void openObject(ViewType type, std::function<void(engine::GameObject*)> onOpened);
    static void logMissing(ViewType type);
};

template <class T>
void AddedItemController::open(std::function<void(T&)> onOpened, ViewType type) {
    openObject(type, [onOpened = std::move(onOpened), type](engine::GameObject* view) {
        T* controller = view ? view->getComponent<T>() : nullptr;
        if (!controller) {
            logMissing(type);
            return;
        }
        if (onOpened)
            onOpened(*controller);
    });
}

}  // namespace qm
