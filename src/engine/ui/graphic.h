#pragma once
// Graphics: UI components that draw a mesh in their rectangle. A graphic rebuilds its mesh
// only in the canvas update of a frame in which it was marked dirty (a setter changed what it
// shows, its rectangle's size changed, a mesh effect on it changed); an unchanged graphic
// keeps its mesh.
//
// Rebuild: populateMesh fills the mesh in the graphic's local space with its colour; then
// every enabled MeshEffect on the object, in component order, modifies it.
//
// The tint (what selectable transitions and cross-fades change) multiplies the colour when
// drawn, without a rebuild.
#include <cstdint>
#include <memory>

#include "engine/ui/color.h"
#include "engine/ui/mesh.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class Canvas;

class Graphic : public UIBehaviour {
  public:
    Graphic() : UIBehaviour(kRoleGraphic) {}
    Graphic(const Graphic&) = default;

    Color color() const { return color_; }
    void setColor(Color c);
    // Hit by pointer rays (when its canvas has a raycaster).
    bool raycastTarget = true;
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);

    void setVerticesDirty() { dirty_ = true; }
    bool isVerticesDirty() const { return dirty_; }
    // The mesh of the last rebuild, and how many rebuilds there were.
    const Mesh& mesh() const { return mesh_; }
    std::uint64_t meshBuildCount() const { return builds_; }
    // Rebuilds now when dirty.
    void rebuildIfDirty();

    // The nearest enabled canvas on the object or above it.
    Canvas* canvas() const;
    // The rectangle, with a negative width or height taken as 0.
    Rect drawingRect() const;

    Color tint() const { return tint_; }
    // Moves the tint to `target` over `duration` seconds (at once for 0); without useAlpha
    // the tint's alpha stays.
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void onRectTransformDimensionsChange() override { dirty_ = true; }
    void onEnable() override { dirty_ = true; }

  protected:
    // Fills the empty mesh; the base draws the rectangle in the colour.
    virtual void populateMesh(Mesh& mesh);

  private:
    friend class CanvasSystem;
    void advanceTint(double dt, double unscaledDt);

    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
    Mesh mesh_;
    std::uint64_t builds_ = 0;
    bool dirty_ = true;

    Color tint_ = Color::white();
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();
    float fadeDuration_ = 0.f, fadeElapsed_ = 0.f;
    bool fading_ = false, fadeUnscaled_ = true, fadeFresh_ = false;
};

// Base of the components that change a graphic's mesh when it is rebuilt. Turning one on or
// off, and its setters, mark the graphic dirty.
class MeshEffect : public UIBehaviour {
  public:
    Graphic* graphic() const;
    virtual void modifyMesh(Mesh& mesh) = 0;

    void onEnable() override;
    void onDisable() override;

  protected:
    MeshEffect() = default;
    MeshEffect(const MeshEffect&) = default;
    void changed() const;
};

// A copy of the mesh under it, moved by the distance and drawn in the effect colour.
class Shadow : public MeshEffect {
  public:
    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vector2 d);
    // The copy's alpha times the vertex's own.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool v);

    void modifyMesh(Mesh& mesh) override;

  protected:
    // Appends a copy of vertices [0, count) moved by (x, y), coloured, under the original:
    // copies come first in the stream, so they are drawn first.
    void addCopy(std::vector<UIVertex>& stream, std::size_t count, float x, float y) const;

  private:
    Color effectColor_{0.f, 0.f, 0.f, 0.5f};
    Vector2 effectDistance_{1.f, -1.f};
    bool useGraphicAlpha_ = true;
};

// Four shadows, one towards each corner.
class Outline : public Shadow {
  public:
    void modifyMesh(Mesh& mesh) override;
};

}  // namespace qm::engine
