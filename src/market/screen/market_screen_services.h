#pragma once
// Puts the market screen behind the hooks of the layers below: the shell's start tab of the next
// market, the header's market shortcuts on an open market, the deck editor's cosmetic bars, and our templates. The start-up calls
// install() once; tests call it in their fixture and uninstall() after.
namespace qm {

class MarketScreenServices {
  public:
    static void install();
    static void uninstall();

  private:
    static void installDeckEditorHooks();
};

}  // namespace qm
