#include "catalogue/StereoEffectKinds.h"
#include "catalogue/Kinds.h"

#include <algorithm>
#include <array>

namespace tessivane
{
bool isStereoEffectKind (Kind kind) noexcept
{
    static constexpr std::array<Kind, 23> stereoEffects{kinds::tapEcho,
                                                        kinds::waveshaper,
                                                        kinds::phaser,
                                                        kinds::resonator,
                                                        kinds::flanger,
                                                        kinds::springReverb,
                                                        kinds::diode,
                                                        kinds::bbdEcho,
                                                        kinds::chorus,
                                                        kinds::roomReverb,
                                                        kinds::frequencyShifter,
                                                        kinds::pitchShifter,
                                                        kinds::pitchRelay,
                                                        kinds::digitalDelay,
                                                        kinds::allPassFilter,
                                                        kinds::tenBandEq,
                                                        kinds::limiter,
                                                        kinds::granularFx,
                                                        kinds::bassMono,
                                                        kinds::fourBandParametricEq,
                                                        kinds::tiltwerk,
                                                        kinds::hallReverb,
                                                        kinds::cassette};
    // The names hide the numbers, so the order the search needs is checked here.
    static_assert (std::is_sorted (stereoEffects.begin(), stereoEffects.end()));
    return std::binary_search (stereoEffects.begin(), stereoEffects.end(), kind);
}
} // namespace tessivane
