/*
 * Paints the engine's cameras, videos, particles and draw list onto one SDL surface by two routes
 * over the same bytes: PixelTarget writes axis-aligned quads and glyphs, and SDL's software
 * renderer takes the other triangles. draw() refreshes the component lists, skips the work if the
 * picture key is unchanged, clears, then walks the draw list with particles merged in by layer and
 * order. drawItem sends text to drawText and other meshes to drawVertices, which tries copyQuad
 * before geometry. Both routes must hold the same clip, and SDL's queue is flushed after each
 * batch, or things would land out of order.
 */
#include "render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <boost/container_hash/hash.hpp>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <unordered_map>

#include "engine/anim/camera_component.h"
#include "engine/anim/particle_renderer.h"
#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprite_sheet.h"
#include "engine/video/video_player.h"

namespace qm::render {

using engine::Color32;
using engine::DrawItem;
using engine::Rect;
using engine::Vector2;

// A particle renderer with its place in the sorting order and its scale, worked out once per draw;
// overlay says which of draw()'s two passes paints it.
struct Renderer::Layered {
    int layer = 0;
    int order = 0;
    bool overlay = true;
    const engine::anim::ParticleRenderer* renderer = nullptr;
    float scale = 1.f;  // world units to pixels
};

namespace {

// A strict order: equal pairs give false both ways, as stable_sort needs. It also means that an
// item is drawn before particles of the same layer and order.
bool before(int layerA, int orderA, int layerB, int orderB) {
    return layerA != layerB ? layerA < layerB : orderA < orderB;
}

// A clip's colour: its name hashed (FNV-1a) into a mid-bright colour, the same every run.
Color32 clipColor(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Seven bits of the hash plus 64 keep each channel between 64 and 191.
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>(64 + ((h >> shift) & 0x7f)); };
    return {channel(0), channel(8), channel(16), 255};
}

// The white texture's one texel.
constexpr Vector2 kWhiteUv{0.5f, 0.5f};

// Rounds halves away from zero, so 2.5 gives 3. NaN and infinity give 0, and the clamp keeps huge
// values within what int can hold.
int roundToInt(float v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0;
}

}  // namespace

