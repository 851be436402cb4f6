/*
 * Shows a searchable module list, either as a picker inside a call-out or as a panel that can
 * switch to a list of saved groups. Typing, resizing and label changes lead to applyFilter(),
 * while painting and the picker's keys work from visibleTiles and selectedModuleId. The panel gets
 * its tabs and toolbar once setSavedGroupsFolder() has a folder, and showSavedGroupsView() then
 * swaps the two views, keeping a search text and scroll position for each. While groups are shown
 * a timer re-reads the folder, and SavedGroupList reports back through savedGroupsChanged(), which
 * refilters, lays out or repaints as needed.
 */
#include "ui/browser/ModuleBrowser.h"

#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "browserlibrary/ModuleBrowserLayout.h"
#include "browserlibrary/SavedGroupFile.h"
#include "ui/browser/CallOutDismiss.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/MakeFont.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// ARGB values. Just searchBoxColour is translucent (alpha 0xD1 of 0xFF, about 82%), so it tints
// whatever paint() has filled beneath it; the others are opaque and get a lower alpha where they
// are used.
constexpr juce::uint32 backgroundColour = 0xFF1D232B, lineColour = 0xFF343F4B, textColour = 0xFFECE8DF,
                       secondaryColour = 0xFFA2AAB3, thumbColour = 0xFF6E7884, stripColour = 0xFF15191F,
                       searchBoxColour = 0xD1111216;

// The two strokes are turned into a filled outline because a ShapeButton fills its path and a bare
// line has no area to fill. The 8 by 8 size is nominal, as the button scales the shape to its own
// bounds.
juce::Path crossShape()
{
    juce::Path cross;
    cross.startNewSubPath (0.0f, 0.0f);
    cross.lineTo (8.0f, 8.0f);
    cross.startNewSubPath (8.0f, 0.0f);
    cross.lineTo (0.0f, 8.0f);
    juce::Path stroked;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroked, cross);
    return stroked;
}

// Three bars of falling length (8, 6 and 4 units) beside an arrow pointing down. As with the
// cross, the lines are stroked into an outline that can be filled.
juce::Path sortShape()
{
    juce::Path lines;
    const auto line = [&lines] (float x1, float y1, float x2, float y2)
    {
        lines.startNewSubPath (x1, y1);
        lines.lineTo (x2, y2);
    };
    line (1, 3, 9, 3);
    line (1, 8, 7, 8);
    line (1, 13, 5, 13);
    line (13, 3, 13, 13);
    lines.startNewSubPath (10, 10);
    lines.lineTo (13, 13);
    lines.lineTo (16, 10);
    juce::Path stroked;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroked, lines);
    return stroked;
}

// True when none of the four modifiers is held. keyPressed() uses it so that combinations such as
// Shift+Left stay with the text editor for selecting text.
bool isPlain (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown() && !mods.isCommandDown();
}
} // namespace

