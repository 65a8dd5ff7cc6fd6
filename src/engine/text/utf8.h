#pragma once
// UTF-8 decoding for texts that come from outside (content, the server, typed input): every
// malformed sequence becomes one U+FFFD and decoding goes on after it, so a broken byte never
// hides the text that follows.
#include <cstddef>
#include <string>
#include <string_view>

namespace qm::engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken, at least 1
};

// The code point starting at `offset` (which must be inside the text).
Decoded decode(std::string_view text, std::size_t offset);
// Code points in the text, a malformed sequence counting as one.
std::size_t length(std::string_view text);
void append(std::string& out, char32_t codePoint);
// The byte offset where the code point before `offset` starts (0 at the start).
std::size_t previous(std::string_view text, std::size_t offset);

}  // namespace qm::engine::utf8
