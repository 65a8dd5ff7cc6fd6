/*
 * Builds small pieces of screen layout in code: each function creates an object under the given
 * parent, places it, adds the component and returns that component for the caller to fill or
 * drive.
 */
#include "modes/mode_view_parts.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_realms_ui.h"
#include "progression/view/view_template_parts.h"
#include "ui/show_asc_img.h"

namespace qm::mode_parts {

ShowAscImg* ascensionIcon(engine::GameObject* parent, engine::Vector2 at, float size,
                          const std::vector<std::shared_ptr<engine::Sprite>>& levels) {
    engine::GameObject* asc = engine::UiFactory::object("Ascension", parent, {size, size});
    engine::UiFactory::place(*asc, at, {size, size});
    auto* ascension = asc->addComponent<ShowAscImg>();
    // The image sits on the same object as the component that switches it between the level
    // sprites.
    ascension->image = asc->addComponent<engine::Image>();
    ascension->levelImages = levels;
    return ascension;
}

ChampionRealmsUI* realmIcons(engine::GameObject* parent, engine::Vector2 at, float size) {
    // Three icons and two gaps of 8. With size 40 the row is 136 wide and the icon centres lie at
    // -48, 0 and 48, so the outer icons end exactly at the row's edges.
    const engine::Vector2 row{3.f * size + 16.f, size + 4.f};
    engine::GameObject* object = engine::UiFactory::object("Realms", parent, row);
    engine::UiFactory::place(*object, at, row);
    auto* realms = object->addComponent<ChampionRealmsUI>();
    for (int i = 0; i < 3; ++i)
        realms->_images.emplace_back(view_parts::picture(
            "Realm " + std::to_string(i + 1), object, engine::Color::white(), {size, size},
            {(static_cast<float>(i) - 1.f) * (size + 8.f), 0.f}));
    return realms;
}

}  // namespace qm::mode_parts
