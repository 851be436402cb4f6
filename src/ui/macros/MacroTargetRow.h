#pragma once

#include "ui/macros/MacroPanel.h"
#include "ui/velmor/RemoveButton.h"

#include <memory>

namespace tessivane
{
class MacroValueListPicker;

// One target of a macro under its row in the macro panel: the module and parameter, the parameter's
// value on a small knob whose ring handles set the target's range (or two value bars), the range's
// direction, the value list and removal. A click highlights the parameter on the canvas, a double
// click shows it in the rack. Every edit goes to the document; a row built under an older document
// generation ignores its controls until the panel has rebuilt it.
class MacroPanel::TargetControl : public juce::Component, public juce::SettableTooltipClient
{
public:
    class TargetKnob : public juce::Slider
    {
    public:
        explicit TargetKnob (TargetControl& row);
        // -1 none, 0 the start handle, 1 the end handle.
        int handleAt (juce::Point<float> position, float tolerance) const;
        void updateHover (juce::Point<float> position);
        // The handle's centre on the ring.
        juce::Point<float> handleCentre (int handle) const;

        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        juce::Colour colour;
        bool bipolar = false;
        int hoveredHandle = -1;
        int draggedHandle = -1;

    private:
        float handleProportion (int handle) const;
        TargetControl& row;
    };

    class RangeSlider : public juce::Slider
    {
    public:
        RangeSlider();
        void lookAndFeelChanged() override;
        void paint (juce::Graphics&) override;
    };

    class RangeDirectionButton : public MacroPanelButton<juce::Button>
    {
    public:
        RangeDirectionButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    class EditValuesButton : public MacroPanelButton<juce::Button>
    {
    public:
        EditValuesButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    class RemoveTargetButton : public MacroPanelButton<ui::RemoveButton>
    {
    public:
        RemoveTargetButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    TargetControl (MacroPanel& panel, int macroIndex, const MacroTarget& target, int shownParameterIndex,
                   const Module& module);
    ~TargetControl() override;

    void update (const MacroTarget& target, const Module& module);
    void showValuePicker();
    void activate (bool showInRack);
    bool isLabel (const juce::Component* c) const
    {
        return c == &nameLabel || c == &moduleLabel || c == &valueLabel || c == &countLabel;
    }
    // Whether the row's controls may act: enabled, visible and built under the current generation.
    bool isCurrent() const;

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    MacroPanel& panel;
    const int macroIndex;
    const int moduleId;
    const int parameterIndex;
    const int shownParameterIndex;
    const Kind moduleKind;
    const std::uint64_t documentGeneration;
    const Parameter shownParameter;
    const Parameter targetParameter;
    bool gestureOpen = false;
    bool valueListActive = false;

    TargetKnob knob{*this};
    RangeSlider startSlider, endSlider;
    RangeDirectionButton directionButton;
    EditValuesButton editValuesButton;
    juce::Label nameLabel, moduleLabel, valueLabel, countLabel;
    RemoveTargetButton removeButton;
    std::unique_ptr<MacroValueListPicker> picker;

private:
    void initialiseSlider (juce::Slider& slider, const Parameter& parameter, const juce::String& id,
                           const juce::String& name, bool isValueKnob);
    void openGesture();
    void closeGesture();
    void valueChanged (juce::Slider& slider);
    void toggleDirection();
    void removeTarget();
    // The live target of this row and its module, seen from the shown parameter, when they still
    // match the row.
    bool findCurrentTarget (const DocumentState& state, MacroTarget& shownTarget, const Module*& module) const;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TargetControl)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetControl)
};
} // namespace tessivane
