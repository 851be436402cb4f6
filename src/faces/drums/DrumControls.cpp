// The drums' panels: the Glintra stacks its face buttons down the button column.

#include "faces/drums/DrumControls.h"

namespace tessivane
{
namespace
{
juce::Rectangle<float> glintraButton (juce::Rectangle<float> column, int button) noexcept
{
    return {column.getX(), column.getY() + 59.0f * (float)button, column.getWidth(), 51.0f};
}
} // namespace

void addDrumControls (ControlFaceTable& table) noexcept
{
    table[kinds::glintra].panel.drumButton = &glintraButton;
}
} // namespace tessivane
