#pragma once
// Which layout the client shows: the small-screen (" Mobile") variants on phones, the big-screen
// ones on tablets and desktops. A phone is a mobile device whose screen is wider than 1.6 : 1 and
// smaller than 30 square inches; the developer switch forceMobile makes any device count as a
// small-screen mobile one. A dpi of 0 or less gives no size, so never a small screen.
// Static state; main thread only.
namespace qm {

class GamePlatform {
  public:
    static constexpr float MIN_RATIO_MOBILE_UI = 1.6f;
    static constexpr float minSizeScreenForTablet = 30.f;

    static bool hasToShowSmallScreenUI();
    static bool isMobileDevice();
    static bool forceMobile() { return forceMobile_; }
    static void switchForceMobile() { forceMobile_ = !forceMobile_; }
    static void setForceMobile(bool on) { forceMobile_ = on; }

    // The rule on given values (pixels and dots per inch).
    static bool isSmallScreen(bool mobilePlatform, int width, int height, float dpi);

  private:
    static inline bool forceMobile_ = false;
};

}  // namespace qm
