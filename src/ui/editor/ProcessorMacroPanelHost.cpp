/*
 * Forwards the panels' requests to the processor, its macro parameters, its MIDI control and its
 * preview state, keeping nothing but the processor reference. A panel brackets value changes with
 * begin and end for the same slot, so the host sees one gesture.
 */
#include "ui/editor/ProcessorMacroPanelHost.h"

#include "processor/TessivaneAudioProcessor.h"

namespace tessivane
{
namespace
{
// Macros learn under module id 0, beside the modules' own controls.
constexpr int macroLearnModule = 0;
} // namespace

PatchDocument& ProcessorMacroPanelHost::document()
{
    return processor.getDocument();
}

void ProcessorMacroPanelHost::beginMacroGesture (int slot)
{
    processor.getMacroParameter (slot).beginChangeGesture();
}

void ProcessorMacroPanelHost::endMacroGesture (int slot)
{
    processor.getMacroParameter (slot).endChangeGesture();
}

void ProcessorMacroPanelHost::setMacroValue (int slot, float value)
{
    processor.setMacroValue (slot, value);
}

bool ProcessorMacroPanelHost::isLearningMacro (int slot) const
{
    // The slot serves as the control id: slot 3 is asked about as control 3 of module 0.
    return processor.getMidiControl().isLearning (macroLearnModule, slot);
}

void ProcessorMacroPanelHost::beginMacroLearn (int slot)
{
    processor.getMidiControl().beginLearn (macroLearnModule, slot);
}

void ProcessorMacroPanelHost::cancelLearn()
{
    // Takes no slot, so it is not tied to the macro that began the learn.
    processor.getMidiControl().cancelLearn();
}

void ProcessorMacroPanelHost::recallSnapshot (int slot, std::uint64_t expectedGeneration)
{
    processor.recallSnapshotFromAudioThread (slot, expectedGeneration, std::nullopt);
}

void ProcessorMacroPanelHost::flushEngineStateToDocument()
{
    processor.flushEngineStateToDocument();
}

std::uint64_t ProcessorMacroPanelHost::snapshotMorphWord() const
{
    return processor.getPreviewState().morphProgress.load();
}
} // namespace tessivane
