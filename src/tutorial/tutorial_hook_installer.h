#pragma once
// Puts the tutorial's real operations into the hook tables of the layers below it (the battle
// flow's, the UI toolkit's, the shell's start-up, menus and views, the collection's, the
// market's, the progression's and the modes'), once at start-up. Each lower library's tests keep
// their defaults, which behave as if no tutorial ran. Main thread only.
namespace qm {

class TutorialHookInstaller {
  public:
    static void install();
    // Only the battle flow's table and the battle session's hooks, for tools that play a battle
    // without the shell.
    static void installBattle();
};

}  // namespace qm
