/*
 * Paints the text field in layers: background first, then the base editor, then the placeholder,
 * and the outline last, over the child components.
 */
#include "ui/velmor/PresetBrowserMetadataEditor.h"

namespace velmor
{
PresetBrowserMetadataEditor::PresetBrowserMetadataEditor()
    : juce::TextEditor (juce::String())
{
}

bool PresetBrowserMetadataEditor::showsPlaceholder() const
{
    if (!isEmpty() || placeholderText.isEmpty())
        return false;
    // Focus held by a child component counts as well.
    return !(hidePlaceholderWhenFocused && hasKeyboardFocus (true));
}

void PresetBrowserMetadataEditor::paint (juce::Graphics& g)
{
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);
    juce::TextEditor::paint (g);

    if (showsPlaceholder())
    {
        g.setColour (placeholderColour);
        g.setFont (getFont());
        g.drawText (placeholderText,
                    juce::Rectangle<int> (5, 0, juce::jmax (getWidth() - 10, 0), juce::jmax (getHeight(), 0)),
                    juce::Justification::centredLeft, true);
    }
}

void PresetBrowserMetadataEditor::paintOverChildren (juce::Graphics& g)
{
    juce::TextEditor::paintOverChildren (g);
    g.setColour (hasKeyboardFocus (true) ? focusedOutlineColour : outlineColour);
    // Moved in by half a pixel, the 1 px line covers the outermost pixels: a 100 px wide field
    // gets an outline from 0.5 to 99.5.
    g.drawRoundedRectangle (0.5f, 0.5f, (float)juce::jmax (getWidth() - 1, 0), (float)juce::jmax (getHeight() - 1, 0),
                            5.0f, 1.0f);
}
} // namespace velmor
