/*
 * Decodes WAV and Ogg Vorbis held in memory into interleaved 16-bit samples, and writes such
 * samples back as WAV. decodeSound picks the decoder by the leading bytes; SDL loads and converts
 * WAV, while vorbisfile pulls Ogg data through callbacks over the caller's bytes. Failures return
 * nullopt with a text in `error`, and a sound over the length limit is refused, not cut short.
 */
#include "platform/sound_codec.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

namespace qm::platform {
namespace {

void setError(std::string* error, std::string text) {
    // Callers who do not want the text may pass null.
    if (error)
        *error = std::move(text);
}

bool overLimit(const DecodedSound& s, const SoundLimits& limits) {
    // Samples count every channel, so 88200 stereo samples at 44100 Hz last 1 second. A sound
    // exactly at the limit passes. Both decoders check that channels is at least 1 before calling
    // this.
    return s.sampleRate > 0 &&
           static_cast<double>(s.samples.size()) / (s.channels * static_cast<double>(s.sampleRate)) >
               limits.maxSeconds;
}

std::optional<DecodedSound> decodeWav(std::string_view bytes, std::string* error,
                                      const SoundLimits& limits) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands `rw` to SDL, which closes it whether or not loading succeeds.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        setError(error, std::string("WAV does not decode: ") + SDL_GetError());
        return std::nullopt;
    }
    DecodedSound out;
    out.sampleRate = spec.freq;
    out.channels = spec.channels;
    if (out.sampleRate <= 0 || out.channels <= 0 || out.channels > 8) {
        SDL_FreeWAV(buffer);
        setError(error, "WAV has no usable format");
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        setError(error, std::string("WAV format is not supported: ") + SDL_GetError());
        return std::nullopt;
    }
    // Conversion runs in place, so the buffer needs room for its largest stage: 8-bit input
    // doubles, and 1000 bytes need 2000.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        setError(error, std::string("WAV does not convert: ") + SDL_GetError());
        return std::nullopt;
    }
    // len_cvt is set only by a conversion; input already in 16-bit system order keeps its length.
    const std::size_t bytesOut = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    out.samples.resize(bytesOut / 2);
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
    if (overLimit(out, limits)) {
        setError(error, "sound is too long");
        return std::nullopt;
    }
    return out;
}

// A read position over the caller's bytes. `at` stays within 0 and the size, which oggRead relies
// on when it subtracts.
struct OggSource {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t oggRead(void* out, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<OggSource*>(source);
    const std::size_t want = size * count;
    const std::size_t n = std::min(want, s->bytes.size() - s->at);
    std::memcpy(out, s->bytes.data() + s->at, n);
    s->at += n;
    // Like fread, the result counts whole items, not bytes; 0 tells vorbisfile that the data has
    // ended.
    return size ? n / size : 0;
}

int oggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<OggSource*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->at : s->bytes.size();
    const ogg_int64_t to = base + offset;
    // The end itself is a valid position, as vorbisfile seeks there to learn the length. A refused
    // seek leaves `at` unchanged.
    if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes.size()))
        return -1;
    s->at = static_cast<std::size_t>(to);
    return 0;
}

long oggTell(void* source) {
    return static_cast<long>(static_cast<OggSource*>(source)->at);
}

std::optional<DecodedSound> decodeOgg(std::string_view bytes, std::string* error,
                                      const SoundLimits& limits) {
    OggSource source{bytes, 0};
    OggVorbis_File file;
    // The close callback is null because the bytes belong to the caller. A seek callback makes the
    // stream seekable.
    const ov_callbacks callbacks{oggRead, oggSeek, nullptr, oggTell};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
        setError(error, "Ogg Vorbis does not decode");
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound out;
    out.sampleRate = info ? static_cast<int>(info->rate) : 0;
    out.channels = info ? info->channels : 0;
    if (out.sampleRate <= 0 || out.channels <= 0 || out.channels > 8) {
        ov_clear(&file);
        setError(error, "Ogg Vorbis has no usable format");
        return std::nullopt;
    }
    char buffer[8192];
    int section = 0;
    while (true) {
        // The arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples. One call may return
        // far less than the buffer holds, so the loop runs until 0.
        const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0)
            break;
        // Negative codes include gaps in the data; what was decoded so far is dropped.
        if (n < 0) {
            ov_clear(&file);
            setError(error, "Ogg Vorbis stream is damaged");
            return std::nullopt;
        }
        const std::size_t old = out.samples.size();
        out.samples.resize(old + static_cast<std::size_t>(n) / 2);
        std::memcpy(out.samples.data() + old, buffer, static_cast<std::size_t>(n / 2 * 2));
        // Checked after each block, so a small file that unpacks to hours of sound stops at most
        // one buffer past the limit.
        if (overLimit(out, limits)) {
            ov_clear(&file);
            setError(error, "sound is too long");
            return std::nullopt;
        }
    }
    ov_clear(&file);
    return out;
}

// Writes the lowest byte first on any host, as WAV requires: 0x01020304 becomes 04 03 02 01.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::optional<DecodedSound> decodeSound(std::string_view bytes, std::string* error,
                                        const SoundLimits& limits) {
    // Twelve bytes are what the RIFF and WAVE checks read. The upper bound keeps the size within
    // the int that SDL takes.
    if (bytes.size() < 12 || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        setError(error, "not a WAV or Ogg Vorbis file");
        return std::nullopt;
    }
    if (bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return decodeWav(bytes, error, limits);
    if (bytes.substr(0, 4) == "OggS")
        return decodeOgg(bytes, error, limits);
    setError(error, "not a WAV or Ogg Vorbis file");
    return std::nullopt;
}

std::string encodeWav(const DecodedSound& sound) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 44 of header less 8 is 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(sound.channels));
    put32(out, static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, static_cast<std::uint32_t>(sound.sampleRate * sound.channels * 2));
    put16(out, static_cast<std::uint16_t>(sound.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : sound.samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace qm::platform
