/*
 * Paints the section headers and module tiles of the browser and turns mouse gestures on them into
 * selecting, choosing, scrolling or dragging a module out. Where a drag may scroll the viewport, a
 * press is ambiguous, so the handlers hold back until the movement or the release settles what it
 * was. Tiles keep no selection of their own: they write the browser's selected id and compare
 * against it when painting. A chosen kind leaves through the browser's chooseModule, a dragged one
 * through the enclosing drag-and-drop container.
 */
#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "browserlibrary/ModuleBrowserLayout.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"
#include "ui/browser/CallOutDismiss.h"
#include "ui/browser/ModuleBrowser.h"
#include "ui/velmor/MakeFont.h"

namespace tessivane
{
namespace
{
constexpr juce::uint32 textColour = 0xFFECE8DF, secondaryColour = 0xFFA2AAB3, lineColour = 0xFF343F4B,
                       cardColour = 0xFF15191F;

juce::Colour withAlpha (juce::uint32 argb, juce::uint8 alpha)
{
    return juce::Colour (argb).withAlpha (alpha);
}

// True when this press may turn into a scroll of the viewport: for any pointer in mode all, for
// touch alone in mode nonHover. The handlers below use it to tell a tap from a scroll.
bool dragScrollsViewport (const juce::Viewport* viewport, const juce::MouseEvent& event)
{
    if (viewport == nullptr)
        return false;
    const auto mode = viewport->getScrollOnDragMode();
    return mode == juce::Viewport::ScrollOnDragMode::all ||
           (mode == juce::Viewport::ScrollOnDragMode::nonHover && event.source.isTouch());
}
} // namespace

//==============================================================================
void ModuleBrowser::selectModule (const juce::String& id)
{
    selectedModuleId = id;
    content.repaint();
    repaint();
}

void ModuleBrowser::chooseModule (Kind kind)
{
    // The picker's call-out is dismissed even when no callback is set.
    if (presentation == Presentation::picker)
        dismissEnclosingCallOut (*this);
    if (onModuleChosen)
        onModuleChosen (kind);
}

//==============================================================================
ModuleBrowser::Section::Section (ModuleBrowser& owner, const juce::String& name)
    : juce::Button (name)
    , browser (owner)
{
    setButtonText (name);
    setComponentID ("browserSection" + name);
    setName ("browserSection" + name);
    setClickingTogglesState (true);
    setToggleState (isBrowserSectionExpandedAtFirst (name), juce::dontSendNotification);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The button has already flipped its toggle state when onClick runs, so the new layout sees
    // the section's new state. Passing false keeps the scroll position, and the clicked header
    // stays where it was.
    onClick = [this] { browser.applyFilter (false); };
}

void ModuleBrowser::Section::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    if (highlighted || down)
    {
        g.setColour (withAlpha (textColour, 0x09));
        g.fillRoundedRectangle (1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f), 4.0f);
    }
    const auto* parent = getParentComponent();
    // The dividing line is left out for a header that ends at the bottom of its parent, and for
    // one no more than 8 pixels wide, where nothing would remain between the 4-pixel insets.
    if ((parent == nullptr || getBottom() < parent->getHeight()) && w - 4.0f > 4.0f)
    {
        g.setColour (juce::Colour (lineColour));
        g.fillRect (4.0f, h - 1.0f, w - 8.0f, 1.0f);
    }
    juce::Path triangle;
    // Points down when expanded, right when collapsed.
    if (getToggleState())
        triangle.addTriangle (9.0f, 16.0f, 19.0f, 16.0f, 14.0f, 22.0f);
    else
        triangle.addTriangle (11.0f, 13.0f, 17.0f, 19.0f, 11.0f, 25.0f);
    g.setColour (juce::Colour (secondaryColour));
    g.fillPath (triangle);

    auto& laf = getLookAndFeel();
    g.setColour (juce::Colour (textColour));
    g.setFont (ui::makeFont (laf, juce::Font::bold, 15.0f));
    g.drawText (getButtonText(), juce::Rectangle<int> (28, 0, getWidth() - 62, 38), juce::Justification::centredLeft);
    g.setColour (juce::Colour (secondaryColour));
    g.setFont (ui::makeFont (laf, juce::Font::plain, 14.0f));
    g.drawText (juce::String (moduleCount), juce::Rectangle<int> (getWidth() - 29, 0, 20, 38),
                juce::Justification::centredRight);
}

void ModuleBrowser::Section::mouseDown (const juce::MouseEvent& event)
{
    dragScrolled = false;
    juce::Button::mouseDown (event);
}

