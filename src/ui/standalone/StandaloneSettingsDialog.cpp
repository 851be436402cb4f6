/*
 * Builds the audio settings dialog around the holder's device manager and sizes it to fit the
 * device selector. Height flows both ways: resized gives the selector the space below the mute
 * row, and a height change made by the selector itself comes back through childBoundsChanged and
 * resizes the whole component. A flag keeps these two from calling each other in a loop. The mute
 * button shares the holder's juce::Value, so a click reaches the audio callback without further
 * code here.
 */
#include "ui/standalone/StandaloneSettingsDialog.h"

namespace velmor
{
namespace
{
// The channel count of the default layout of a processor's first bus of one direction (0 without one).
int defaultChannelsOfFirstBus (juce::AudioProcessor* processor, bool isInput)
{
    if (processor == nullptr || processor->getBusCount (isInput) == 0)
        return 0;
    // The default layout is used, so the limit does not shrink when a bus is currently disabled or
    // set narrower.
    return processor->getBus (isInput, 0)->getDefaultLayout().size();
}
} // namespace

VelmorStandalonePluginHolder::SettingsComponent::SettingsComponent (VelmorStandalonePluginHolder& ownerHolder,
                                                                    int maxInputChannels, int maxOutputChannels)
    : owner (ownerHolder)
    , deviceSelector (owner.deviceManager, 0, maxInputChannels, 0, maxOutputChannels, true,
                      owner.processor != nullptr && owner.processor->producesMidi(), false, false)
    , shouldMuteLabel ("Feedback Loop:", "Feedback Loop:")
    , shouldMuteButton ("Mute audio input")
{
    setOpaque (true);
    shouldMuteButton.setClickingTogglesState (true);
    // After referTo the button and the holder have one value in common: the button opens showing
    // the stored state, and a click triggers the holder's valueChanged.
    shouldMuteButton.getToggleStateValue().referTo (owner.shouldMuteInput);
    addAndMakeVisible (deviceSelector);
    if (owner.processorHasPotentialFeedbackLoop)
    {
        addAndMakeVisible (shouldMuteButton);
        addAndMakeVisible (shouldMuteLabel);
        // The attached label places itself to the left of the button, which is why resized sets no
        // bounds for it.
        shouldMuteLabel.attachToComponent (&shouldMuteButton, true);
    }
}

void VelmorStandalonePluginHolder::SettingsComponent::paint (juce::Graphics& g)
{
    // The component is declared opaque, so it has to fill every pixel itself.
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void VelmorStandalonePluginHolder::SettingsComponent::resized()
{
    const juce::ScopedValueSetter<bool> resizing (isResizing, true);
    auto area = getLocalBounds();
    if (owner.processorHasPotentialFeedbackLoop)
    {
        const int itemHeight = deviceSelector.getItemHeight();
        const auto width = (float)area.getWidth();
        // With a width of 500 and an item height of 24 the button gets x 175, y 12, width 300 and
        // height 24. It ends at 36, exactly where the selector starts after 24 and 12 are removed.
        shouldMuteButton.setBounds ((int)(0.35f * width), itemHeight / 2, (int)(0.6f * width), itemHeight);
        area.removeFromTop (itemHeight);
        area.removeFromTop (itemHeight / 2);
    }
    deviceSelector.setBounds (area);
}

void VelmorStandalonePluginHolder::SettingsComponent::childBoundsChanged (juce::Component* child)
{
    // Changes made by resized are skipped; without the flag they would set the size again from
    // inside the layout.
    if (child == &deviceSelector && !isResizing)
        setToRecommendedSize();
}

void VelmorStandalonePluginHolder::SettingsComponent::setToRecommendedSize()
{
    int extra = 0;
    if (owner.processorHasPotentialFeedbackLoop)
        extra = deviceSelector.getItemHeight() + deviceSelector.getItemHeight() / 2;
    setSize (getWidth(), deviceSelector.getHeight() + extra);
}

void VelmorStandalonePluginHolder::showAudioSettingsDialog()
{
    auto content = std::make_unique<SettingsComponent> (*this, defaultChannelsOfFirstBus (processor.get(), true),
                                                        defaultChannelsOfFirstBus (processor.get(), false));
    // The width has to be set first because setToRecommendedSize keeps it; 550 is a starting
    // height that the next call replaces.
    content->setSize (500, 550);
    content->setToRecommendedSize();

    juce::DialogWindow::LaunchOptions options;
    options.dialogBackgroundColour = content->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    // The dialog owns the content from here on and content is null, so the colour had to be read
    // before this line.
    options.content.setOwned (content.release());
    options.dialogTitle = "Audio/MIDI Settings";
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
    options.componentToCentreAround = nullptr;
    options.launchAsync();
}
} // namespace velmor
