/*
 * Builds the description of the device and hands it to the engine's screen. load() starts from
 * fromMachine(), reads device.json through DataFolder and lets applyFile() lay the file's values
 * over a copy, so a bad file changes nothing. info() keeps the first result for the whole process
 * and set() replaces it, both under one mutex. applyToScreen() takes the values it is given and
 * doesn't look at the kept ones.
 */
#include "platform/device_info.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/log_console.h"
#include "platform/data_folder.h"
#include "platform/json_reader.h"

namespace qm::platform {
namespace {

using nlohmann::json;

// Read in both directions: runtimePlatformName() goes from value to name, applyFile() from name to
// value. A new platform needs an entry here, or its name comes out as "LinuxPlayer" and a file
// can't select it.
constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 5> kPlatforms{{
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
}};

// Also read both ways: fromMachine() looks up the code from LANG, languageCode() the name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kLanguages{{
    {"en", "English"}, {"fr", "French"}, {"de", "German"}, {"es", "Spanish"},
    {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},
}};

// Guards `current`, which stays empty until the first info() or set().
std::mutex mutex;
std::optional<DeviceInfo> current;

// A missing file gives an empty string, which the caller takes as unknown. Spaces and carriage
// returns at the end are dropped.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// Thrown by the field readers below and caught in applyFile(), which puts the key in its message.
struct Bad {
    std::string key;
};

// A missing key leaves `out` as it was, so a file need name only what it changes. A value of the
// wrong type throws Bad.
template <class T>
void read(const json& doc, const char* key, T& out) {
    auto it = doc.find(key);
    if (it == doc.end())
        return;
    try {
        T value = it->get<T>();
        out = std::move(value);
    } catch (const json::exception&) {
        throw Bad{key};
    }
}

// Accepts whole numbers from 1 to 100000. The integer check comes first because get<int>() alone
// would cut 1.5 down to 1.
int positive(const json& v, const char* key) {
    if (!v.is_number_integer() || v.get<std::int64_t>() <= 0 || v.get<std::int64_t>() > 100000)
        throw Bad{key};
    return v.get<int>();
}

}  // namespace

std::string_view runtimePlatformName(RuntimePlatform p) {
    for (const auto& [k, name] : kPlatforms)
        if (k == p)
            return name;
    return "LinuxPlayer";
}

std::string_view languageCode(std::string_view languageName) {
    for (const auto& [code, name] : kLanguages)
        if (name == languageName)
            return code;
    return "en";
}

bool DeviceInfo::supportsTextureFormat(std::string_view name) const {
    return std::find(textureFormats.begin(), textureFormats.end(), name) != textureFormats.end();
}

std::int64_t Device::freeDiskSpaceMB() {
    std::filesystem::path at = DataFolder::path();
    std::error_code ec;
    // statvfs needs an existing path, but the data folder may not have been made yet. The walk
    // goes up to the nearest existing parent, which is on the volume where the folder would be
    // created.
    while (!at.empty() && !std::filesystem::exists(at, ec))
        at = at.parent_path();
    struct statvfs fs{};
    if (at.empty() || ::statvfs(at.c_str(), &fs) != 0)
        return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. 1000000 blocks of
    // 4096 bytes give 3906 MB, rounded down.
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize) /
           (1024 * 1024);
}

