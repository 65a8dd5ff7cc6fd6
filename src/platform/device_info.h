#pragma once
// What the program knows of the device: platform kind, mobile and handheld flags, memory,
// texture formats, screen (size, dpi, modes, refresh rate), model, operating system, language,
// free disk space and whether it has an on-screen keyboard (never on a desktop).
//
// Read from the machine, then overridden by "device.json" in the data folder when present (so a
// desktop can stand in for a phone); tests set it directly. The file is outside input: one that
// does not parse or holds a value of the wrong type is ignored whole, with one warning line.
//
//   {"platform": "Android", "handheld": true, "memoryMB": 1024, "textureFormats": ["ETC2"],
//    "dpi": 320, "model": "Pixel", "os": "Android 14", "language": "French", "freeDiskMB": 500,
//    "onScreenKeyboard": true,
//    "screen": {"width": 1080, "height": 2400, "refreshRate": 60, "fullScreen": true},
//    "resolutions": [[1080, 2400, 60]]}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/screen.h"

namespace qm::platform {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

std::string_view runtimePlatformName(RuntimePlatform p);
// The two-letter code of a language name ("French" -> "fr"); "en" for a name not known.
std::string_view languageCode(std::string_view languageName);

struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool handheld = false;
    int memoryMB = 0;
    std::vector<std::string> textureFormats;
    std::string model;
    std::string operatingSystem;
    std::string language = "English";
    // Free space where the data folder lives; -1 when unknown.
    std::int64_t freeDiskMB = -1;
    bool onScreenKeyboardWanted = false;
    // The screen as the device reports it.
    engine::Resolution screen{1920, 1080, 60};
    bool fullScreen = false;
    float dpi = 96.f;
    std::vector<engine::Resolution> resolutions;

    bool isMobile() const {
        return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
    }
    // A desktop never shows one, whatever a file says.
    bool onScreenKeyboard() const { return isMobile() && onScreenKeyboardWanted; }
    bool supportsTextureFormat(std::string_view name) const;
};

class Device {
  public:
    // The values in force: load()'s on first use, or what set() gave.
    static const DeviceInfo& info();
    static void set(DeviceInfo info);
    // The machine's values.
    static DeviceInfo fromMachine();
    // The machine's values under the data folder's "device.json".
    static DeviceInfo load();
    // Applies a device file's text over `base`; none (with `error` set) when it is bad.
    static std::optional<DeviceInfo> applyFile(DeviceInfo base, std::string_view json,
                                               std::string* error);
    // Gives the engine's screen the device's size, mode, modes, dpi and refresh rate.
    static void applyToScreen(const DeviceInfo& info, engine::ScreenState& screen);
    // Live free space, in megabytes, of the volume holding the data folder; -1 when unknown.
    static std::int64_t freeDiskSpaceMB();
};

}  // namespace qm::platform
