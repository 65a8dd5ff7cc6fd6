#pragma once
// The four sizes of a card view. Any other value is read as LARGE wherever a size picks
// templates or art.
namespace qm {

enum class CardSize { SMALL = 0, NORMAL = 1, LARGE = 2, SIMPLE = 3 };

constexpr CardSize normalizedCardSize(CardSize size) {
    const int v = static_cast<int>(size);
    return v >= 0 && v <= 3 ? size : CardSize::LARGE;
}

const char* cardSizeName(CardSize size);

}  // namespace qm
