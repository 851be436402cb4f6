/*
 * Exercises changing the number of pads or buttons on a controller module. remapControllerOutput
 * is checked row by row first; later tests call setControllerCount on a small patch and look at
 * what refers to the controller: cables, meters, macros, mappings, locks and the surrounding
 * group. A change that drops pads must leave no reference to a lost output or parameter, so the
 * tests that wire cables end by validating the patch.
 */
#include "model/ControllerShapes.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/DefaultPatches.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/PatchValidation.h"

#include <gtest/gtest.h>

namespace tessivane::controller_shapes_test
{
namespace
{
// Module ids, not positions: patchWith puts the controller at index 0 and the listener at index 1.
constexpr int controller = 1;
constexpr int listener = 2; // a Multimode Filter

Cable outOf (int port, int listenerInput = 0)
{
    return {{controller, port, true}, {listener, listenerInput, false}, false};
}

std::vector<int> outputsFrom (const Patch& patch)
{
    std::vector<int> ports;
    for (const auto& cable : patch.cables)
        if (cable.from.module == controller)
            ports.push_back (cable.from.port);
    return ports;
}

Patch patchWith (Kind kind)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (controller, kind, 0.0f, 0.0f),
                     makeCatalogueModule (listener, kinds::multimodeFilter, 1200.0f, 0.0f)};
    return patch;
}

PerformanceElement meterOn (int id, int port, int rightPort)
{
    PerformanceElement meter;
    meter.id = id;
    meter.kind = PerformanceElementKind::stereoBarMeter;
    meter.width = 400.0f;
    meter.height = 400.0f;
    meter.connection = {controller, port, rightPort};
    return meter;
}

// validatePatch returns an empty string when it finds nothing wrong. Comparing strings, instead of
// testing for emptiness, puts its message into the failure output.
void expectValid (const Patch& patch)
{
    bool needsDelay = false;
    EXPECT_EQ (validatePatch (patch, needsDelay), juce::String());
}

//==============================================================================
struct OutputMove
{
    Kind kind;
    // from and to are pad or button counts. output is an index under the old count and expected
    // the index under the new one, or -1 if that output is gone.
    int from;
    int to;
    int output;
    int expected;
};

void PrintTo (const OutputMove& c, std::ostream* os)
{
    *os << "kind " << c.kind << " " << c.from << "->" << c.to << " output " << c.output;
}

class ControllerOutputs : public ::testing::TestWithParam<OutputMove>
{
};

TEST_P (ControllerOutputs, MoveWithTheirPadOrDisappear)
{
    const auto& c = GetParam();
    EXPECT_EQ (remapControllerOutput (c.kind, c.from, c.to, c.output), c.expected);
}

// The pad rows follow one layout: shared outputs 0 to 2, then the notes from 3, then the triggers
// from 3 plus the pad count. Pad 2's trigger is 3 + 16 + 1 = 20 with 16 pads and 3 + 8 + 1 = 12
// with 8. Gate buttons keep their index as long as the button exists.
INSTANTIATE_TEST_SUITE_P (
    Cases, ControllerOutputs,
    ::testing::Values (OutputMove{kinds::pads, 16, 8, 2, 2},   // TRIG is shared
                       OutputMove{kinds::pads, 16, 8, 4, 4},   // pad 2's note
                       OutputMove{kinds::pads, 16, 8, 13, -1}, // pad 11's note
                       OutputMove{kinds::pads, 16, 8, 20, 12}, // pad 2's trigger
                       OutputMove{kinds::pads, 16, 8, 28, -1}, // pad 10's trigger
                       OutputMove{kinds::pads4, 4, 16, 7, 19}, // pad 1's trigger after the 16 notes
                       OutputMove{kinds::pads4, 4, 16, 6, 6},  // pad 4's note
                       OutputMove{kinds::pads4, 4, 8, 11, -1}, // past the last old output
                       OutputMove{kinds::pads, 16, 4, -1, -1}, OutputMove{kinds::gateButtons, 4, 2, 1, 1},
                       OutputMove{kinds::gateButtons, 4, 2, 2, -1}));

//==============================================================================
TEST (PadsCount, SixteenToEightRepairsCablesMetersMacrosAndParameters)
{
    auto patch = patchWith (kinds::pads);
    auto& pads = patch.modules[0];
    pads.instanceToken = 5;
    for (int pad = 0; pad < 16; ++pad)
    {
        pads.parameters[(size_t)pad] = (float)(40 + pad);
        pads.cc[(size_t)pad] = pad;
        pads.locks[(size_t)pad] = true;
    }
    // Outputs 28 and 13 belong to pads 10 and 11 and lose their cables. 20 becomes 12 and 4 stays,
    // which leaves {12, 4} in cable order.
    patch.cables = {outOf (28), outOf (20, 1), outOf (4, 2), outOf (13, 3)};
    // The first meter loses its left output, so its right one, 20, takes the left side as 12. The
    // second loses its only output and ends up unconnected; the third loses just its right side.
    patch.performanceElements = {meterOn (1, 28, 20), meterOn (2, 28, -1), meterOn (3, 20, 28)};
    // Parameter 10 goes with pad 11, while 7 is the last to stay. A macro left without targets
    // falls back to 0; macro 2 keeps its target and its 0.4.
    patch.macros[0] = {{{controller, 10}}, 0.4f, {}};
    patch.macros[1] = {{{controller, 10}, {controller, 3}}, 0.4f, {}};
    patch.macros[2] = {{{controller, 7}}, 0.4f, {}};

    EXPECT_TRUE (controllerCountDisconnects (patch, pads, 8));
    setControllerCount (patch, controller, 8);
    const auto& eight = patch.modules[0];

    EXPECT_EQ (eight.kind, kinds::pads8);
    // The kind changes from pads to pads8, so the token is cleared. Gate buttons keep their kind
    // when they grow, and with it their token.
    EXPECT_EQ (eight.instanceToken, 0u);
    EXPECT_EQ (outputsFrom (patch), (std::vector<int>{12, 4}));

    EXPECT_EQ (eight.parameters[7], 47.0f);
    EXPECT_EQ (eight.cc[7], 7);
    EXPECT_TRUE (eight.locks[7]);
    // Slots past the eighth pad must not keep old data: they return to 0, no controller (-1) and
    // unlocked.
    for (size_t slot = 8; slot < 16; ++slot)
    {
        EXPECT_EQ (eight.parameters[slot], 0.0f) << slot;
        EXPECT_EQ (eight.cc[slot], -1) << slot;
        EXPECT_FALSE (eight.locks[slot]) << slot;
    }

    EXPECT_EQ (patch.performanceElements[0].connection, (PerformanceConnection{controller, 12, -1}));
    EXPECT_EQ (patch.performanceElements[1].connection, (PerformanceConnection{-1, -1, -1}));
    EXPECT_EQ (patch.performanceElements[2].connection, (PerformanceConnection{controller, 12, -1}));

    EXPECT_TRUE (patch.macros[0].targets.empty());
    EXPECT_EQ (patch.macros[0].value, 0.0f);
    ASSERT_EQ (patch.macros[1].targets.size(), 1u);
    EXPECT_EQ (patch.macros[2].targets.size(), 1u);
    EXPECT_EQ (patch.macros[2].value, 0.4f);

    expectValid (patch);
}

