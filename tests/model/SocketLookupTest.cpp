/*
 * Checks which socket object a module, a port number and a direction resolve to. Most checks
 * compare addresses, not contents, so the lookup has to hand back the very object held by the
 * catalogue or by the module's external state, and a null pointer where there is no such socket.
 * The helpers give modules and endpoints the same id, 1. The parameterised suites store raw counts
 * in a module and compare what it resolves to with the catalogue entry for the clamped size.
 */
#include "model/SocketLookup.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/ExternalModuleState.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::socket_lookup_test
{
namespace
{
// Leaves everything but id and kind at its default, so that a test sets just the fields its case
// is about.
Module moduleOfKind (Kind kind)
{
    Module module;
    module.id = 1;
    module.kind = kind;
    return module;
}

Endpoint input (int port)
{
    return {1, port, false};
}
Endpoint output (int port)
{
    return {1, port, true};
}

TEST (SocketLookup, CatalogueModuleAnswersItsOwnSocketsAndNothingBeyond)
{
    const auto module = moduleOfKind (kinds::multimodeFilter);
    const auto& definition = findModuleDefinition (kinds::multimodeFilter, 2, false);
    ASSERT_FALSE (definition.inputs.empty());
    ASSERT_FALSE (definition.outputs.empty());

    EXPECT_EQ (socketDefinition (module, input (0)), &definition.inputs[0]);
    EXPECT_EQ (socketDefinition (module, output (0)), &definition.outputs[0]);
    // The cast comes before the subtraction, which is therefore done in int and not in the
    // unsigned size type.
    const auto lastInput = (int)definition.inputs.size() - 1;
    EXPECT_EQ (socketDefinition (module, input (lastInput)), &definition.inputs.back());

    // A port equal to the socket count is the first one past the end. It answers null, as negative
    // ports do, down to the smallest int.
    EXPECT_EQ (socketDefinition (module, input ((int)definition.inputs.size())), nullptr);
    EXPECT_EQ (socketDefinition (module, output ((int)definition.outputs.size())), nullptr);
    EXPECT_EQ (socketDefinition (module, input (-1)), nullptr);
    EXPECT_EQ (socketDefinition (module, output (std::numeric_limits<int>::min())), nullptr);
}

// The socket comes from the module that is passed in, so a caller has to pair endpoint and module
// itself. The test above shows that input 0 exists, so the two equal answers here are not both
// null.
TEST (SocketLookup, IgnoresTheEndpointsModuleId)
{
    const auto module = moduleOfKind (kinds::multimodeFilter);
    EXPECT_EQ (socketDefinition (module, {999, 0, false}), socketDefinition (module, input (0)));
}

struct GateButtonsCase
{
    // Stored in the module unchanged, so it may lie outside the range.
    int buttons;
    int outputCount; // after clamping to 1..8
};

void PrintTo (const GateButtonsCase& c, std::ostream* os)
{
    *os << c.buttons << " buttons";
}

class GateButtonsSockets : public ::testing::TestWithParam<GateButtonsCase>
{
};

// With 100 buttons the count is clamped to 8: port 7 answers "G8" and port 8 answers null. Port
// numbers start at 0, the names at 1.
TEST_P (GateButtonsSockets, OutputsFollowTheClampedButtonCount)
{
    auto module = moduleOfKind (kinds::gateButtons);
    module.buttons = GetParam().buttons;
    const auto count = GetParam().outputCount;

    const auto* last = socketDefinition (module, output (count - 1));
    ASSERT_NE (last, nullptr);
    EXPECT_EQ (last->name, "G" + juce::String (count));
    EXPECT_EQ (socketDefinition (module, output (count)), nullptr);
    EXPECT_EQ (&definitionOf (module), &gateButtonsDefinition (count));
}

INSTANTIATE_TEST_SUITE_P (Counts, GateButtonsSockets,
                          ::testing::Values (GateButtonsCase{-5, 1}, GateButtonsCase{0, 1}, GateButtonsCase{1, 1},
                                             GateButtonsCase{4, 4}, GateButtonsCase{8, 8}, GateButtonsCase{9, 8},
                                             GateButtonsCase{100, 8}));

// The presence of an external state decides, not the kind: 71 and 2 answer from the same
// description as the external kind. The modules share the state through its pointer, which is why
// addresses into it can be compared.
TEST (SocketLookup, ExternalDescriptionWinsWhateverTheKind)
{
    auto state = std::make_shared<ExternalModuleState>();
    state->definition.kind = kinds::external;
    state->definition.inputs = {{"In", SignalType::audio, -1, false, "in"},
                                {"Mod", SignalType::control, -1, false, "mod"}};
    state->definition.outputs = {{"Out", SignalType::audio, -1, false, "out"}};

    for (const Kind kind : {kinds::external, 71, 2})
    {
        auto module = moduleOfKind (kind);
        module.externalState = state;
        EXPECT_EQ (&definitionOf (module), &state->definition) << "kind " << kind;
        EXPECT_EQ (socketDefinition (module, input (1)), &state->definition.inputs[1]) << "kind " << kind;
        EXPECT_EQ (socketDefinition (module, input (2)), nullptr) << "kind " << kind;
        EXPECT_EQ (socketDefinition (module, output (0)), &state->definition.outputs[0]) << "kind " << kind;
        EXPECT_EQ (socketDefinition (module, output (1)), nullptr) << "kind " << kind;
    }
}

TEST (SocketLookup, ExternalModuleWithoutDescriptionHasNoSockets)
{
    const auto module = moduleOfKind (kinds::external);
    EXPECT_EQ (socketDefinition (module, input (0)), nullptr);
    EXPECT_EQ (socketDefinition (module, output (0)), nullptr);
}

struct SizedCase
{
    Kind kind;
    int extraInputs;
    bool submixes;
    // The size handed to the catalogue: the kind's base count plus the extra inputs, after
    // clamping.
    int expectedSize;
};

void PrintTo (const SizedCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " extra " << c.extraInputs << (c.submixes ? " submixes" : "");
}

class SizedKindSockets : public ::testing::TestWithParam<SizedCase>
{
};

// A sequential switch with 5 extra inputs is looked up as 4 + 5 = 9, a mixer with 3 as 2 + 3 = 5.
// The submix flag does not change the size; it goes to the catalogue as an argument of its own.
TEST_P (SizedKindSockets, AskTheLookupForTheStoredInputCount)
{
    const auto& c = GetParam();
    auto module = moduleOfKind (c.kind);
    module.extraInputs = c.extraInputs;
    module.submixes = c.submixes;
    const auto& expected = findModuleDefinition (c.kind, c.expectedSize, c.submixes);
    EXPECT_EQ (&definitionOf (module), &expected);
    // Needed before the next check, which takes the last output and would have none to take from
    // an empty list.
    ASSERT_FALSE (expected.outputs.empty());
    EXPECT_EQ (socketDefinition (module, output ((int)expected.outputs.size() - 1)), &expected.outputs.back());
}

INSTANTIATE_TEST_SUITE_P (
    Sizes, SizedKindSockets,
    ::testing::Values (SizedCase{kinds::mixer, 3, false, 5}, SizedCase{kinds::cvMixer, 2, true, 4},
                       SizedCase{kinds::cvMixer, 2, false, 4}, SizedCase{kinds::sequentialSwitch, 0, false, 4},
                       SizedCase{kinds::sequentialSwitch, 5, false, 9}, SizedCase{kinds::passiveMixer, 14, false, 16},
                       // Counts from unchecked files must not overflow the size.
                       SizedCase{kinds::sequentialSwitch, std::numeric_limits<int>::max(), false, 16},
                       SizedCase{kinds::passiveMixer, std::numeric_limits<int>::min(), false, 2}));
} // namespace
} // namespace tessivane::socket_lookup_test
