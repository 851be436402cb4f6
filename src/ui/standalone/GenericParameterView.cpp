/*
 * Builds a scrolling list with one bypass row and one slider row for each macro, and keeps it in
 * step with the processor by polling. Changes made here go to the parameters as host gestures; a
 * timer then reads the parameters back through refresh, which sets the controls without
 * notification so that nothing echoes to the host. The parameters hold the real values, and the
 * controls only mirror them. The constructor fills the rows before it sets the size, because the
 * layout counts them.
 */
#include "ui/standalone/GenericParameterView.h"

#include "catalogue/Edition.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/velmor/Palette.h"

namespace
{
constexpr int nameWidth = 150;
constexpr int margin = 10;
constexpr int wordWidth = 60;
constexpr int refreshHz = 20;

// A change made in the view, told to the host as one gesture.
void setFromView (juce::AudioProcessorParameter& parameter, float value)
{
    // The host needs begin and end around the value to take it as one complete touch. This path
    // serves changes that have no drag around them.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (value);
    parameter.endChangeGesture();
}
} // namespace

// The callbacks capture `this`, so a row must not move once built; the vector therefore holds rows
// by unique_ptr, and its growth moves pointers only.
struct GenericParameterView::MacroRow
{
    explicit MacroRow (juce::AudioProcessorParameter& parameterToShow)
        : parameter (parameterToShow)
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 110, GenericParameterView::rowHeight - 8);
        // The slider works on the parameter's normalised value, 0 to 1; the two text functions
        // turn it into the parameter's own words and back.
        slider.setRange (0.0, 1.0);
        slider.textFromValueFunction = [this] (double value) { return parameter.getText ((float)value, 32); };
        slider.valueFromTextFunction = [this] (const juce::String& text)
        { return (double)parameter.getValueForText (text); };
        slider.onDragStart = [this] { parameter.beginChangeGesture(); };
        // During a drag onDragStart has already opened the gesture and onDragEnd will close it, so
        // only the value is sent. Other changes, such as typed text, open and close a gesture of
        // their own.
        slider.onValueChange = [this]
        {
            if (slider.isMouseButtonDown())
                parameter.setValueNotifyingHost ((float)slider.getValue());
            else
                setFromView (parameter, (float)slider.getValue());
        };
        slider.onDragEnd = [this] { parameter.endChangeGesture(); };
        name.setJustificationType (juce::Justification::centredLeft);
        name.setColour (juce::Label::textColourId, tessivane::ui::colours::text);
        refresh();
    }

    void refresh()
    {
        name.setText (parameter.getName (64), juce::dontSendNotification);
        // A thumb index below 0 means no drag, so polling never pulls the thumb from under the
        // user. The slider holds doubles: without the cast, 0.3 would differ from the parameter's
        // 0.3f on every pass.
        if (slider.getThumbBeingDragged() < 0 && (float)slider.getValue() != parameter.getValue())
            slider.setValue (parameter.getValue(), juce::dontSendNotification);
        // Runs even when the value stood still, so a text that depends on more than the value
        // stays current.
        slider.updateText();
    }

    juce::AudioProcessorParameter& parameter;
    juce::Label name;
    juce::Slider slider;
};

