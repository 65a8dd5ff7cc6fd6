/*
 * Keeps a graphic's mesh and tint current on two separate paths. Setters only raise the dirty
 * flag; rebuildIfDirty later empties the mesh, fills it through populateMesh and passes it along
 * the object's enabled effects. The tint moves in advanceTint, which never touches the mesh.
 * Shadow and Outline unpack the mesh into a triangle stream, append moved copies, rotate these to
 * the front and store the stream back.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"

namespace qm::engine {

void Graphic::setColor(Color c) {
    // An equal colour leaves the flag alone, so code may set it each frame without causing
    // rebuilds.
    if (c == color_)
        return;
    color_ = c;
    dirty_ = true;
}

void Graphic::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    dirty_ = true;
}

// The search starts at the object itself and passes over disabled canvases, so an enabled one
// further up can still be found; null when there is none.
Canvas* Graphic::canvas() const {
    // Walked by index: this runs in every layout pass and must not allocate.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        for (std::size_t i = 0; i < g->componentCount(); ++i)
            if (auto* c = dynamic_cast<Canvas*>(g->componentAt(i)); c && c->isActiveAndEnabled())
                return c;
    return nullptr;
}

Rect Graphic::drawingRect() const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt)
        return {};
    return emptyIfInvalid(rt->rect());
}

void Graphic::populateMesh(Mesh& mesh) {
    const Rect r = drawingRect();
    if (r.width > 0.f && r.height > 0.f)
        mesh.addRect(r, Color32::from(color_));
}

void Graphic::rebuildIfDirty() {
    if (!dirty_)
        return;
    // Cleared before the build, so that a setVerticesDirty made by populateMesh or an effect asks
    // for another rebuild instead of being lost.
    dirty_ = false;
    ++builds_;
    mesh_.clear();
    populateMesh(mesh_);
    // Effects chain: each works on what the one before it left. A quad under a Shadow and then an
    // Outline grows from 6 stream vertices to 12, then to 60.
    for (std::size_t i = 0; i < gameObject().componentCount(); ++i)
        if (auto* effect = dynamic_cast<MeshEffect*>(gameObject().componentAt(i)))
            if (effect->isActiveAndEnabled())
                effect->modifyMesh(mesh_);
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha)
        target.a = tint_.a;
    // Written as a negation so that NaN also lands here. An infinite duration would never
    // progress, so it too sets the tint at once, ending any running fade.
    if (!(duration > 0.f) || !std::isfinite(duration)) {
        tint_ = target;
        fading_ = false;
        return;
    }
    // Starting from the present tint lets a new fade replace a running one without a jump.
    tintFrom_ = tint_;
    tintTo_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.f;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    fadeFresh_ = true;
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The target takes the tint's present red, green and blue, so a colour fade still under way
    // stops where it is.
    crossFadeColor(withAlpha(tint_, alpha), duration, ignoreTimeScale, true);
}

void Graphic::advanceTint(double dt, double unscaledDt) {
    if (!fading_)
        return;
    // A fade asked for in this frame starts from the next one.
    if (std::exchange(fadeFresh_, false))
        return;
    fadeElapsed_ += static_cast<float>(fadeUnscaled_ ? unscaledDt : dt);
    // crossFadeColor lets only a positive, finite duration through, so the division holds; the
    // clamp stops a long frame from overshooting the target.
    const float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
    tint_ = Color::lerp(tintFrom_, tintTo_, t);
    if (t >= 1.f)
        fading_ = false;
}

Graphic* MeshEffect::graphic() const {
    return gameObject().getComponent<Graphic>();
}

void MeshEffect::changed() const {
    if (Graphic* g = graphic())
        g->setVerticesDirty();
}

void MeshEffect::onEnable() {
    changed();
}
void MeshEffect::onDisable() {
    changed();
}

void Shadow::setEffectColor(Color c) {
    effectColor_ = c;
    changed();
}
void Shadow::setEffectDistance(Vector2 d) {
    effectDistance_ = d;
    changed();
}
void Shadow::setUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    changed();
}

// `count` covers only the vertices present before the first copy, so Outline's later calls don't
// copy earlier copies.
void Shadow::addCopy(std::vector<UIVertex>& stream, std::size_t count, float x, float y) const {
    const Color32 colour = Color32::from(effectColor_);
    for (std::size_t i = 0; i < count; ++i) {
        // Taken by value, because push_back may reallocate the stream.
        UIVertex v = stream[i];
        v.position.x += x;
        v.position.y += y;
        Color32 c = colour;
        if (useGraphicAlpha_)
            c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
        v.color = c;
        stream.push_back(v);
    }
}

namespace {

// Puts the copies (appended after the original `count` vertices) in front, so that they are
// drawn under it.
void copiesFirst(std::vector<UIVertex>& stream, std::size_t count) {
    std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(count), stream.end());
}

}  // namespace

void Shadow::modifyMesh(Mesh& mesh) {
    if (!isActiveAndEnabled())
        return;
    // Kept per thread, so its capacity is reused by later rebuilds.
    thread_local std::vector<UIVertex> stream;
    mesh.getTriangleStream(stream);
    const std::size_t count = stream.size();
    addCopy(stream, count, effectDistance().x, effectDistance().y);
    copiesFirst(stream, count);
    mesh.setTriangleStream(stream);
}

void Outline::modifyMesh(Mesh& mesh) {
    if (!isActiveAndEnabled())
        return;
    thread_local std::vector<UIVertex> stream;
    mesh.getTriangleStream(stream);
    const std::size_t count = stream.size();
    const Vector2 d = effectDistance();
    addCopy(stream, count, d.x, d.y);
    addCopy(stream, count, d.x, -d.y);
    addCopy(stream, count, -d.x, d.y);
    addCopy(stream, count, -d.x, -d.y);
    copiesFirst(stream, count);
    mesh.setTriangleStream(stream);
}

}  // namespace qm::engine
