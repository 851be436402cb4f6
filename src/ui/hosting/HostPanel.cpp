/*
 * Lays out, paints and resizes a framed card that floats over its parent, and supplies the look
 * and feel that the card's children inherit. The layout runs through resized: it turns the
 * requested frame size into frameBounds and derives from it the places of the close button, the
 * accessory, the content and the grip. paint and the mouse handlers read those same rectangles. A
 * change of frame size, content or accessory therefore ends in a direct call of resized. The panel
 * follows its parent's size by itself, and closing hides it without removing or deleting it.
 */
#include "ui/hosting/HostPanel.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane
{
namespace colours = ui::hostColours;

namespace
{
// The first byte is the alpha: 0xc2 is about 76 %, so the parent still shows faintly through the
// veil.
const juce::Colour veilColour{0xc20b0e13};
const juce::Colour cardColour{0xff1b222c};
const juce::Colour cardOutline{0xa6697185};
const juce::Colour titleColour{0xffece8df};
const juce::Colour subtitleColour{0xffa2aab3};
const juce::Colour quietOutline{0x40697185};

// These limits apply to a resize drag; setFrameSize takes its values as given, and a small parent
// can still push the drawn card below them.
constexpr int minimumFrameWidth = 480, minimumFrameHeight = 360;
constexpr int closeSize = 22;

juce::Colour hostModuleColour()
{
    return juce::Colour (findModuleDefinition (kinds::host, 0, false).colour);
}

// The glyph tile: the host colour blended most of the way towards the card.
juce::Colour glyphTileColour (juce::Colour host)
{
    // Moves a channel 217/256 (about 85 %) of the way to the card's. A red of 200 against the
    // card's 27 gives floor (-173 * 217 / 256) = -147, so 53. The floor rounds down in both
    // directions, where a plain cast would round negative steps towards zero.
    const auto blend = [] (int c, int k) { return c + (int)std::floor ((k - c) * 217.0 / 256.0); };
    return juce::Colour ((juce::uint8)blend (host.getRed(), cardColour.getRed()),
                         (juce::uint8)blend (host.getGreen(), cardColour.getGreen()),
                         (juce::uint8)blend (host.getBlue(), cardColour.getBlue()), (juce::uint8)0xff);
}

bool isEnabledWithParents (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (!c->isEnabled())
            return false;
    return true;
}

// A one-pixel stroke is centred on its path, so a path half a pixel inside the edge fills whole
// pixels and is not cut off: a width of 100 gives a path from 0.5 to 99.5. The sizes stop at zero
// for an empty component.
juce::Rectangle<float> insetHalfPixel (int width, int height)
{
    return {0.5f, 0.5f, std::max (0.0f, (float)width - 1.0f), std::max (0.0f, (float)height - 1.0f)};
}
} // namespace

//==============================================================================
// Look and feel

HostPanelLookAndFeel::HostPanelLookAndFeel()
{
    setColour (juce::TextButton::buttonColourId, colours::control);
    setColour (juce::TextButton::textColourOffId, colours::text);
    setColour (juce::TextButton::textColourOnId, colours::background);
    setColour (juce::TextButton::buttonOnColourId, colours::accent);
    setColour (juce::PopupMenu::backgroundColourId, colours::surface);
    setColour (juce::PopupMenu::textColourId, colours::text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, colours::control);
    setColour (juce::PopupMenu::highlightedTextColourId, colours::text);
    setColour (juce::ListBox::backgroundColourId, colours::surface);
    setColour (juce::ScrollBar::thumbColourId, colours::outline);
    setColour (juce::TooltipWindow::backgroundColourId, colours::control);
    setColour (juce::TooltipWindow::textColourId, colours::text);
}

void HostPanelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                 const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    const auto bounds = insetHalfPixel (button.getWidth(), button.getHeight());
    juce::Path path;
    // An edge joined to a neighbour gets square corners, so that two connected buttons read as one
    // pill. The flags below go top left, top right, bottom left, bottom right, which is why left
    // and right alternate.
    const bool squareLeft = button.isConnectedOnLeft(), squareRight = button.isConnectedOnRight();
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 5.0f, 5.0f,
                              !squareLeft, !squareRight, !squareLeft, !squareRight);

    // Pressed wins over highlighted, since a pressed button is normally under the mouse as well.
    auto fill = down          ? backgroundColour.brighter (0.08f)
                : highlighted ? backgroundColour.brighter (0.04f)
                              : backgroundColour;
    // A disabled button keeps 40 % of its fill's alpha, so an opaque 255 becomes 102. The factor
    // scales the alpha the fill already has, which leaves a translucent fill translucent.
    if (!isEnabledWithParents (button))
        fill = fill.withAlpha ((juce::uint8)std::min (255, juce::roundToInt (fill.getAlpha() * 0.4f)));
    g.setColour (fill);
    g.fillPath (path);

    // Keyboard focus takes precedence over hovering. The false leaves out focus held by a child of
    // the button.
    g.setColour (button.hasKeyboardFocus (false) ? colours::accent : highlighted ? cardOutline : quietOutline);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

