/*
 * Checks the short text shown beside a socket, which depends on the module kind, the socket name,
 * the linked parameter and the chosen label style. A table of cases covers the labels decided by
 * kind and name alone, using sockets without a link. Separate tests add linked parameters and then
 * walk the real inputs of the host module from the catalogue.
 */
#include "catalogue/SocketLabels.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::socket_labels_test
{
namespace
{
struct LabelCase
{
    Kind kind;
    const char* name;
    const char* hardware; // also what a patch that never chose a style shows
    const char* descriptive;
};

// Parameters for the sockets linked by index: 0 is a cutoff, 1 is something else.
const std::vector<Parameter>& linkedParameters()
{
    // Static, so that the reference returned here and the pointer labelOf takes from it stay valid
    // after the call.
    static const std::vector<Parameter> parameters{{.id = "cutoff", .name = "Cutoff"}, {.id = "rate", .name = "Rate"}};
    return parameters;
}

// Builds a throwaway socket and asks for its label. The parameters go in as a bare pointer without
// a length, so parameterIndex must be -1, 0 or 1 to stay within linkedParameters.
juce::String labelOf (Kind kind, const char* name, int parameterIndex, PatchLabelStyle style)
{
    const SocketDefinition socket{.name = name, .type = SignalType::control, .parameterIndex = parameterIndex};
    return getSocketShortLabel (kind, linkedParameters().data(), socket, style);
}

class SocketLabelRules : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P (SocketLabelRules, EachStyleReadsItsLabel)
{
    const auto& c = GetParam();
    // The index -1 means no link, which leaves the kind and the name as the only inputs to the
    // rule.
    EXPECT_EQ (labelOf (c.kind, c.name, -1, PatchLabelStyle::hardware), c.hardware);
    EXPECT_EQ (labelOf (c.kind, c.name, -1, PatchLabelStyle::notChosen), c.hardware);
    EXPECT_EQ (labelOf (c.kind, c.name, -1, PatchLabelStyle::descriptive), c.descriptive);
}

// Several names appear under two kinds to show that the kind decides: RES becomes RESONANCE on the
// multimode filter but stays RES on the ladder filter. The style is not the only source of change
// either, as FM on ironVcf already reads FREQ in the hardware style.
INSTANTIATE_TEST_SUITE_P (
    KindsAndNames, SocketLabelRules,
    ::testing::Values (
        LabelCase{kinds::host, "CV 3", "CV 3", "MOD 3"}, LabelCase{kinds::host, "PITCH", "PITCH", "PITCH"},
        LabelCase{kinds::host, "SC L", "SC L", "SC L"}, LabelCase{kinds::vca, "CV", "CV", "GAIN"},
        LabelCase{kinds::vca, "CV 2", "CV 2", "LEVEL 2"}, LabelCase{kinds::mixer, "CV", "CV", "CV"},
        LabelCase{kinds::xyMixer, "CV X", "CV X", "X POS"},
        LabelCase{kinds::complexOscillator, "CV MOD", "CV MOD", "CONTROL"},
        LabelCase{kinds::oscillator, "CV MOD", "CV MOD", "LEVEL MOD"},
        LabelCase{kinds::mixer, "CV A", "CV A", "LEVEL A"}, LabelCase{kinds::ironVcf, "FM", "FREQ", "CUTOFF"},
        LabelCase{kinds::dropsVcf, "PITCH", "FREQ", "CUTOFF"}, LabelCase{kinds::dropsVcf, "FM", "FM", "FM"},
        LabelCase{kinds::multimodeFilter, "RES", "RES", "RESONANCE"},
        LabelCase{kinds::ladderFilter, "RES", "RES", "RES"}, LabelCase{kinds::adsrEnvelope, "TRIG", "TRIG", "TRIGGER"},
        LabelCase{kinds::midiIn, "VEL", "VEL", "VELOCITY"}, LabelCase{kinds::lfo, "ENV", "ENV", "ENVELOPE"},
        LabelCase{kinds::lfo, "FREQ", "FREQ", "FREQ"}));

TEST (SocketLabels, FreqReadsCutoffOnlyWhenLinkedToACutoff)
{
    EXPECT_EQ (labelOf (kinds::ladderFilter, "FREQ", 0, PatchLabelStyle::descriptive), "CUTOFF");
    EXPECT_EQ (labelOf (kinds::ladderFilter, "FREQ", 1, PatchLabelStyle::descriptive), "FREQ");
    // The same link that gives CUTOFF above has no effect in the hardware style.
    EXPECT_EQ (labelOf (kinds::ladderFilter, "FREQ", 0, PatchLabelStyle::hardware), "FREQ");

    // Through a definition, an index past its parameters counts as no link.
    ModuleDefinition definition{.kind = kinds::ladderFilter, .parameters = linkedParameters()};
    // The definition has two parameters, so 7 is out of range. This overload receives the whole
    // definition and can see the count, unlike the bare pointer in labelOf.
    const SocketDefinition far{.name = "FREQ", .type = SignalType::control, .parameterIndex = 7};
    const SocketDefinition linked{.name = "FREQ", .type = SignalType::control, .parameterIndex = 0};
    EXPECT_EQ (getSocketShortLabel (definition, far, PatchLabelStyle::descriptive), "FREQ");
    EXPECT_EQ (getSocketShortLabel (definition, linked, PatchLabelStyle::descriptive), "CUTOFF");
}

TEST (SocketLabels, HostModulationInputsFromTheCatalogue)
{
    const auto& host = findModuleDefinition (kinds::host, 0, false);
    int modulationInputs = 0;
    for (const auto& socket : host.inputs)
    {
        const auto hardware = getSocketShortLabel (host, socket, PatchLabelStyle::hardware);
        const auto descriptive = getSocketShortLabel (host, socket, PatchLabelStyle::descriptive);
        EXPECT_EQ (hardware, socket.name);
        if (socket.name.startsWith ("CV "))
        {
            // Counted before the comparison, so the first such socket must read MOD 1. This ties
            // the number in the label to the order of the inputs.
            ++modulationInputs;
            EXPECT_EQ (descriptive, "MOD " + juce::String (modulationInputs));
        }
        else
            EXPECT_EQ (descriptive, socket.name);
    }
    // Without this total the loop would also pass if no input name began with the CV prefix.
    EXPECT_EQ (modulationInputs, 8);
}
} // namespace
} // namespace tessivane::socket_labels_test
