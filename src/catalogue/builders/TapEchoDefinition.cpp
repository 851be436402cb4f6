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
    setIdentity (definition, 15, "tap-echo", "Tap Echo", "Effects",
                 "Sixteen-tap stereo echo with Wyrdle Taps' per-tap L/R ping-pong routing and pendulum repeats.",
                 "TAPS", 0xFFD8B578);
    definition.inputs = {audioSocket ("L"), audioSocket ("R"), controlSocket ("TIME", 0), controlSocket ("TAIL", 1)};
    definition.outputs = {audioSocket ("L"), audioSocket ("R")};

    auto& parameters = definition.parameters;
    parameters = {
        logParameter ("time", "Time", "s", 0.02f, 4.0f, 0.375f),
        plainParameter ("tail", "Tail", "%", 0.0f, 1.0f, 0.3f),
        plainParameter ("tone", "Tone", "%", 0.0f, 1.0f, 0.68f),
        plainParameter ("mix", "Mix", "%", 0.0f, 1.0f, 0.36f),
        integerParameter ("length", "Taps", {}, 1.0f, 16.0f, 16.0f),
        choiceParameter ("routing", "Routing", 1, {"Stereo", "Ping Pong"}),
        choiceParameter ("repeat", "Repeat", 0, {"Forward", "Pendulum"}),
        plainParameter ("level", "Level", "dB", -24.0f, 6.0f, -3.0f),
    };
    parameters.reserve (42);
    for (int tap = 1; tap <= 16; ++tap)
        parameters.push_back (plainParameter ("tap" + juce::String (tap), "Tap " + juce::String (tap), "%", 0.0f, 1.0f,
                                              tapDefaults[(size_t)tap - 1]));
    parameters.push_back (makeSyncModeParameter (false));
    parameters.push_back (makeSyncDivisionParameter (9, "Time"));
    for (int tap = 1; tap <= 16; ++tap)
        parameters.push_back (choiceParameter ("panFlip" + juce::String (tap),
                                               "Tap " + juce::String (tap) + " Pan Flip", 0, {"Normal", "Flip"}));
}
} // namespace tessivane
