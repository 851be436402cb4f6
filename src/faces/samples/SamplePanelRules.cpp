// The sample kinds' panels: the Sample Player's drop zone, missing-file area and play button, and the
// Granular Oscillator's load button that shows before a file is chosen.

#include "faces/FaceGrid.h"
#include "faces/samples/SampleControls.h"

namespace tessivane
{
juce::Point<float> samplePlayButtonPosition() noexcept
{
    const auto cell = controlGridCell (kinds::samplePlayer, 1);
    return {cell.getX() + (cell.getWidth() - 84.0f) / 2.0f, cell.getY() + 76.0f};
}

juce::Rectangle<float> samplePlayButtonBounds() noexcept
{
    const auto play = samplePlayButtonPosition();
    return {play.x, play.y, 84.0f, 40.0f};
}

void addSamplePanelRules (ControlFaceTable& table) noexcept
{
    auto& player = table[kinds::samplePlayer].panel;
    player.emptyDropZone = juce::Rectangle<float>{26.0f, 54.0f, 396.0f, 158.0f};
    player.missingFileArea = juce::Rectangle<float>{26.0f, 85.0f, 396.0f, 110.0f};
    table[kinds::granularOscillator].panel.loadButtonBeforeFile = true;
}
} // namespace tessivane
