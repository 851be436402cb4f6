// The one place that names every kind's processor. A kind without a row outputs silence.

#include "modules/ProcessorTable.h"

#include "catalogue/Kinds.h"
#include "engine/TapEchoState.h"
#include "modules/effects/DiodeClipper.h"
#include "modules/effects/EnvelopeFollower.h"
#include "modules/effects/StereoEffectStage.h"
#include "modules/effects/Waveshaper.h"
#include "modules/envelopes/EnvelopeSetUp.h"
#include "modules/filters/Filter3550.h"
#include "modules/filters/LadderFilter.h"
#include "modules/filters/MultimodeFilter.h"
#include "modules/routing/AudioPorts.h"
#include "modules/routing/Mixers.h"
#include "modules/utility/SlewState.h"
#include "modules/sequencing/ArpeggiatorSetUp.h"

namespace tessivane
{
namespace
{
// A hosted plug-in renders outside the pass: its node's outputs stay as they are.
void leaveOutputs (BlockContext&, ModuleNode&, int, int) noexcept {}

constexpr KindProcessor audioPortRow (KindProcessor::Process process) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = &makeAudioPortState;
    row.prepareBlock = &prepareAudioPortNode;
    return row;
}

constexpr KindProcessor stateOnlyRow (KindProcessor::MakeState makeState) noexcept
{
    KindProcessor row;
    row.makeState = makeState;
    return row;
}

// A mixer: its outputs take a stereo cable's image.
constexpr KindProcessor mixerRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                  std::uint64_t stereoCapableOutputs) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = makeState;
    row.stereoCapableOutputs = stereoCapableOutputs;
    return row;
}

constexpr ProcessorTable::Rows makeRows() noexcept
{
    ProcessorTable::Rows rows{};
    rows[kinds::audioOutput] = audioPortRow (&processAudioOutput);
    rows[kinds::audioMultiOut] = audioPortRow (&processAudioMultiOut);
    rows[kinds::audioInput] = audioPortRow (&processAudioInput);
    rows[kinds::sidechainInput] = audioPortRow (&processSidechainInput);

    rows[kinds::adsrEnvelope] = stateOnlyRow (&makeAdsrState);
    rows[kinds::dahdEnvelope] = stateOnlyRow (&makeDahdState);
    rows[kinds::arpeggiator] = stateOnlyRow (&makeArpeggiatorState);
    rows[kinds::slewGlide] = stateOnlyRow (&makeSlewState);

    rows[kinds::mixer] = mixerRow (&processChannelMixer, &makeChannelMixerState, 0b1);
    rows[kinds::advancedMixer] = mixerRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::stereoMixer] = mixerRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::stereoAdvancedMixer] = mixerRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::passiveMixer] = mixerRow (&processPassiveMixer, nullptr, 0b1);
    rows[kinds::cvMixer] = mixerRow (&processCvMixer, &makeCvMixerState, 0b11);
    rows[kinds::xyMixer] = mixerRow (&processXyMixer, &makeXyMixerState, 0b1);

    rows[kinds::multimodeFilter].process = &processMultimodeFilterNode;
    rows[kinds::multimodeFilter].makeState = &makeMultimodeFilterState;
    rows[kinds::ladderFilter].process = &processLadderFilter;
    rows[kinds::ladderFilter].makeState = &makeLadderState;
    rows[kinds::envelopeFollower].process = &processEnvelopeFollower;
    rows[kinds::envelopeFollower].makeState = &makeEnvelopeFollowerState;
    rows[kinds::filter3550].process = &processFilter3550Node;
    rows[kinds::filter3550].makeState = &makeFilter3550State;

    rows[kinds::tapEcho] = stereoStageRow (&setUpTapEchoRuntime);
    rows[kinds::waveshaper] = stereoStageRow<&waveshaperEffect> (&makeWaveshaperState);
    rows[kinds::phaser] = stereoStageRow();
    rows[kinds::resonator] = stereoStageRow();
    rows[kinds::flanger] = stereoStageRow();
    rows[kinds::diode] = stereoStageRow<&diodeEffect> (&makeDiodeState);
    rows[kinds::diode].prepareBlock = &prepareDiodeBlock;
    rows[kinds::bbdEcho] = stereoStageRow();
    rows[kinds::pitchRelay] = stereoStageRow();

    rows[kinds::external].process = &leaveOutputs;
    return rows;
}

constexpr ProcessorTable table{makeRows()};
} // namespace

const ProcessorTable& moduleProcessors() noexcept
{
    return table;
}
} // namespace tessivane
