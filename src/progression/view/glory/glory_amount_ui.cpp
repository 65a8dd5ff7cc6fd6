/*
 * Keeps the number even when no text is attached, so `amount` can be read either way.
 */
#include "progression/view/glory/glory_amount_ui.h"

#include <string>

#include "engine/ui/text.h"

namespace qm {

void GloryAmountUI::setAmount(int a) {
    amount = a;
    if (engine::Text* text = _amountText.get())
        text->setText(std::to_string(a));
}

}  // namespace qm
