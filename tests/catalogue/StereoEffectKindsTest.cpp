/*
 * Compares isStereoEffectKind with a hand-written set for each kind number and for a few numbers
 * beyond both ends.
 */
#include "catalogue/StereoEffectKinds.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane::stereo_effect_kinds_test
{
namespace
{
TEST (StereoEffectKinds, ExactlyTheListedKinds)
{
    // The set is the independent side of the comparison, so a kind that joins or leaves the stereo
    // effects must be changed here too.
    const std::set<Kind> stereo{kinds::tapEcho,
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
    // Starts below zero and runs past kinds::count, where the answer must be false. Testing
    // equality catches both kinds of mistake: a listed kind that answers false and an unlisted one
    // that answers true.
    for (Kind kind = -2; kind <= kinds::count + 4; ++kind)
        EXPECT_EQ (isStereoEffectKind (kind), stereo.count (kind) == 1) << kind;
}
} // namespace
} // namespace tessivane::stereo_effect_kinds_test