Renderer::Renderer(SDL_Surface* target, const FreeTypeFonts& fonts)
    : surface_(target), fonts_(&fonts), atlas_(fonts) {
    if (target)
        renderer_ = SDL_CreateSoftwareRenderer(target);
    if (!renderer_) {
        error_ = std::string("can't draw on the surface: ") + SDL_GetError();
        return;
    }
    // PixelTarget gets the surface's own memory and pitch, so it and SDL draw on the same bytes.
    // It writes R, G, B, A in that order, four bytes to a pixel, so the surface must have that
    // format, and it must outlive this object.
    pixels_ = PixelTarget(static_cast<std::uint8_t*>(target->pixels), target->w, target->h, target->pitch);
    textures_ = std::make_unique<TextureCache>(renderer_);
    // One white texel lets plain triangles go through the same call as textured ones: white times
    // the vertex colour is the vertex colour.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const std::uint32_t white = 0xffffffffu;
        SDL_UpdateTexture(white_, nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

Renderer::~Renderer() {
    // SDL_DestroyRenderer also frees the textures made from the renderer, so whatever refers to
    // them is released first.
    textures_.reset();
    if (white_)
        SDL_DestroyTexture(white_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
}

// Turns the engine's y-up position and texture coordinate into SDL's y-down ones. With height_
// 600, y = 100 becomes 500, and a v of 0.25 becomes 0.75. height_ has to be set before this is
// called, which draw() does.
SDL_Vertex Renderer::vertex(Vector2 p, Color32 c, Vector2 uv) const {
    SDL_Vertex v;
    v.position = {p.x, height_ - p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, 1.f - uv.y};
    return v;
}

// The rectangle's upper edge, yMax, becomes the smaller row: with height_ 600, y from 100 to 150
// covers rows 450 to 499.
void Renderer::fillRect(Rect r, Color32 c) {
    pixels_.fill(r.x, height_ - r.yMax(), r.xMax(), height_ - r.yMin(), c);
}

// Sets the clip on SDL and on PixelTarget together; setting just one would cut a mesh differently
// depending on which route its quads take. A null or unclipped item opens the whole surface.
void Renderer::setClip(const DrawItem* item) {
    if (!item || !item->clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        pixels_.clearClip();
        return;
    }
    // Whole pixels whose centres lie inside the clip.
    const Rect& c = item->clip;
    const int x0 = roundToInt(c.xMin()), x1 = roundToInt(c.xMax());
    const int top = roundToInt(height_ - c.yMax()), bottom = roundToInt(height_ - c.yMin());
    const SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &r);
    pixels_.setClip({r.x, r.y, r.w, r.h});
}

// Callers trim the list to a multiple of three first, because SDL refuses a vertex count that
// doesn't make whole triangles.
void Renderer::geometry(SDL_Texture* texture, std::vector<SDL_Vertex>& triangles) {
    if (triangles.empty())
        return;
    // SDL's software triangles sample textures from whole-texel corners, which can be a texel
    // off from the centre rule of the direct path; only radial fills and rotated quads come here.
    SDL_RenderGeometry(renderer_, texture ? texture : white_, triangles.data(),
                       static_cast<int>(triangles.size()), nullptr, 0);
    // Direct drawing follows: SDL's queue must be on the surface first.
    SDL_RenderFlush(renderer_);
}

void Renderer::draw(engine::Engine& engine) {
    // Items and particles count this call alone and stay 0 when the picture is kept; frames and
    // kept add up over calls.
    stats_.items = stats_.particles = 0;
    ++stats_.frames;
    if (!renderer_)
        return;
    textures_->sweep();
    // Must come before pictureKey, which reads the particle and video lists filled here.
    findByType(engine);
    if (only_) {
        // A camera's target replaces what the surface held.
        drawn_.reset();
    } else {
        const std::optional<PictureKey> key = pictureKey(engine);
        // An empty key never matches, so frames with active particles or videos are drawn in full,
        // and so is the first frame after them.
        if (key && drawn_ && *key == *drawn_) {
            ++stats_.kept;
            return;
        }
        drawn_ = key;
    }
    mainCameraFound_ = false;
    // The conversions from y-up to rows in fillRect, setClip and vertex all read height_, so it is
    // set before the first of them runs.
    height_ = static_cast<float>(engine.screen().height());
    setClip(nullptr);

    // A camera clears its viewport: its colour replaces what was there.
    const auto opaque = [](engine::Color c) {
        // With alpha at 255 the fill overwrites the last frame's pixels instead of blending with
        // them.
        Color32 c32 = Color32::from(c);
        c32.a = 255;
        return c32;
    };
    const Rect whole{0.f, 0.f, static_cast<float>(surface_->w), height_};
    fillRect(whole, opaque(only_ ? only_->backgroundColor : clearColor));
    if (!only_)
        for (const engine::anim::CameraComponent* camera : engine::anim::CameraComponent::allCameras())
            fillRect(camera->pixelRect(), opaque(camera->backgroundColor));
    // Far-plane clips go under particles and items. Near-plane ones are drawn after the first pass
    // below, still beneath the overlay canvases.
    drawVideos(engine, false);

    // Particles, by sorting layer and order.
    std::vector<Layered> particles;
    engine::SortingLayers& layers = engine.canvases().sortingLayers();
    // A renderer whose layer name is unknown is sorted into Default, or into layer 0 when Default
    // isn't found either.
    const int defaultLayer = std::max(0, layers.indexOf("Default"));
    for (const auto* p : particleRenderers_) {
        if (!p->isActiveAndEnabled())
            continue;
        Layered l;
        l.renderer = p;
        const int index = layers.indexOf(p->sortingLayerName);
        l.layer = index >= 0 ? index : defaultLayer;
        l.order = p->sortingOrder;
        const engine::Canvas* canvas = p->gameObject().getComponentInParent<engine::Canvas>();
        // A nested canvas follows its root, so the root's render mode decides. Without any canvas
        // the particles belong to the camera pass.
        if (canvas)
            canvas = const_cast<engine::Canvas*>(canvas)->rootCanvas();
        l.overlay = canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
        // World units are pixels under an overlay canvas; elsewhere the main camera scales them.
        if (!l.overlay) {
            const engine::anim::CameraComponent* main = mainCamera();
            const float ortho = main ? main->orthographicSize : engine.mainCamera().orthographicSize();
            // The orthographic size is half the visible height in world units: 5 on a height of
            // 600 pixels gives 600 / 10 = 60 pixels per unit.
            l.scale = height_ / (2.f * ortho);
        }
        particles.push_back(l);
    }
    std::stable_sort(particles.begin(), particles.end(), [](const Layered& a, const Layered& b) {
        return before(a.layer, a.order, b.layer, b.order);
    });

    // Remembers each canvas's answer so that its root is looked up once per draw, not once per
    // item and pass. An item without a canvas counts as overlay.
    std::unordered_map<const engine::Canvas*, bool> overlayOf;
    const auto isOverlay = [&](const DrawItem& item) {
        const auto [it, fresh] = overlayOf.try_emplace(item.canvas, true);
        if (fresh && item.canvas)
            it->second = item.canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay;
        return it->second;
    };
    const std::vector<DrawItem>& list = engine.canvases().drawList();
    // Two walks over the same list: first what cameras see, then the overlay canvases on top. A
    // camera's own target gets just the first.
    for (const bool overlay : {false, true}) {
        if (overlay && only_)
            break;
        std::size_t next = 0;
        // Merges the sorted particles into the item walk. next also steps over particles of the
        // other pass without drawing them, and starts again at 0 in the second pass. Particles at
        // layer 1, order 5 come after an item at (1, 5) and before one at (1, 6). This needs the
        // draw list to be in the same order as the particles.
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
        // Draws the particles sorted at or after the last item; with all set, the layer and order
        // passed are ignored.
        particlesUpTo(0, 0, true);
        if (!overlay)
            drawVideos(engine, true);
    }
    // The last item's clip must not carry over to what is drawn afterwards, for instance by
    // drawString.
    setClip(nullptr);
}

// Gathers what the picture depends on, for draw() to compare with the last one drawn. Anything new
// that drawing reads has to move the picture revision or be added here, or a changed frame would
// be skipped. No key is returned while particles or videos are active, since the key holds neither
// particle positions nor a clip's time.
std::optional<Renderer::PictureKey> Renderer::pictureKey(engine::Engine& engine) {
    for (const auto* p : particleRenderers_)
        if (p->isActiveAndEnabled())
            return std::nullopt;
    for (const engine::VideoPlayer* v : videoPlayers_)
        if (v->isActiveAndEnabled())
            return std::nullopt;
    // One running hash; hash_combine depends on order, so two cameras changing places changes it
    // too.
    std::size_t looks = 0;
    const auto mix = [&looks](auto value) { boost::hash_combine(looks, value); };
    const auto mixColor = [&mix](engine::Color c) {
        mix(c.r);
        mix(c.g);
        mix(c.b);
        mix(c.a);
    };
    const auto mixRect = [&mix](const Rect& r) {
        mix(r.x);
        mix(r.y);
        mix(r.width);
        mix(r.height);
    };
    mixColor(clearColor);
    for (const engine::anim::CameraComponent* camera : engine::anim::CameraComponent::allCameras()) {
        mix(static_cast<const void*>(camera));
        mixRect(camera->pixelRect());
        mixColor(camera->backgroundColor);
    }
    // Neither do sprite effects, material washes, pixels that reach a texture after its
    // graphic was built, or sprites added to a text's sheets.
    const auto mixTexture = [&mix](const std::shared_ptr<engine::Texture>& texture) {
        mix(static_cast<const void*>(texture.get()));
        mix(static_cast<const void*>(texture ? texture->rgba.get() : nullptr));
    };
    const auto mixSheet = [&mix](const engine::TextSpriteSheet* sheet) {
        mix(static_cast<const void*>(sheet));
        mix(sheet ? sheet->size() : 0);
    };
    mixSheet(engine::TextSpriteSheet::standard().get());
    for (const DrawItem& item : engine.canvases().drawList()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            if (image->sprite())
                mixTexture(image->sprite()->texture);
        } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
            mixTexture(raw->texture());
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            mixSheet(text->spriteSheet().get());
        }
        // Mixes the same inputs that drawSpriteEffects paints from, so the two must be changed
        // together.
        if (item.object)
            for (std::size_t i = 0; i < item.object->componentCount(); ++i)
                if (const auto* effect = dynamic_cast<const engine::SpriteEffect*>(item.object->componentAt(i))) {
                    mix(effect->enabled());
                    mixColor(effect->overlay());
                }
        if (item.graphic && item.graphic->material())
            if (const auto look = engine::SpriteEffect::materialOverlay(*item.graphic->material()))
                mixColor(*look);
    }
    return PictureKey{.engine = &engine,
                      .picture = engine.canvases().pictureRevision(),
                      .width = surface_->w,
                      .height = engine.screen().height(),
                      .looks = looks};
}

