#include "ui/browser/SavedGroupRow.h"
#include "browserlibrary/ModuleBrowserLayout.h"
#include "browserlibrary/SavedGroupLibrary.h"
#include "ui/velmor/MakeFont.h"

namespace tessivane
{
namespace
{
constexpr juce::uint32 textColour = 0xFFECE8DF, secondaryColour = 0xFFA2AAB3, lineColour = 0xFF343F4B,
                       cardColour = 0xFF15191F, panelColour = 0xFF1D232B;

juce::Colour selectedCardColour()
{
    return juce::Colour (panelColour).interpolatedWith (juce::Colour (lineColour), 0.4f);
}

bool plainKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown() && !mods.isCommandDown();
}
} // namespace

class SavedGroupRow::RowAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    explicit RowAccessibilityHandler (SavedGroupRow& rowToUse)
        : juce::AccessibilityHandler (rowToUse, juce::AccessibilityRole::listItem,
                                      juce::AccessibilityActions()
                                          .addAction (juce::AccessibilityActionType::press,
                                                      [&rowToUse] { rowToUse.report (rowToUse.actions.insert); })
                                          .addAction (juce::AccessibilityActionType::toggle,
                                                      [&rowToUse] { rowToUse.report (rowToUse.actions.toggle); }))
        , row (rowToUse)
    {
    }

    juce::String getTitle() const override { return row.rowName(); }
    juce::String getDescription() const override { return row.file.getFileName(); }
    juce::String getHelp() const override { return "Double-click or press Return to insert the group."; }
    juce::AccessibleState getCurrentState() const override
    {
        auto state = juce::AccessibleState().withSelectable();
        if (row.selected)
            state = state.withSelected();
        state = state.withFocusable();
        if (hasFocus (false))
            state = state.withFocused();
        return state;
    }

private:
    SavedGroupRow& row;
};

SavedGroupRow::SavedGroupRow (const juce::File& groupFile, const Actions& rowActions, juce::Viewport& scrollingView)
    : file (groupFile)
    , renameButton ("Rename saved group", 17, juce::Colour (textColour),
                    juce::Colour (0xFFF2CE7C).withAlpha ((juce::uint8)0x3D))
    , deleteButton ("Delete saved group", 11, juce::Colour (textColour), juce::Colour (0x3DF08484))
    , actions (rowActions)
    , viewport (scrollingView)
{
    setName (rowName());
    setTitle (rowName());
    setComponentID ("savedGroupRow");
    setWantsKeyboardFocus (true);
    renameButton.setComponentID ("savedGroupRowRename");
    renameButton.setTitle ("Rename " + rowName());
    renameButton.onClick = [this] { report (actions.rename); };
    deleteButton.setComponentID ("savedGroupRowDelete");
    deleteButton.setTitle ("Delete " + rowName());
    deleteButton.onClick = [this] { report (actions.remove); };
    addAndMakeVisible (renameButton);
    addAndMakeVisible (deleteButton);
}

SavedGroupRow::~SavedGroupRow() = default;

juce::String SavedGroupRow::rowName() const
{
    return savedGroupName (file);
}

void SavedGroupRow::report (const std::function<void (const juce::File&)>& action) const
{
    if (action)
        action (file);
}

void SavedGroupRow::resized()
{
    const auto buttons = savedGroupRowButtons (getWidth(), getHeight());
    renameButton.setBounds (buttons.rename);
    deleteButton.setBounds (buttons.remove);
}

void SavedGroupRow::setPreview (const juce::Image& image)
{
    if (image == preview)
        return;
    preview = image;
    repaint (5, (getHeight() - 50) / 2, 50, 50);
}

void SavedGroupRow::setSelected (bool isSelected)
{
    renameButton.setActive (isSelected);
    deleteButton.setActive (isSelected);
    if (selected == isSelected)
        return;
    selected = isSelected;
    repaint();
}

void SavedGroupRow::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const juce::Rectangle<float> card (1.0f, 4.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 8.0f));
    if (selected)
    {
        g.setColour (selectedCardColour());
        g.fillRoundedRectangle (card, 7.0f);
    }
    else if (isMouseOver (true))
    {
        g.setColour (juce::Colour (cardColour));
        g.fillRoundedRectangle (card, 7.0f);
    }
    if (hasKeyboardFocus (false) && !selected)
    {
        g.setColour (juce::Colour (secondaryColour).withAlpha ((juce::uint8)0xA6));
        g.drawRoundedRectangle (1.5f, 4.5f, std::max (0.0f, w - 3.0f), std::max (0.0f, h - 9.0f), 6.5f, 1.0f);
    }
    const int t = (getHeight() - 50) / 2;
    g.setColour (juce::Colour (cardColour));
    g.fillRoundedRectangle (5.0f, (float)t, 50.0f, 50.0f, 5.0f);
    g.setColour (juce::Colour (lineColour));
    g.drawRoundedRectangle (5.5f, (float)t + 0.5f, 49.0f, 49.0f, 4.5f, 1.0f);
    if (preview.isValid() && preview.getWidth() > 0 && preview.getHeight() > 0)
        g.drawImage (preview, juce::Rectangle<float> (5.0f, (float)t, 50.0f, 50.0f),
                     juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colour (textColour));
    g.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 12.5f));
    g.drawText (rowName(), juce::Rectangle<int> (63, 0, std::max (0, renameButton.getX() - 66), getHeight()),
                juce::Justification::centredLeft, true);
}

