/*
 * Fills the processor table's rows for the utility kinds with pointers to their functions and to
 * rules about notes and bypass. A kind with a processor first gets its whole row from a row helper
 * and then has single fields set, so the helper's assignment has to come first or it would wipe
 * those settings. The hooks must agree with what the processors do, above all on bypass and on
 * whether a note's flag survives.
 */
#pragma once

#include "catalogue/KindPositions.h"
#include "modules/BypassRouting.h"
#include "modules/NotePassing.h"
#include "modules/ProcessorRows.h"
#include "modules/sequencing/NoteSelectionSettings.h"
#include "modules/utility/BassMono.h"
#include "modules/utility/LogicComparator.h"
#include "modules/utility/MotionSources.h"
#include "modules/utility/Quantizer.h"
#include "modules/utility/SignalUtilities.h"
#include "modules/utility/SlewState.h"
#include "modules/utility/Vca.h"

// The utility kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addUtilityProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;
    // The shifted 1 is 64 bits wide, as an int would be too narrow for input numbers above 31;
    // input must lie in 0 to 63.
    constexpr auto bit = [] (int input) { return std::uint64_t{1} << input; };

    rows[kinds::vca] = pairOutputRow (&processVca, &makeVcaState, 0b11);
    rows[kinds::vca].publishDisplay = &publishVcaDisplay;
    rows[kinds::bassMono] = parameterPreparedRow (&processBassMono, &makeBassMonoState, &prepareBassMonoNode);

    // Tilt and motion share one processor, state and set-up, so a change to one of these functions
    // reaches both kinds.
    rows[kinds::tilt] = parameterPreparedRow (&processMotionSource, &makeMotionSourceState, &prepareMotionSourceNode);
    rows[kinds::motion] = parameterPreparedRow (&processMotionSource, &makeMotionSourceState, &prepareMotionSourceNode);
    rows[kinds::signalMath] = pairOutputRow (&processSignalMath, &makeSignalMathState, 0b1);
    // processRectifier works from the current sample alone, so there is no state to make.
    rows[kinds::rectifier] = pairOutputRow (&processRectifier, nullptr, 0b1);
    rows[kinds::cvShaper] = pairOutputRow (&processCvShaper, &makeCvShaperState, 0b1);
    rows[kinds::slewGlide] = pairOutputRow (&processSlew, &makeSlewState, 0b1);
    // Both hooks run the same function, so the knob positions are renewed and the cached times
    // dropped whichever one is called.
    rows[kinds::slewGlide].prepareBlock = &refreshSlewParameters;
    rows[kinds::slewGlide].refreshParameters = &refreshSlewParameters;
    rows[kinds::cvShaper].prepareBlock = rows[kinds::cvShaper].refreshParameters = &prepareCvShaperNode;
    rows[kinds::signalMath].publishDisplay = &publishSignalMathDisplay;
    rows[kinds::cvShaper].publishDisplay = &publishCvShaperDisplay;

    rows[kinds::vca].settledRun = &vcaSettledRun;

    rows[kinds::logicComparator] = processorRow (&processLogicComparator, &makeLogicState);
    rows[kinds::quantizer] = processorRow (&processQuantizer, &makeQuantizerState);

    // processQuantizer takes its note mask from NoteSelectionSettings; without them the mask is 0
    // and the pitch is not snapped.
    rows[kinds::quantizer].configure = &configureNoteSelection;

    // Activity lights: four decaying values, six for the springs; the mixers light channels or inputs.
    for (const Kind kind : {kinds::quantizer, kinds::logicComparator, kinds::signalMath, kinds::rectifier})
    {
        rows[(size_t)kind].display.activity = DisplayTraits::Activity::firstValues;
        rows[(size_t)kind].display.activityValues = 4;
    }

    for (const Kind kind : {kinds::vca, kinds::slewGlide})
        rows[(size_t)kind].display.scopeHistory = true;

    rows[kinds::vca].passNotes = &note_passing::vca;
    rows[kinds::slewGlide].passNotes = &note_passing::firstInput;
    rows[kinds::signalMath].passNotes = &note_passing::signalMath;
    rows[kinds::rectifier].passNotes = &note_passing::rectifier;
    rows[kinds::quantizer].passNotes = &note_passing::patchedFirstInputWhileBypassed;
    rows[kinds::quantizer].bypassedPassesNotes = &note_passing::quantizerPassesWhileBypassed;
    // While it shapes, processCvShaper writes an unflagged value, so notes get through its bypass
    // but not its curve.
    rows[kinds::cvShaper].passNotes = &note_passing::firstInputWhileBypassed;
    rows[kinds::vca].bypassPasses = &bypass_routing::audioInputs;
    // Matches the bypass branches of these processors, which copy a single input; signal math
    // passes A and drops B.
    for (const Kind kind : {kinds::slewGlide, kinds::quantizer, kinds::signalMath, kinds::rectifier, kinds::cvShaper})
        rows[(size_t)kind].bypassPasses = &bypass_routing::firstInput;
    for (const Kind kind : {kinds::logicComparator, kinds::signalMath})
        rows[(size_t)kind].followedInputs = bit (two_signal_tools::input::a) | bit (two_signal_tools::input::b);
    rows[kinds::rectifier].followedInputs = ~std::uint64_t{0};

    // Gives the node its parameter definitions; without them processSlew ignores UP and DOWN and
    // uses the plain knob times.
    rows[kinds::slewGlide].setUpNode = &setUpSlewNode;
    rows[kinds::tilt].setUpNode = &setUpMotionSourceNode;
    rows[kinds::motion].setUpNode = &setUpMotionSourceNode;
    // A text note is no part of the graph.
    rows[kinds::text].makesNoNodes = true;
}
} // namespace tessivane
