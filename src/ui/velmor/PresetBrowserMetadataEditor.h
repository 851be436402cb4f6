#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// The program's standard single-line text field: a rounded filled background, a rounded outline
// that follows keyboard focus, and an optional placeholder shown while the field is empty.
class PresetBrowserMetadataEditor : public juce::TextEditor
{
public:
    PresetBrowserMetadataEditor();
    ~PresetBrowserMetadataEditor() override = default;

    bool hidePlaceholderWhenFocused = false;
    juce::String placeholderText;
    juce::Colour placeholderColour{0x00000000};
    juce::Colour backgroundColour{0xffffffff};
    juce::Colour outlineColour{0xffa8aca8};
    juce::Colour focusedOutlineColour{0xff777d77};

    // Whether the placeholder shows now.
    bool showsPlaceholder() const;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserMetadataEditor)
};
} // namespace velmor
