#pragma once
// Clicks on the words of a text. TextLink opens its address when a click lands on a <link>
// stretch of its text; ClickText's example remembers the word under a left press and logs it.
// Points are measured against the text's current layout (through the main camera unless the
// canvas is an overlay).
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/event_data.h"

namespace qm::engine {
class Text;
}

namespace qm {

// The index of the laid-out glyph under a screen point; none off the glyphs.
std::optional<std::size_t> glyphAtScreenPoint(const engine::Text& text, engine::Vector2 screen);
// The word (the run of non-blank characters) around that glyph; empty off the glyphs.
std::string wordAtScreenPoint(const engine::Text& text, engine::Vector2 screen);

class TextLink : public engine::Component, public engine::PointerClickHandler {
  public:
    std::string link;
    void onPointerClick(engine::PointerEventData& e) override;
};

class ClickText : public engine::Component {
  public:
    class Example : public engine::Component, public engine::PointerDownHandler {
      public:
        std::string LastClickedWord;
        void onPointerDown(engine::PointerEventData& e) override;
    };
};

}  // namespace qm
