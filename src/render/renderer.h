#pragma once
// Draws an engine's current picture into one SDL renderer, in this order:
//   1. each camera by depth clears its viewport to its background colour (without camera
//      objects the whole target is cleared to clearColor)
//   2. videos playing on a camera's far plane
//   3. the canvases seen by cameras (camera and world canvases), then videos on the near
//      plane (their clip's colour, name and time over the camera's picture)
//   4. the overlay canvases
// Within 3 and 4 the canvas update's draw list keeps its order (sorting layer, sorting order,
// hierarchy), and particle systems go in by their renderer's sorting layer and order, over the
// graphics of the same layer and order, as squares of their size and colour. Graphics draw
// their meshes with vertex colours times the tint, textured by their sprite or texture, text
// as glyph quads from the atlas and inline sprites from the label's text sprite sheet (a name
// it lacks as a plain quad), clipped by their rect masks. Engine coordinates (origin
// bottom-left) become the target's (top-left): y = height - y.
//
// The target is an RGBA surface of the engine's screen size. Axis-aligned quads of one colour
// (nearly everything a screen holds) and glyphs are drawn straight into it (pixel_target.h);
// other triangles go through SDL's software renderer on the same surface.
//
// It reads the draw list as the last canvas update left it and changes nothing in the engine.
// A frame whose picture is the one already on the target (the same canvas picture revision,
// screen, cameras and sprite effects, and no particles or videos, which move by themselves)
// draws nothing: the target keeps its pixels, and stats count it as kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/color.h"
#include "render/free_type_fonts.h"
#include "render/glyph_atlas.h"
#include "render/pixel_target.h"
#include "render/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace qm::engine {
namespace anim {
class CameraComponent;
class ParticleRenderer;
}  // namespace anim
class VideoPlayer;
class Engine;
struct DrawItem;
class Canvas;
class Text;
struct Sprite;
struct Texture;
}  // namespace qm::engine

namespace qm::render {

struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t items = 0;      // graphics drawn in the last frame
    std::uint64_t particles = 0;  // particles drawn in the last frame
    std::uint64_t kept = 0;       // frames that drew nothing, their picture already there
};

class Renderer {
  public:
    // An RGBA32 surface; it and the fonts must outlive this. error() tells when SDL's software
    // renderer could not be made on it (the renderer then draws nothing).
    explicit Renderer(SDL_Surface* target, const FreeTypeFonts& fonts = FreeTypeFonts::system());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    engine::Color clearColor{0.f, 0.f, 0.f, 1.f};

    // Draws the engine's picture; the target should have the engine's screen size (what lies
    // outside it is cut).
    void draw(engine::Engine& engine);
    // What one camera renders into its target: the whole target cleared to its background,
    // then the camera and world canvases and videos it sees (no overlay canvases).
    void drawCamera(engine::Engine& engine, const engine::anim::CameraComponent& camera);
    const std::string& error() const { return error_; }

    const RenderStats& stats() const { return stats_; }
    std::uint64_t glyphsRasterised() const { return atlas_.rasterised(); }
    const TextureCache& textures() const { return *textures_; }

  private:
    struct Layered;
    // What decides the pixels of a frame beside the draw list's items, which the canvases'
    // picture revision follows.
    struct PictureKey {
        const engine::Engine* engine = nullptr;
        std::uint64_t picture = 0;
        int width = 0, height = 0;
        std::uint64_t looks = 0;  // clear colour, cameras, sprite effects, material washes
        constexpr bool operator==(const PictureKey&) const = default;
    };
    // The frame's key; none when something moves by itself (particles, videos).
    std::optional<PictureKey> pictureKey(engine::Engine& engine);
    void drawItem(const engine::DrawItem& item);
    // The sprite effects of the item's object, laid over what drawItem drew.
    void drawSpriteEffects(const engine::DrawItem& item);
    void drawText(const engine::DrawItem& item, const engine::Text& text);
    void drawParticles(const Layered& p);
    void drawVideos(engine::Engine& engine, bool nearPlane);
    void findByType(const engine::Engine& engine);
    // CameraComponent::main, looked up once a frame.
    const engine::anim::CameraComponent* mainCamera();
    void drawString(std::string_view text, float x, float top, int pixelSize, engine::Color32 color);
    void fillRect(engine::Rect r, engine::Color32 color);
    void setClip(const engine::DrawItem* item);
    // Draws one quad of vertices_ when it is an axis-aligned rectangle of one colour (upright or
    // turned by quarters), from `source` (null: plain); false when it is not such a quad.
    bool copyQuad(const PixelSource* source, const std::uint32_t* six);
    void copyGlyph(const AtlasGlyph& glyph, float penX, float baseline, engine::Color32 color);
    // The upload and direct pixels `source` draws with (none for a null source: plain white);
    // false when it draws nothing.
    bool textured(const std::shared_ptr<engine::Texture>& source, SDL_Texture*& texture, PixelSource& pixels);
    // Draws the triangles `idx` names of vertices_, quad by quad through copyQuad where it can.
    void drawVertices(SDL_Texture* texture, const PixelSource& pixels, std::span<const std::uint32_t> idx);
    // The label's glyph quad whose indices start at `first`, drawn with the sprite; false when
    // the sprite draws nothing.
    bool drawInlineSprite(const engine::DrawItem& item, const engine::Sprite& sprite, std::size_t first,
                          engine::Color32 tint);
    void geometry(SDL_Texture* texture, std::vector<SDL_Vertex>& triangles);
    SDL_Vertex vertex(engine::Vector2 screen, engine::Color32 color, engine::Vector2 uv) const;

    const engine::anim::CameraComponent* only_ = nullptr;  // drawing for one camera's target
    SDL_Surface* surface_;
    SDL_Renderer* renderer_ = nullptr;  // SDL's software renderer on the surface
    PixelTarget pixels_;
    // Plain triangles draw with this 1 x 1 white texture: the software renderer blends
    // textured triangles exactly (x / 255), plain ones approximately (x >> 8).
    SDL_Texture* white_ = nullptr;
    const FreeTypeFonts* fonts_;
    std::string error_;
    std::unique_ptr<TextureCache> textures_;
    GlyphAtlas atlas_;
    RenderStats stats_;
    float height_ = 0.f;  // of the engine's screen, for the flip
    // Scratch, kept between frames so a frame allocates nothing once warmed up.
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> triangles_;
    std::vector<const void*> visibleGlyphs_;
    // The particle renderers and video players of active objects, as of a hierarchy revision.
    const engine::Engine* foundIn_ = nullptr;
    std::uint64_t foundRevision_ = 0;
    std::vector<const engine::anim::ParticleRenderer*> particleRenderers_;
    std::vector<const engine::VideoPlayer*> videoPlayers_;
    const engine::anim::CameraComponent* mainCamera_ = nullptr;
    bool mainCameraFound_ = false;
    std::optional<PictureKey> drawn_;  // the picture on the target, when known
};

}  // namespace qm::render
