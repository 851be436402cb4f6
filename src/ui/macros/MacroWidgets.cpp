/*
 * Gives editable value labels a shared look and fills a menu with MIDI-learn entries. The label
 * styling sets border, justification and colours, then registers one shared listener that carries
 * the label's justification and left border over to each text editor the label opens. The menu
 * builder changes no state itself: a chosen entry calls back through `learn` or `assign`, which
 * the entries hold as copies.
 */
#include "ui/macros/MacroWidgets.h"

#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
// Puts the label's editor text where the label's own text sits.
class ValueLabelEditorPlacement : public juce::Label::Listener
{
public:
    void labelTextChanged (juce::Label*) override {}
    void editorShown (juce::Label* label, juce::TextEditor& editor) override
    {
        editor.setJustification (label->getJustificationType());
        const auto border = label->getBorderSize();
        editor.setIndents (border.getLeft(), 0);
        editor.setBorder ({});
    }
};

ValueLabelEditorPlacement& editorPlacement()
{
    // One listener serves every styled label. It has no members, and as a function-local static it
    // is built on first use and lives until the program exits.
    static ValueLabelEditorPlacement placement;
    return placement;
}
} // namespace

void styleMacroValueLabel (juce::Label& label)
{
    const juce::BorderSize<int> border (0, 2, 0, 2);
    if (label.getBorderSize() != border)
        label.setBorderSize (border);
    if (label.getJustificationType() != juce::Justification::centred)
        label.setJustificationType (juce::Justification::centred);
    const auto text = juce::Colours::white.withAlpha ((juce::uint8)0xe0);
    label.setColour (juce::Label::textColourId, text);
    label.setColour (juce::Label::textWhenEditingColourId, text);
    label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    label.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    label.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    label.setColour (juce::TextEditor::highlightColourId, ui::colours::accent.withAlpha ((juce::uint8)0x40));
    label.setColour (juce::TextEditor::highlightedTextColourId, text);
    label.setColour (juce::CaretComponent::caretColourId, text);
    // Removing first means that styling the same label twice still leaves a single registration of
    // the shared listener.
    label.removeListener (&editorPlacement());
    label.addListener (&editorPlacement());
}

void addMidiLearnItems (juce::PopupMenu& menu, bool learning, int controller, std::function<void()> learn,
                        const std::function<void (int)>& assign)
{
    const auto removeText = "Remove CC(" + juce::String (controller) + ")";
    if (learning)
    {
        // JUCE reads ID 0 as "nothing chosen", so this hand-built item needs a non-zero ID
        // although it can't be picked.
        menu.addItem (juce::PopupMenu::Item ("Learning...").setID (1).setEnabled (false));
        menu.addItem ("Stop Learning", learn);
        if (controller >= 0)
            menu.addItem (removeText, [assign] { assign (-1); });
    }
    else if (controller < 0)
        menu.addItem ("Learn...", learn);
    else
        menu.addItem (removeText, [assign] { assign (-1); });

    juce::PopupMenu blocks;
    for (int first = 0; first < 128; first += 16)
    {
        juce::PopupMenu block;
        // `n` is captured by value, so each entry assigns its own number. The last block has
        // `first` = 112 and runs to 127.
        for (int n = first; n < first + 16; ++n)
            block.addItem ("CC " + juce::String (n), true, n == controller, [assign, n] { assign (n); });
        blocks.addSubMenu (juce::String (first) + juce::String::fromUTF8 ("\xe2\x80\x93") + juce::String (first + 15),
                           block);
    }
    menu.addSubMenu ("Assign MIDI CC", blocks);
}
} // namespace tessivane
