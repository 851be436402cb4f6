#pragma once

#include "catalogue/Edition.h"
#include "settings/ProductFolders.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmor
{
// The in-house base of a product's processor: its product folders, preset name and editor scale, and
// the host-facing answers every product shares. `juce::AudioProcessor` is a virtual base, so the most
// derived class constructs it with its own bus layout.
class VelmorProcessor : public virtual juce::AudioProcessor
{
public:
    explicit VelmorProcessor (tessivane::Edition edition);

    // One main input and one main output: mono to mono, mono to stereo or stereo to stereo.
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    const juce::String getName() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    bool hasEditor() const override { return true; }

    tessivane::Edition edition() const noexcept { return productEdition; }

protected:
    const tessivane::Edition productEdition;
    juce::String presetName;
    double uiScale = 1.0;
    double currentSampleRate = 44100.0;
    int currentBlockSize = 256;
    int midiChannelCopy = -1;
    int editorTimerInterval = 55;
    bool leftHandedMouse = false;
    bool accelerateGui = false;
    ProductFolders productFolders;
};
} // namespace velmor
