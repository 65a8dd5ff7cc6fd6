#pragma once
// A mesh effect that recolours every vertex of a graphic from two gradients: the horizontal
// one by the vertex's place across the mesh's bounds, the vertical one by its height, blended
// in bytes from the horizontal colour to the vertical one by Influence (InvertGradients: the
// other way). The colour is replaced, not multiplied. An inactive effect, an empty mesh, a
// missing gradient or a mesh without width or height keeps the graphic's own colours. With
// EnableAnimation the mesh is rebuilt every frame while the effect is on, so gradients changed
// at run time show at once.
#include <optional>
#include <vector>

#include "engine/ui/gradient.h"
#include "engine/ui/graphic.h"

namespace qm {

class VertexGradient : public engine::MeshEffect {
  public:
    bool EnableAnimation = false;
    std::optional<engine::Gradient> VerticalGradient;
    std::optional<engine::Gradient> HorizontalGradient;
    float Influence = 0.5f;
    bool InvertGradients = false;

    void modifyMesh(engine::Mesh& mesh) override;
    void modifyVertices(std::vector<engine::UIVertex>& vertices) const;
    void onEnable() override;
};

}  // namespace qm