juce::Font HostPanelLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The text grows with the button up to a cap: 24 pixels give 11.52, and from about 29 pixels
    // upwards the size stays at 14.
    return juce::Font (std::min ((float)buttonHeight * 0.48f, 14.0f), juce::Font::bold);
}

void HostPanelLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (insetHalfPixel (width, height), 5.0f);
}

void HostPanelLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // The true also counts focus held by a child of the editor. A disabled editor keeps the plain
    // outline whatever the focus is.
    const bool focused = editor.isEnabled() && editor.hasKeyboardFocus (true);
    g.setColour (
        editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (insetHalfPixel (width, height), 5.0f, 1.0f);
}

void HostPanelLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                                  const juce::String& columnName, int columnId, int width, int height,
                                                  bool isMouseOver, bool isMouseDown, int columnFlags)
{
    if (isMouseOver || isMouseDown)
    {
        const auto highlight = header.findColour (juce::TableHeaderComponent::highlightColourId);
        // Hovering shows the highlight at 62.5 % of its alpha, pressing shows it in full.
        g.setColour (highlight.withMultipliedAlpha (isMouseDown ? 1.0f : 0.625f));
        // The test goes by visible position, not by id: whichever column stands first rounds its
        // top-left corner, and the others fill a plain rectangle.
        if (header.getColumnIdOfIndex (0, true) == columnId)
        {
            juce::Path corner;
            corner.addRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, 8.0f, 8.0f, true, false, false, false);
            g.fillPath (corner);
        }
        else
        {
            g.fillRect (0, 0, width, height);
        }
    }

    const auto textColour = header.findColour (juce::TableHeaderComponent::textColourId);
    g.setColour (textColour);
    auto area = juce::Rectangle<int> (width, height).reduced (4, 0);

    const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const bool backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;
    if (forwards || backwards)
    {
        juce::Path arrow;
        // The y axis points down, so a tip at -0.8 makes the forwards arrow point up and +0.8
        // makes the backwards arrow point down.
        arrow.addTriangle (0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);
        // removeFromRight also shortens `area`, so the arrow has to be placed before the name is
        // drawn, or the two would overlap. A 30-pixel header gives a slot 15 wide, 11 after the
        // inset; a very narrow column gives what is left of it.
        const auto arrowArea = area.removeFromRight (std::min (height / 2, area.getWidth())).toFloat().reduced (2.0f);
        g.fillPath (arrow, arrow.getTransformToScaleToFit (arrowArea, true));
    }

    g.setFont (juce::Font ((float)height * 0.5f, juce::Font::bold));
    g.drawFittedText (columnName, area, juce::Justification::centredLeft, 1);
}

void styleHostTableHeader (juce::TableHeaderComponent& header)
{
    // drawTableHeaderColumn asks the header itself for its text and highlight colours, so a header
    // that has not been through here draws with whatever the look and feel defines.
    header.setColour (juce::TableHeaderComponent::backgroundColourId, colours::surface);
    header.setColour (juce::TableHeaderComponent::outlineColourId, colours::outline);
    header.setColour (juce::TableHeaderComponent::textColourId, colours::mutedText);
    header.setColour (juce::TableHeaderComponent::highlightColourId, colours::control);
}

//==============================================================================
// Glyph