// only_ is set just for this call. While it is set, draw() clears the whole surface to this
// camera's colour, skips the picture comparison and leaves out the overlay canvases.
void Renderer::drawCamera(engine::Engine& engine, const engine::anim::CameraComponent& camera) {
    only_ = &camera;
    draw(engine);
    only_ = nullptr;
}

void Renderer::drawItem(const DrawItem& item) {
    if (!item.mesh || item.mesh->triangleCount() == 0 || item.tint.a <= 0.f)
        return;
    if (item.clipped && (item.clip.width <= 0.f || item.clip.height <= 0.f))
        return;
    const Color32 tint = Color32::from(item.tint);
    // Checked again after conversion, because a small positive alpha can become 0 as a byte.
    if (tint.a == 0)
        return;
    if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
        setClip(&item);
        drawText(item, *text);
        ++stats_.items;
        return;
    }
    // Held for the whole call, since pixels below points into this texture's bytes without owning
    // them.
    std::shared_ptr<engine::Texture> source;
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
        if (image->sprite())
            source = image->sprite()->texture;
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
        source = raw->texture();
    }
    SDL_Texture* texture = nullptr;
    PixelSource pixels;
    if (!textured(source, texture, pixels))
        return;
    // drawVertices and then drawSpriteEffects use the mesh's indices on vertices_, so it must keep
    // the mesh's vertex order until both are done.
    vertices_.clear();
    for (const engine::UIVertex& v : item.mesh->vertices())
        vertices_.push_back(vertex(item.toScreen.apply({v.position.x, v.position.y}),
                                   Color32::multiply(v.color, tint), texture ? v.uv : kWhiteUv));
    setClip(&item);
    drawVertices(texture, pixels, item.mesh->indices());
    drawSpriteEffects(item);
    ++stats_.items;
}

