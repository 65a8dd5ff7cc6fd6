/*
 * Turns a sprite, a texture or a plain colour into quads or a triangle fan, and reports sizes to
 * the layout. Setters store a value and mark the mesh dirty; the geometry is worked out later in
 * populateMesh. There a bordered sprite in a sliced or tiled image goes to the nine-part grid, and
 * other shapes are first fitted to the sprite's aspect if asked, then drawn whole or handed to the
 * fill code. Pixel sizes become canvas units through unitsPerPixel, which the native size, the
 * layout sizes and the drawn borders share, so they agree.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace qm::engine {
namespace {

// Maps a point of `r` to the same relative place in `uv`. A side without length gives the low uv
// edge instead of a division by zero.
Vector2 uvAt(const Rect& r, const Rect& uv, Vector2 p) {
    const float fx = r.width > 0.f ? (p.x - r.x) / r.width : 0.f;
    const float fy = r.height > 0.f ? (p.y - r.y) / r.height : 0.f;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Where a ray from `c` (inside or on the rectangle) at `degrees` leaves the rectangle.
Vector2 exitPoint(const Rect& r, Vector2 c, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = std::numeric_limits<float>::max();
    // Of the sides the ray heads towards, the nearest one, with the smallest t, is the exit. The
    // threshold matters when `c` lies on an edge: at 90 degrees the cosine comes out as a tiny
    // negative number, and from the left edge the test against xMin would give t = 0 and collapse
    // the ray to its start.
    if (dx > 1e-6f)
        t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f)
        t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, (r.yMin() - c.y) / dy);
    if (t == std::numeric_limits<float>::max())
        t = 0.f;
    return {c.x + dx * t, c.y + dy * t};
}

float wrap360(float a) {
    // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 below.
    a = std::fmod(a, 360.f);
    return a < 0.f ? a + 360.f : a;
}

}  // namespace

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    // Compares the pointers, so a change made inside the sprite already shown is not noticed here.
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    setVerticesDirty();
}
void Image::setType(Type t) {
    type_ = t;
    setVerticesDirty();
}
void Image::setPreserveAspect(bool v) {
    preserveAspect_ = v;
    setVerticesDirty();
}
void Image::setFillCenter(bool v) {
    fillCenter_ = v;
    setVerticesDirty();
}
void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    setVerticesDirty();
}
void Image::setFillAmount(float amount) {
    // NaN is caught first because clamp would let it through, and it would then never equal the
    // stored amount.
    amount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
    if (amount == fillAmount_)
        return;
    fillAmount_ = amount;
    setVerticesDirty();
}
void Image::setFillClockwise(bool v) {
    fillClockwise_ = v;
    setVerticesDirty();
}
void Image::setFillOrigin(int origin) {
    // radial uses the origin as an index into tables of four, so it must stay within 0..3.
    fillOrigin_ = std::clamp(origin, 0, 3);
    setVerticesDirty();
}
void Image::setPixelsPerUnitMultiplier(float m) {
    // unitsPerPixel divides by this, so zero, negative, infinite and NaN values fall back to 1.
    ppuMultiplier_ = m > 0.f && std::isfinite(m) ? m : 1.f;
    setVerticesDirty();
}

float Image::unitsPerPixel() const {
    if (!sprite_)
        return 1.f;
    float reference = 100.f;
    if (const Canvas* c = canvas())
        reference = c->referencePixelsPerUnit;
    // A sprite of 50 pixels per unit on a canvas with a reference of 100 gives 2 units per pixel;
    // a multiplier of 2 brings that back to 1.
    return reference / sprite_->pixelsPerUnit / ppuMultiplier_;
}

Vector2 Image::nativeSize() const {
    if (!sprite_)
        return {};
    return sprite_->rect.size() * unitsPerPixel();
}

void Image::setNativeSize() {
    if (!sprite_)
        return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(nativeSize());
    setVerticesDirty();
}

float Image::minWidth() const {
    // Only the sliced forms have a least size, their two borders; the other types may shrink to
    // nothing.
    if (!sprite_ || (type_ != Type::Sliced && type_ != Type::Tiled))
        return 0.f;
    return (sprite_->border.left + sprite_->border.right) * unitsPerPixel();
}
float Image::minHeight() const {
    if (!sprite_ || (type_ != Type::Sliced && type_ != Type::Tiled))
        return 0.f;
    return (sprite_->border.bottom + sprite_->border.top) * unitsPerPixel();
}
float Image::preferredWidth() const {
    if (!sprite_)
        return 0.f;
    // A sliced image asks for no more than its borders, since its middle stretches to any size.
    return type_ == Type::Sliced || type_ == Type::Tiled ? minWidth() : nativeSize().x;
}
float Image::preferredHeight() const {
    if (!sprite_)
        return 0.f;
    return type_ == Type::Sliced || type_ == Type::Tiled ? minHeight() : nativeSize().y;
}

void Image::populateMesh(Mesh& mesh) {
    Rect r = drawingRect();
    if (r.width <= 0.f || r.height <= 0.f)
        return;
    const Color32 c = Color32::from(color());
    // Without a border there is nothing to keep at its size, so a sliced or tiled image falls
    // through to the single quad at the end.
    const bool sliceable = sprite_ && !sprite_->border.empty();
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && sliceable) {
        sliced(mesh, r, c);
        return;
    }
    if (preserveAspect_ && sprite_ && sprite_->rect.width > 0.f && sprite_->rect.height > 0.f &&
        (type_ == Type::Simple || type_ == Type::Filled)) {
        const float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        const Vector2 pivot = rectTransform().pivot();
        // A sprite wider in proportion than the rectangle keeps the width and loses height;
        // otherwise it is the other way round. The pivot shares out the space left: 0 keeps the
        // image at the low edge, 1 at the high edge.
        if (spriteRatio > r.width / r.height) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    if (type_ == Type::Filled) {
        filled(mesh, r, c);
        return;
    }
    mesh.addRect(r, c, sprite_ ? sprite_->uv() : Rect{0.f, 0.f, 1.f, 1.f});
}

void Image::sliced(Mesh& mesh, Rect r, Color32 c) const {
    const Border& b = sprite_->border;
    const float k = unitsPerPixel();
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0.f) {
        // Borders of 10 and 30 in a width of 20 are halved to 5 and 15, which meet and leave no
        // middle column. The uv cuts below are not scaled, so the whole border is still shown,
        // only squeezed.
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0.f) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const Rect uv = sprite_->uv();
    // Borders are in pixels while uv runs over the whole texture, so the texture's size is the
    // divisor; the sprite's own size, at least 1, stands in when there is no texture size.
    const float tw = sprite_->texture && sprite_->texture->width > 0
                         ? static_cast<float>(sprite_->texture->width)
                         : std::max(sprite_->rect.width, 1.f);
    const float th = sprite_->texture && sprite_->texture->height > 0
                         ? static_cast<float>(sprite_->texture->height)
                         : std::max(sprite_->rect.height, 1.f);
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_)
                continue;
            // Drops cells without area, such as the column of a side that has no border.
            if (xs[x + 1] - xs[x] <= 0.f || ys[y + 1] - ys[y] <= 0.f)
                continue;
            mesh.addRect({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, c,
                         {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]});
        }
}

void Image::filled(Mesh& mesh, Rect r, Color32 c) const {
    if (fillAmount_ <= 0.f)
        return;
    const Rect uv = sprite_ ? sprite_->uv() : Rect{0.f, 0.f, 1.f, 1.f};
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * fillAmount_;
            // Origin 1 fills from the far end; other values fill from the near one, as 0 does.
            if (fillOrigin_ == 1)
                part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * fillAmount_;
            if (fillOrigin_ == 1)
                part.y = r.yMax() - part.height;
        }
        // The uvs are cut by the same share as the rectangle, so a bar at 0.25 shows a quarter of
        // the sprite rather than the whole of it squashed.
        const Vector2 a = uvAt(r, uv, part.position());
        const Vector2 b = uvAt(r, uv, {part.xMax(), part.yMax()});
        mesh.addRect(part, c, {a.x, a.y, b.x - a.x, b.y - a.y});
        return;
    }
    radial(mesh, r, c);
}

// Angles are in degrees, counter-clockwise from the positive x axis, and `dir` turns the sweep
// around. The method and origin choose the centre and the starting edge; the fill amount then sets
// how far the fan opens.
void Image::radial(Mesh& mesh, Rect r, Color32 c) const {
    Vector2 centre;
    float start = 0.f, range = 360.f;
    const float dir = fillClockwise_ ? -1.f : 1.f;
    const int o = fillOrigin_;
    if (fillMethod_ == FillMethod::Radial90) {
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float base[4] = {0.f, 270.f, 180.f, 90.f};
        centre = corners[o];
        range = 90.f;
        // `base` is where the rectangle's angles begin as seen from the corner. From the bottom
        // left they run from 0 to 90, so a clockwise fill starts at 90 and comes back down.
        start = fillClockwise_ ? base[o] + 90.f : base[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vector2 mids[4] = {{r.center().x, r.yMin()},
                                 {r.xMin(), r.center().y},
                                 {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        const float base[4] = {0.f, 270.f, 180.f, 90.f};
        centre = mids[o];
        range = 180.f;
        start = fillClockwise_ ? base[o] + 180.f : base[o];
    } else {
        const float starts[4] = {270.f, 0.f, 90.f, 180.f};
        centre = r.center();
        start = starts[o];
    }
    const float sweep = range * fillAmount_;
    const Rect uv = sprite_ ? sprite_->uv() : Rect{0.f, 0.f, 1.f, 1.f};
    // A fan from the centre: the start edge point, the corners passed, the end edge point.
    Vector2 points[8];
    // At most six of the eight places are used: the two edge points and four corners.
    int n = 0;
    points[n++] = exitPoint(r, centre, start);
    struct Passed {
        float angle;
        Vector2 p;
    } passed[4];
    int m = 0;
    const Vector2 all[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& corner : all) {
        const Vector2 d = corner - centre;
        // In Radial90 one corner is the centre itself and has no direction.
        if (d.magnitude() < 1e-4f)
            continue;
        // How far the sweep turns before it meets this corner. For a square filled clockwise from
        // 270, the bottom-left corner at -135 gives -(-135 - 270) = 405, wrapped to 45.
        const float rel =
            wrap360(dir * (std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float> - start));
        // The margins leave out a corner lying on the start or end edge, because exitPoint already
        // supplies that point.
        if (rel > 1e-3f && rel < sweep - 1e-3f)
            passed[m++] = {rel, corner};
    }
    // The corners come in a fixed order, not the order in which the sweep meets them. The fan
    // joins neighbouring points, so unsorted ones would make its triangles overlap.
    for (int i = 1; i < m; ++i)
        for (int j = i; j > 0 && passed[j].angle < passed[j - 1].angle; --j)
            std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < m; ++i)
        points[n++] = passed[i].p;
    points[n++] = exitPoint(r, centre, start + dir * sweep);
    // Indices count from the vertices already in the mesh. The centre is `base`, the rim follows
    // it, and n rim points give n - 1 triangles.
    const auto base = static_cast<std::uint32_t>(mesh.vertexCount());
    mesh.addVertex({centre, c, uvAt(r, uv, centre)});
    for (int i = 0; i < n; ++i)
        mesh.addVertex({points[i], c, uvAt(r, uv, points[i])});
    for (int i = 0; i + 1 < n; ++i)
        mesh.addTriangle(base, base + 1 + static_cast<std::uint32_t>(i),
                         base + 2 + static_cast<std::uint32_t>(i));
}

void RawImage::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    setVerticesDirty();
}

void RawImage::setUvRect(Rect r) {
    uvRect_ = r;
    setVerticesDirty();
}

void RawImage::setNativeSize() {
    if (!texture_)
        return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({preferredWidth(), preferredHeight()});
    setVerticesDirty();
}

float RawImage::preferredWidth() const {
    // The absolute value keeps the size positive when a negative uv width mirrors the texture.
    return texture_ ? static_cast<float>(texture_->width) * std::abs(uvRect_.width) : 0.f;
}
float RawImage::preferredHeight() const {
    return texture_ ? static_cast<float>(texture_->height) * std::abs(uvRect_.height) : 0.f;
}

void RawImage::populateMesh(Mesh& mesh) {
    const Rect r = drawingRect();
    if (r.width > 0.f && r.height > 0.f)
        mesh.addRect(r, Color32::from(color()), uvRect_);
}

}  // namespace qm::engine
