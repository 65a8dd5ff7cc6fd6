#pragma once
// What the card views ask of the areas built above them: sprites through the asset manager, card
// art by image name, object templates by id, the automatic test's switch and the card zoom. Each
// hook's default works headless over the engine's asset catalogue and template registry; the
// shell, the collection, the developer tools and the zoom install their own. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Card;
class Cosmetic;

// TutorialHint.MARKET
inline constexpr const char* kTutorialHintMarket = "market";

struct UiHooks {
    // AssetManager.setSprite: makes the image transparent, then loads the sprite (a final "."
    // and three characters are cut) and shows it, opaque white with `overrideColor`, and calls
    // `onComplete`. An empty name warns "Sprite Name can't be empty". A failed load leaves the
    // image transparent.
    std::function<void(const std::string& spriteName, engine::Image* image,
                       std::function<void(engine::Image*)> onComplete, bool overrideColor)>
        setSprite;
    // CardsManager.setCardSpriteNormal: a card's art by its image path, or a skin's art.
    std::function<void(const std::string& nameImage, engine::Image* image,
                       const Cosmetic* cosmetic)>
        setCardSpriteNormal;
    // InputHelper.GetTouches: a new list of the engine's current touches, in its order.
    std::function<std::vector<engine::Touch>()> getTouches;
    // TutorialEventsHandler.isHintAlreadyViewed: whether the user's tutorial record in the
    // session store lists the hint; false without a record.
    std::function<bool(const std::string& hint)> isHintAlreadyViewed;
    // TemplateFactory.InstantiateTemplate: none for an empty or unknown id.
    std::function<engine::GameObject*(const std::string& id, engine::GameObject* parent)>
        instantiateTemplate;
    // AutoTestController.autotestingWithoutVfx (default: false).
    std::function<bool()> autotestingWithoutVfx;
    // CardsZoomFactory.OnCardSelected (default: recorded as "card zoom" with the card's name).
    std::function<void(const std::shared_ptr<Card>& card, engine::GameObject* view)> onCardSelected;

    static UiHooks& current();
    static void restoreDefaults();
};

// The catalogue address a sprite name loads: only a final "." and three characters are cut, so
// "a.png" loads "a" and "a.b[main]" loads itself.
std::string spriteAddress(const std::string& spriteName);
// The sprite that a card's image path names: ".png" removed, "[main]" appended.
std::string cardSpriteName(const std::string& nameImage);
// A skin's art: lower-case champion name, "_", the skin's image, "[main]".
std::string skinSpriteName(const Cosmetic& cosmetic);

}  // namespace qm