// Lays each effect's colour over the graphic just drawn by sending the same triangles again with
// the white texel. It relies on vertices_ and the clip as drawItem left them. At most eight washes
// are painted, the component effects first and the material's last; more are ignored.
void Renderer::drawSpriteEffects(const DrawItem& item) {
    if (!item.object)
        return;
    std::array<engine::Color, 8> washes;
    std::size_t count = 0;
    for (const engine::SpriteEffect* effect : item.object->getComponents<engine::SpriteEffect>())
        if (effect->enabled() && count < washes.size())
            washes[count++] = effect->overlay();
    if (item.graphic && item.graphic->material() && count < washes.size())
        if (const auto look = engine::SpriteEffect::materialOverlay(*item.graphic->material()))
            washes[count++] = *look;
    for (std::size_t w = 0; w < count; ++w) {
        const Color32 wash = Color32::multiply(Color32::from(washes[w]), Color32::from(item.tint));
        if (wash.a == 0)
            continue;
        triangles_.clear();
        const auto& idx = item.mesh->indices();
        for (std::size_t k = 0; k < idx.size(); ++k)
            if (idx[k] < vertices_.size()) {
                SDL_Vertex v = vertices_[idx[k]];
                // Where the graphic draws nothing the wash draws nothing either.
                const auto a = static_cast<Uint8>(wash.a * v.color.a / 255);
                v.color = {wash.r, wash.g, wash.b, a};
                v.tex_coord = {kWhiteUv.x, kWhiteUv.y};
                triangles_.push_back(v);
            }
        triangles_.resize(triangles_.size() / 3 * 3);
        geometry(nullptr, triangles_);
    }
}