void drawHostModuleGlyph (juce::Graphics& g, juce::Colour hostColour, juce::Colour backgroundColour,
                          juce::Point<float> origin)
{
    // Restores the transform on return. Without it the translation below would also shift whatever
    // the caller paints next, such as the panel's title.
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation (origin));

    const auto line = [&g] (float x1, float y1, float x2, float y2, float thickness)
    { g.drawLine (x1, y1, x2, y2, thickness); };

    // The plug-in window with its title bar.
    g.setColour (hostColour.withAlpha ((juce::uint8)0x1f));
    g.fillRoundedRectangle (4.0f, 4.0f, 28.0f, 24.0f, 3.0f);
    g.setColour (hostColour);
    g.drawRoundedRectangle (4.0f, 4.0f, 28.0f, 24.0f, 3.0f, 1.5f);
    line (5.0f, 10.0f, 31.0f, 10.0f, 1.1f);
    for (const float x : {7.2f, 10.7f, 14.2f})
        g.fillEllipse (x, 6.2f, 1.6f, 1.6f);

    // A knob and two lines of text.
    g.drawEllipse (9.0f, 14.0f, 10.0f, 10.0f, 1.5f);
    // The knob's pointer starts at the circle's centre: the ellipse spans 9 to 19 across and 14 to
    // 24 down, which puts the centre at (14, 19).
    line (14.0f, 19.0f, 16.5f, 16.5f, 1.5f);
    g.setColour (hostColour.withAlpha ((juce::uint8)0x99));
    line (23.0f, 15.0f, 27.0f, 15.0f, 1.4f);
    line (23.0f, 19.0f, 27.0f, 19.0f, 1.4f);

    // The plug hides the window's outline where it sits.
    g.setColour (backgroundColour);
    // The order matters here. The window's bottom edge runs along y = 28, and this patch in the
    // tile's colour covers it from x = 20 to 30; the prongs, plug and cable have to follow, or the
    // patch would hide them too.
    g.fillRoundedRectangle (20.0f, 23.0f, 10.0f, 8.0f, 2.0f);
    g.setColour (hostColour);
    line (23.0f, 22.0f, 23.0f, 25.0f, 1.5f);
    line (27.0f, 22.0f, 27.0f, 25.0f, 1.5f);
    juce::Path plug;
    plug.startNewSubPath (21.0f, 25.0f);
    plug.lineTo (21.0f, 27.0f);
    plug.quadraticTo (21.0f, 30.0f, 25.0f, 30.0f);
    plug.quadraticTo (29.0f, 30.0f, 29.0f, 27.0f);
    plug.lineTo (29.0f, 25.0f);
    plug.closeSubPath();
    g.strokePath (plug, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    line (25.0f, 30.0f, 25.0f, 33.0f, 1.5f);
}

//==============================================================================
// Panel

HostPanel::HostPanel (juce::String panelTitle, juce::String panelSubtitle)
    : title (std::move (panelTitle))
    , subtitle (std::move (panelSubtitle))
{
    // Children without a look and feel of their own inherit this one, so the content and the close
    // button draw in the hosting style.
    setLookAndFeel (&lookAndFeel);
    // Lets the panel itself take the focus, which keyPressed needs to receive Escape when no child
    // holds it.
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::focusContainer);

    closeButton.setName ("hostPanelClose");
    closeButton.setTitle ("Close");
    closeButton.setTooltip ("Close (Escape)");
    closeButton.hoverColour = juce::Colour (0x3862bfdc);
    closeButton.crossColour = juce::Colours::white.withAlpha ((juce::uint8)0x7a);
    closeButton.crossDownColour = juce::Colours::white.withAlpha ((juce::uint8)0xda);
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

HostPanel::~HostPanel()
{
    // `lookAndFeel` is a member and is destroyed before the Component base, which must not be left
    // pointing at it.
    setLookAndFeel (nullptr);
}

int HostPanel::marginFor (int width, int height) noexcept
{
    // Both sizes have to be reached: 700 x 480 gives 24, while 700 x 479 gives 12.
    return width >= 700 && height >= 480 ? 24 : 12;
}

juce::Point<int> HostPanel::clampDraggedFrameSize (juce::Point<int> wanted, int panelWidth, int panelHeight) noexcept
{
    // The upper limit is the panel less 40, but at least the minimum, so the two limits cannot
    // cross. In a panel 800 wide a wanted 900 becomes 760 and a wanted 300 becomes 480; in one 400
    // wide the limit is 520 - 40 = 480. The result can still exceed what the margins leave, and
    // resized trims the drawn card without changing the stored size.
    const auto clampOne = [] (int value, int minimum, int panel, int smallestPanel)
    { return std::min (std::max (value, minimum), std::max (std::max (panel, smallestPanel) - 40, minimum)); };
    return {clampOne (wanted.x, minimumFrameWidth, panelWidth, 520),
            clampOne (wanted.y, minimumFrameHeight, panelHeight, 400)};
}

void HostPanel::setFrameSize (int width, int height)
{
    frameSize = {width, height};
    // The component's own bounds do not change here, so the framework would not call resized by
    // itself. The call is virtual and also reaches a derived panel's layout.
    resized();
    repaint();
}