//==============================================================================
ModuleBrowser::ModuleBrowser (Presentation presentationToUse, Edition edition)
    : presentation (presentationToUse)
    , savedGroups (SavedGroupList::Host{*this, content, viewport,
                                        [this] (const juce::File& file)
                                        {
                                            // The callback is tested at the moment of use, so it
                                            // may be assigned after construction or left empty, in
                                            // which case an insert request does nothing.
                                            if (onInsertSavedGroup)
                                                onInsertSavedGroup (file);
                                        },
                                        [this] (const juce::File& file) { renameSavedGroup (file); },
                                        [this] (const juce::File& file) { confirmDeleteSavedGroup (file); },
                                        [this] (SavedGroupList::Change change) { savedGroupsChanged (change); }})
{
    showWarningBox = [] (juce::Component& owner, const juce::String& title, const juce::String& message,
                         std::function<void()> action)
    { velmor::Dialogs::message (owner, title, message, std::move (action)); };
    showOkCancelBox = [] (juce::Component& owner, const juce::String& title, const juce::String& message,
                          std::function<void()> action)
    { velmor::Dialogs::confirm (owner, title, message, std::move (action)); };

    const bool picker = presentation == Presentation::picker;
    searchField.setName ("moduleSearch");
    searchField.setComponentID ("moduleSearch");
    searchField.setBorder ({});
    searchField.setIndents (0, 0);
    searchField.setJustification (juce::Justification::centredLeft);
    searchField.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::textColourId, juce::Colours::white.withAlpha ((juce::uint8)0xE0));
    searchField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    searchField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    searchField.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 12.5f));
    // These are the panel's settings; the picker branch further down replaces the placeholder and
    // the font.
    setPlaceholder ("Search modules...");
    searchField.onTextChange = [this] { applyFilter (true); };
    addAndMakeVisible (searchField);

    clearButton.setShape (crossShape(), true, true, false);
    clearButton.setBorderSize (juce::BorderSize<int> (7));
    clearButton.setName ("moduleSearchClear");
    clearButton.setComponentID ("moduleSearchClear");
    clearButton.setTitle ("Clear search");
    // The button must not take the keyboard focus, or a click on it would interrupt typing in the
    // search field.
    clearButton.setWantsKeyboardFocus (false);
    clearButton.setMouseClickGrabsKeyboardFocus (false);
    clearButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    clearButton.onClick = [this]
    {
        // The text is cleared silently and the filter run by hand, so it runs once here and does
        // not depend on the editor's change callback.
        searchField.setText ({}, juce::dontSendNotification);
        applyFilter (true);
        searchField.grabKeyboardFocus();
    };
    // Added hidden, since an empty search has nothing to clear.
    addChildComponent (clearButton);

    // The false leaves ownership of content with this object. A viewport that owned it would
    // delete a member.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    sortButton.setShape (sortShape(), false, true, false);
    sortButton.setBorderSize (juce::BorderSize<int> (4));
    setName ("moduleBrowser");
    setComponentID ("moduleBrowser");
    setOpaque (true);

    if (picker)
    {
        setPlaceholder ("Search by name, sound or category...");
        searchField.setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 15.0f));
        searchField.setColour (juce::TextEditor::highlightColourId,
                               juce::Colour (0xFFF2CE7C).withAlpha ((juce::uint8)0x40));
        // The listener sees keys before the editor handles them, which lets keyPressed() take the
        // arrows, Return and Escape while the focus stays in the search field. In the panel no
        // listener is added.
        searchField.addKeyListener (this);
        setFocusContainerType (FocusContainerType::keyboardFocusContainer);
        // closeButton exists in the picker alone and is null in the panel, so code that uses it
        // has to check the presentation first, as resized() does.
        closeButton = std::make_unique<CloseButton>();
        closeButton->onClick = [this] { dismissEnclosingCallOut (*this); };
        addAndMakeVisible (*closeButton);
    }

    // The vectors own the sections and tiles; content merely holds them as children. Sections are
    // added before tiles, which puts the tiles in front should the two overlap.
    for (const auto& name : browserSectionNames())
    {
        auto section = std::make_unique<Section> (*this, name);
        content.addAndMakeVisible (*section);
        sections.push_back (std::move (section));
    }

    addAndMakeVisible (viewport);
    viewport.setScrollBarThickness (picker ? 5 : 8);
    if (picker)
        viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (thumbColour));

    for (const auto* definition : browserModules (edition))
    {
        auto tile = std::make_unique<Tile> (*this, *definition);
        content.addAndMakeVisible (*tile);
        tiles.push_back (std::move (tile));
    }
}

// Stops what could still call into this object before the members go: first the timer, then the
// import, then the key listener. The viewport lets go of content while both still exist.
ModuleBrowser::~ModuleBrowser()
{
    stopTimer();
    // An import still running stops after its current file rather than writing on for a closed window.
    cancelSavedGroupImport();
    searchField.removeKeyListener (this);
    viewport.setViewedComponent (nullptr, false);
    namePrompt.reset();
}

//==============================================================================
void ModuleBrowser::setPlaceholder (const juce::String& text)
{
    // The text is stored twice because the editor draws its own hint only while unfocused;
    // SearchEditor::paintOverChildren() draws the copy in placeholder when the field has the
    // focus.
    searchField.setTextToShowWhenEmpty (text, juce::Colour (secondaryColour));
    searchField.placeholder = text;
    searchField.repaint();
}

bool ModuleBrowser::searchHasText() const
{
    // Trimmed, so a field holding nothing but spaces counts as empty and the picker keeps its
    // layout for browsing.
    return searchField.getText().trim().isNotEmpty();
}

juce::Rectangle<int> ModuleBrowser::searchBoxBounds() const
{
    // The qualifier picks the free function of the same name; unqualified, the name would find
    // this member, which takes no arguments. The result depends on whether there is text, so the
    // box can move when typing starts.
    return tessivane::searchBoxBounds (presentation == Presentation::picker, searchHasText(), getWidth());
}

// The ids come in the order of visibleTiles, which is also the order the arrow keys step through.
juce::StringArray ModuleBrowser::visibleTileIds() const
{
    juce::StringArray ids;
    for (const auto* tile : visibleTiles)
        ids.add (tile->definition.id);
    return ids;
}

