#pragma once
// The audio mixer asset: named groups that sources send to, each with a volume in decibels held
// in an exposed parameter ("musicVolume", "sfxVolume", ...). A group's gain is
// 10^(dB / 20) times its parent's; -80 dB and below is silence (so the settings' -1000 dB is
// silent too).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

class AudioMixer;

// dB to a linear gain: 10^(dB / 20), 0 at -80 dB and below (and for NaN).
double decibelsToGain(double db);
inline constexpr double kSilentDecibels = -80.0;

class AudioMixerGroup {
  public:
    const std::string& name() const { return name_; }
    AudioMixer& mixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    // The product of this group's and its ancestors' gains.
    double gain() const;

  private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent,
                    std::string parameter)
        : mixer_(&mixer), name_(std::move(name)), parent_(parent), parameter_(std::move(parameter)) {}
    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    std::string parameter_;
};

class AudioMixer {
  public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The client's mixer: "Master" ("masterVolume") with "Music" ("musicVolume") and "SFX"
    // ("sfxVolume") below it, all at 0 dB.
    static std::unique_ptr<AudioMixer> standard();

    const std::string& name() const { return name_; }
    // A group whose volume is the exposed parameter `parameter` (0 dB until set); a null parent
    // makes a top group. An existing name returns that group.
    AudioMixerGroup& addGroup(std::string name, std::string parameter,
                              AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* findGroup(std::string_view name) const;
    std::vector<AudioMixerGroup*> groups() const;

    // False for a name no group exposes (nothing changes). NaN is refused the same way.
    bool setFloat(std::string_view parameter, float value);
    // False (value untouched) for an unknown name.
    bool getFloat(std::string_view parameter, float& value) const;
    // Back to 0 dB.
    bool clearFloat(std::string_view parameter);

  private:
    friend class AudioMixerGroup;
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, float, std::less<>> parameters_;
};

}  // namespace qm::engine
