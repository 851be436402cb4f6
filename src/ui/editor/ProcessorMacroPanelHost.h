#pragma once

#include "ui/macros/MacroPanelHost.h"

class TessivaneAudioProcessor;

namespace tessivane
{
// The macro and snapshot panels' host in the editor window: the processor's document, its macro
// parameters, its recall and its MIDI learn.
class ProcessorMacroPanelHost final : public MacroPanelHost
{
public:
    explicit ProcessorMacroPanelHost (TessivaneAudioProcessor& processorToUse)
        : processor (processorToUse)
    {
    }

    PatchDocument& document() override;
    void beginMacroGesture (int slot) override;
    void endMacroGesture (int slot) override;
    void setMacroValue (int slot, float value) override;
    bool isLearningMacro (int slot) const override;
    void beginMacroLearn (int slot) override;
    void cancelLearn() override;
    void recallSnapshot (int slot, std::uint64_t expectedGeneration) override;
    void flushEngineStateToDocument() override;
    std::uint64_t snapshotMorphWord() const override;

private:
    TessivaneAudioProcessor& processor;
};
} // namespace tessivane