// Searches all tiles, including those the filter has left out, and gives null for an unknown id.
ModuleBrowser::Tile* ModuleBrowser::findTile (const juce::String& id) const
{
    for (const auto& tile : tiles)
        if (tile->definition.id == id)
            return tile.get();
    return nullptr;
}

// The button text is the key here, so a section whose displayed text changes can no longer be
// found by its former name. Gives null when nothing matches.
ModuleBrowser::Section* ModuleBrowser::findSection (const juce::String& name) const
{
    for (const auto& section : sections)
        if (section->getButtonText() == name)
            return section.get();
    return nullptr;
}

void ModuleBrowser::setPatchLabelStyle (PatchLabelStyle style)
{
    // Setting the same style again costs nothing: no labels are rebuilt and no filter is run.
    if (style == labelStyle)
        return;
    labelStyle = style;
    for (auto& tile : tiles)
        tile->updateLabels();
    applyFilter (false);
    // The picker's footer draws a tagline that depends on labelStyle, so the browser itself needs
    // repainting along with the tiles.
    repaint();
}

//==============================================================================
void ModuleBrowser::resized()
{
    const int w = getWidth(), h = getHeight();
    // Field, clear button and frame are derived from the same box that paint() asks for, which
    // keeps the drawn frame and the child components aligned.
    const auto box = searchBoxBounds();
    const auto parts = searchBoxParts (box);
    clearButton.setBounds (parts.clearButton);
    searchField.setBounds (parts.field);

    if (presentation == Presentation::picker)
    {
        closeButton->setBounds (w - 34, searchHasText() ? 5 : 11, 22, 22);
        // Leaves 110 pixels above for the header and 42 below for the footer, 152 together; a
        // picker shorter than that gets a viewport of height zero, not a negative one.
        viewport.setBounds (12, 110, w - 24, std::max (0, h - 152));
    }
    else
    {
        // From here `available` is the height left below the 46-pixel search area, and each strip
        // takes its share with std::min so that it cannot go negative. With h = 600 it starts at
        // 554, and the tabs take 44 and sit at y = 556, leaving 510.
        int available = std::max (0, h - 46);
        if (getSavedGroupsFolder() != juce::File())
        {
            const int tabHeight = std::min (available, 44);
            available -= tabHeight;
            modulesTab.setBounds (0, 46 + available, w / 2, tabHeight);
            // The second tab takes w - w / 2 so that an odd width leaves no gap: a width of 201
            // gives tabs of 100 and 101.
            savedGroupsTab.setBounds (w / 2, 46 + available, w - w / 2, tabHeight);
        }
        else
            available = std::max (0, available - 8);

        if (!savedGroupsShown)
        {
            viewport.setBounds (6, 46, std::max (0, w - 12), available);
            viewport.setScrollBarThickness (8);
        }
        else
        {
            // Continuing with h = 600: the toolbar takes 26 of the 510, leaving 484, and the list
            // starts at y = 72.
            const int rowHeight = std::min (available, 26);
            const auto toolbar = savedGroupToolbar (w, rowHeight);
            importButton.setBounds (toolbar.import);
            exportButton.setBounds (toolbar.exportButton);
            sortButton.setBounds (toolbar.sort);
            openFolderButton.setBounds (toolbar.openFolder);
            available -= rowHeight;
            if (auto& statusLine = savedGroups.getStatusLine(); statusLine.isVisible())
            {
                const int lineHeight = std::min (available, 23);
                // The line sits at the bottom of the list area, directly above the tabs. With 484
                // left its y is 46 + 26 + 484 - 23 = 533, and the viewport shrinks to 461 so that
                // it ends exactly there.
                statusLine.setBounds (6, 46 + rowHeight + available - lineHeight, std::max (0, w - 12), lineHeight);
                available -= lineHeight;
            }
            viewport.setBounds (std::min (w, 6), 46 + rowHeight, w - std::min (w, 6), available);
            viewport.setScrollBarThickness (5);
        }
    }
    // Must come last, because the filter has to work with the viewport size just set. Callers that
    // need a new layout can therefore call resized() alone, without running the filter themselves.
    applyFilter (false);
}

