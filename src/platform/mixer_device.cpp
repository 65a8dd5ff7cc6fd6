/*
 * Plays decoded sounds on a fixed set of SDL_mixer channels. open() claims the process-wide flag
 * and records the format the device really has, makeChunk() converts a sound to that format, and
 * play() puts it on a free channel whose number the other calls take. Each channel has a gain slot
 * that the main thread writes and an effect on the audio thread reads. The small chunk headers
 * made by play() belong to the device, while the samples stay in the shared MixerChunk.
 */
#include "platform/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace qm::platform {

// Converted samples that several voices can share. A playing header points straight into `bytes`,
// so the vector must not be resized or freed while a channel uses it.
class MixerChunk {
  public:
    std::vector<Uint8> bytes;  // the device's format
    // Bytes of one sample for all channels together, 4 for 16-bit stereo. Start offsets are
    // multiples of it.
    int frameBytes = 0;
};

namespace {
constexpr int kChannels = 32;
}  // namespace

// The effect holds raw pointers into `gains`, so this object must keep its address until the mixer
// is closed.
struct MixerDevice::State {
    std::array<std::atomic<float>, kChannels> gains{};
    std::array<Mix_Chunk*, kChannels> playingChunk{};  // freed when the channel is done
};

namespace {

std::atomic<bool> deviceOpen{false};

// Runs on the audio thread for each buffer of a channel. `len` counts bytes, so there are len / 2
// samples. The product is clamped before the cast: 30000 at gain 1.5 is 45000 and becomes 32767
// instead of leaving the 16-bit range. Relaxed order is enough because the gain publishes no other
// data.
void applyGain(int, void* stream, int len, void* arg) {
    const float gain = static_cast<std::atomic<float>*>(arg)->load(std::memory_order_relaxed);
    auto* s = static_cast<Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i) {
        const float v = static_cast<float>(s[i]) * gain;
        s[i] = static_cast<Sint16>(v > 32767.f ? 32767.f : v < -32768.f ? -32768.f : v);
    }
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(int sampleRate, int channels, std::string* error) {
    auto fail = [&](std::string text) -> std::unique_ptr<MixerDevice> {
        if (error)
            *error = std::move(text);
        return nullptr;
    };
    // Tests and claims the flag in one step. This exit leaves it set, since it belongs to the open
    // device; the failures below have to clear it, or no later open() could succeed.
    if (deviceOpen.exchange(true))
        return fail("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceOpen = false;
        return fail(std::string("SDL audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, channels, 512) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        return fail(std::string("SDL_mixer: ") + Mix_GetError());
    }
    // The device may differ from the request, so the queried rate and width are what makeChunk()
    // converts to and play() computes offsets with.
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &outChannels);
    // applyGain and makeChunk both treat device samples as Sint16, so another format cannot be
    // accepted.
    if (format != AUDIO_S16SYS) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        return fail("SDL_mixer: the device is not 16-bit");
    }
    Mix_AllocateChannels(kChannels);
    auto device = std::unique_ptr<MixerDevice>(new MixerDevice());
    device->state_ = std::make_unique<State>();
    device->rate_ = rate;
    device->channels_ = outChannels;
    return device;
}

MixerDevice::~MixerDevice() {
    // Halting and closing come first, as the audio thread may still be using the headers and gains
    // until then. The flag is cleared last, when a new open() can start from a closed subsystem.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (Mix_Chunk*& c : state_->playingChunk)
        if (c) {
            Mix_FreeChunk(c);
            c = nullptr;
        }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

std::string MixerDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::shared_ptr<MixerChunk> MixerDevice::makeChunk(const DecodedSound& sound) const {
    if (sound.samples.empty() || sound.channels <= 0 || sound.sampleRate <= 0)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.sampleRate,
                          AUDIO_S16SYS, static_cast<Uint8>(channels_), rate_) < 0)
        return nullptr;
    auto chunk = std::make_shared<MixerChunk>();
    const std::size_t inBytes = sound.samples.size() * 2;
    // SDL converts in place and the data can grow on the way, so the buffer gets len_mult times
    // the input size and is cut to the real length afterwards. For example, 2000 bytes of mono
    // become 4000 as stereo at the same rate.
    chunk->bytes.resize(inBytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(chunk->bytes.data(), sound.samples.data(), inBytes);
    if (cvt.needed) {
        cvt.buf = chunk->bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0)
            return nullptr;
        chunk->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        chunk->bytes.resize(inBytes);
    }
    chunk->frameBytes = 2 * channels_;
    return chunk;
}

int MixerDevice::play(const std::shared_ptr<MixerChunk>& chunk, double gain, bool loop,
                      double offsetSeconds) {
    if (!chunk || chunk->bytes.empty())
        return -1;
    std::size_t offset = 0;
    if (offsetSeconds > 0.0) {
        // The time is cut to whole frames before the multiplication, so playback cannot start
        // between the channels of a frame. At 44100 Hz stereo, 0.5 s is 22050 frames, or 88200
        // bytes. An offset at or past the end gives -1 without taking a channel.
        offset = static_cast<std::size_t>(offsetSeconds * rate_) * static_cast<std::size_t>(chunk->frameBytes);
        if (offset >= chunk->bytes.size())
            return -1;
    }
    // A chunk header over the shared samples; the samples outlive it (the caller keeps the
    // chunk while the voice lives).
    Mix_Chunk* header = Mix_QuickLoad_RAW(chunk->bytes.data() + offset,
                                          static_cast<Uint32>(chunk->bytes.size() - offset));
    if (!header)
        return -1;
    // The audio thread waits while the channel gets its gain and effect, so not one buffer
    // plays without them.
    SDL_LockAudio();
    // Channel -1 asks for a free one; a loop count of -1 repeats without end and 0 plays once.
    const int channel = Mix_PlayChannel(-1, header, loop ? -1 : 0);
    if (channel >= 0 && channel < kChannels) {
        // Stored before the effect is registered, so applyGain starts with this sound's gain and
        // not the one left in the slot.
        state_->gains[channel].store(static_cast<float>(gain));
        Mix_Volume(channel, MIX_MAX_VOLUME);
        Mix_RegisterEffect(channel, applyGain, nullptr, &state_->gains[channel]);
    }
    SDL_UnlockAudio();
    // A channel outside the arrays has no gain or header slot, so it is halted before its header
    // is freed.
    if (channel < 0 || channel >= kChannels) {
        if (channel >= 0)
            Mix_HaltChannel(channel);
        Mix_FreeChunk(header);
        return -1;
    }
    // A finished or stopped sound leaves its header in the slot. It is freed here when the channel
    // is reused, or in the destructor.
    if (Mix_Chunk* old = std::exchange(state_->playingChunk[channel], header))
        Mix_FreeChunk(old);
    return channel;
}

void MixerDevice::setGain(int channel, double gain) {
    // The audio thread picks the new gain up with its next buffer. The range check also lets
    // callers pass on the -1 of a failed play().
    if (channel >= 0 && channel < kChannels)
        state_->gains[channel].store(static_cast<float>(gain));
}

void MixerDevice::pause(int channel, bool paused) {
    if (channel < 0 || channel >= kChannels)
        return;
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void MixerDevice::stop(int channel) {
    if (channel >= 0 && channel < kChannels)
        Mix_HaltChannel(channel);
}

// A paused channel still counts as playing, as Mix_Playing does not look at the pause state.
bool MixerDevice::playing(int channel) const {
    return channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

}  // namespace qm::platform