// Tells three cases apart. False means draw nothing yet; true with a null texture means plain
// colour, as when there is no source; true with a texture also fills pixels for the direct route.
bool Renderer::textured(const std::shared_ptr<engine::Texture>& source, SDL_Texture*& texture,
                        PixelSource& pixels) {
    texture = nullptr;
    pixels = {};
    if (!source)
        return true;
    const TextureCache::Upload upload = textures_->get(source);
    if (upload.use == TextureCache::Use::Nothing)
        return false;
    if (upload.use == TextureCache::Use::Texture) {
        texture = upload.texture;
        // Use::Texture is taken to mean that rgba is set. Rows are packed, so the stride is four
        // bytes per texel, and the pointer holds only as long as the source keeps its buffer.
        pixels = {source->rgba->data(), source->width, source->height, source->width * 4, false};
    }
    return true;
}

void Renderer::drawVertices(SDL_Texture* texture, const PixelSource& pixels,
                            std::span<const std::uint32_t> idx) {
    // Axis-aligned quads are drawn straight into the surface; other triangles go through
    // SDL's software renderer, in order.
    triangles_.clear();
    std::size_t t = 0;
    for (; t + 6 <= idx.size(); t += 6) {
        // Triangles left by the last group must land before the next quad is copied, or
        // overlapping quads would change their order.
        if (!triangles_.empty()) {
            geometry(texture, triangles_);
            triangles_.clear();
        }
        if (copyQuad(texture ? &pixels : nullptr, idx.data() + t))
            continue;
        for (std::size_t k = 0; k < 6; ++k)
            if (idx[t + k] < vertices_.size())
                triangles_.push_back(vertices_[idx[t + k]]);
        triangles_.resize(triangles_.size() / 3 * 3);
    }
    // Nine indices make one group of six and leave three, which join whatever that group left and
    // are drawn last.
    for (; t < idx.size(); ++t)
        if (idx[t] < vertices_.size())
            triangles_.push_back(vertices_[idx[t]]);
    triangles_.resize(triangles_.size() / 3 * 3);
    geometry(texture, triangles_);
}

