#pragma once

#include "model/Macro.h"
#include "ui/macros/MacroWidgets.h"
#include "ui/velmor/DraggableDialog.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"
#include "ui/velmor/RemoveButton.h"

#include <functional>

namespace tessivane
{
// The anchored dialog that edits the value list of one macro target: every value of a parameter with
// choices or whole numbers with a check box, or the typed custom values of a continuous parameter.
// The list can be switched on, or bypassed keeping its values. Every change is handed over at once
// through onChange; there is no Apply step.
class MacroValueListPicker : public ui::DraggableDialog, public juce::ListBoxModel, private juce::Timer
{
public:
    static constexpr int maximumValues = 128;
    static constexpr int hintMs = 2800;

    class ListModeButton : public MacroPanelButton<juce::TextButton>
    {
    public:
        ListModeButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        std::unique_ptr<juce::Drawable> icon;
        bool hintHighlight = false;
    };

    class ChoiceButton : public MacroPanelButton<juce::ToggleButton>
    {
    public:
        explicit ChoiceButton (const juce::Font& font);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        juce::Font font;
    };

    class CustomValueRow : public juce::Component
    {
    public:
        explicit CustomValueRow (const juce::Font& font);
        void resized() override;
        void showValue (const juce::String& text, bool selected, std::function<void (bool)> onToggle,
                        std::function<void()> onRemove);

        ChoiceButton choice;
        ui::RemoveButton removeButton{"Remove value"};
    };

    class DisabledControls : public juce::Component
    {
    public:
        explicit DisabledControls (MacroValueListPicker& owner);
        void mouseDown (const juce::MouseEvent&) override;

    private:
        MacroValueListPicker& picker;
    };

    class EnableHint : public juce::Label
    {
    public:
        EnableHint();
        void paint (juce::Graphics&) override;
    };

    MacroValueListPicker (const Parameter& parameter, const MacroTarget& target, juce::LookAndFeel& lookAndFeel,
                          std::function<void (const MacroValueList&)> onChange);
    ~MacroValueListPicker() override;

    void loadTarget (const MacroTarget& target);
    void refreshControls();
    [[nodiscard]] std::optional<float> parseNewValue() const;
    void addCustomValue();
    // The number of values of a discrete parameter (0 for a continuous one).
    int discreteCount() const noexcept { return valueEnd - valueFirst; }
    bool isDiscrete() const noexcept { return discrete; }
    // The designed height for a parameter (the card's preferred height).
    static int preferredHeight (const Parameter& parameter);

    void paint (juce::Graphics&) override;
    void layoutTitleBar (juce::Rectangle<int>& title) override;
    void layoutContent (juce::Rectangle<int> content) override;
    int getNumRows() override;
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;

    const Parameter parameter;
    const bool discrete;
    int valueFirst = 0, valueEnd = 0;
    MacroValueList list;
    std::function<void (const MacroValueList&)> onChange;
    juce::Font rowFont;
    juce::ListBox listBox;
    velmor::PresetBrowserMetadataEditor valueField;
    ListModeButton listModeButton;
    ActionButton selectAllButton{"Select All", false, true};
    ActionButton selectNoneButton{"Select None", false, true};
    ActionButton addButton{"+", false, true};
    juce::Label emptyLabel;
    DisabledControls disabledControls{*this};
    EnableHint enableHint;

private:
    void timerCallback() override;
    void changed();
    void goToTypedValue();
    void scrollRowOnScreen (int row);
    void showHint();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroValueListPicker)
};
} // namespace tessivane
