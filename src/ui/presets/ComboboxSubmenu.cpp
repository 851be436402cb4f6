#include "ui/presets/ComboboxSubmenu.h"

#include "base/FileNames.h"

namespace velmor
{
namespace
{
// The file name without its extension, read from the text alone (the path need not be absolute).
juce::String presetNameOf (juce::String path)
{
    path = path.replaceCharacter ('\\', '/');
    const auto name = path.fromLastOccurrenceOf ("/", false, false);
    return tessivane::nameBeforeExtension (name);
}
} // namespace

ComboboxSubmenu::ComboboxSubmenu()
{
    addAndMakeVisible (nameLabel);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setFont (juce::Font (14.0f));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffd2d2d2));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ComboboxSubmenu::~ComboboxSubmenu()
{
    nameLabel.setLookAndFeel (nullptr);
}

void ComboboxSubmenu::setCurrentPreset (const juce::String& path, PresetShowing showing)
{
    if (currentPresetProvider)
    {
        showName (presetNameOf (currentPresetProvider()));
        if (showing.rescan && onRefresh)
            onRefresh();
        return;
    }
    showName (showing.asGiven ? path : presetNameOf (path));
}

void ComboboxSubmenu::setModifiedMarker (bool isModified)
{
    if (isModified == modified)
        return;
    modified = isModified;
    if (modified)
        showName (nameLabel.getText());
}

void ComboboxSubmenu::showName (const juce::String& name)
{
    // A name shown afresh while the patch is modified keeps the marker: the browser renames and
    // reselects presets on its own, and an edit after that must still find the marker shown.
    const bool marked = modified && name.isNotEmpty() && !name.endsWith ("*");
    nameLabel.setText (marked ? name + " *" : name, juce::dontSendNotification);
}

void ComboboxSubmenu::setMenuLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    menuLookAndFeel = lookAndFeel;
    nameLabel.setLookAndFeel (lookAndFeel);
}

void ComboboxSubmenu::selectNext()
{
    if (onStep)
        onStep (1);
}

void ComboboxSubmenu::selectPrevious()
{
    if (onStep)
        onStep (-1);
}

void ComboboxSubmenu::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void ComboboxSubmenu::lookAndFeelChanged()
{
    if (menuLookAndFeel == nullptr)
        nameLabel.setLookAndFeel (&getLookAndFeel());
}

void ComboboxSubmenu::resized()
{
    nameLabel.setBounds (getLocalBounds());
}
} // namespace velmor
