/*
 * Builds the sequential switch at 4 to 16 inputs, along with the input lists of the snapshot
 * switch and the multi-output module. The switch records come from one growing record that is
 * copied at each size and kept in a table built on first use; the other two lists are made anew on
 * each call.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/KindPositions.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
using namespace builders;

std::array<ModuleDefinition, 13> buildSequentialSwitchDefinitions()
{
    std::array<ModuleDefinition, 13> table;
    ModuleDefinition working;
    setIdentity (working, kinds::sequentialSwitch, "sequential-switch", "Sequential Switch", "Signal Tools",
                 "Route one of the signal inputs to OUT. Drag the orange corner to add inputs, up to 16. Patch an "
                 "external clock into CLOCK to advance on rising edges. The first clock selects A (last active input "
                 "in Reverse). SELECT overrides CLOCK and uses a 0 to 1 range. Patch MIX directly from an LFO or "
                 "Advanced LFO to use its full -1 to +1 range. Reset selects A and arms it for the next clock. POS "
                 "reports the selected position.",
                 "SW", 0xFFBCA5EB);
    setFace (working, {512, 368, 26}, strip (110));
    working.menu.countUnit = CountUnit::inputs;
    // CLOCK, RESET and SELECT sit after D so that a smaller switch's ports keep their indices.
    working.inputs = {control ("A"),   control ("B"),   control ("C"),     control ("D"),
                      event ("CLOCK"), event ("RESET"), control ("SELECT")};
    working.outputs = {control ("OUT"), control ("POS"), event ("TRIG")};
    working.parameters = {whole ("steps", "Steps", {}, 1.0f, 4.0f, 4.0f),
                          choice ("direction", "Direction", 0, {"Forward", "Reverse", "Pendulum"})};
    // Entry 0 is the four-input switch, so n inputs are at entry n - 4, up to entry 12 for
    // sixteen.
    table[0] = working;
    for (int n = 5; n <= 16; ++n)
    {
        // Input E lands at index 7, after SELECT at 6; from E on, the nth input is at n + 2.
        working.inputs.push_back (control (letter (n - 1)));
        auto& steps = working.parameters[positions::sequential_switch::parameter::steps];
        // Both limits follow the input count, so a new switch steps through all its inputs.
        // Records already copied keep their own limits.
        steps.maximum = (float)n;
        steps.defaultValue = (float)n;
        table[(size_t)n - 4] = working;
    }
    return table;
}
} // namespace

const std::array<ModuleDefinition, 13>& sequentialSwitchDefinitions()
{
    static const auto table = buildSequentialSwitchDefinitions();
    return table;
}

std::vector<SocketDefinition> buildSnapshotSwitchInputs()
{
    // SELECT keeps port 4, where it sat when the switch had four triggers.
    std::vector<SocketDefinition> inputs (65);
    inputs[4] = control ("SELECT");
    for (int k = 1; k <= 64; ++k)
        inputs[(size_t)(k < 5 ? k - 1 : k)] = event ("TRIG " + juce::String (k));
    return inputs;
}

std::vector<SocketDefinition> buildMultiOutInputs()
{
    std::vector<SocketDefinition> inputs;
    inputs.reserve (20);
    inputs.push_back (audio ("Main L"));
    inputs.push_back (audio ("Main R"));
    // Pair p has its left input at 2 x (p - 1), so pair 9 uses 16 and 17, and LEVEL and PAN follow
    // at 18 and 19.
    for (int pair = 2; pair <= 9; ++pair)
    {
        inputs.push_back (audio (juce::String (pair) + " L"));
        inputs.push_back (audio (juce::String (pair) + " R"));
    }
    inputs.push_back (control ("LEVEL", 0));
    inputs.push_back (control ("PAN", 1));
    return inputs;
}
} // namespace tessivane