DeviceInfo Device::fromMachine() {
    DeviceInfo info;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for an unknown value, and then memoryMB stays 0. The product is taken in 64
    // bits: 2097152 pages of 4096 bytes are 8192 MB, but the byte count doesn't fit an int.
    if (pages > 0 && pageSize > 0)
        info.memoryMB = static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
    info.textureFormats = {"RGBA32", "ARGB32", "RGB24", "DXT1", "DXT5", "BC7"};
    info.model = firstLine("/sys/devices/virtual/dmi/id/product_name");
    if (info.model.empty())
        info.model = "PC";
    struct utsname u{};
    if (::uname(&u) == 0)
        info.operatingSystem = std::string(u.sysname) + " " + u.release;
    const char* lang = std::getenv("LANG");
    // "fr_FR.UTF-8" becomes "fr". A code outside the table, such as "pl", leaves the language
    // "Unknown".
    const std::string code = lang ? std::string(lang).substr(0, 2) : "en";
    info.language = "Unknown";
    for (const auto& [k, name] : kLanguages)
        if (k == code)
            info.language = std::string(name);
    // The plain locales count as English: "C", "C.UTF-8" (cut to "C.") and "POSIX" (cut to "PO").
    if (!lang || code == "C" || code == "C." || code == "PO")
        info.language = "English";
    info.freeDiskMB = freeDiskSpaceMB();
    info.resolutions = {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    return info;
}

// `base` is a copy, so values set before a bad one is met are dropped with it. `error` must not be
// null.
std::optional<DeviceInfo> Device::applyFile(DeviceInfo base, std::string_view text,
                                            std::string* error) {
    const auto doc = readJsonOrDiscarded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "does not parse";
        return std::nullopt;
    }
    try {
        if (auto it = doc.find("platform"); it != doc.end()) {
            // A value that isn't a string becomes "", which matches no platform and is reported
            // like an unknown name.
            const std::string name = it->is_string() ? it->get<std::string>() : "";
            auto found = std::find_if(kPlatforms.begin(), kPlatforms.end(),
                                      [&](const auto& p) { return p.second == name; });
            if (found == kPlatforms.end())
                throw Bad{"platform"};
            base.platform = found->first;
        }
        read(doc, "handheld", base.handheld);
        if (auto it = doc.find("memoryMB"); it != doc.end())
            base.memoryMB = positive(*it, "memoryMB");
        read(doc, "textureFormats", base.textureFormats);
        read(doc, "model", base.model);
        read(doc, "os", base.operatingSystem);
        read(doc, "language", base.language);
        read(doc, "freeDiskMB", base.freeDiskMB);
        read(doc, "onScreenKeyboard", base.onScreenKeyboardWanted);
        if (auto it = doc.find("dpi"); it != doc.end()) {
            // Fractions are allowed here, unlike in positive(); the range is above 0 and up to
            // 10000.
            if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 10000.0)
                throw Bad{"dpi"};
            base.dpi = it->get<float>();
        }
        // Each screen member is optional by itself: a file giving only "width" keeps the base
        // height and refresh rate.
        if (auto it = doc.find("screen"); it != doc.end()) {
            if (!it->is_object())
                throw Bad{"screen"};
            if (auto w = it->find("width"); w != it->end())
                base.screen.width = positive(*w, "screen.width");
            if (auto h = it->find("height"); h != it->end())
                base.screen.height = positive(*h, "screen.height");
            if (auto r = it->find("refreshRate"); r != it->end())
                base.screen.refreshRate = positive(*r, "screen.refreshRate");
            read(*it, "fullScreen", base.fullScreen);
        }
        if (auto it = doc.find("resolutions"); it != doc.end()) {
            if (!it->is_array())
                throw Bad{"resolutions"};
            // The file's list replaces the machine's modes rather than adding to them, so an empty
            // array leaves none.
            base.resolutions.clear();
            for (const auto& r : *it) {
                if (!r.is_array() || r.size() < 2 || r.size() > 3)
                    throw Bad{"resolutions"};
                // The refresh rate may be left out: [1280, 720] becomes 1280 x 720 at 60.
                base.resolutions.push_back({positive(r[0], "resolutions"), positive(r[1], "resolutions"),
                                            r.size() == 3 ? positive(r[2], "resolutions") : 60});
            }
        }
    } catch (const Bad& bad) {
        *error = "has a bad \"" + bad.key + "\"";
        return std::nullopt;
    }
    return base;
}

DeviceInfo Device::load() {
    DeviceInfo info = fromMachine();
    std::string why;
    auto text = DataFolder::readFile("device.json", &why);
    // Without a readable device.json the machine's values stand, with no warning.
    if (!text)
        return info;
    std::string error;
    if (auto applied = applyFile(info, *text, &error))
        return *applied;
    // The reason completes the sentence, as in: Device file device.json has a bad "dpi"; the
    // device's own values stay.
    engine::writeLog(engine::LogSeverity::Warning,
                     "Device file device.json " + error + "; the device's own values stay");
    return info;
}

const DeviceInfo& Device::info() {
    // The lock is held during load(), so nothing load() calls may come back to info() or set():
    // std::mutex can't be locked twice by one thread. Holding it also means that only one thread
    // does the first load.
    std::lock_guard lock(mutex);
    if (!current)
        current = load();
    return *current;
}

void Device::set(DeviceInfo info) {
    std::lock_guard lock(mutex);
    current = std::move(info);
}

void Device::applyToScreen(const DeviceInfo& info, engine::ScreenState& screen) {
    screen.setSize(info.screen.width, info.screen.height);
    screen.setRefreshRate(info.screen.refreshRate);
    screen.setDpi(info.dpi);
    screen.setResolutions(info.resolutions);
    // Applied right after the request, so the size and mode are in force on return instead of
    // waiting for the engine's next step.
    screen.requestResolution(info.screen.width, info.screen.height, info.fullScreen);
    screen.applyPendingResolution();
}

}  // namespace qm::platform
