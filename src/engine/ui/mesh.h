#pragma once
// The mesh a graphic builds: vertices (position in the graphic's local space, colour, texture
// coordinate) and triangles as index triples. Mesh effects work either on it directly or on
// its triangle stream (three vertices per triangle), which they hand back through
// setTriangleStream.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/ui/color.h"

namespace qm::engine {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class Mesh {
  public:
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    void addVertex(const UIVertex& v) { vertices_.push_back(v); }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four corners in order bottom-left, top-left, top-right, bottom-right, as two triangles.
    void addQuad(const UIVertex (&corners)[4]);
    // An axis-aligned quad with one colour; uv spans `uv` the same way.
    void addRect(Rect r, Color32 color, Rect uv = {0.f, 0.f, 1.f, 1.f});

    void getTriangleStream(std::vector<UIVertex>& out) const;
    void setTriangleStream(const std::vector<UIVertex>& stream);

    // Bounds of the vertex positions (empty at the origin without vertices).
    Rect bounds() const;

  private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace qm::engine
