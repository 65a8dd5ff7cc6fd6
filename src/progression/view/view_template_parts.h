#pragma once
// The pieces our screen templates of this folder share: the dim and panel colours, a named
// sprite, a centred white label, a plain picture, a screen root with its MenuController, and a
// reward list view row. Layout numbers live beside
// the builders.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
struct Sprite;
class GameObject;
class Image;
class Text;
}  // namespace engine
class MenuController;
class RewardsLoaderUI;

namespace view_parts {

inline constexpr float kRewardRowHeight = 200.f;
inline constexpr float kRewardRowSpacing = 24.f;
inline const engine::Color kDim{0.f, 0.f, 0.f, 0.7f};
inline const engine::Color kPanel{0.2f, 0.19f, 0.26f, 1.f};

// Shows or hides an object that may be missing from a template.
void setShown(engine::GameObject* object, bool shown);

// A sprite known by name only; the renderer draws the art of that name.
std::shared_ptr<engine::Sprite> namedSprite(const char* name);

engine::Text* label(const std::string& name, engine::GameObject* parent, int size,
                    engine::Vector2 box, engine::Vector2 at);
engine::Image* picture(const std::string& name, engine::GameObject* parent, engine::Color colour,
                       engine::Vector2 size, engine::Vector2 at);
MenuController* screen(engine::GameObject& root);
// With `layout`, the views are laid out in a centred horizontal row.
RewardsLoaderUI* rewardsRow(engine::GameObject* parent, engine::Vector2 at, bool layout);

}  // namespace view_parts
}  // namespace qm