void ModuleBrowser::Section::mouseDrag (const juce::MouseEvent& event)
{
    // Once the pointer is more than 8 pixels from the press, the rest of the gesture counts as a
    // scroll, even if it comes back. Resetting the state takes the pressed look off the header.
    if (dragScrollsViewport (&browser.viewport, event) && event.getDistanceFromDragStart() > 8)
        dragScrolled = true;
    if (dragScrolled)
        setState (buttonNormal);
    else
        juce::Button::mouseDrag (event);
}

void ModuleBrowser::Section::mouseUp (const juce::MouseEvent& event)
{
    // A release that ends a scroll must not reach Button::mouseUp, or the section could toggle
    // under the finger. The viewport is asked as well, since it may be scrolling without
    // dragScrolled having been set.
    if (dragScrolled ||
        (dragScrollsViewport (&browser.viewport, event) && browser.viewport.isCurrentlyScrollingOnDrag()))
    {
        setState (buttonNormal);
        return;
    }
    juce::Button::mouseUp (event);
}

//==============================================================================
ModuleBrowser::Tile::Tile (ModuleBrowser& owner, const ModuleDefinition& moduleDefinition)
    : definition (moduleDefinition)
    , browser (owner)
{
    setMouseCursor (browser.presentation == Presentation::picker ? juce::MouseCursor::PointingHandCursor
                                                                 : juce::MouseCursor::DraggingHandCursor);
    setComponentID ("browserModule" + definition.id);
    setName ("browserModule" + definition.id);
    updateLabels();
}

void ModuleBrowser::Tile::updateLabels()
{
    // The title is also the text that paint draws, so a change of label style needs this call
    // before the tile shows it.
    setTitle (moduleTileTitle (definition, browser.labelStyle));
    setDescription (definition.description);
}

void ModuleBrowser::Tile::paint (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const juce::Rectangle<float> r (1.0f, 1.0f, std::max (w - 2.0f, 0.0f), std::max (h - 2.0f, 0.0f));
    const bool picker = browser.presentation == Presentation::picker;
    const auto colour = definition.colour;

    if (picker)
    {
        g.setColour (withAlpha (cardColour, 0x99));
        g.fillRoundedRectangle (r, 8.0f);
        g.setColour (withAlpha (lineColour, 0xa6));
        g.drawRoundedRectangle (r, 8.0f, 1.0f);
    }

    const bool selected = browser.selectedModuleId == definition.id;
    const bool hovered = !selected && isMouseOver (false);
    const float corner = picker ? 8.0f : 5.0f;
    if (selected)
    {
        g.setColour (withAlpha (colour, 0x14));
        g.fillRoundedRectangle (r, corner);
        g.setColour (withAlpha (colour, 0xd9));
        g.drawRoundedRectangle (r, corner, 1.5f);
    }
    else if (hovered)
    {
        g.setColour (withAlpha (colour, 0x0a));
        g.fillRoundedRectangle (r, corner);
        g.setColour (withAlpha (colour, 0x66));
        g.drawRoundedRectangle (r, corner, 1.0f);
    }
    else if (!picker)
    {
        const auto* parent = getParentComponent();
        // Without a parent the height is taken as huge, so the dividing line is still drawn.
        const int parentHeight = parent != nullptr ? parent->getHeight() : 1 << 20;
        if (getBottom() < parentHeight && w - 7.0f > 7.0f)
        {
            g.setColour (withAlpha (lineColour, 0xb2));
            g.fillRect (7.0f, h - 1.0f, w - 14.0f, 1.0f);
        }
    }

    // The picker centres the 36-pixel glyph box: a card 100 wide puts it at x = 32. In the sidebar
    // it sits at x = 9, ends at 45, and the text starts at 54.
    const juce::Point<float> origin =
        picker ? juce::Point<float> ((w - 36.0f) / 2.0f, 9.0f) : juce::Point<float> (9.0f, 10.0f);
    const juce::Rectangle<float> glyphBox (origin.x, origin.y, 36.0f, 36.0f);
    g.setColour (withAlpha (colour, 0x17));
    g.fillRoundedRectangle (glyphBox, 4.0f);
    g.setColour (withAlpha (colour, 0x38));
    g.drawRoundedRectangle (glyphBox, 4.0f, 1.0f);

    g.setColour (juce::Colour (colour));
    ModuleBrowser::drawGlyph (g, definition.kind, colour, origin);

    auto& laf = getLookAndFeel();
    const int wi = getWidth();
    if (!picker)
    {
        g.setColour (juce::Colour (textColour));
        g.setFont (ui::makeFont (laf, juce::Font::bold, 14.0f));
        g.drawFittedText (getTitle(), juce::Rectangle<int> (54, 6, wi - 62, 21), juce::Justification::centredLeft, 1,
                          0.85f);
        g.setColour (juce::Colour (secondaryColour));
        g.setFont (ui::makeFont (laf, juce::Font::plain, 11.5f));
        g.drawFittedText (moduleTagline (definition.kind, browser.labelStyle),
                          juce::Rectangle<int> (54, 27, wi - 62, 26), juce::Justification::centredLeft, 2, 0.95f);
    }
    else
    {
        g.setColour (juce::Colour (textColour));
        g.setFont (ui::makeFont (laf, juce::Font::bold, 13.5f));
        g.drawFittedText (getTitle(), juce::Rectangle<int> (8, 50, wi - 16, 18), juce::Justification::centred, 1, 0.8f);
        g.setColour (juce::Colour (secondaryColour));
        g.setFont (ui::makeFont (laf, juce::Font::plain, 11.0f));
        g.drawText (browserCategoryForKind (definition.kind), juce::Rectangle<int> (8, 70, wi - 16, 14),
                    juce::Justification::centred, false);
    }
}