TEST (PadsCount, FourToSixteenGivesNewPadsTheirDefaultNotes)
{
    auto patch = patchWith (kinds::pads4);
    patch.cables = {outOf (7)}; // pad 1's trigger
    EXPECT_FALSE (controllerCountDisconnects (patch, patch.modules[0], 16));

    setControllerCount (patch, controller, 16);

    EXPECT_EQ (patch.modules[0].kind, kinds::pads);
    EXPECT_EQ (outputsFrom (patch), (std::vector<int>{19}));
    const auto& definition = definitionOf (patch.modules[0]);
    for (size_t pad = 4; pad < 16; ++pad)
        EXPECT_EQ (patch.modules[0].parameters[pad], definition.parameters[pad].defaultValue) << pad;
    expectValid (patch);
}

TEST (GateButtonsCount, NewButtonsStartWithTheDefaultModeUnmappedAndUnlocked)
{
    auto patch = patchWith (kinds::gateButtons);
    auto& buttons = patch.modules[0];
    buttons.buttons = 2;
    buttons.instanceToken = 3;
    // Slots 2 and 3 lie outside a two-button module but hold leftover values. Growing to four has
    // to reset them, or old modes, mappings and locks would appear on the new buttons.
    for (size_t slot = 2; slot < 4; ++slot)
    {
        buttons.parameters[slot] = 1.0f;
        buttons.cc[slot] = 20;
        buttons.locks[slot] = true;
    }

    setControllerCount (patch, controller, 4);

    const auto& grown = patch.modules[0];
    EXPECT_EQ (grown.buttons, 4);
    EXPECT_EQ (grown.instanceToken, 3u); // the kind stays, and so does the runtime
    for (size_t slot = 2; slot < 4; ++slot)
    {
        EXPECT_EQ (grown.parameters[slot], gateButtonsDefinition (4).parameters[slot].defaultValue);
        EXPECT_EQ (grown.cc[slot], -1);
        EXPECT_FALSE (grown.locks[slot]);
    }
}

// Pads accept 4, 8 or 16, gate buttons 1 to 8. A filter accepts no count at all, which
// controllerButtonCount reports as nullopt.
TEST (ControllerCounts, OnlyTheKindsOwnCountsAreValid)
{
    const auto pads = makeCatalogueModule (1, kinds::pads, 0.0f, 0.0f);
    const auto buttons = makeCatalogueModule (1, kinds::gateButtons, 0.0f, 0.0f);
    const auto filter = makeCatalogueModule (1, kinds::multimodeFilter, 0.0f, 0.0f);

    for (int count : {4, 8, 16})
        EXPECT_TRUE (isValidControllerButtonCount (pads, count)) << count;
    for (int count : {0, 1, 5, 12, 32})
        EXPECT_FALSE (isValidControllerButtonCount (pads, count)) << count;
    for (int count = 1; count <= 8; ++count)
        EXPECT_TRUE (isValidControllerButtonCount (buttons, count)) << count;
    EXPECT_FALSE (isValidControllerButtonCount (buttons, 0));
    EXPECT_FALSE (isValidControllerButtonCount (buttons, 9));
    EXPECT_FALSE (isValidControllerButtonCount (filter, 4));
    EXPECT_EQ (controllerButtonCount (filter), std::nullopt);
}

TEST (ControllerCounts, GrowingGrowsTheGroup)
{
    auto patch = patchWith (kinds::pads4);
    const auto box = moduleBox (patch.modules[0]);
    patch.groups.push_back ({1,
                             {controller},
                             box.getX() - 24.0f,
                             box.getY() - 24.0f,
                             box.getWidth() + 48.0f,
                             box.getHeight() + 48.0f,
                             {},
                             0});

    setControllerCount (patch, controller, 16);

    // If the box had not changed, the containment check below would pass even with a group that
    // never grew. Its 0.01 margin allows for float rounding at the edges.
    ASSERT_NE (moduleBox (patch.modules[0]), box);
    EXPECT_TRUE (groupInnerArea (patch.groups[0]).expanded (0.01f).contains (moduleBox (patch.modules[0])));
}
} // namespace
} // namespace tessivane::controller_shapes_test
