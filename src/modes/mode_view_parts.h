#pragma once
// The parts the game modes' screen templates share: a button wired to a component's operation
// (reaching it only while it lives), the champion's ascension icon over the level art it is given and
// a row of three realm icons. Layout numbers live with the callers.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace qm {

namespace engine {
class GameObject;
class Sprite;
}
class ChampionRealmsUI;
class ShowAscImg;

namespace mode_parts {

template <class C, class F>
void onClick(engine::Button* b, C* component, F method) {
    b->onClick.addListener([ref = engine::Ref<C>(component), method] {
        if (C* c = ref.get())
            (c->*method)();
    });
}

ShowAscImg* ascensionIcon(engine::GameObject* parent, engine::Vector2 at, float size,
                          const std::vector<std::shared_ptr<engine::Sprite>>& levels);
// Icons of `size`, `size` + 8 apart, centred on `at`.
ChampionRealmsUI* realmIcons(engine::GameObject* parent, engine::Vector2 at, float size);

}  // namespace mode_parts
}  // namespace qm