juce::String SavedGroupRow::getTooltip()
{
    const auto font = ui::makeFont (getLookAndFeel(), juce::Font::bold, 12.5f);
    return font.getStringWidthFloat (rowName()) > (float)std::max (0, renameButton.getX() - 66) ? rowName()
                                                                                                : juce::String();
}

void SavedGroupRow::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}
void SavedGroupRow::mouseExit (const juce::MouseEvent&)
{
    repaint();
}
void SavedGroupRow::focusGained (FocusChangeType)
{
    repaint();
}
void SavedGroupRow::focusLost (FocusChangeType)
{
    repaint();
}

void SavedGroupRow::mouseDown (const juce::MouseEvent&)
{
    dragDecided = false;
    setViewportIgnoreDragFlag (false);
    repaint();
}

juce::Image SavedGroupRow::makeDragImage() const
{
    const auto font = ui::makeFont (const_cast<SavedGroupRow*> (this)->getLookAndFeel(), juce::Font::bold, 12.5f);
    const int textWidth = std::min ((int)std::ceil (font.getStringWidthFloat (rowName())), renameButton.getX() - 13);
    const int width = (textWidth >= 2 ? textWidth : 1) + 20;
    juce::Image image (juce::Image::ARGB, width, 36, true);
    {
        juce::Graphics g (image);
        g.setColour (selectedCardColour());
        g.fillRoundedRectangle (1.0f, 2.0f, (float)width - 2.0f, 32.0f, 7.0f);
        g.setColour (juce::Colour (textColour));
        g.setFont (font);
        g.drawText (rowName(), juce::Rectangle<int> (10, 0, width - 20, 36), juce::Justification::centredLeft, true);
    }
    image.multiplyAllAlphas (0.8f);
    return image;
}

void SavedGroupRow::mouseDrag (const juce::MouseEvent& event)
{
    // Ctrl is the command key here: only the right button (context menus) is left out.
    if (event.mods.isRightButtonDown())
        return;
    if (juce::roundToInt (event.position.getDistanceFrom (event.mouseDownPosition)) < 5)
        return;
    const auto mode = viewport.getScrollOnDragMode();
    const bool dragScrolls = mode == juce::Viewport::ScrollOnDragMode::all ||
                             (mode == juce::Viewport::ScrollOnDragMode::nonHover && event.source.isTouch());
    if (dragScrolls && !dragDecided)
    {
        const auto moved = event.getEventRelativeTo (&viewport).getOffsetFromDragStart();
        if (std::abs (moved.x) < 9 || std::abs (moved.x) <= std::abs (moved.y) || viewport.isCurrentlyScrollingOnDrag())
            return;
        dragDecided = true;
        setViewportIgnoreDragFlag (true);
    }
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;
    container->startDragging (juce::var (savedGroupDragDescription (file)), this, juce::ScaledImage (makeDragImage()),
                              false, nullptr, &event.source);
}

void SavedGroupRow::mouseUp (const juce::MouseEvent& event)
{
    setViewportIgnoreDragFlag (false);
    if (!event.mods.isRightButtonDown() && !event.mouseWasDraggedSinceMouseDown() &&
        getLocalBounds().contains (event.getPosition()))
    {
        report (event.mods.isCommandDown() || event.source.isTouch() ? actions.toggle : actions.selectOnly);
    }
    repaint();
}

void SavedGroupRow::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || event.mods.isCommandDown())
        return;
    report (actions.insert);
}

bool SavedGroupRow::keyPressed (const juce::KeyPress& key)
{
    if (!plainKey (key))
        return false;
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        report (actions.insert);
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::spaceKey)
    {
        report (actions.toggle);
        return true;
    }
    return false;
}

std::unique_ptr<juce::AccessibilityHandler> SavedGroupRow::createAccessibilityHandler()
{
    return std::make_unique<RowAccessibilityHandler> (*this);
}
} // namespace tessivane