void HostPanel::setContent (juce::Component* component, int layoutWidth, int layoutHeight)
{
    // The old content has to leave while its pointer is still known. Removing it does not delete
    // it. The panel keeps a plain pointer, so an owner must clear the content before destroying
    // it.
    if (content != nullptr)
        removeChildComponent (content);
    content = component;
    contentLayoutSize = {layoutWidth, layoutHeight};
    if (content != nullptr)
        addAndMakeVisible (content);
    resized();
}

void HostPanel::setHeaderAccessory (juce::Component* component, int width, int height)
{
    headerAccessory = component;
    headerAccessorySize = {width, height};
    if (component != nullptr)
        addAndMakeVisible (component);
    resized();
}

void HostPanel::close()
{
    // Hiding comes first, so the focus moves to the parent from a panel that is already gone from
    // view. A parent that is not showing cannot take the focus and is left alone.
    setVisible (false);
    if (auto* parent = getParentComponent(); parent != nullptr && parent->isShowing())
        parent->grabKeyboardFocus();
}

void HostPanel::resized()
{
    const int margin = marginFor (getWidth(), getHeight());
    // Example: a 1000 x 700 panel has margin 24 and 952 x 652 available. A requested 640 x 400 is
    // centred at (180, 150); a requested 1080 x 680 is cut to 952 x 652 at (24, 24).
    const int availableWidth = std::max (0, getWidth() - 2 * margin);
    const int availableHeight = std::max (0, getHeight() - 2 * margin);
    const int frameWidth = std::min (availableWidth, frameSize.x);
    const int frameHeight = std::min (availableHeight, frameSize.y);
    frameBounds = {(float)margin + (float)(availableWidth - frameWidth) * 0.5f,
                   (float)margin + (float)(availableHeight - frameHeight) * 0.5f, (float)frameWidth,
                   (float)frameHeight};

    const auto closeBounds = juce::Rectangle<float> (frameBounds.getRight() - 43.0f, frameBounds.getY() + 22.0f,
                                                     (float)closeSize, (float)closeSize)
                                 .toNearestInt();
    closeButton.setBounds (closeBounds);

    if (auto* accessory = headerAccessory.getComponent())
    {
        // Keeps 220 pixels at the card's left for the glyph and the title, and 8 between accessory
        // and close button. A card 640 wide leaves 640 - 43 - 8 - 220 = 369, so an accessory of
        // 130 fits in full; a card 300 wide squeezes it to 29.
        const int room = std::max (0, closeBounds.getX() - 8 - juce::roundToInt (frameBounds.getX()) - 220);
        const int width = std::min (headerAccessorySize.x, room);
        const int height = headerAccessorySize.y;
        // Centres the accessory on the close button: a height of 20 against 22 starts one pixel
        // lower.
        accessory->setBounds (closeBounds.getX() - 8 - width, closeBounds.getY() + (closeSize - height) / 2, width,
                              height);
    }

    // The content starts 10 pixels below the separator line that paint draws at 76; of the 108
    // taken from the height, the remaining 22 are the space at the bottom.
    const auto areaX = frameBounds.getX() + 20.0f, areaY = frameBounds.getY() + 86.0f;
    const auto areaWidth = std::max (0.0f, frameBounds.getWidth() - 40.0f);
    const auto areaHeight = std::max (0.0f, frameBounds.getHeight() - 108.0f);
    if (content != nullptr && areaWidth > 0.0f && areaHeight > 0.0f)
    {
        // One factor serves both directions and never exceeds 1, so content is shrunk but not
        // enlarged. An area of 190 x 292 with a layout of 380 x 220 gives 0.5: the content is laid
        // out at 380 x 584 and drawn at half size. The inner maximum avoids dividing by a layout
        // size of zero.
        const auto scale = std::min ({1.0f, areaWidth / (float)std::max (1, contentLayoutSize.x),
                                      areaHeight / (float)std::max (1, contentLayoutSize.y)});
        content->setTransform ({});
        // The bounds are in the content's own unscaled pixels at the origin; the transform below
        // does the shrinking and the move into the card, so the content's layout code needs to
        // know nothing of the scale.
        content->setBounds (0, 0, juce::roundToInt (areaWidth / scale), juce::roundToInt (areaHeight / scale));
        content->setTransform (juce::AffineTransform::scale (scale).translated (areaX, areaY));
    }

    gripBounds = {frameBounds.getRight() - 20.0f, frameBounds.getBottom() - 20.0f, 20.0f, 20.0f};
}

