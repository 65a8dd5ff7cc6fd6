/*
 * Draws a deck's mana curve by giving each bar its count and the tallest count to scale against.
 */
#include "collection/view/mana_curve_ui.h"

#include "collection/model/deck_for_edit.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {

void ManaBarUI::setCountCards(int cards, int totalCards) {
    if (auto* text = _text.get())
        text->setText(std::to_string(cards));
    // The cast keeps the division from being done in whole numbers: 3 of 6 gives 0.5, not 0.
    if (auto* fill = _fillImage.get())
        fill->setFillAmount(totalCards > 0 ? static_cast<float>(cards) / totalCards : 0.f);
}

void ManaCurveUI::init(const DeckForEdit& deck) {
    // Children added after the bars are collected are not picked up.
    if (_listBars.empty())
        if (engine::GameObject* bars = _manaBars.get())
            for (std::size_t i = 0; i < bars->childCount(); ++i)
                if (auto* bar = bars->child(i)->getComponent<ManaBarUI>())
                    _listBars.emplace_back(bar);
    if (_listBars.empty())
        return;
    // Both deck calls get the same last bucket, 7 for eight bars, so no count exceeds `tallest`.
    const int last = static_cast<int>(_listBars.size()) - 1;
    const int tallest = deck.getMaxManaCards(last);
    for (int i = 0; i <= last; ++i)
        if (ManaBarUI* bar = _listBars[static_cast<std::size_t>(i)].get())
            bar->setCountCards(deck.getCountOnManaCards(i, last), tallest);
}

}  // namespace qm
