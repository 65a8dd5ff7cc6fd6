#pragma once
// Puts the campaign, solo and seek managers behind the hooks the lower areas call them through:
// the session's setupSeekManager and calculateSoloFinishDate, and the collection's
// getMissionsWithReward. The client calls install() once at start-up, before the session object
// is created; the tests of these managers call it in their set-up.
namespace qm {

struct ModeManagers {
    static void install();
    // The managers' state back to a new application run (tests and tools).
    static void unload();
};

}  // namespace qm
