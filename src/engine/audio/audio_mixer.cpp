/*
 * Turns decibel settings into linear gains. The mixer owns the groups and stores one dB value per
 * exposed parameter; a group keeps only the parameter's name and looks the value up whenever its
 * gain is asked for. A setFloat() therefore shows in the next gain() call of that group and of the
 * groups below it.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace qm::engine {

double decibelsToGain(double db) {
    // The negated test also catches NaN, for which the comparison is false; testing db <=
    // kSilentDecibels instead would let NaN through to pow().
    if (!(db > kSilentDecibels))
        return 0.0;
    return std::pow(10.0, db / 20.0);
}

double AudioMixerGroup::gain() const {
    float db = 0.f;
    mixer_->getFloat(parameter_, db);
    const double own = decibelsToGain(db);
    // Recurses up to the top group: -6.0206 dB on both Music and Master gives about 0.5 * 0.5 =
    // 0.25.
    return parent_ ? own * parent_->gain() : own;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::unique_ptr<AudioMixer> AudioMixer::standard() {
    auto mixer = std::make_unique<AudioMixer>("MasterMixer");
    AudioMixerGroup& master = mixer->addGroup("Master", "masterVolume");
    mixer->addGroup("Music", "musicVolume", &master);
    mixer->addGroup("SFX", "sfxVolume", &master);
    return mixer;
}

AudioMixerGroup& AudioMixer::addGroup(std::string name, std::string parameter,
                                      AudioMixerGroup* parent) {
    // For an existing name, the parameter and parent passed in are ignored.
    if (AudioMixerGroup* existing = findGroup(name))
        return *existing;
    // try_emplace keeps a value already set, so a second group on the same parameter does not
    // reset it to 0 dB.
    parameters_.try_emplace(parameter, 0.f);
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(
        new AudioMixerGroup(*this, std::move(name), parent, std::move(parameter))));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::findGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name)
            return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_)
        out.push_back(g.get());
    return out;
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end() || std::isnan(value))
        return false;
    it->second = value;
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end())
        return false;
    value = it->second;
    return true;
}

bool AudioMixer::clearFloat(std::string_view parameter) {
    return setFloat(parameter, 0.f);
}

}  // namespace qm::engine