void HostPanel::paint (juce::Graphics& g)
{
    g.fillAll (veilColour);

    juce::Path outline;
    outline.addRoundedRectangle (frameBounds, 14.0f);
    // The shadow goes first, so that the card's fill covers the part of it that lies inside the
    // outline.
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8)0xa6), 20, {0, 7}).drawForPath (g, outline);
    g.setColour (cardColour);
    g.fillPath (outline);
    g.setColour (cardOutline);
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    const auto host = hostModuleColour();
    const auto tile = glyphTileColour (host);
    const auto x = frameBounds.getX(), y = frameBounds.getY();
    g.setColour (tile);
    g.fillRoundedRectangle (x + 20.0f, y + 18.0f, 40.0f, 40.0f, 9.0f);
    // Two pixels in from the tile's edge centre the 36-pixel glyph in its 40-pixel tile.
    drawHostModuleGlyph (g, host, tile, {x + 22.0f, y + 20.0f});

    auto titleArea = juce::Rectangle<float> (x + 74.0f, y + 15.0f, frameBounds.getWidth() - 140.0f, 27.0f);
    // An accessory squeezed to zero width does not shorten the title.
    if (auto* accessory = headerAccessory.getComponent(); accessory != nullptr && accessory->getWidth() > 0)
    {
        const auto right = (float)accessory->getX() - 10.0f;
        // Taking the smaller value collapses the area to zero width when the accessory reaches the
        // title's start, instead of letting the title run beneath it.
        titleArea.setLeft (std::min (right, x + 74.0f));
        titleArea.setRight (right);
    }
    g.setColour (titleColour);
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawText (title, titleArea, juce::Justification::centredLeft, true);
    g.setColour (subtitleColour);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (subtitle, titleArea.translated (0.0f, 27.0f).withHeight (18.0f), juce::Justification::centredLeft,
                true);

    g.setColour (host.withAlpha ((juce::uint8)0x33));
    g.drawLine (x + 20.0f, y + 76.0f, frameBounds.getRight() - 20.0f, y + 76.0f, 1.0f);
    const auto right = frameBounds.getRight(), bottom = frameBounds.getBottom();
    g.drawLine (right - 11.0f, bottom - 7.0f, right - 7.0f, bottom - 11.0f, 1.0f);
    g.drawLine (right - 15.0f, bottom - 7.0f, right - 7.0f, bottom - 15.0f, 1.0f);
}

void HostPanel::mouseMove (const juce::MouseEvent& event)
{
    // Child components receive their own mouse events, so these handlers see the veil and the bare
    // parts of the card.
    setMouseCursor (gripBounds.contains (event.position) ? juce::MouseCursor::BottomRightCornerResizeCursor
                                                         : juce::MouseCursor::NormalCursor);
}

void HostPanel::mouseDown (const juce::MouseEvent& event)
{
    if (!frameBounds.contains (event.position))
    {
        resizing = false;
        close();
        return;
    }
    resizing = gripBounds.contains (event.position);
    if (resizing)
    {
        // Takes the size as drawn, not the requested frameSize: a request of 1080 may be showing
        // at 952, and a drag starting from 1080 would do nothing visible for the first 128 pixels
        // inwards.
        dragStartSize = {frameBounds.getWidth(), frameBounds.getHeight()};
        setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
    }
}

void HostPanel::mouseDrag (const juce::MouseEvent& event)
{
    if (!resizing)
        return;
    // The offset counts from the press, not from the previous event, so rounding does not add up
    // and the size stays tied to the pointer after it has overshot a limit.
    const auto offset = event.getOffsetFromDragStart();
    frameSize = clampDraggedFrameSize (
        {juce::roundToInt (dragStartSize.x + (float)offset.x), juce::roundToInt (dragStartSize.y + (float)offset.y)},
        getWidth(), getHeight());
    resized();
    repaint();
}

void HostPanel::mouseUp (const juce::MouseEvent&)
{
    resizing = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

bool HostPanel::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Escape together with a modifier is not handled here; returning false passes the key on to
    // the parent.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !modifiers.isShiftDown() && !modifiers.isCtrlDown() &&
        !modifiers.isAltDown() && !modifiers.isCommandDown())
    {
        close();
        return true;
    }
    return false;
}

void HostPanel::fillParent()
{
    // Runs on joining a parent and on the parent's size changes, so an owner need not set bounds.
    // A panel without a parent keeps the ones it has.
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

void HostPanel::parentHierarchyChanged()
{
    fillParent();
}

void HostPanel::parentSizeChanged()
{
    fillParent();
}
} // namespace tessivane
