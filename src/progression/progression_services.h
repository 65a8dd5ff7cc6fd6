#pragma once
// Puts the progression managers behind the interfaces the lower layers call: the pending
// rewards, glory path seasons and quest definitions of MetaServices, the card records' season
// lookups, the status's quest hand-over, the session's clearQuests and the end-of-battle quest
// difference. A program calls installProgression() once at start-up, after its content source is
// set; uninstallProgression() restores every default (tests).
namespace qm {

void installProgression();
void uninstallProgression();

}  // namespace qm
