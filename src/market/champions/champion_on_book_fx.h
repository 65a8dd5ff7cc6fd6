#pragma once
// The not-owned look of a champion entry: an effect object and a material put on every image of
// the entry, depth-first with parents before children; an excluded object keeps its subtree's
// materials. Disabling puts the normal material back the same way.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class ChampionOnBookFX : public engine::Component {
  public:
    std::shared_ptr<engine::Material> _materialCraft;
    engine::Ref<engine::GameObject> _fx;
    std::vector<engine::Ref<engine::GameObject>> _exclude;
    std::shared_ptr<engine::Material> _normal;

    void enableFX();
    void disableFX();
    void applyAllFX(engine::GameObject& g) { apply(g, _materialCraft); }
    void unApplyAllFX(engine::GameObject& g) { apply(g, _normal); }

  private:
    void apply(engine::GameObject& g, const std::shared_ptr<engine::Material>& material);
    bool excluded(const engine::GameObject& g) const;
};

}  // namespace qm
