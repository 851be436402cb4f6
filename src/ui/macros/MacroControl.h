#pragma once

#include "model/DocumentState.h"
#include "ui/macros/MacroPanelHost.h"
#include "ui/macros/MacroWidgets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace tessivane
{
// A copy of macro `slot` of the patch with each target seen from the parameter its module shows now:
// a target on one member of a switchable rate pair takes the member the switch selects, with its two
// value lists exchanged. Targets on missing modules are copied unchanged.
Macro resolveMacroTargets (const Patch& patch, int slot);

// The display name of a macro: its name, or "Macro " and its number.
juce::String macroDisplayName (const Macro& macro, int slot);

// One macro slot in the macro panel: its name (renamed by a double click), its value as a knob and as
// a text that can be typed into, and its remove button. The row keeps nothing of its own beyond a
// refresh: a new name goes to the panel, a new value to the host, and the panel's next rebuild
// brings what the document holds back. Input acts only while the row's targets still match the
// document (same generation, same resolved targets, row enabled).
class MacroControl : public juce::Component
{
public:
    // The knob and value sliders' press, drag and release rules: a drag runs only while the row's
    // gesture is current and its targets still match the document.
    class ValueSlider : public juce::Slider
    {
    public:
        explicit ValueSlider (MacroControl& row);
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        bool keyPressed (const juce::KeyPress&) override;

        // Ends a drag started here (the slider's own release runs once).
        void endDrag();
        bool isDragging() const noexcept { return press.has_value(); }

    protected:
        MacroControl& row;
        std::optional<juce::MouseEvent> press;
    };

    class Knob : public ValueSlider
    {
    public:
        explicit Knob (MacroControl& row);
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;

        bool bipolar = false;
        bool midiLearnActive = false;
        int midiController = -1;
        juce::Colour arcColour{0xfff2ce7c};
        juce::int64 lastWheelTime = 0;
        // When set, the knob shows the macro on this parameter's slider scale.
        std::optional<Parameter> scaleParameter;

    private:
        void step (int direction);
    };

    class MasterValueLabel : public juce::Label
    {
    public:
        explicit MasterValueLabel (MacroControl& row);
        void mouseUp (const juce::MouseEvent&) override;

    private:
        MacroControl& row;
    };

    class RemoveMacroButton : public MacroPanelButton<juce::Button>
    {
    public:
        RemoveMacroButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    static constexpr int headHeight = 87;

    MacroControl (MacroPanelHost& host, int slot, juce::Component& panel);
    ~MacroControl() override;

    void refresh (const DocumentState& state);
    void updateInteractivity();
    void setValueFromUser (float x);
    void endInteraction();
    bool targetsMatchDocument() const;
    // Whether the knob's badge should say the macro is learning a controller (it needs targets).
    bool learnBadgeShown() const;
    // Moves the macro to the neighbouring value of its value list; false when the targets no longer
    // match the document.
    bool stepValueList (int direction);
    // Adds the "MIDI Learn" submenu for this macro.
    void addMidiLearnMenu (juce::PopupMenu& menu);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    Knob knob{*this};
    RemoveMacroButton removeButton;
    juce::Label nameLabel;
    MasterValueLabel valueLabel{*this};

    std::function<void()> onDoubleClick;
    std::function<void (const juce::String&, std::uint64_t)> onRename;

    MacroPanelHost& host;
    const int slot;
    juce::Component& panel;
    std::vector<MacroTarget> targets;
    // Set when the macro drives one target through that target's active value list.
    std::optional<Parameter> valueListParameter;
    std::optional<MacroTarget> valueListTarget;
    std::uint64_t generation = 0;
    std::uint64_t interactionSerial = 0;
    std::uint64_t nameEditGeneration = 0;
    std::uint64_t gestureGeneration = 0;
    bool gestureOpen = false;

private:
    void initialiseRow();
    void beginValueGesture();
    void endValueGesture();
    void valueTyped();
    void postRefresh();
    juce::String valueText (float position) const;
    void updateNameEditability();

    JUCE_DECLARE_WEAK_REFERENCEABLE (MacroControl)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroControl)
};
} // namespace tessivane