GenericParameterView::GenericParameterView (TessivaneAudioProcessor& processorToShow)
    : juce::AudioProcessorEditor (processorToShow)
    , owner (processorToShow)
{
    if (auto* lookAndFeel = owner.getEditorLookAndFeel())
        setLookAndFeel (lookAndFeel);

    auto& bypass = owner.getBypassParameter();
    bypassName.setText (bypass.getName (64), juce::dontSendNotification);
    bypassName.setJustificationType (juce::Justification::centredLeft);
    // The look and feel's labels are dark, for light cards; this list stands on the window's dark background.
    bypassName.setColour (juce::Label::textColourId, tessivane::ui::colours::text);
    rows.addAndMakeVisible (bypassName);
    for (const bool on : {false, true})
    {
        auto& button = bypassButton (on);
        button.setButtonText (bypass.getText (on ? 1.0f : 0.0f, 16));
        // A click does not flip the button by itself; refresh lights it from the parameter.
        button.setClickingTogglesState (false);
        button.setTriggeredOnMouseDown (true);
        button.setConnectedEdges (on ? juce::Button::ConnectedOnLeft : juce::Button::ConnectedOnRight);
        button.onClick = [this, on] { setBypass (on); };
        button.setColour (juce::TextButton::buttonColourId, tessivane::ui::colours::surface);
        button.setColour (juce::TextButton::buttonOnColourId, tessivane::ui::colours::accent);
        rows.addAndMakeVisible (button);
    }
    const bool standalone = owner.edition() == tessivane::Edition::standalone;
    note.setText (juce::String ("on: ") + (standalone ? "silence" : "the input passes dry") + "; off: the patch plays",
                  juce::dontSendNotification);
    note.setJustificationType (juce::Justification::centredLeft);
    note.setColour (juce::Label::textColourId, tessivane::ui::colours::textSecondary);
    rows.addAndMakeVisible (note);

    // Rows are added in slot order, so an index into `macros` is the slot number.
    for (int slot = 0; slot < TessivaneAudioProcessor::macroCount; ++slot)
    {
        auto row = std::make_unique<MacroRow> (owner.getMacroParameter (slot));
        rows.addAndMakeVisible (row->name);
        rows.addAndMakeVisible (row->slider);
        macros.push_back (std::move (row));
    }

    // False leaves ownership here: `rows` is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&rows, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
    refresh();
    // This calls resized at once, so the macro rows must already exist.
    setSize (viewWidth, viewHeight);
    startTimerHz (refreshHz);
}

GenericParameterView::~GenericParameterView()
{
    // The timer stops before the members that refresh uses are destroyed.
    stopTimer();
    setLookAndFeel (nullptr);
}

juce::Slider& GenericParameterView::macroSlider (int slot)
{
    // A slot out of range throws std::out_of_range; a negative one becomes a huge index and throws
    // too.
    return macros.at ((size_t)slot)->slider;
}

void GenericParameterView::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void GenericParameterView::resized()
{
    viewport.setBounds (getLocalBounds());
    const int width = getWidth() - viewport.getScrollBarThickness();
    // One bypass row plus the macros: 64 macros give 30 * 65 + 10 = 1960 pixels, which the
    // viewport scrolls.
    rows.setSize (width, rowHeight * (1 + (int)macros.size()) + margin);

    // The name spans x 10 to 160, the two words 160 to 220 and 220 to 280, and the note starts at
    // 290.
    auto area = juce::Rectangle<int> (0, margin / 2, width, rowHeight).reduced (margin, 3);
    bypassName.setBounds (area.removeFromLeft (nameWidth));
    bypassButton (false).setBounds (area.removeFromLeft (wordWidth));
    bypassButton (true).setBounds (area.removeFromLeft (wordWidth));
    note.setBounds (area.withTrimmedLeft (margin));

    for (size_t index = 0; index < macros.size(); ++index)
    {
        auto row =
            juce::Rectangle<int> (0, margin / 2 + rowHeight * (int)(index + 1), width, rowHeight).reduced (margin, 3);
        macros[index]->name.setBounds (row.removeFromLeft (nameWidth));
        macros[index]->slider.setBounds (row);
    }
}

void GenericParameterView::refresh()
{
    const bool on = owner.getBypassParameter().isOn();
    for (const bool word : {false, true})
    {
        // The word in force is lit in the accent colour; the other stays dark.
        auto& button = bypassButton (word);
        const bool inForce = word == on;
        button.setToggleState (inForce, juce::dontSendNotification);
        button.setColour (juce::TextButton::textColourOnId,
                          inForce ? tessivane::ui::colours::background : tessivane::ui::colours::textSecondary);
    }
    for (auto& row : macros)
        row->refresh();
}

void GenericParameterView::setBypass (bool on)
{
    // Pressing the word already in force sends no gesture. The refresh below shows a change at
    // once instead of at the next tick, up to 50 ms later.
    if (owner.getBypassParameter().isOn() != on)
        setFromView (owner.getBypassParameter(), on ? 1.0f : 0.0f);
    refresh();
}
