#pragma once
// Restyling many images at once, from an object down through its children, depth first:
// - MaterialToImages gives them a material (or the default look), leaving its exclude list
//   alone (buy buttons and difficulty buttons when enabled, disabled or blocked).
// - SetImageMaterial switches one image between a material and the one it started with.
// - ColorToImages tints them, and white takes the tint back.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
class Image;
class Material;
}  // namespace engine

class MaterialToImages : public engine::Component {
  public:
    std::shared_ptr<engine::Material> _material;
    std::vector<engine::Ref<engine::Image>> _excludeList;

    // _material when set, else none (the default look).
    void apply(bool set);
    void apply();
    void apply(const std::shared_ptr<engine::Material>& material);
    void apply(engine::GameObject& object, const std::shared_ptr<engine::Material>& material);
    bool isExcluded(const engine::Image* image) const;
};

class SetImageMaterial : public engine::Component {
  public:
    std::shared_ptr<engine::Material> _material;
    std::shared_ptr<engine::Material> _startMaterial;
    engine::Ref<engine::Image> _image;

    void awake() override { init(); }
    void init();
    void enableMaterial(bool enable);

  private:
    bool initialised_ = false;
};

class ColorToImages : public engine::Component {
  public:
    engine::Color _color = engine::Color::white();

    void apply();
    void unApply();
    static void apply(engine::GameObject& object, engine::Color color);
};

}  // namespace qm
