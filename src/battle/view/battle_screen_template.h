#pragma once
// The battle screen's template, "Battlefield View", built in code on a 1920 x 1080 canvas: the
// background, both sides' rows of field slots and hand slots (drop zones), the HUD of each side
// (mana, blood, pile, name, blood-ability widgets), the buttons, the drag panel and the
// containers the selectors and overlays use. Instantiating it gives a root with a BattleScreen
// whose references are all set; the screen is created (BattleScreen::create) once the battle
// state is in the session.
namespace qm {

// Registers "Battlefield View" (again, replacing an earlier builder).
void registerBattleScreenTemplate();

}  // namespace qm
