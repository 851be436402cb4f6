// Kinds whose inner maths was made cheaper with approximations (inline exp2, log2 and tanh, block-wise
// coefficient work) still sound as they did: small patches of them render within -100 dB of full
// scale of the output recorded before the change (tests/fixtures/previous-output.f32). The patches
// cover the modulated cutoff glide of the Multimode Filter on its twelve and twenty-four dB paths, the
// Tape Echo's saturating record heads driven hard, and the Digital Delay's wobbling time.
//
// A change that alters these kinds' sound on purpose records the fixture again (RecordedOutput.h).

#include "RecordedOutput.h"

namespace tessivane::test::previous_output
{
namespace
{
constexpr int recordedSamples = 8192;

// The patch: a saw and noise through filters whose cutoffs LFOs sweep, a Tape Echo driven into its
// saturation with flutter and hiss, and a Digital Delay whose time wobbles.
std::vector<Probe> buildPatch (PatchPlayer& player)
{
    const auto saw = player.add (1, kinds::oscillator).id;
    player.set (saw, "wave", 2.0f);
    player.set (saw, "tune", -15.0f);
    const auto noise = player.add (2, kinds::noise).id;
    const auto sweep = player.add (3, kinds::lfo).id;
    player.set (sweep, "rate", 7.0f);

    const auto bandPass = player.add (10, kinds::multimodeFilter).id;
    player.set (bandPass, "cutoff", 900.0f);
    player.set (bandPass, "resonance", 0.6f);
    player.set (bandPass, "mode", 1.0f);
    player.connect (saw, 0, bandPass, 0);
    player.connect (sweep, 0, bandPass, 1);

    const auto lowPass24 = player.add (11, kinds::multimodeFilter).id;
    player.set (lowPass24, "cutoff", 2000.0f);
    player.set (lowPass24, "resonance", 0.85f);
    player.set (lowPass24, "mode", 3.0f);
    player.connect (noise, 0, lowPass24, 0);
    player.connect (sweep, 0, lowPass24, 1);

    const auto echo = player.add (20, kinds::tapeEcho).id;
    player.set (echo, "time", 0.05f);
    player.set (echo, "feedback", 0.97f);
    player.set (echo, "mix", 0.6f);
    player.set (echo, "flutter", 0.8f);
    player.set (echo, "noise", 0.3f);
    player.connect (bandPass, 0, echo, 0);

    const auto delay = player.add (30, kinds::digitalDelay).id;
    player.set (delay, "time", 0.04f);
    player.set (delay, "feedback", 0.7f);
    player.set (delay, "mix", 0.5f);
    const auto wobble = player.add (31, kinds::lfo).id;
    player.set (wobble, "rate", 3.0f);
    player.set (wobble, "depth", 0.05f);
    player.connect (lowPass24, 0, delay, 0);
    player.connect (wobble, 0, delay, 2);

    return {{bandPass, 0}, {lowPass24, 0}, {echo, 0}, {echo, 1}, {delay, 0}};
}

TEST (PreviousOutput, ApproximatedKindsStayWithinMinus100DecibelsOfTheirRecordedOutput)
{
    PatchPlayer player (48000.0, 64);
    const auto probes = buildPatch (player);
    expectRecordedOutput (player, probes, "previous-output.f32", recordedSamples);
}
} // namespace
} // namespace tessivane::test::previous_output
