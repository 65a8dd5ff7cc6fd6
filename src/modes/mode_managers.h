#pragma once
// Puts the campaign, solo and seek managers behind the hooks the lower areas call them through:
// the session's setupSeekManager and calculateSoloFinishDate, the collection's
// getMissionsWithReward, and the loading screen's champion of a solo battle (the run's opponent
// at the match's position; other battles keep the hook that was there); the friends manager
// takes every friend push and reply of the friends service and the recruit manager answers the
// recruit steps' progress; the start-up's challenge, recruit, news-banner and friends steps and
// the header's news mark and friend banners reach these managers. The client calls install() once at start-up, before the session object
// is created; the tests of these managers call it in their set-up.
namespace qm {

struct ModeManagers {
    static void install();
    // The client's pending actions and popups for what the managers decide (the program calls
    // it after install(); tools and tests keep the recording defaults).
    static void installPresentations();
    // The managers' state back to a new application run (tests and tools).
    static void unload();
};

}  // namespace qm
