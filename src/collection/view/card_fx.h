#pragma once
// The looks of a card the user does not own, as components on a card view: the craft-ready look
// (half transparent, the craft material on the view's parts, a glow around it), the sepia look,
// a sepia tint and a grey look. A look is applied or not: applyFX on an applied look and removeFX
// on a removed one do nothing. applyFX also runs when the component starts. Removing restores the
// parts' default materials (and for the craft look full opacity and no glow); the tints the
// no-craft look adds stay.
//
// The parts, in the order visited: the card image, the common part's background, the top part,
// the rarity part, the first two images inside the stats part (when it has two), the top part
// again and the view's own object.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/task.h"
#include "shell/scene_objects_loader.h"

namespace qm {

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class CardFX : public engine::Component {
  public:
    CardFX() = default;
    CardFX(const CardFX&) = default;

    bool _isApplied = false;

    void start() override { applyFX(); }
    virtual void applyFX();
    virtual void removeFX();
    virtual void onApplyFX(engine::GameObject& part) { (void)part; }

    // The parts of the view this component is on; empty without card view.
    std::vector<engine::GameObject*> parts() const;
};

class CardFXCraft : public CardFX {
  public:
    CardFXCraft() = default;
    CardFXCraft(const CardFXCraft&) = default;

    std::shared_ptr<engine::Material> _materialCraft;
    float _alpha = 0.5f;
    SceneObjectLoader _fxLoader, _fxLoaderSmallScreen;

    void applyFX() override;
    void removeFX() override;
    void onApplyFX(engine::GameObject& part) override;
    // The small-screen glow on small-screen layouts, else the other; null without template.
    engine::GameObject* glow();
    void setScaleFX(float scale);

  private:
    void setAlpha(float alpha);
};

class CardFXSepia : public CardFX {
  public:
    CardFXSepia() = default;
    CardFXSepia(const CardFXSepia&) = default;

    std::shared_ptr<engine::Material> _materialSepia;

    void onApplyFX(engine::GameObject& part) override;
};

class CardFXNoCraft : public CardFX {
  public:
    static constexpr float TINT_ALPHA = 0.5f;
    static constexpr float TINT_STRENGTH = 0.4f;

    void onApplyFX(engine::GameObject& part) override;
};

class CardFXGrey : public CardFX {
  public:
    void onApplyFX(engine::GameObject& part) override;
};

}  // namespace qm
