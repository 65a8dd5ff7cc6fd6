#include "render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/anim/camera_component.h"
#include "engine/anim/particle_renderer.h"
#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace qm::render {

using engine::Color32;
using engine::DrawItem;
using engine::Rect;
using engine::Vector2;

struct Renderer::Layered {
    int layer = 0;
    int order = 0;
    bool overlay = true;
    const engine::anim::ParticleRenderer* renderer = nullptr;
    float scale = 1.f;  // world units to pixels
};

namespace {

bool before(int layerA, int orderA, int layerB, int orderB) {
    return layerA != layerB ? layerA < layerB : orderA < orderB;
}

// A clip's colour: its name hashed (FNV-1a) into a mid-bright colour, the same every run.
Color32 clipColor(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>(64 + ((h >> shift) & 0x7f)); };
    return {channel(0), channel(8), channel(16), 255};
}

int roundToInt(float v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const FreeTypeFonts& fonts)
    : renderer_(renderer), fonts_(&fonts), textures_(renderer), atlas_(renderer, fonts) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const std::uint32_t white = 0xffffffffu;
        SDL_UpdateTexture(white_, nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

Renderer::~Renderer() {
    if (white_)
        SDL_DestroyTexture(white_);
}

SDL_Vertex Renderer::vertex(Vector2 p, Color32 c, Vector2 uv) const {
    SDL_Vertex v;
    v.position = {p.x, height_ - p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, 1.f - uv.y};
    return v;
}

void Renderer::fillRect(Rect r, Color32 c) {
    const SDL_FRect f{r.x, height_ - r.yMax(), r.width, r.height};
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &f);
    // Untextured geometry blends by the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::setClip(const DrawItem* item) {
    if (!item || !item->clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels whose centres lie inside the clip.
    const Rect& c = item->clip;
    const int x0 = roundToInt(c.xMin()), x1 = roundToInt(c.xMax());
    const int top = roundToInt(height_ - c.yMax()), bottom = roundToInt(height_ - c.yMin());
    const SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::draw(engine::Engine& engine) {
    stats_.items = stats_.particles = 0;
    ++stats_.frames;
    textures_.sweep();
    const engine::ScreenState& screen = engine.screen();
    height_ = static_cast<float>(screen.height());
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_RenderSetScale(renderer_, outW > 0 ? static_cast<float>(outW) / screen.width() : 1.f,
                       outH > 0 ? static_cast<float>(outH) / screen.height() : 1.f);
    SDL_RenderSetClipRect(renderer_, nullptr);

    const std::vector<engine::anim::CameraComponent*> cameras =
        engine::anim::CameraComponent::allCameras();
    const Color32 clear = Color32::from(clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::anim::CameraComponent* camera : cameras)
        fillRect(camera->pixelRect(), Color32::from(camera->backgroundColor));
    drawVideos(engine, false);

    // Particles, by sorting layer and order.
    std::vector<Layered> particles;
    engine::SortingLayers& layers = engine.canvases().sortingLayers();
    const int defaultLayer = std::max(0, layers.indexOf("Default"));
    for (const auto* p : engine.findObjectsOfType<engine::anim::ParticleRenderer>()) {
        if (!p->isActiveAndEnabled())
            continue;
        Layered l;
        l.renderer = p;
        const int index = layers.indexOf(p->sortingLayerName);
        l.layer = index >= 0 ? index : defaultLayer;
        l.order = p->sortingOrder;
        const engine::Canvas* canvas = p->gameObject().getComponentInParent<engine::Canvas>();
        if (canvas)
            canvas = const_cast<engine::Canvas*>(canvas)->rootCanvas();
        l.overlay = canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
        if (l.overlay) {
            l.scale = canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
        } else {
            const engine::anim::CameraComponent* main = engine::anim::CameraComponent::main();
            const float ortho = main ? main->orthographicSize : engine.mainCamera().orthographicSize();
            l.scale = height_ / (2.f * ortho);
        }
        particles.push_back(l);
    }
    std::stable_sort(particles.begin(), particles.end(), [](const Layered& a, const Layered& b) {
        return before(a.layer, a.order, b.layer, b.order);
    });

    std::unordered_map<const engine::Canvas*, bool> overlayOf;
    const auto isOverlay = [&](const DrawItem& item) {
        const auto [it, fresh] = overlayOf.try_emplace(item.canvas, true);
        if (fresh && item.canvas)
            it->second = item.canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay;
        return it->second;
    };
    const std::vector<DrawItem>& list = engine.canvases().drawList();
    for (const bool overlay : {false, true}) {
        std::size_t next = 0;
        const auto particlesUpTo = [&](int layer, int order, bool all) {
            for (; next < particles.size(); ++next) {
                const Layered& p = particles[next];
                if (!all && !before(p.layer, p.order, layer, order))
                    break;
                if (p.overlay == overlay)
                    drawParticles(p);
            }
        };
        for (const DrawItem& item : list) {
            if (isOverlay(item) != overlay)
                continue;
            particlesUpTo(item.sortingLayer, item.sortingOrder, false);
            drawItem(item);
        }
        particlesUpTo(0, 0, true);
        if (!overlay)
            drawVideos(engine, true);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawItem(const DrawItem& item) {
    if (!item.mesh || item.mesh->triangleCount() == 0 || item.tint.a <= 0.f)
        return;
    if (item.clipped && (item.clip.width <= 0.f || item.clip.height <= 0.f))
        return;
    const Color32 tint = Color32::from(item.tint);
    if (tint.a == 0)
        return;
    SDL_Texture* texture = white_;
    if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
        setClip(&item);
        drawText(item, *text);
        ++stats_.items;
        return;
    }
    std::shared_ptr<engine::Texture> source;
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
        if (image->sprite())
            source = image->sprite()->texture;
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
        source = raw->texture();
    }
    if (source) {
        const TextureCache::Upload upload = textures_.get(source);
        if (upload.use == TextureCache::Use::Nothing)
            return;
        if (upload.use == TextureCache::Use::Texture)
            texture = upload.texture;
    }
    vertices_.clear();
    for (const engine::UIVertex& v : item.mesh->vertices())
        vertices_.push_back(vertex(item.toScreen.apply({v.position.x, v.position.y}),
                                   Color32::multiply(v.color, tint), v.uv));
    indices_.assign(item.mesh->indices().begin(), item.mesh->indices().end());
    setClip(&item);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.items;
}

void Renderer::flushGlyphs() {
    for (std::size_t page = 0; page < glyphVertices_.size(); ++page) {
        std::vector<SDL_Vertex>& v = glyphVertices_[page];
        if (v.empty())
            continue;
        SDL_RenderGeometry(renderer_, atlas_.page(static_cast<int>(page)), v.data(),
                           static_cast<int>(v.size()), nullptr, 0);
        v.clear();
    }
}

void Renderer::drawText(const DrawItem& item, const engine::Text& text) {
    // The label's mesh holds one quad per visible glyph, in the layout's order, after any
    // copies a shadow or outline put first; each quad is drawn as its glyph.
    const engine::TextLayout& layout = text.layout();
    visibleGlyphs_.clear();
    for (const engine::TextLine& line : layout.lines())
        for (std::size_t i = line.firstGlyph; i < line.glyphEnd && i < layout.glyphs().size(); ++i) {
            const engine::Glyph& g = layout.glyphs()[i];
            if (g.visible() && g.advance > 0.f)
                visibleGlyphs_.push_back(&g);
        }
    if (visibleGlyphs_.empty())
        return;
    const bool bold = text.fontStyle() == engine::FontStyle::Bold ||
                      text.fontStyle() == engine::FontStyle::BoldAndItalic;
    const bool italic = text.fontStyle() == engine::FontStyle::Italic ||
                        text.fontStyle() == engine::FontStyle::BoldAndItalic;
    const Color32 tint = Color32::from(item.tint);
    const auto& verts = item.mesh->vertices();
    const auto& idx = item.mesh->indices();
    const std::size_t quads = idx.size() / 6;
    for (std::size_t q = 0; q < quads; ++q) {
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        bool bad = false;
        for (std::size_t k = 0; k < 6; ++k) {
            const std::uint32_t vi = idx[q * 6 + k];
            if (vi >= verts.size()) {
                bad = true;
                break;
            }
            const Vector2 p = item.toScreen.apply({verts[vi].position.x, verts[vi].position.y});
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (bad)
            continue;
        const Color32 color = Color32::multiply(verts[idx[q * 6]].color, tint);
        if (color.a == 0)
            continue;
        const auto& g = *static_cast<const engine::Glyph*>(visibleGlyphs_[q % visibleGlyphs_.size()]);
        if (g.sprite >= 0) {
            // An inline sprite shows as its quad.
            const Rect r{x0, y0, x1 - x0, y1 - y0};
            flushGlyphs();
            fillRect(r, color);
            continue;
        }
        const int pixelSize = roundToInt(y1 - y0);
        if (pixelSize <= 0)
            continue;
        const FaceGlyph face = fonts_->resolve(g.codePoint, bold || g.bold, italic || g.italic);
        if (face.face < 0)
            continue;
        const AtlasGlyph& a = atlas_.glyph(face, pixelSize);
        if (a.page < 0)
            continue;
        if (glyphVertices_.size() < atlas_.pageCount())
            glyphVertices_.resize(atlas_.pageCount());
        const float penX = static_cast<float>(roundToInt(x0));
        const float baseline = static_cast<float>(roundToInt(height_ - y1 + fonts_->ascent(static_cast<float>(pixelSize))));
        const float left = penX + static_cast<float>(a.left), top = baseline - static_cast<float>(a.top);
        const float right = left + static_cast<float>(a.width), bottom = top + static_cast<float>(a.height);
        const float s = static_cast<float>(GlyphAtlas::kPageSize);
        const float u0 = static_cast<float>(a.x) / s, v0 = static_cast<float>(a.y) / s;
        const float u1 = static_cast<float>(a.x + a.width) / s, v1 = static_cast<float>(a.y + a.height) / s;
        const SDL_Color c{color.r, color.g, color.b, color.a};
        const SDL_Vertex tl{{left, top}, c, {u0, v0}}, tr{{right, top}, c, {u1, v0}},
            br{{right, bottom}, c, {u1, v1}}, bl{{left, bottom}, c, {u0, v1}};
        auto& out = glyphVertices_[static_cast<std::size_t>(a.page)];
        out.insert(out.end(), {tl, tr, br, tl, br, bl});
    }
    flushGlyphs();
}

void Renderer::drawParticles(const Layered& p) {
    std::vector<engine::anim::ParticleVertex> points;
    p.renderer->collect(points);
    if (points.empty())
        return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const engine::anim::CameraComponent* main = engine::anim::CameraComponent::main();
    vertices_.clear();
    for (const auto& v : points) {
        Vector2 at{v.position.x, v.position.y};
        if (!p.overlay)
            at = main ? main->worldToScreenPoint(v.position) : engine::Camera::main().worldToScreenPoint(v.position);
        const float half = 0.5f * v.size * p.scale;
        if (!(half > 0.f) || !std::isfinite(at.x) || !std::isfinite(at.y))
            continue;
        const Color32 c = Color32::from(v.color);
        const SDL_Vertex a = vertex({at.x - half, at.y - half}, c, {}), b = vertex({at.x - half, at.y + half}, c, {}),
                         d = vertex({at.x + half, at.y + half}, c, {}), e = vertex({at.x + half, at.y - half}, c, {});
        vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
        ++stats_.particles;
    }
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, white_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void Renderer::drawString(std::string_view text, float x, float top, int pixelSize, Color32 color) {
    // Top is in target pixels from the top; the pen moves by the same advances layout uses.
    float pen = x;
    const float baseline = top + std::round(fonts_->ascent(static_cast<float>(pixelSize)));
    const float s = static_cast<float>(GlyphAtlas::kPageSize);
    const SDL_Color c{color.r, color.g, color.b, color.a};
    for (std::size_t at = 0; at < text.size();) {
        const engine::utf8::Decoded d = engine::utf8::decode(text, at);
        at += d.length;
        const char32_t cp = d.codePoint;
        const FaceGlyph face = fonts_->resolve(cp, false, false);
        if (face.face >= 0) {
            const AtlasGlyph& a = atlas_.glyph(face, pixelSize);
            if (a.page >= 0) {
                if (glyphVertices_.size() < atlas_.pageCount())
                    glyphVertices_.resize(atlas_.pageCount());
                const float left = std::round(pen) + static_cast<float>(a.left), t = baseline - static_cast<float>(a.top);
                const float r = left + static_cast<float>(a.width), b = t + static_cast<float>(a.height);
                const float u0 = static_cast<float>(a.x) / s, v0 = static_cast<float>(a.y) / s;
                const float u1 = static_cast<float>(a.x + a.width) / s, v1 = static_cast<float>(a.y + a.height) / s;
                const SDL_Vertex tl{{left, t}, c, {u0, v0}}, tr{{r, t}, c, {u1, v0}}, br{{r, b}, c, {u1, v1}},
                    bl{{left, b}, c, {u0, v1}};
                auto& out = glyphVertices_[static_cast<std::size_t>(a.page)];
                out.insert(out.end(), {tl, tr, br, tl, br, bl});
            }
        }
        pen += fonts_->advance(cp, static_cast<float>(pixelSize), false, false);
    }
    flushGlyphs();
}

void Renderer::drawVideos(engine::Engine& engine, bool nearPlane) {
    for (const engine::VideoPlayer* v : engine.findObjectsOfType<engine::VideoPlayer>()) {
        if (!v->isActiveAndEnabled() || !v->isPlaying() || !v->clip())
            continue;
        const bool isNear = v->renderMode() == engine::VideoRenderMode::CameraNearPlane;
        const bool isFar = v->renderMode() == engine::VideoRenderMode::CameraFarPlane;
        if ((nearPlane && !isNear) || (!nearPlane && !isFar))
            continue;
        const engine::anim::CameraComponent* camera = engine::anim::CameraComponent::main();
        const Rect r = camera ? camera->pixelRect()
                              : Rect{0.f, 0.f, static_cast<float>(engine.screen().width()), height_};
        SDL_RenderSetClipRect(renderer_, nullptr);
        fillRect(r, clipColor(v->clip()->name()));
        char label[256];
        std::snprintf(label, sizeof label, "%s %.2f s", v->clip()->name().c_str(), v->time());
        const int px = std::clamp(roundToInt(r.height / 20.f), 8, 64);
        drawString(label, r.x + static_cast<float>(px), height_ - r.yMax() + static_cast<float>(px), px,
                   {255, 255, 255, 255});
    }
}

}  // namespace qm::render
