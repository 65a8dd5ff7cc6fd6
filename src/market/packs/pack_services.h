#pragma once
// What the pack screens give the layers below and the start-up: the pack templates registered
// with the engine, and the header's packs button behind ShellViewHooks::showOpenPackButton
// (the button registered by OpenPackButton::init). uninstall puts the shell's default back.
namespace qm {

struct PackServices {
    static void install();
    static void uninstall();
};

}  // namespace qm
