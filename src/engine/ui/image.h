#pragma once
// An image: a sprite drawn in the rectangle, simple (stretched, optionally keeping the
// sprite's aspect), sliced (the border kept at its size, the middle stretched), tiled (drawn
// as sliced here) or filled (a part of it, along an axis or around a centre, by fillAmount).
// Without a sprite it is a plain rectangle in its colour.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace qm::engine {

class Image : public Graphic, public LayoutSource {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0
    // bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 and Radial360 0 bottom,
    // 1 left (Radial360: right), 2 top, 3 right (Radial360: left).

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void setType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    // Clamped to 0..1; NaN is 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m);

    // The sprite's size in canvas units (0 without a sprite).
    Vector2 nativeSize() const;
    // Sizes the rectangle to the sprite (anchors closed onto anchorMin).
    void setNativeSize();

    float minWidth() const override;
    float minHeight() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void populateMesh(Mesh& mesh) override;

  private:
    float unitsPerPixel() const;
    void sliced(Mesh& mesh, Rect r, Color32 c) const;
    void filled(Mesh& mesh, Rect r, Color32 c) const;
    void radial(Mesh& mesh, Rect r, Color32 c) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    float ppuMultiplier_ = 1.f;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    bool fillClockwise_ = true;
};

// A texture drawn in the rectangle through a uv rectangle.
class RawImage : public Graphic, public LayoutSource {
  public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r);
    void setNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void populateMesh(Mesh& mesh) override;

  private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace qm::engine
