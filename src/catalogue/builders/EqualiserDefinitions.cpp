/*
 * Builds the parameter rows of the graphic equaliser and the parameter and socket rows of the
 * four-band parametric one. The graphic rows are grouped by type, all gains and then all Qs, while
 * the parametric rows are grouped by band. The parametric sockets refer to parameters by computed
 * index, so the two parametric builders must agree on that order.
 */
#include "base/CompactNumber.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
using namespace builders;

constexpr std::array<float, 4> parametricEqDefaultFrequencies{120.0f, 500.0f, 2200.0f, 10000.0f};

// A centre of exactly 1000 is already labelled in kHz.
juce::String bandLabel (float centre)
{
    if (centre < 1000.0f)
        return formatCompactNumber (centre) + " Hz";
    return formatCompactNumber (centre / 1000.0) + " kHz";
}
} // namespace

void buildGraphicEqParameters (std::vector<Parameter>& parameters)
{
    const auto bandCount = graphicEqBandCentres.size();
    parameters.reserve (parameters.size() + 2 * bandCount);
    // Rows may already be present, so the gains are found relative to this position, not from 0.
    const auto firstGain = parameters.size();
    for (size_t band = 0; band < bandCount; ++band)
        parameters.push_back (linear ("gain" + juce::String (band + 1), bandLabel (graphicEqBandCentres[band]), "dB",
                                      -24.0f, 24.0f, 0.0f));
    // Runs after the gain loop because each Q borrows the name of its band's gain row. Band b,
    // counted from 0, has its Q at firstGain + bandCount + b.
    for (size_t band = 0; band < bandCount; ++band)
        parameters.push_back (logarithmic ("q" + juce::String (band + 1), parameters[firstGain + band].name + " Q", {},
                                           0.25f, 12.0f, 1.41421354f));
}

void buildParametricEqInputs (std::vector<SocketDefinition>& inputs)
{
    inputs.push_back (audio ("L"));
    inputs.push_back (audio ("R"));
    for (int band = 1; band <= 4; ++band)
    {
        // Three parameters per band, in the order frequency, gain, Q: band 3 starts at 6, so its
        // sockets link to 6, 7 and 8. This holds when buildParametricEqParameters fills an empty
        // list.
        const auto first = 3 * (band - 1);
        const auto number = juce::String (band);
        inputs.push_back (control (number + " FREQ", first));
        inputs.push_back (control (number + " GAIN", first + 1));
        inputs.push_back (control (number + " Q", first + 2));
    }
}

void buildParametricEqParameters (std::vector<Parameter>& parameters)
{
    for (int band = 1; band <= 4; ++band)
    {
        const auto number = juce::String (band);
        const auto prefix = "Band " + number + " ";
        parameters.push_back (logarithmic ("frequency" + number, prefix + "Frequency", "Hz", 20.0f, 20000.0f,
                                           parametricEqDefaultFrequencies[(size_t)band - 1]));
        parameters.push_back (linear ("gain" + number, prefix + "Gain", "dB", -24.0f, 24.0f, 0.0f));
        parameters.push_back (logarithmic ("q" + number, prefix + "Q", {}, 0.1f, 10.0f, 1.0f));
    }
    // The bypass switches follow all the bands, at 12..15; placed inside the loop above they would
    // make four rows per band and break the sockets' index formula.
    for (int band = 1; band <= 4; ++band)
        parameters.push_back (choice ("bypass" + juce::String (band), "Band " + juce::String (band) + " Bypass", 0,
                                      {"Active", "Bypassed"}));
}
} // namespace tessivane