//==============================================================================
void ModuleBrowser::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    auto& laf = getLookAndFeel();
    g.fillAll (juce::Colour (backgroundColour));
    const bool picker = presentation == Presentation::picker;
    const bool hasText = searchHasText();

    // The header, the result count and the footer are drawn in the picker while a search is
    // active; without search text none of them appears.
    if (picker && hasText)
    {
        g.setColour (juce::Colour (secondaryColour));
        g.setFont (ui::makeFont (laf, juce::Font::bold, 13.5f));
        g.drawText ("Add module", juce::Rectangle<int> (12, 2, w - 60, 28), juce::Justification::centredLeft);
        g.setFont (ui::makeFont (laf, juce::Font::bold, 11.0f));
        g.drawText ("SEARCH RESULTS", juce::Rectangle<int> (12, 84, w - 110, 18), juce::Justification::centredLeft);
        const auto count = (int)visibleTiles.size();
        g.setFont (ui::makeFont (laf, juce::Font::plain, 11.0f));
        g.drawText (juce::String (count) + (count == 1 ? " module" : " modules"),
                    juce::Rectangle<int> (w - 102, 84, 90, 18), juce::Justification::centredRight);
        // Equivalent to w > 36, the width at which the line below, inset by 18 on both sides, has
        // something to draw.
        if (w - 18 > 18)
        {
            g.setColour (juce::Colour (lineColour).withAlpha ((juce::uint8)0xB2));
            g.fillRect (18, h - 30, w - 36, 1);
        }
        // This hint stays when the selected module is not among the visible tiles, for example
        // when the search has no results.
        juce::String tagline = "Type to explore the module collection";
        for (const auto* tile : visibleTiles)
            if (tile->definition.id == selectedModuleId)
                tagline = moduleTagline (tile->definition.kind, labelStyle);
        g.setColour (juce::Colour (textColour));
        g.setFont (ui::makeFont (laf, juce::Font::plain, 12.0f));
        g.drawText (tagline, juce::Rectangle<int> (18, h - 25, w - 36, 20), juce::Justification::centredLeft);
    }

    if (!picker)
    {
        if (h > 0)
        {
            g.setColour (juce::Colour (lineColour));
            g.fillRect (w - 1, 0, 1, h);
        }
        if (modulesTab.isVisible() && modulesTab.getWidth() > 0 && modulesTab.getHeight() > 0)
        {
            auto strip = modulesTab.getBounds();
            // Both tabs share one rounded background, so their bounds are joined before the strip
            // is inset by 8 pixels at the sides and 3 above and below.
            if (savedGroupsTab.getWidth() > 0 && savedGroupsTab.getHeight() > 0)
                strip = strip.getUnion (savedGroupsTab.getBounds());
            const auto inset = strip.toFloat().reduced (8.0f, 3.0f);
            g.setColour (juce::Colour (stripColour));
            g.fillRoundedRectangle (
                inset.withSize (std::max (0.0f, inset.getWidth()), std::max (0.0f, inset.getHeight())), 6.0f);
        }
    }

    const auto box = searchBoxBounds().toFloat();
    // The picker with an empty search gets no box or frame, though the magnifier further down is
    // still drawn.
    if (!(picker && !hasText))
    {
        g.setColour (juce::Colour (searchBoxColour));
        g.fillRoundedRectangle (box, 4.0f);
        // The frame brightens when the field or one of its children has the focus, or when the
        // mouse is over the field or the clear button.
        const bool active =
            searchField.hasKeyboardFocus (true) || searchField.isMouseOver (true) || clearButton.isMouseOver();
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (active ? 0x94 : 0x3D)));
        // The half-pixel offset centres the one-pixel line on whole pixels and keeps it inside the
        // box; the size is reduced by one to match.
        g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, std::max (0.0f, box.getWidth() - 1.0f),
                                std::max (0.0f, box.getHeight() - 1.0f), 4.0f, 1.0f);
    }

    {
        const float x = box.getX(), c = box.getY() + box.getHeight() / 2.0f;
        juce::Path magnifier;
        magnifier.addEllipse (x + 9.0f, c - 6.0f, 9.0f, 9.0f);
        // The handle starts on the rim of the lens. The circle has radius 4.5 around (x + 13.5, c
        // - 1.5), and its point at 45 degrees is 4.5 * 0.7071 = 3.18 further right and down, which
        // gives x + 16.68 and c + 1.68.
        magnifier.startNewSubPath (x + 16.68f, c + 1.68f);
        magnifier.lineTo (x + 20.5f, c + 5.5f);
        g.setColour (juce::Colour (secondaryColour));
        g.strokePath (magnifier,
                      juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    if (!anyVisible && !(picker && !hasText))
    {
        int y = 0;
        juce::String message;
        bool secondLine = false;
        // Undoes the clipping set for the groups view when this block ends, so that it does not
        // affect later drawing.
        juce::Graphics::ScopedSaveState saved (g);
        if (!savedGroupsShown)
        {
            message = "No modules found";
            y = picker ? 126 : 60;
        }
        else
        {
            g.reduceClipRegion (viewport.getBounds());
            // The loading text is limited to the first listing. Later refreshes by the timer run
            // with hasListedOnce() true and so do not make the message flicker.
            if (savedGroups.isListing() && !savedGroups.hasListedOnce())
                message = "Loading saved groups...";
            else
                message = hasText ? "No matching groups" : "No saved groups yet";
            secondLine = savedGroups.hasListedOnce() && !hasText;
            // Centres the text in the viewport. One line is 26 high, hence 13; with the second
            // line, which starts 24 lower and is 20 high, the block is 44 high, hence 22.
            y = viewport.getY() + viewport.getHeight() / 2 - (secondLine ? 22 : 13);
        }
        g.setColour (juce::Colour (textColour));
        g.setFont (ui::makeFont (laf, juce::Font::plain, 14.0f));
        g.drawText (message, juce::Rectangle<int> (14, y, w - 28, 26), juce::Justification::centred);
        if (secondLine)
        {
            g.setColour (juce::Colour (secondaryColour));
            g.setFont (ui::makeFont (laf, juce::Font::plain, 11.5f));
            g.drawText ("Choose Save Selection in the rack.", juce::Rectangle<int> (10, y + 24, w - 20, 20),
                        juce::Justification::centred);
        }
        if (picker)
        {
            g.setColour (juce::Colour (secondaryColour));
            g.setFont (ui::makeFont (laf, juce::Font::plain, 12.0f));
            g.drawText ("Try a different name or category.", juce::Rectangle<int> (14, y + 28, w - 28, 22),
                        juce::Justification::centred);
        }
    }
}

void ModuleBrowser::SearchEditor::paintOverChildren (juce::Graphics& g)
{
    juce::TextEditor::paintOverChildren (g);
    // TextEditor draws its hint only while it lacks the focus. This covers the focused and empty
    // case, so the hint stays until something is typed.
    if (getText().isEmpty() && hasKeyboardFocus (false))
    {
        g.setColour (juce::Colour (secondaryColour));
        g.setFont (getFont());
        g.drawText (placeholder, juce::Rectangle<int> (2, 0, std::max (0, getWidth() - 2), getHeight()),
                    juce::Justification::centredLeft, true);
    }
}

ModuleBrowser::CloseButton::CloseButton()
    : juce::Button ("Close module search")
{
    setComponentID ("modulePickerClose");
    setName ("modulePickerClose");
    setTitle ("Close module search");
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ModuleBrowser::CloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    if (highlighted || down)
    {
        g.setColour (juce::Colour (lineColour).withAlpha ((juce::uint8) (down ? 0xF2 : 0xBF)));
        g.fillRoundedRectangle (1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f), 5.0f);
    }
    // The cross keeps 6 pixels from each edge: at 22 by 22 it runs from 6 to 16. At 12 or less the
    // far end stays at 6, so the strokes shrink to nothing and do not turn inside out.
    const float right = w <= 12.0f ? 6.0f : w - 6.0f, bottom = h <= 12.0f ? 6.0f : h - 6.0f;
    juce::Path cross;
    cross.addLineSegment ({6.0f, 6.0f, right, bottom}, 1.6f);
    cross.addLineSegment ({right, 6.0f, 6.0f, bottom}, 1.6f);
    g.setColour (juce::Colour (down ? textColour : secondaryColour));
    g.fillPath (cross);
}

