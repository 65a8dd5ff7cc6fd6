#pragma once
// Puts the rank and ascension screens into the running client: registers their templates, makes
// the elixir panel's and champion panels' experience bar an AscensionLevelUI driven by an
// AscensionAnim (the market's ascension hooks), and dresses the victory popup with the
// champion's experience bar, the reward scroll and the ascension (the battle result hooks).
// Installing twice changes nothing; uninstall puts the previous hooks back.
namespace qm {

void installRankViews();
void uninstallRankViews();

}  // namespace qm
