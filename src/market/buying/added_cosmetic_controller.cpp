/*
 * Fills the popup of a new cosmetic: its kind picks the image, and for a skin or badge the panel
 * as well, then the big sprite is requested through the UI hook. Texts and the end callback go
 * into inherited members, so the base class handles the sounds, the tap and the finish.
 */
#include "market/buying/added_cosmetic_controller.h"

#include "core/content/cosmetic.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/cosmetic_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

void AddedCosmeticController::init(const Cosmetic& cosmetic, const std::string& titleTextKey,
                                   const std::string& bodyTextKey,
                                   std::function<void()> onFinish) {
    setTexts(titleTextKey, bodyTextKey);
    _onFinish = std::move(onFinish);
    const auto kind = cosmetic.getCosmeticType();
    engine::Image* image = nullptr;
    bool nativeSize = true;
    if (kind == Cosmetic::type::Skin) {
        if (auto* panel = _championPanel.get())
            panel->setActive(true);
        image = _championImage.get();
    } else if (kind == Cosmetic::type::Badge) {
        if (auto* panel = _badgePanel.get())
            panel->setActive(true);
        image = _badgeImage.get();
        // With native size on, a 64 x 48 sprite would resize the badge image to 64 x 48.
        nativeSize = false;
    } else {
        image = _itemImage.get();
    }
    if (image) {
        // The size follows the sprite once it has loaded.
        if (auto& setSprite = UiHooks::current().setSprite)
            setSprite(CosmeticManager::spriteName(cosmetic, CosmeticManager::SizeImage::big), image,
                      [nativeSize](engine::Image* loaded) {
                          if (loaded && nativeSize)
                              loaded->setNativeSize();
                      },
                      true);
        image->gameObject().setActive(true);
    }
    // Observers are told even when the chosen image is not set and no picture was requested.
    NotificationManager::post(NotificationManager::ADDED_COSMETIC);
}

}  // namespace qm
