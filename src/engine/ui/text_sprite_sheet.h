#pragma once
// The sprites labels draw their inline <sprite name="x"> glyphs with, by name. A label looks in
// its own sheet when it has one, then in the process's default (none until a program installs
// one; main thread only, like FontMetrics::setStandard). A name the last sheet searched lacks is
// logged as a warning once per name and sheet, so a content fault shows, and the glyph keeps
// its plain quad.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace qm::engine {

class TextSpriteSheet {
  public:
    explicit TextSpriteSheet(std::string name = "text sprites") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Under the sprite's own name; a second sprite of a name already held is ignored.
    void add(std::shared_ptr<Sprite> sprite);
    bool contains(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    std::size_t size() const { return sprites_.size(); }
    // Null, logged the first time for each name, when the sheet lacks it.
    const Sprite* find(std::string_view name) const;
    // The same without the log, for a sheet that others back.
    const Sprite* get(std::string_view name) const;

    static const std::shared_ptr<const TextSpriteSheet>& standard();
    static void setStandard(std::shared_ptr<const TextSpriteSheet> sheet);

  private:
    std::string name_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> missed_;
};

}  // namespace qm::engine