//==============================================================================
bool ModuleBrowser::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const bool plain = isPlain (key);
    if (plain && key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        dismissEnclosingCallOut (*this);
        return true;
    }
    // Index of the selected tile among the visible ones. It stays 0 when the selection has been
    // filtered out, so Return then chooses the first result and the arrows start from there.
    int e = 0;
    for (int i = (int)visibleTiles.size() - 1; i >= 0; --i)
        if (visibleTiles[(size_t)i]->definition.id == selectedModuleId)
        {
            e = i;
            break;
        }
    const int n = (int)visibleTiles.size();
    int step = 0;
    const auto code = key.getKeyCode();
    if (plain && code == juce::KeyPress::upKey)
        step = -columns;
    else if (plain && code == juce::KeyPress::downKey)
        step = columns;
    else if (plain && searchField.isEmpty() && code == juce::KeyPress::leftKey)
        step = -1;
    else if (plain && searchField.isEmpty() && code == juce::KeyPress::rightKey)
        step = 1;
    else if (plain && code == juce::KeyPress::returnKey)
    {
        // Return is consumed even without results, so it does not reach the editor.
        if (n > 0)
            chooseModule (visibleTiles[(size_t)e]->definition.kind);
        return true;
    }
    else
        return false;

    if (n > 0)
    {
        // Steps past either end stop at the first or last tile. With 3 columns and 8 tiles, Down
        // from index 6 aims at 9 and lands on 7, and Up from index 1 aims at -2 and lands on 0.
        auto* tile = visibleTiles[(size_t)std::clamp (e + step, 0, n - 1)];
        selectedModuleId = tile->definition.id;
        // Scrolls just far enough to show the whole tile. With a view covering 0 to 300 and a tile
        // from 280 to 340, the new position is 340 - 300 = 40. A tile already in view causes no
        // scrolling.
        const auto view = viewport.getViewArea();
        if (tile->getY() < view.getY())
            viewport.setViewPosition (view.getX(), tile->getY());
        else if (tile->getBottom() > view.getBottom())
            viewport.setViewPosition (view.getX(), tile->getBottom() - view.getHeight());
        content.repaint();
        // Besides the tiles in content, the footer tagline follows the selection, and that is
        // painted by the browser itself.
        repaint();
    }
    return true;
}

