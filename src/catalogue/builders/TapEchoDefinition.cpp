/*
 * Fills in the Tap Echo record: panel, stereo sockets with CV for time and tail, and 42
 * parameters. The parameters are eight common controls, sixteen tap amounts, the tempo sync pair
 * and sixteen pan flips, in that order.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
using namespace builders;

// Amount of taps 1..16: a sparse pattern so the default echo is not a wash.
constexpr std::array<float, 16> tapDefaults{0.8f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.35f, 0.0f,
                                            0.6f, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f,  0.0f};
} // namespace

void buildTapEchoDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, kinds::tapEcho, "tap-echo", "Tap Echo", "Effects",
                 "Sixteen-tap stereo echo with Wyrdle Taps' per-tap L/R ping-pong routing and pendulum repeats.",
                 "TAPS", 0xFFD8B578);
    setFace (definition, {512, 512, 34}, strip (136), 4);
    // TIME and TAIL refer to parameters 0 and 1, so time and tail must stay first in the list.
    definition.inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("TAIL", 1)};
    definition.outputs = {audio ("L"), audio ("R")};

    auto& parameters = definition.parameters;
    parameters = {
        logarithmic ("time", "Time", "s", 0.02f, 4.0f, 0.375f),
        linear ("tail", "Tail", "%", 0.0f, 1.0f, 0.3f),
        linear ("tone", "Tone", "%", 0.0f, 1.0f, 0.68f),
        linear ("mix", "Mix", "%", 0.0f, 1.0f, 0.36f),
        whole ("length", "Taps", {}, 1.0f, 16.0f, 16.0f),
        choice ("routing", "Routing", 1, {"Stereo", "Ping Pong"}),
        choice ("repeat", "Repeat", 0, {"Forward", "Pendulum"}),
        linear ("level", "Level", "dB", -24.0f, 6.0f, -3.0f),
    };
    parameters.reserve (42);
    // Tap n has its amount at index 7 + n, so 8 to 23, while tapDefaults counts from 0.
    for (int tap = 1; tap <= 16; ++tap)
        parameters.push_back (linear ("tap" + juce::String (tap), "Tap " + juce::String (tap), "%", 0.0f, 1.0f,
                                      tapDefaults[(size_t)tap - 1]));
    parameters.push_back (makeSyncModeParameter (false));
    parameters.push_back (makeSyncDivisionParameter (9, "Time"));
    // The flips come after sync (24) and division (25), so tap n has its flip at 25 + n: tap 1 at
    // 26, tap 16 at 41.
    for (int tap = 1; tap <= 16; ++tap)
        parameters.push_back (
            choice ("panFlip" + juce::String (tap), "Tap " + juce::String (tap) + " Pan Flip", 0, {"Normal", "Flip"}));
}
} // namespace tessivane
