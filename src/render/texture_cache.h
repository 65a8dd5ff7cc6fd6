#pragma once
// The engine's textures on one SDL renderer: each is uploaded on first use and kept while the
// engine side holds it; once the catalogue (or whoever made it) lets go of the last reference,
// its upload is freed at the next sweep. A texture known only by its size draws as white; one
// that cannot upload (pixels that do not match its size, an SDL failure) draws nothing and is
// logged once.
#include <cstddef>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace qm::engine {
struct Texture;
}

namespace qm::render {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    enum class Use { White, Texture, Nothing };
    struct Upload {
        Use use = Use::White;
        SDL_Texture* texture = nullptr;
    };
    Upload get(const std::shared_ptr<engine::Texture>& texture);
    // Frees the uploads of textures no one holds any more.
    void sweep();

    std::size_t uploads() const { return uploads_; }
    std::size_t live() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<engine::Texture> owner;
        SDL_Texture* texture = nullptr;  // null: failed, draws nothing
    };
    void free(Entry& e);

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture*, Entry> entries_;
    std::size_t uploads_ = 0;
};

}  // namespace qm::render
