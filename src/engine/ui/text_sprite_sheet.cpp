/*
 * Stores sprites by name for inline text glyphs and holds the process-wide default sheet. Lookups
 * share get(); find() adds a warning for a missing name.
 */
#include "engine/ui/text_sprite_sheet.h"

#include "engine/log_console.h"

namespace qm::engine {
namespace {

// Null until setStandard() installs a sheet; returned by reference so the setter can assign it.
std::shared_ptr<const TextSpriteSheet>& standardSheet() {
    static std::shared_ptr<const TextSpriteSheet> sheet;
    return sheet;
}

}  // namespace

void TextSpriteSheet::add(std::shared_ptr<Sprite> sprite) {
    if (!sprite)
        return;
    // Copied first, because the sprite pointer is moved away in the call that uses the name.
    std::string name = sprite->name;
    sprites_.try_emplace(std::move(name), std::move(sprite));
}

const Sprite* TextSpriteSheet::get(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it != sprites_.end() ? it->second.get() : nullptr;
}

const Sprite* TextSpriteSheet::find(std::string_view name) const {
    if (const Sprite* sprite = get(name))
        return sprite;
    // insert() reports true only for a name not yet in the set, which limits the warning to one.
    if (missed_.insert(std::string(name)).second)
        writeLog(LogSeverity::Warning,
                 "Text sprite sheet '" + name_ + "' has no sprite '" + std::string(name) + "'");
    return nullptr;
}

const std::shared_ptr<const TextSpriteSheet>& TextSpriteSheet::standard() {
    return standardSheet();
}

void TextSpriteSheet::setStandard(std::shared_ptr<const TextSpriteSheet> sheet) {
    standardSheet() = std::move(sheet);
}

}  // namespace qm::engine
