/*
 * Builds a mesh as a vertex list plus index triples and converts it to and from a flat triangle
 * stream. Going through the stream unshares vertices: a quad's 4 become 6.
 */
#include "engine/ui/mesh.h"

#include <algorithm>

namespace qm::engine {

void Mesh::addQuad(const UIVertex (&corners)[4]) {
    // Taken before the corners are appended, so the indices point at this quad's vertices: with 8
    // already there they are 8 to 11.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const UIVertex& v : corners)
        vertices_.push_back(v);
    addTriangle(base, base + 1, base + 2);
    addTriangle(base + 2, base + 3, base);
}

void Mesh::addRect(Rect r, Color32 color, Rect uv) {
    const UIVertex corners[4] = {
        {{r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMin()}},
        {{r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMax()}},
        {{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMax()}},
        {{r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMin()}},
    };
    addQuad(corners);
}

void Mesh::getTriangleStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (std::uint32_t i : indices_)
        out.push_back(vertices_[i]);
}

void Mesh::setTriangleStream(const std::vector<UIVertex>& stream) {
    // stream must not be this mesh's own vertices(), which this call empties.
    clear();
    // An incomplete last triangle is dropped: 7 vertices give n = 6.
    const std::size_t n = stream.size() - stream.size() % 3;
    for (std::size_t i = 0; i < n; ++i) {
        vertices_.push_back(stream[i]);
        indices_.push_back(static_cast<std::uint32_t>(i));
    }
}

Rect Mesh::bounds() const {
    if (vertices_.empty())
        return {};
    float x0 = vertices_[0].position.x, x1 = x0, y0 = vertices_[0].position.y, y1 = y0;
    for (const UIVertex& v : vertices_) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace qm::engine
