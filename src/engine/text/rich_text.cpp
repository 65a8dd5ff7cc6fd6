/*
 * Turns a string into styled glyphs in one pass from left to right. parse() offers each '<' to
 * tag(), which either takes a whole tag and updates the open styles, or returns 0 so that the '<'
 * is decoded as an ordinary character. Open styles are counters (bold, italic, nobr) and stacks
 * (colour, size, link), and a new glyph copies their current state. Each kind closes on its own,
 * so tags of different kinds may overlap.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <cmath>

#include "engine/text/utf8.h"

namespace qm::engine {
namespace {

// Counts both brackets, so the '>' may stand at most 127 bytes after its '<'.
constexpr std::size_t kMaxTagLength = 128;
constexpr char32_t kObjectReplacement = 0xFFFC;

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// The body that tag() sees then begins with the inserted character, which matches no tag name and
// no '/'. Byte offsets into the escaped text differ from those into the input.
std::string RichText::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<')
            out += "\u200B";
    }
    return out;
}

void RichText::parse(std::string_view text, bool richTags) {
    glyphs.clear();
    links.clear();
    sprites.clear();
    // Tags left open by the last text must not style this one.
    bold_ = italic_ = noBreak_ = 0;
    colors_.clear();
    sizes_.clear();
    linkStack_.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (richTags && text[i] == '<')
            if (const std::size_t length = tag(text, i)) {
                i += length;
                continue;
            }
        const utf8::Decoded d = utf8::decode(text, i);
        Glyph g;
        g.codePoint = d.codePoint;
        g.byteOffset = static_cast<std::uint32_t>(i);
        g.sizeOverride = sizes_.empty() ? 0.f : sizes_.back();
        g.hasColor = !colors_.empty();
        if (g.hasColor)
            g.color = colors_.back();
        g.bold = bold_ > 0;
        g.italic = italic_ > 0;
        g.noBreak = noBreak_ > 0;
        g.link = linkStack_.empty() ? std::int16_t{-1} : linkStack_.back();
        glyphs.push_back(g);
        i += d.length;
    }
}

std::size_t RichText::tag(std::string_view text, std::size_t at) {
    std::size_t close = at + 1;
    const std::size_t limit = std::min(text.size(), at + kMaxTagLength);
    // Stopping at a second '<' lets "<<b>" show one '<' and still open bold, and keeps a long run
    // of '<' linear.
    while (close < limit && text[close] != '>' && text[close] != '<')
        ++close;
    if (close >= limit || text[close] != '>')
        return 0;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    const std::size_t length = close - at + 1;

    if (!body.empty() && body[0] == '/') {
        const std::string_view name = body.substr(1);
        const auto pop = [](auto& stack) {
            if (stack.empty())
                return false;
            stack.pop_back();
            return true;
        };
        const auto drop = [](int& depth) { return depth > 0 ? (--depth, true) : false; };
        bool ok = false;
        if (name == "b")
            ok = drop(bold_);
        else if (name == "i")
            ok = drop(italic_);
        else if (name == "nobr")
            ok = drop(noBreak_);
        else if (name == "color")
            ok = pop(colors_);
        else if (name == "size")
            ok = pop(sizes_);
        else if (name == "link")
            ok = pop(linkStack_);
        return ok ? length : 0;
    }

    if (body == "b")
        return ++bold_, length;
    if (body == "i")
        return ++italic_, length;
    if (body == "nobr")
        return ++noBreak_, length;
    if (startsWith(body, "color=")) {
        const auto c = parseColor(unquote(body.substr(6)));
        if (!c)
            return 0;
        colors_.push_back(Color32::from(*c));
        return length;
    }
    if (startsWith(body, "size=")) {
        const std::string_view v = unquote(body.substr(5));
        float size = 0.f;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The number must use up the whole value: "20px" stops at 'p' and is refused. from_chars
        // also reads "nan" and "inf"; the negated comparison refuses the first, isfinite the
        // second.
        if (ec != std::errc{} || end != v.data() + v.size() || !(size > 0.f) ||
            !std::isfinite(size))
            return 0;
        sizes_.push_back(size);
        return length;
    }
    if (startsWith(body, "link=")) {
        const std::string_view id = unquote(body.substr(5));
        // Glyph::link is 16 bits wide with -1 for none, so the count is capped. Equal ids are not
        // merged: each opening tag gets its own entry.
        if (id.empty() || links.size() >= 0x7FFF)
            return 0;
        links.emplace_back(id);
        linkStack_.push_back(static_cast<std::int16_t>(links.size() - 1));
        return length;
    }
    std::string_view name;
    if (startsWith(body, "sprite name="))
        name = unquote(body.substr(12));
    else if (startsWith(body, "sprite="))
        name = unquote(body.substr(7));
    else
        return 0;
    if (name.empty() || sprites.size() >= 0x7FFF)
        return 0;
    sprites.emplace_back(name);
    // The sprite's glyph is made here because parse() skips past a tag without adding one. It
    // takes size, nobr and link from the open tags, but not colour, bold or italic.
    Glyph g;
    g.codePoint = kObjectReplacement;
    g.byteOffset = static_cast<std::uint32_t>(at);
    g.sizeOverride = sizes_.empty() ? 0.f : sizes_.back();
    g.noBreak = noBreak_ > 0;
    g.link = linkStack_.empty() ? std::int16_t{-1} : linkStack_.back();
    g.sprite = static_cast<std::int16_t>(sprites.size() - 1);
    glyphs.push_back(g);
    return length;
}

}  // namespace qm::engine
