/*
 * Turns engine textures into SDL textures on demand and remembers the outcome, success or failure,
 * by the texture's address. get() makes an entry on first sight and afterwards returns it as it
 * is, without reading the pixels again; sweep() drops the entries whose engine texture has gone.
 * Entries hold a weak reference, so the cache never keeps an engine texture alive.
 */
#include "render/texture_cache.h"

#include <SDL.h>

#include <string>

#include "engine/log_console.h"
#include "engine/ui/sprite.h"

namespace qm::render {

// The renderer must still exist here: SDL_DestroyRenderer frees its textures itself, and these
// pointers would then dangle.
TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        free(e);
}

void TextureCache::free(Entry& e) {
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

TextureCache::Upload TextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || !texture->rgba)
        return {};
    auto it = entries_.find(texture.get());
    // A texture freed and another made at the same address: the old upload is stale.
    if (it != entries_.end() && it->second.owner.lock() != texture) {
        free(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e{texture, nullptr};
        const engine::Texture& t = *texture;
        // Four bytes a pixel, so 2 by 3 needs 24. A side of zero or less gives 0, which is refused
        // below.
        const std::size_t expected =
            t.width > 0 && t.height > 0 ? static_cast<std::size_t>(t.width) * t.height * 4 : 0;
        std::string why;
        if (expected == 0 || t.rgba->size() != expected) {
            why = "its pixels do not match its size";
        } else {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, t.width, t.height);
            if (!e.texture || SDL_UpdateTexture(e.texture, nullptr, t.rgba->data(), t.width * 4) != 0) {
                // The reason is read before free() makes another SDL call that could replace it.
                why = SDL_GetError();
                free(e);
            } else {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                ++uploads_;
            }
        }
        if (!e.texture)
            engine::writeLog(engine::LogSeverity::Error,
                             "render: can't upload the texture '" + t.name + "': " + why);
        // A failed upload is stored too, with a null texture, so later calls answer Nothing
        // without trying or logging again.
        it = entries_.emplace(texture.get(), std::move(e)).first;
    }
    if (!it->second.texture)
        return {Use::Nothing, nullptr};
    return {Use::Texture, it->second.texture};
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.owner.expired()) {
            free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

}  // namespace qm::render
