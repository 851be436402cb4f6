/*
 * Edits a group's title in one text editor laid over the canvas. parts->editingGroupId holds the
 * state: zero means no edit is open, and opening, placing and closing all go by it. Return or loss
 * of focus stores the text in the document, Escape drops it, and either way the canvas syncs and
 * repaints.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "model/GroupLookup.h"
#include "ui/velmor/Typefaces.h"

namespace tessivane
{
namespace
{
constexpr int maximumTitleLength = 128;
} // namespace

void PatchCanvas::installGroupTitleEditor()
{
    auto& editor = parts->groupTitleEditor;
    editor.setName ("groupTitleEditor");
    editor.setMultiLine (false, false);
    editor.setJustification (juce::Justification::centred);
    editor.setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maximumTitleLength, {}), true);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1d232b));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffece8df));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xfff2ce7c));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xfff2ce7c));
    editor.onReturnKey = [this] { commitGroupTitleEdit (true); };
    editor.onEscapeKey = [this] { commitGroupTitleEdit (false); };
    editor.onFocusLost = [this]
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != &parts->groupTitleEditor && !parts->groupTitleEditor.isParentOf (focused))
            commitGroupTitleEdit (true);
    };
    addChildComponent (editor);
}

void PatchCanvas::openGroupTitleEditor (int groupId)
{
    // An edit still open on another group is stored first, and the sync comes before the lookup so
    // that the pointer is taken afterwards.
    commitGroupTitleEdit (true);
    syncCanvasState();
    const auto* group = findGroup (state.patch, groupId);
    if (group == nullptr)
        return;
    parts->editingGroupId = groupId;
    parts->groupTitleEditor.setText (group->title, false);
    placeGroupTitleEditor();
    parts->groupTitleEditor.setVisible (true);
    parts->groupTitleEditor.toFront (parts->groupTitleEditor.isShowing());
    parts->groupTitleEditor.selectAll();
}

void PatchCanvas::commitGroupTitleEdit (bool commit)
{
    if (parts->editingGroupId == 0)
        return;
    const int groupId = parts->editingGroupId;
    // Cleared before the editor is hidden: hiding it can take its focus, and onFocusLost calls
    // back into this method, which must then find nothing left to commit.
    parts->editingGroupId = 0;
    if (commit)
        document.setGroupTitle (groupId, parts->groupTitleEditor.getText());
    parts->groupTitleEditor.setVisible (false);
    syncCanvasState();
    repaint();
}

void PatchCanvas::placeGroupTitleEditor()
{
    if (parts->editingGroupId == 0)
        return;
    const auto* group = findGroup (state.patch, parts->editingGroupId);
    if (group == nullptr)
    {
        commitGroupTitleEdit (false);
        return;
    }
    // A strip inset 24 at either side; a group 200 wide gives 152, and one narrower than 48 gives
    // zero, not a negative width.
    const juce::Rectangle<float> band (group->x + 24.0f, group->y + 8.0f, std::max (group->width - 48.0f, 0.0f), 32.0f);
    const auto v = view();
    const auto onCanvas =
        band.transformedBy (juce::AffineTransform::scale (v.zoom).translated (v.offset.x, v.offset.y));
    parts->groupTitleEditor.setBounds (onCanvas.getSmallestIntegerContainer());
    // The font follows the zoom so the text keeps its size relative to the group; the limits keep
    // it above zero.
    const auto height = juce::jlimit (0.1f, 10000.0f, 20.0f * v.zoom);
    parts->groupTitleEditor.applyFontToAllText (juce::Font (velmor::boldTypeface()).withHeight (height), true);
}
} // namespace tessivane
