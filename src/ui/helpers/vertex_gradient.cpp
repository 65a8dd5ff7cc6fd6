/*
 * Colours vertices by their place in the mesh's bounding box. modifyMesh copies out the triangle
 * stream, lets modifyVertices rewrite its colours and refills the cleared mesh from it. onEnable
 * starts the task that keeps marking the graphic dirty.
 */
#include "ui/helpers/vertex_gradient.h"

#include <algorithm>

#include "engine/task.h"

namespace qm {

void VertexGradient::modifyMesh(engine::Mesh& mesh) {
    if (!isActiveAndEnabled())
        return;
    std::vector<engine::UIVertex> stream;
    mesh.getTriangleStream(stream);
    modifyVertices(stream);
    mesh.clear();
    mesh.setTriangleStream(stream);
}

void VertexGradient::modifyVertices(std::vector<engine::UIVertex>& vertices) const {
    if (!isActiveAndEnabled() || vertices.empty() || !VerticalGradient || !HorizontalGradient)
        return;
    // Seeded from the first vertex, not from zero, so a mesh wholly on one side of the origin
    // still gets its true bounds.
    float minX = vertices.front().position.x, maxX = minX;
    float minY = vertices.front().position.y, maxY = minY;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const float width = maxX - minX, height = maxY - minY;
    // Both are divisors below.
    if (width == 0.f || height == 0.f)
        return;
    for (auto& v : vertices) {
        // With y from 7 to 11, a vertex at 9 is evaluated at (9 - 7) / 4 = 0.5.
        const auto vertical =
            engine::Color32::from(VerticalGradient->evaluate((v.position.y - minY) / height));
        const auto horizontal =
            engine::Color32::from(HorizontalGradient->evaluate((v.position.x - minX) / width));
        v.color = InvertGradients ? engine::Color32::lerp(vertical, horizontal, Influence)
                                  : engine::Color32::lerp(horizontal, vertical, Influence);
    }
}

void VertexGradient::onEnable() {
    engine::MeshEffect::onEnable();
    if (!EnableAnimation)
        return;
    // The task starts only on enabling, so setting the flag later does nothing until the next
    // enable; clearing it ends the loop at its next check.
    startTask([this]() -> engine::Task {
        while (EnableAnimation && isActiveAndEnabled()) {
            if (engine::Graphic* g = graphic())
                g->setVerticesDirty();
            co_await engine::nextFrame();
        }
    });
}

}  // namespace qm