//==============================================================================
void ModuleBrowser::mouseMove (const juce::MouseEvent&)
{
    if (presentation == Presentation::picker)
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

// Starts moving the whole call-out when the picker's own surface is pressed. Outside a call-out,
// or with another button, `dragging` stays false and mouseDrag() does nothing.
void ModuleBrowser::mouseDown (const juce::MouseEvent& event)
{
    if (presentation != Presentation::picker || !event.mods.isLeftButtonDown())
        return;
    auto* callOut = findParentComponentOfClass<juce::CallOutBox>();
    if (callOut == nullptr || callOut->getParentComponent() == nullptr)
        return;
    const auto point = callOut->getParentComponent()->getLocalPoint (nullptr, event.getScreenPosition());
    // The offset from the call-out's corner to the pointer, in the parent's coordinates. Pressing
    // at (130, 60) on a call-out at (100, 50) gives (30, 10); dragging to (200, 90) then puts the
    // corner at (170, 80), before it is limited to the allowed area.
    dragOffset = point - callOut->getPosition();
    dragging = true;
}

void ModuleBrowser::mouseDrag (const juce::MouseEvent& event)
{
    if (!dragging)
        return;
    auto* callOut = findParentComponentOfClass<juce::CallOutBox>();
    if (callOut == nullptr || callOut->getParentComponent() == nullptr)
        return;
    auto* parent = callOut->getParentComponent();
    // Taken from the screen position because this component moves along with the call-out, so
    // positions relative to it would shift during the drag.
    const auto point = parent->getLocalPoint (nullptr, event.getScreenPosition());
    auto bounds = callOut->getBounds().withPosition (point - dragOffset);
    // Within the component the picker was opened from (the call-out's parent or its target).
    auto area = parent->getLocalBounds();
    if (pickerTarget != nullptr && pickerTarget.getComponent() != parent)
        area = parent->getLocalArea (pickerTarget->getParentComponent(), pickerTarget->getBounds());
    callOut->setTopLeftPosition (keepInside (bounds, area).getPosition());
}

void ModuleBrowser::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

//==============================================================================
void ModuleBrowser::showSavedGroupsView (bool show)
{
    // Clicking the tab that is already active ends here, before the stored text and position of a
    // view could be overwritten.
    if (show == savedGroupsShown)
        return;
    // Slot 0 belongs to the modules and slot 1 to the saved groups. Both values must be stored
    // before savedGroupsShown flips, while the field and viewport still show the view being left.
    savedSearchText[savedGroupsShown ? 1 : 0] = searchField.getText();
    savedViewPosition[savedGroupsShown ? 1 : 0] = viewport.getViewPosition();
    savedGroupsShown = show;
    // Set without notification, so that the filter does not run on a half-switched browser;
    // resized() runs it once below.
    searchField.setText (savedSearchText[show ? 1 : 0], juce::dontSendNotification);
    setPlaceholder (show ? "Search groups..." : "Search modules...");

    modulesTab.setToggleState (!show, juce::dontSendNotification);
    savedGroupsTab.setToggleState (show, juce::dontSendNotification);
    for (juce::Component* button : {(juce::Component*)&importButton, (juce::Component*)&exportButton,
                                    (juce::Component*)&openFolderButton, (juce::Component*)&sortButton})
        button->setVisible (show);
    auto& statusLine = savedGroups.getStatusLine();
    // A message that arrived while the modules were shown had its line kept hidden, and becomes
    // visible now if its text is still there.
    statusLine.setVisible (show && statusLine.getText().isNotEmpty());

    updateTooltips();
    if (show)
    {
        // The folder may have changed while the groups were hidden, so it is read again at once,
        // unless a listing is already running. The timer then repeats this every 1.5 seconds.
        if (!savedGroups.isListing())
            savedGroups.refresh();
        startTimer (1500);
    }
    else
        stopTimer();
    resized();
    // Has to follow resized(): a viewport limits its position to what its current size and content
    // allow, so restoring earlier could cut the value short.
    viewport.setViewPosition (savedViewPosition[show ? 1 : 0]);
}

void ModuleBrowser::visibilityChanged()
{
    updateTooltips();
}

// Keeps the tooltip window alive just while the saved groups are shown and the browser is visible.
// Both conditions can change separately, so showSavedGroupsView() and visibilityChanged() each
// call this; repeated calls change nothing.
void ModuleBrowser::updateTooltips()
{
    if (!(savedGroupsShown && isVisible()))
    {
        tooltips.reset();
        return;
    }
    if (tooltips != nullptr)
        return;
    class Tips : public juce::TooltipWindow
    {
    public:
        Tips (ModuleBrowser& owner)
            : juce::TooltipWindow (&owner)
            , browser (owner)
        {
        }
        // Walks up from the component under the mouse. Inside a group row, the row and its direct
        // children keep their tips, while anything nested deeper gets none. Outside the rows, the
        // four toolbar buttons alone have tips.
        juce::String getTipFor (juce::Component& component) override
        {
            for (auto* c = &component; c != nullptr; c = c->getParentComponent())
                if (dynamic_cast<SavedGroupRow*> (c) != nullptr)
                    return c == &component || c == component.getParentComponent()
                               ? juce::TooltipWindow::getTipFor (component)
                               : juce::String();
            if (&component == &browser.importButton || &component == &browser.exportButton ||
                &component == &browser.openFolderButton || &component == &browser.sortButton)
                return juce::TooltipWindow::getTipFor (component);
            return {};
        }
        ModuleBrowser& browser;
    };
    tooltips = std::make_unique<Tips> (*this);
    tooltips->setOpaque (false);
    // Without this the tooltip, a child of the browser, could catch clicks meant for the buttons
    // or rows beneath it.
    tooltips->setInterceptsMouseClicks (false, false);
}

// Runs while the saved groups are shown. Clearing an old status line calls resized() to give its
// strip back to the list. The folder is left alone while the browser is not on screen or a listing
// is still running.
void ModuleBrowser::timerCallback()
{
    // A running import's line stays while a long file gives it nothing new to say.
    if (!isImportingSavedGroups() && savedGroups.clearStatusOlderThan (6500))
        resized();
    if (isShowing() && !savedGroups.isListing())
        savedGroups.refresh();
}

juce::String ModuleBrowser::getStatusText() const
{
    const auto& statusLine = savedGroups.getStatusLine();
    // Text held by a hidden line is reported as empty, so the result matches what the user can
    // see.
    return statusLine.isVisible() ? statusLine.getText() : juce::String();
}

// Receives the changes reported by SavedGroupList. Changes to rows are ignored while the modules
// are shown, since switching to the groups runs the filter anyway.
void ModuleBrowser::savedGroupsChanged (SavedGroupList::Change change)
{
    switch (change)
    {
        case SavedGroupList::Change::listedFirst:
            if (savedGroupsShown)
                repaint();
            break;
        case SavedGroupList::Change::rowsChanged:
        case SavedGroupList::Change::rowsResorted:
            // True is passed when the order changed, as for an edited search, and false when just
            // the rows did, as for a resize.
            if (savedGroupsShown)
                applyFilter (change == SavedGroupList::Change::rowsResorted);
            break;
        case SavedGroupList::Change::selectionChanged:
            // Updated in either view, so the export button is already right when the toolbar
            // appears.
            exportButton.setEnabled (!getSelectedFiles().isEmpty());
            break;
        case SavedGroupList::Change::statusChanged:
            savedGroups.getStatusLine().setVisible (savedGroupsShown);
            // The line takes its height from the list, so showing it needs a new layout and not
            // just a repaint.
            resized();
            break;
    }
}

// The button's name also serves as its accessible title and tooltip, so it must be set before this
// call. Visibility follows the current view, because the folder can be set while the groups are
// already shown.
void ModuleBrowser::addToolbarButton (juce::Button& button, const char* componentId, std::function<void()> action)
{
    addChildComponent (button);
    button.setComponentID (componentId);
    button.setTitle (button.getName());
    button.setTooltip (button.getName());
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.setVisible (savedGroupsShown);
    button.onClick = std::move (action);
}

void ModuleBrowser::setSavedGroupsFolder (const juce::File& folder, juce::Component* parentOfDialogs)
{
    // The picker never gets tabs or saved groups, and an empty folder leaves the panel as a plain
    // module list.
    if (presentation == Presentation::picker || folder == juce::File())
        return;
    dialogParent = parentOfDialogs;
    // Reads the folder now only if its list is on screen; otherwise showSavedGroupsView() does so
    // when the view is opened.
    if (savedGroups.setFolder (folder) && savedGroupsShown)
        savedGroups.refresh();
    addAndMakeVisible (modulesTab);
    addAndMakeVisible (savedGroupsTab);
    modulesTab.setComponentID ("moduleBrowserModules");
    savedGroupsTab.setComponentID ("moduleBrowserSavedGroups");
    auto& statusLine = savedGroups.getStatusLine();
    statusLine.setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 11.5f));
    statusLine.setColour (juce::Label::textColourId, juce::Colour (0xFFF2CE7C));
    addChildComponent (statusLine);
    modulesTab.setToggleState (!savedGroupsShown, juce::dontSendNotification);
    savedGroupsTab.setToggleState (savedGroupsShown, juce::dontSendNotification);
    modulesTab.onClick = [this]
    {
        showSavedGroupsView (false);
        // Called from the tab's click and not from showSavedGroupsView(), so switching views in
        // code does not trigger it.
        if (onSavedGroupsViewChanged)
            onSavedGroupsViewChanged (false);
    };
    savedGroupsTab.onClick = [this]
    {
        showSavedGroupsView (true);
        if (onSavedGroupsViewChanged)
            onSavedGroupsViewChanged (true);
    };
    addToolbarButton (importButton, "savedGroupImport",
                      [this] { isImportingSavedGroups() ? cancelSavedGroupImport() : importSavedGroups(); });
    addToolbarButton (exportButton, "savedGroupExport",
                      [this]
                      {
                          const auto& selectedFiles = getSelectedFiles();
                          // Ignores the click while a file chooser is still open, and when nothing
                          // is selected.
                          if (chooserOpen || selectedFiles.isEmpty())
                              return;
                          if (selectedFiles.size() == 1)
                              exportSavedGroup (juce::File (selectedFiles[0]));
                          else
                              exportSelectedSavedGroups();
                      });
    addToolbarButton (sortButton, "savedGroupSort", [this] { showSavedGroupSortMenu(); });
    addToolbarButton (openFolderButton, "savedGroupOpenFolder", [this] { openSavedGroupsFolder(); });
    for (auto* button : {&importButton, &exportButton, &openFolderButton})
    {
        button->glyphColour = secondaryColour;
        button->glyphDownColour = textColour;
        button->backgroundColour = lineColour;
    }
    updateSavedGroupSelection();
    // The tabs now need their strip at the bottom, which resized() reserves once
    // getSavedGroupsFolder() is set.
    resized();
}

void ModuleBrowser::saveGroup (Patch group, const juce::String& proposedName)
{
    // The name arrives through a callback, by which time the browser may have been deleted; the
    // SafePointer then reads as null and nothing is written. The group is moved into the callback,
    // so it outlives this call.
    juce::Component::SafePointer<ModuleBrowser> self (this);
    nameSavedGroup ("Save Selection", proposedName.isNotEmpty() ? proposedName : juce::String ("New Group"),
                    [self, group = std::move (group)] (juce::String name)
                    {
                        if (self == nullptr)
                            return;
                        const auto element = makeSavedGroupElement (group);
                        const auto written = writeSavedGroupFile (self->getSavedGroupsFolder(), name, *element);
                        if (written.failed())
                        {
                            // On failure the message is all that happens: the list is not
                            // refreshed and the current view stays.
                            self->showSavedGroupMessage (written.getErrorMessage());
                            return;
                        }
                        // Needed even though showSavedGroupsView() can refresh too, because that
                        // call returns at once when the groups are already shown. In the other
                        // case its isListing() check avoids starting a second listing over one
                        // still running.
                        self->savedGroups.refresh();
                        self->showSavedGroupsView (true);
                    });
}
} // namespace tessivane