void ModuleBrowser::Tile::mouseEnter (const juce::MouseEvent&)
{
    // Hover is read from the mouse position while painting, so entering and leaving need nothing
    // but a repaint.
    repaint();
}
void ModuleBrowser::Tile::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void ModuleBrowser::Tile::mouseDown (const juce::MouseEvent& event)
{
    dragState = 0;
    setViewportIgnoreDragFlag (false);
    // Where a drag may scroll, selecting waits for mouseUp, so that starting a scroll on a tile
    // doesn't change the selection.
    if (dragScrollsViewport (&browser.viewport, event))
        return;
    browser.selectModule (definition.id);
}

void ModuleBrowser::Tile::mouseDrag (const juce::MouseEvent& event)
{
    if (browser.presentation == Presentation::picker)
        return;
    if (dragScrollsViewport (&browser.viewport, event) && dragState == 0)
    {
        // Measured against the viewport, not the tile, because the tile itself moves with the
        // content during a scroll.
        const auto moved = (event.getEventRelativeTo (&browser.viewport).getOffsetFromDragStart());
        if (std::max (std::abs (moved.x), std::abs (moved.y)) <= 8 && moved.getDistanceFromOrigin() <= 8)
            return;
        // The larger direction decides, and a tie scrolls: a move of (3, 12) scrolls the list, one
        // of (12, 3) drags the module out. The decision holds until the next press.
        if (browser.viewport.isCurrentlyScrollingOnDrag() || std::abs (moved.y) >= std::abs (moved.x))
            dragState = 1;
        else
        {
            dragState = 2;
            // Keeps the viewport from scrolling along while the module is dragged out. mouseDown
            // and mouseUp clear the flag again.
            setViewportIgnoreDragFlag (true);
        }
    }
    if (dragState == 1)
        return;
    if (event.getDistanceFromDragStart() < 5 || !browser.createDragImage)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Drag events keep arriving after the drag has begun; this check keeps them from starting
    // another.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    const auto image = browser.createDragImage (definition.kind);
    const auto logicalWidth =
        image.getImage().isValid() ? (float)image.getImage().getWidth() / (float)image.getScale() : 0.0f;
    const auto scale = faceScale (definition.kind);
    const auto moduleWidth = (float)moduleSize (definition.kind).first;
    // Ratio between the image's logical width and the module's scaled width plus 4. It turns the
    // grab point, the horizontal middle and 16 units below the top, into image pixels. With scale
    // 1, module width 100 and an image 208 wide, s is 2 and the offset (-100, -32). An invalid
    // image gives width 0 and so offset (0, 0).
    const auto s = logicalWidth / (scale * moduleWidth + 4.0f);
    const juce::Point<int> offset (juce::roundToInt (-0.5f * scale * moduleWidth * s),
                                   juce::roundToInt (-16.0f * scale * s));
    container->startDragging (juce::var (definition.id), this, image, true, &offset, &event.source);
}

void ModuleBrowser::Tile::mouseUp (const juce::MouseEvent& event)
{
    setViewportIgnoreDragFlag (false);
    // What remains after this test is a plain click or tap released inside the tile.
    if (event.mods.isPopupMenu() || event.mouseWasDraggedSinceMouseDown() || dragState != 0 ||
        !getLocalBounds().contains (event.getPosition()))
        return;
    // Makes up for the selection that mouseDown held back.
    if (dragScrollsViewport (&browser.viewport, event))
        browser.selectModule (definition.id);
    // Choosing comes last because it dismisses the call-out this tile sits in; keep any code that
    // uses the tile ahead of it.
    if (browser.presentation == Presentation::picker)
        browser.chooseModule (definition.kind);
}

void ModuleBrowser::Tile::mouseDoubleClick (const juce::MouseEvent&)
{
    // In the picker the single click has already chosen the module.
    if (browser.presentation == Presentation::sidebar)
        browser.chooseModule (definition.kind);
}
} // namespace tessivane
