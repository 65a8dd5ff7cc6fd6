#pragma once
// The asset tool's sounds, synthesised: the same call always gives the same samples.
#include "platform/sound_codec.h"

namespace qm::assets_tool {

inline constexpr int kSampleRate = 22050;

// A short percussive click: a decaying noise burst over a 2 kHz blip, 40 ms.
platform::DecodedSound synthClick();
// A sine at `frequency` Hz for `seconds`, `amplitude` 0..1 of full scale, with 5 ms fades.
platform::DecodedSound synthTone(double frequency, double seconds, double amplitude);
// A chord of whole cycles over `seconds`, so that it loops without a click.
platform::DecodedSound synthLoop(double seconds);

}  // namespace qm::assets_tool