// Draws six indices as one rectangle if the result can be a plain fill or copy, and returns false
// if not, so that drawVertices sends them on as triangles. It needs addQuad's index pattern, sides
// along the axes, one colour, and texture coordinates that are also axis-aligned.
bool Renderer::copyQuad(const PixelSource* source, const std::uint32_t* six) {
    // The two triangles of Mesh::addQuad: (a, a+1, a+2), (a+2, a+3, a).
    const std::uint32_t a = six[0];
    if (six[1] != a + 1 || six[2] != a + 2 || six[3] != a + 2 || six[4] != a + 3 || six[5] != a ||
        a + 3 >= vertices_.size())
        return false;
    const SDL_Vertex* v = vertices_.data() + a;
    const auto same = [](float x, float y) { return std::fabs(x - y) < 1e-4f; };
    const auto sameColor = [](SDL_Color x, SDL_Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    // Corners bottom-left, top-left, top-right, bottom-right (in the engine's y-up space),
    // upright or a quarter turn away (then the texture's rows run along the target's x).
    const auto& p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
    // Upright, the edge from corner 0 to corner 1 is vertical; after a quarter turn it is
    // horizontal. A quad shrunk to a point fits both and counts as upright.
    const bool upright = same(p0.x, p1.x) && same(p1.y, p2.y) && same(p2.x, p3.x) && same(p3.y, p0.y);
    const bool quarter =
        !upright && same(p0.y, p1.y) && same(p1.x, p2.x) && same(p2.y, p3.y) && same(p3.x, p0.x);
    if ((!upright && !quarter) || !sameColor(v[0].color, v[1].color) || !sameColor(v[0].color, v[2].color) ||
        !sameColor(v[0].color, v[3].color))
        return false;
    if (source && (!same(v[0].tex_coord.x, v[1].tex_coord.x) || !same(v[1].tex_coord.y, v[2].tex_coord.y) ||
                   !same(v[2].tex_coord.x, v[3].tex_coord.x) || !same(v[3].tex_coord.y, v[0].tex_coord.y)))
        return false;
    const Color32 color{v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a};
    // The target's spans and the texture coordinate that changes along each.
    float x0 = p0.x, x1 = upright ? p2.x : p1.x, y0 = p1.y, y1 = upright ? p0.y : p2.y;
    float ax0 = upright ? v[0].tex_coord.x : v[0].tex_coord.y, ax1 = upright ? v[2].tex_coord.x : v[1].tex_coord.y;
    float ay0 = upright ? v[1].tex_coord.y : v[1].tex_coord.x, ay1 = upright ? v[0].tex_coord.y : v[2].tex_coord.x;
    // Edges and texture coordinates swap together so that each edge keeps its own coordinate. A
    // quad from x = 30 to 10 with u from 0 to 1 becomes 10 to 30 with u from 1 to 0, which is then
    // read as a flip.
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(ax0, ax1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        std::swap(ay0, ay1);
    }
    if (!source) {
        pixels_.fill(x0, y0, x1, y1, color);
        return true;
    }
    const bool flipAlongX = ax1 < ax0, flipAlongY = ay1 < ay0;
    if (flipAlongX)
        std::swap(ax0, ax1);
    if (flipAlongY)
        std::swap(ay0, ay1);
    // Texture columns (u) and rows (t) of the rect.
    const float u0 = upright ? ax0 : ay0, u1 = upright ? ax1 : ay1;
    const float t0 = upright ? ay0 : ax0, t1 = upright ? ay1 : ax1;
    const float tw = static_cast<float>(source->width), th = static_cast<float>(source->height);
    // Snaps the coordinates to whole texels: u from 0.25 to 0.5 of a texture 64 wide gives columns
    // 16 to 31, a width of 16.
    const int sx0 = roundToInt(u0 * tw), sx1 = roundToInt(u1 * tw);
    const int sy0 = roundToInt(t0 * th), sy1 = roundToInt(t1 * th);
    // copy's flips name source columns and rows. After a quarter turn the columns run along the
    // target's y, so the two flags change places.
    pixels_.copy(*source, {sx0, sy0, sx1 - sx0, sy1 - sy0}, x0, y0, x1, y1, color,
                 upright ? flipAlongX : flipAlongY, upright ? flipAlongY : flipAlongX, quarter);
    return true;
}

// left and top place the bitmap relative to the pen: a baseline at row 100 and a top of 12 put its
// first row at 88. The rectangle has the glyph's own size, so at whole-pixel positions the texels
// land one to one.
void Renderer::copyGlyph(const AtlasGlyph& a, float penX, float baseline, Color32 color) {
    const float x = penX + static_cast<float>(a.left), y = baseline - static_cast<float>(a.top);
    pixels_.copy(atlas_.page(a.page), {a.x, a.y, a.width, a.height}, x, y, x + static_cast<float>(a.width),
                 y + static_cast<float>(a.height), color);
}

void Renderer::drawText(const DrawItem& item, const engine::Text& text) {
    // The label's mesh holds one quad per visible glyph, in the layout's order, after any
    // copies a shadow or outline put first; each quad is drawn as its glyph.
    const engine::TextLayout& layout = text.layout();
    visibleGlyphs_.clear();
    for (const engine::TextLine& line : layout.lines())
        for (std::size_t i = line.firstGlyph; i < line.glyphEnd && i < layout.glyphs().size(); ++i) {
            const engine::Glyph& g = layout.glyphs()[i];
            // This test has to pick the same glyphs that got quads in the mesh; one too many or
            // too few would shift the quads after it to the wrong letters.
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
        // The quad's bounding box on screen, still y-up, gives the glyph's position and size
        // whatever order the corners come in.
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
        // Copies repeat the glyphs in the same order, so the remainder finds the letter: with 5
        // visible glyphs and 10 quads, quads 2 and 7 are both glyph 2.
        const auto& g = *static_cast<const engine::Glyph*>(visibleGlyphs_[q % visibleGlyphs_.size()]);
        if (g.sprite >= 0) {
            // A sprite its sheet lacks (or that has no sheet) shows as its plain quad.
            const engine::Sprite* sprite = text.inlineSprite(g);
            if (!sprite || !drawInlineSprite(item, *sprite, q * 6, tint))
                fillRect({x0, y0, x1 - x0, y1 - y0}, color);
            continue;
        }
        // The height on screen is the font size, so scaled text is rasterised at its final size
        // instead of stretched: a quad 24 pixels high asks for size 24.
        const int pixelSize = roundToInt(y1 - y0);
        if (pixelSize <= 0)
            continue;
        const FaceGlyph face = fonts_->resolve(g.codePoint, bold || g.bold, italic || g.italic);
        if (face.face < 0)
            continue;
        const AtlasGlyph& a = atlas_.glyph(face, pixelSize);
        if (a.page < 0)
            continue;
        const float penX = static_cast<float>(roundToInt(x0));
        // y1 is the box's top edge; its row plus the ascent is the baseline. With height_ 600, y1
        // = 500 and an ascent of 18.4, it is 118.
        const float baseline = static_cast<float>(
            roundToInt(height_ - y1 + fonts_->ascent(static_cast<float>(pixelSize))));
        copyGlyph(a, penX, baseline, color);
    }
}

// Draws a sprite in place of a glyph, first being the place of its quad's six indices. drawText
// has already checked those against the vertex count. False leaves the plain quad to the caller.
bool Renderer::drawInlineSprite(const DrawItem& item, const engine::Sprite& sprite, std::size_t first,
                                Color32 tint) {
    SDL_Texture* texture = nullptr;
    PixelSource pixels;
    if (!sprite.texture || !textured(sprite.texture, texture, pixels))
        return false;
    // The glyph's corners as Mesh::addQuad lays them (a triangle stream repeats two of them),
    // its 0..1 texture coordinates mapped into the sprite's rect.
    const auto& verts = item.mesh->vertices();
    const auto& idx = item.mesh->indices();
    const Rect uv = sprite.uv();
    vertices_.clear();
    // Places 0, 1, 2 and 4 of a + (0, 1, 2, 2, 3, 0) are the four different corners, in addQuad's
    // order.
    for (const std::size_t k : {0u, 1u, 2u, 4u}) {
        const engine::UIVertex& v = verts[idx[first + k]];
        // For a sprite that starts at u = 0.5 and is 0.25 wide, a glyph's u of 1 becomes 0.75.
        const Vector2 at{uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height};
        vertices_.push_back(vertex(item.toScreen.apply({v.position.x, v.position.y}),
                                   Color32::multiply(v.color, tint), texture ? at : kWhiteUv));
    }
    // Rebuilds the index pattern copyQuad looks for, so an upright sprite of one colour takes the
    // direct route.
    static constexpr std::array<std::uint32_t, 6> kQuad{0, 1, 2, 2, 3, 0};
    drawVertices(texture, pixels, kQuad);
    return true;
}

void Renderer::drawParticles(const Layered& p) {
    std::vector<engine::anim::ParticleVertex> points;
    p.renderer->collect(points);
    if (points.empty())
        return;
    // Particles aren't cut by any item's clip, so the one left by the last item is lifted.
    setClip(nullptr);
    const engine::anim::CameraComponent* main = p.overlay ? nullptr : mainCamera();
    for (const auto& v : points) {
        Vector2 at{v.position.x, v.position.y};
        // Under an overlay canvas the positions are already pixels; elsewhere the camera that also
        // gave the scale projects them, or the engine's own when no camera component is found.
        if (!p.overlay)
            at = main ? main->worldToScreenPoint(v.position) : engine::Camera::main().worldToScreenPoint(v.position);
        // A size of 0.5 at 60 pixels per unit gives half = 15, a square 30 pixels wide around the
        // point. The test below also drops NaN sizes.
        const float half = 0.5f * v.size * p.scale;
        if (!(half > 0.f) || !std::isfinite(at.x) || !std::isfinite(at.y))
            continue;
        fillRect({at.x - half, at.y - half, 2.f * half, 2.f * half}, Color32::from(v.color));
        ++stats_.particles;
    }
}

void Renderer::drawString(std::string_view text, float x, float top, int pixelSize, Color32 color) {
    // Top is in target pixels from the top; the pen moves by the same advances layout uses.
    float pen = x;
    const float baseline = top + std::round(fonts_->ascent(static_cast<float>(pixelSize)));
    for (std::size_t at = 0; at < text.size();) {
        // The loop moves on by d.length, so it relies on decode to report at least one byte.
        const engine::utf8::Decoded d = engine::utf8::decode(text, at);
        at += d.length;
        const char32_t cp = d.codePoint;
        const FaceGlyph face = fonts_->resolve(cp, false, false);
        if (face.face >= 0) {
            const AtlasGlyph& a = atlas_.glyph(face, pixelSize);
            if (a.page >= 0)
                copyGlyph(a, std::round(pen), baseline, color);
        }
        // The pen keeps its fraction and is rounded just for drawing, so errors don't add up: from
        // 0, advances of 7.4 draw at 0, 7, 15 and 22. A character without a face or glyph still
        // takes its width.
        pen += fonts_->advance(cp, static_cast<float>(pixelSize), false, false);
    }
}

const engine::anim::CameraComponent* Renderer::mainCamera() {
    // The flag is separate from the pointer so that finding no camera is remembered too. draw()
    // clears it for each frame it paints.
    if (!mainCameraFound_) {
        mainCamera_ = engine::anim::CameraComponent::main();
        mainCameraFound_ = true;
    }
    return mainCamera_;
}

void Renderer::findByType(const engine::Engine& engine) {
    // Scanning every component by type costs more than drawing many items; the sets found stay
    // right while the engine's hierarchy revision stays (creation, destruction and activation
    // all move it).
    const std::uint64_t revision = engine.hierarchyRevision();
    // The lists hold plain pointers, good only while this engine's revision stands, so this has to
    // run before anything in a frame uses them.
    if (&engine == foundIn_ && revision == foundRevision_)
        return;
    foundIn_ = &engine;
    foundRevision_ = revision;
    particleRenderers_.clear();
    for (const auto* p : engine.findObjectsOfType<engine::anim::ParticleRenderer>())
        particleRenderers_.push_back(p);
    videoPlayers_.clear();
    for (const auto* v : engine.findObjectsOfType<engine::VideoPlayer>())
        videoPlayers_.push_back(v);
}

void Renderer::drawVideos(engine::Engine& engine, bool nearPlane) {
    for (const engine::VideoPlayer* v : videoPlayers_) {
        if (!v->isActiveAndEnabled() || !v->isPlaying() || !v->clip())
            continue;
        const bool isNear = v->renderMode() == engine::VideoRenderMode::CameraNearPlane;
        const bool isFar = v->renderMode() == engine::VideoRenderMode::CameraFarPlane;
        // Each call draws one plane's clips. Players with any other render mode are drawn by
        // neither.
        if ((nearPlane && !isNear) || (!nearPlane && !isFar))
            continue;
        const engine::anim::CameraComponent* camera = mainCamera();
        const Rect r = camera ? camera->pixelRect()
                              : Rect{0.f, 0.f, static_cast<float>(engine.screen().width()), height_};
        setClip(nullptr);
        fillRect(r, clipColor(v->clip()->name()));
        char label[256];
        // snprintf cuts a long clip name to fit and still ends the label with a zero.
        std::snprintf(label, sizeof label, "%s %.2f s", v->clip()->name().c_str(), v->time());
        // A twelfth of the height, kept readable at both ends: 600 gives 50, 100 gives 14 and 1080
        // gives 64. The same number insets the label from the rectangle's top-left corner.
        const int px = std::clamp(roundToInt(r.height / 12.f), 14, 64);
        drawString(label, r.x + static_cast<float>(px), height_ - r.yMax() + static_cast<float>(px), px,
                   {255, 255, 255, 255});
    }
}

}  // namespace qm::render
