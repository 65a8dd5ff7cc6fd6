/*
 * Adds up frame time and rewrites the label at each step; without a label the timer stands still.
 */
#include "ui/animated_ellipsis_text.h"

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/text.h"

namespace qm {

void AnimatedEllipsisText::awake() {
    if (!text)
        text = gameObject().getComponent<engine::Text>();
    finalText = TextManager::getText(textKey);
}

void AnimatedEllipsisText::write() {
    if (engine::Text* t = text.get())
        t->setText(finalText + std::string(static_cast<std::size_t>(counter), '.'));
}

void AnimatedEllipsisText::update() {
    if (!text)
        return;
    timer += static_cast<float>(engine::Time::deltaTime());
    if (timer > period) {
        // Keeps the remainder, so steps do not drift: 0.375 - 0.3 leaves 0.075. A long frame still
        // makes one step only.
        timer -= period;
        counter = counter >= 3 ? 0 : counter + 1;
        write();
    }
}

}  // namespace qm
