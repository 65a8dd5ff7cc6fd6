#pragma once
// Puts the progression managers behind the interfaces the lower layers call: the pending
// rewards, glory path seasons and quest definitions of MetaServices, the card records' season
// lookups, the status's quest hand-over, the session's clearQuests and the end-of-battle quest
// difference. A program calls installProgression() once at start-up, after its content source is
// set (calling it again changes nothing); uninstallProgression() puts back what was there before
// (the service defaults, the two hooks as they were).
namespace qm {

void installProgression();
void uninstallProgression();

}  // namespace qm
