/*
 * Supplies the colours, fonts and drawing routines that the framework calls while it paints and
 * lays out components. The constructor fills the colour table once, and the drawing methods look
 * colours up at paint time, some from this look alone and some from the component first. Sizes and
 * painting are paired: tooltip bounds and tooltip drawing share one text layout, combo-box menu
 * rows take their height from the label placed earlier, and the alert box takes its icon place
 * from alertIconArea. Text is mostly set in the regular embedded face, while label fonts are
 * chosen by the label's text and name.
 */
#include "ui/velmor/VelmorLookAndFeel.h"

#include "ui/velmor/FocusedCaret.h"
#include "ui/velmor/Typefaces.h"

#include <algorithm>

namespace velmor
{
namespace
{
// Alpha 0x73 is 115 of 255, about 45 %. The constructor gives bubble outlines the same value, so
// change both to keep menus and bubbles alike.
const juce::Colour menuOutline{0x73969696};

juce::Font regularFont (float height)
{
    return juce::Font (velmor::regularTypeface()).withHeight (height);
}

// The corner resizer's L-shaped bracket, in its 512 x 512 design box.
juce::Path cornerResizerGlyph()
{
    // The numbers depend on each other: outer - radius = centre (473.570 - 87.028 = 386.542) and
    // centre - radius = inner (299.514). Changing one alone opens gaps or kinks where lines meet
    // arcs.
    constexpr float inner = 299.514f, outer = 473.570f, radius = 87.028f; // the free ends reach 38.430
    constexpr float centre = 386.542f, endCentre = 125.458f;
    constexpr auto pi = juce::MathConstants<float>::pi;
    juce::Path p;
    p.startNewSubPath (inner, endCentre);
    // Arc angles run clockwise from twelve o'clock, so -0.5 pi to 0.5 pi goes from the left point
    // over the top to the right point. The arc begins exactly where the sub-path started.
    p.addCentredArc (centre, endCentre, radius, radius, 0.0f, -0.5f * pi, 0.5f * pi); // top end
    p.lineTo (outer, centre);
    p.addCentredArc (centre, centre, radius, radius, 0.0f, 0.5f * pi, pi); // outer corner
    p.lineTo (endCentre, outer);
    // From the bottom point round the left side to the top point, at (endCentre, inner). The next
    // line runs to the inside corner, and closing the path goes up to the start.
    p.addCentredArc (endCentre, centre, radius, radius, 0.0f, pi, 2.0f * pi); // left end
    p.lineTo (inner, inner);
    p.closeSubPath();
    return p;
}
} // namespace

VelmorLookAndFeel::VelmorLookAndFeel()
    : menuHighlightDarkening (0.06f)
    , menuOpacity (1.0f)
    , menuTickOffsetY (0.0f)
{
    setUsingNativeAlertWindows (true);

    // Values are ARGB. Ids missing here keep the base look's colours, among them the tooltip
    // outline and the alert-box colours used further down. The transparent focused outline of text
    // editors also hides the focus frame in drawToggleButton, unless a button sets that colour
    // itself.
    const std::pair<int, juce::uint32> colours[] = {
        {juce::PopupMenu::backgroundColourId, 0x00000000},
        {juce::PopupMenu::textColourId, 0xff202020},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xffd2d2d2},
        {juce::PopupMenu::highlightedTextColourId, 0xff151515},
        {juce::PopupMenu::headerTextColourId, 0xff202020},
        {juce::Label::textColourId, 0xff202020},
        {juce::Label::textWhenEditingColourId, 0xff202020},
        {juce::ComboBox::textColourId, 0xffd2d2d2},
        {juce::ComboBox::arrowColourId, 0xffd2d2d2},
        {juce::BubbleComponent::backgroundColourId, 0xf2d2d2d2},
        {juce::BubbleComponent::outlineColourId, 0x73969696},
        {juce::TooltipWindow::backgroundColourId, 0xffd2d2d2},
        {juce::TooltipWindow::textColourId, 0xff202020},
        {juce::TextButton::buttonColourId, 0x80d2d2d2},
        {juce::TextButton::buttonOnColourId, 0xff3b3b3b},
        {juce::TextButton::textColourOffId, 0xff000000},
        {juce::TextButton::textColourOnId, 0xff202020},
        {juce::ToggleButton::textColourId, 0xff202020},
        {juce::ToggleButton::tickColourId, 0xff202020},
        {juce::TextEditor::backgroundColourId, 0x00000000},
        {juce::TextEditor::textColourId, 0xff202020},
        {juce::TextEditor::outlineColourId, 0x00000000},
        {juce::TextEditor::focusedOutlineColourId, 0x00000000},
        {juce::TextEditor::highlightColourId, 0xffa1a1a1},
        {juce::TextEditor::highlightedTextColourId, 0xff181818},
        {juce::CaretComponent::caretColourId, 0xff535353},
        {juce::ScrollBar::thumbColourId, 0xffa1a1a1},
        {juce::ListBox::backgroundColourId, 0x00000000},
        {juce::ListBox::textColourId, 0xff202020},
        {juce::Slider::thumbColourId, 0xff788593},
        {juce::Slider::trackColourId, 0xff35495e},
        {juce::Slider::backgroundColourId, 0xff18191a},
    };
    for (const auto& [id, argb] : colours)
        setColour (id, juce::Colour (argb));
}

juce::Typeface::Ptr VelmorLookAndFeel::regularTypeface()
{
    // The namespace qualifier is needed: without it the name would find this member and call
    // itself without end.
    return velmor::regularTypeface();
}
juce::Typeface::Ptr VelmorLookAndFeel::boldTypeface()
{
    return velmor::boldTypeface();
}

int VelmorLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar& bar)
{
    // Twice the bar's thickness, whichever way it lies: a bar of 8 x 200 gets a thumb of at least
    // 16.
    return 2 * juce::jmin (bar.getWidth(), bar.getHeight());
}

juce::CaretComponent* VelmorLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // The framework's caller takes ownership of the new caret.
    return new FocusedCaret (keyFocusOwner);
}

juce::Typeface::Ptr VelmorLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Just fonts that ask for the default sans-serif name are replaced; a font naming another
    // family goes to the base look. The style must be exactly bold, so bold italic gets the
    // regular face.
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
        return font.getStyleFlags() == juce::Font::bold ? boldTypeface() : regularTypeface();
    return juce::LookAndFeel::getTypefaceForFont (font);
}

void VelmorLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    // The half-pixel inset keeps the 1 px outline inside the button and on whole pixels.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f);
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return;

    // The factor multiplies the alpha the colour already has: the table's 0x80 ends up near 0x73
    // when enabled and 0x40 when disabled.
    auto base = backgroundColour.withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);
    if (highlighted)
        base = base.darker (0.15f);
    // Taken from this look, not from the button, so a text colour set on one button does not
    // change its outline.
    auto outline = findColour (juce::TextButton::textColourOffId);
    if (down)
        outline = outline.darker (0.2f);

    // A corner is rounded when both edges that meet there are free. A button joined on its left
    // gets two square left corners, so neighbours in a row meet without a notch.
    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    juce::Path path;
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 6.0f, 6.0f,
                              !(left || top), !(right || top), !(left || bottom), !(right || bottom));
    g.setColour (base);
    g.fillPath (path);
    g.setColour (outline);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

juce::Font VelmorLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return regularFont (16.0f);
}

void VelmorLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    // The "on" text colour serves both toggle states here, as the "off" colour is used for the
    // outline in drawButtonBackground.
    g.setColour (button.findColour (juce::TextButton::textColourOnId, false)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const int w = button.getWidth(), h = button.getHeight();
    // For a 100 x 24 button the inset is min (16, 24 / 8 + 2) = 5 and the vertical margin 4, which
    // leaves 90 x 16 for the text.
    const int inset = juce::jmin (juce::roundToInt (font.getHeight()), juce::jmin (w, h) / 8 + 2);
    const int vertical = juce::jmin (4, juce::roundToInt (h * 0.5f));
    g.drawText (
        button.getButtonText(),
        juce::Rectangle<float> ((float)inset, (float)vertical, (float)(w - 2 * inset), (float)(h - 2 * vertical)),
        juce::Justification::centred, true);
}

void VelmorLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    if (button.hasKeyboardFocus (true))
    {
        g.setColour (button.findColour (juce::TextEditor::focusedOutlineColourId, false));
        g.drawRect (button.getLocalBounds(), 1);
    }

    // The size stops growing at 14: a button 24 high gives 14 and a tick box of 15.4, placed at y
    // = 4.3. One 16 high gives 12 and 13.2.
    const float size = juce::jmin ((float)button.getHeight() * 0.75f, 14.0f);
    const float tick = size * 1.1f;
    drawTickBox (g, button, 4.0f, ((float)button.getHeight() - tick) * 0.5f, tick, tick, button.getToggleState(),
                 button.isEnabled(), highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId, false));
    g.setFont (regularFont (16.0f));
    // This replaces the alpha of the current colour, so it has to come after setColour, which
    // would set it back.
    if (!button.isEnabled())
        g.setOpacity (0.5f);
    // With a tick of 15.4 the text starts at 20 and is width - 22 wide, so it ends 2 px before the
    // right edge.
    const int textX = (int)tick + 5;
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - (int)tick - 7, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void VelmorLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool, bool, bool)
{
    // The ring takes 70 % of the width: 15.4 gives a diameter of 10.78. The dot is 6 px smaller
    // and starts 3 px further in on both axes, which keeps the two concentric; a ring of 6 px or
    // less gets no visible dot.
    const float d = 0.7f * w;
    const float ringY = y + (h - d) * 0.5f + 0.5f;
    // Ring and dot use this look's colours, so a colour set on a single toggle button changes its
    // label but not its tick mark.
    g.setColour (findColour (juce::ToggleButton::textColourId));
    g.drawEllipse (x - 2.0f, ringY, d, d, 1.0f);
    if (ticked)
    {
        const float dot = juce::jmax (d - 6.0f, 0.0f);
        g.setColour (findColour (juce::ToggleButton::tickColourId));
        g.fillEllipse (x + 1.0f, ringY + 3.0f, dot, dot);
    }
}

void VelmorLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colours::transparentBlack);
    const juce::Rectangle<float> area (0.0f, 0.0f, (float)width, (float)height);
    // The panel is filled with the highlight colour, because the table leaves the menu background
    // id transparent. drawPopupMenuItem darkens the same colour, which is what makes the
    // highlighted row stand out.
    g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId).withAlpha (menuOpacity));
    g.fillRoundedRectangle (area, 7.0f);
    g.setColour (menuOutline);
    g.drawRoundedRectangle (area, 7.0f, 1.0f);
}

void VelmorLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour* textColour)
{
    const auto font = getPopupMenuFont();
    g.setFont (font);

    if (isSeparator)
    {
        auto line = area.reduced (5, 0);
        // Puts the 1 px line in the middle row: an area 9 high drops 4 rows and paints the fifth.
        line.removeFromTop (juce::roundToInt ((float)juce::jmax (area.getHeight(), 0) * 0.5f - 0.5f));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8)0x4c));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    const float ax = (float)area.getX(), ay = (float)area.getY();
    const float X = ax + 1.0f, Y = ay + 1.0f;
    const float W = (float)juce::jmax (area.getWidth() - 2, 0), H = (float)juce::jmax (area.getHeight() - 2, 0);
    // The smaller side, usually the height, gives a square column for icon or tick. An area of 200
    // x 24 at the origin has W = 198, H = 22 and m = 22, so its text starts at 1 + 22 + 7 = 30.
    const float m = juce::jmin (W, H);

    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId)
                         .darker (menuHighlightDarkening)
                         .withAlpha (menuOpacity));
        g.fillRoundedRectangle (ax + 5.0f, ay + 3.0f, W - 8.0f, H - 4.0f, 3.0f);
        // The highlight colour also overrides a text colour given for this item.
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }
    g.setColour (colour);
    // Must follow setColour. The faded colour then carries on to the tick, the submenu arrow and
    // the text, while the icon is drawn with opacity 1 either way.
    if (!isActive)
        g.setOpacity (0.3f);

    const float boxW = juce::jmax (m - 2.0f, 0.0f), boxH = juce::jmax (H - 2.0f, 0.0f);
    const auto iconBounds = icon != nullptr ? icon->getDrawableBounds() : juce::Rectangle<float>();
    // An icon takes precedence over the tick, so a ticked item with an icon shows no dot. The size
    // test also keeps the scale below from dividing by zero.
    if (icon != nullptr && iconBounds.getWidth() > 0.0f && iconBounds.getHeight() > 0.0f)
    {
        const juce::Rectangle<float> target (ax + 9.0f, ay + 5.0f, juce::jmax (boxW - 6.0f, 0.0f),
                                             juce::jmax (boxH - 6.0f, 0.0f));
        // Icons are shrunk but never enlarged: in a row 24 high the target is 14 x 14, so a 28 x
        // 28 icon gets scale 0.5 and a 10 x 10 one keeps its size.
        const float scale =
            juce::jmin (1.0f, target.getWidth() / iconBounds.getWidth(), target.getHeight() / iconBounds.getHeight());
        const auto centre = target.getCentre();
        // The order matters: the icon's centre goes to the origin first, so that scaling leaves it
        // there, and then to the target's centre.
        const auto transform = juce::AffineTransform::translation (-iconBounds.getCentreX(), -iconBounds.getCentreY())
                                   .scaled (scale)
                                   .translated (centre.x, centre.y);
        icon->draw (g, 1.0f, transform);
    }
    else if (icon != nullptr)
    {
        // With empty bounds there is nothing to fit, so the drawable is drawn at its own
        // coordinates.
        icon->draw (g, 1.0f);
    }
    else if (isTicked)
    {
        g.fillEllipse (4.0f + boxW * 0.5f, menuTickOffsetY + boxH * 0.5f - 2.0f, 6.0f, 6.0f);
    }

    // What remains beside the square column. It cannot be negative, as m is at most W.
    float textWidth = W - m;
    if (hasSubMenu)
    {
        const float a = 0.65f * font.getAscent();
        // The arrow takes its room from the text and no more than the text has. With an ascent of
        // 16, a is 10.4 and aw is 10; in the 200 px row the triangle runs from x = 184 to about
        // 190.
        const float aw = juce::jmin (textWidth, std::trunc (a));
        const float P = X + W - aw - 5.0f, cy = Y + H * 0.5f;
        juce::Path arrow;
        arrow.addTriangle (P, cy - a * 0.5f, P, cy + a * 0.5f, P + 0.6f * a, cy);
        g.fillPath (arrow);
        textWidth -= aw;
    }

    // Up to 9 px are given up on the right. Taking the smaller of the two keeps the width at zero
    // or more in very narrow menus.
    const auto textArea =
        juce::Rectangle<float> (X + m + 7.0f, Y - 1.0f, textWidth - juce::jmin (textWidth, 9.0f), H).toNearestInt();
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is three quarters of the item's text height, 12 for 16, and shares the
        // text's rectangle from the opposite edge.
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (menuOpacity));
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

void VelmorLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    g.setFont (juce::Font (boldTypeface()).withHeight (16.0f));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // Text sits at the bottom of the upper 80 % of the row: a header 30 high uses 24 and leaves 6
    // px below it. The insets are 12 px on the left and 4 px on the right.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int)((float)area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

// layoutTooltipText uses this font too, so a change here also alters the size and line breaks of
// tooltips.
juce::Font VelmorLookAndFeel::getPopupMenuFont()
{
    return regularFont (16.0f).withExtraKerningFactor (0.01f);
}

juce::Component* VelmorLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // The target's parent wins over a parent named in the options, which counts only when there is
    // no target or the target has no parent. A non-null result makes the menu a child of that
    // component instead of a desktop window.
    if (auto* target = options.getTargetComponent())
        if (auto* parent = target->getParentComponent())
            return parent;
    return options.getParentComponent();
}

juce::Font VelmorLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return regularFont (14.0f).withExtraKerningFactor (0.01f);
}

void VelmorLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label gets the full width because drawComboBox paints no arrow that would need room.
    label.setBounds (1, 1, box.getWidth(), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.repaint();
}

juce::PopupMenu::Options VelmorLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Naming the box as target makes getParentComponentForMenuOptions open the menu inside the
    // box's parent. Rows are as high as the label: a box 24 high has a label of 22 and so menu
    // rows of 22.
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withMinimumWidth (box.getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (label.getHeight());
}

juce::Font VelmorLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto font = label.getFont();
    // The text is tested before the name, so a label for which a CJK family is found gets that
    // face even if its name is one of the exceptions below. The result depends on the current text
    // and can change with it.
    const auto family = cjkFamilyFor (label.getText());
    if (family.isNotEmpty())
    {
        const float height = juce::jlimit (0.1f, 10000.0f, font.getHeight());
        // A new font starts with default scale and kerning, so the label's own values are copied
        // over by hand.
        return juce::Font (cjkTypeface (family, font.getStyleFlags()))
            .withHeight (height)
            .withHorizontalScale (font.getHorizontalScale())
            .withExtraKerningFactor (font.getExtraKerningFactor());
    }
    const auto name = label.getName();
    // Labels with these names keep exactly the font they were given.
    if (name == "pluginName" || name == "ignoreFont")
        return font;
    // Sized in points, not by height, since faces differ in how height relates to point size; the
    // letters keep their nominal size when the face changes.
    return juce::Font (getTypefaceForFont (font)).withPointHeight (font.getHeightInPoints());
}

juce::Font VelmorLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (14.0f).withExtraKerningFactor (0.01f);
}

// Used for measuring in getTooltipBounds and for painting in drawTooltip, so both get the same
// line breaks. Lines are balanced within a limit of 400 px.
juce::TextLayout VelmorLookAndFeel::layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (text, getPopupMenuFont(), colour);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (string, 400.0f);
    return layout;
}

juce::Rectangle<int> VelmorLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPosition,
                                                          juce::Rectangle<int> parentArea)
{
    // The colour has no effect on the measured size, so any would do here.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    // A text of 100 x 20 gives a box of 118 x 29, which is 9 px of margin at each side and 4.5
    // above and below.
    const int w = (int)(layout.getWidth() + 18.0f), h = (int)(layout.getHeight() + 9.0f);
    // The tip opens towards the middle of the parent. In an area of 800 x 600 at the origin with
    // the pointer at (700, 100), that 118 px box goes to x = 700 - 130 = 570 and y = 106.
    const int x = screenPosition.x > parentArea.getCentreX() ? screenPosition.x - (w + 12) : screenPosition.x + 24;
    const int y = screenPosition.y > parentArea.getCentreY() ? screenPosition.y - (h + 6) : screenPosition.y + 6;
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

juce::Rectangle<int> VelmorLookAndFeel::alertIconArea (juce::Rectangle<int> boxBounds, juce::MessageBoxIconType icon)
{
    if (icon == juce::MessageBoxIconType::NoIcon)
        return {};
    // The text starts 80 px in and 30 px down: the icon sits in that column, level with the title.
    constexpr int margin = 12, top = 24, largest = 56;
    // A 400 x 150 box allows the full 56; one 80 high allows 80 - 48 = 32. At 48 or less the side
    // is 0, and drawAlertBox then treats the empty area as no icon.
    const auto side =
        std::max (0, std::min ({largest, boxBounds.getWidth() - 2 * margin, boxBounds.getHeight() - 2 * top}));
    return {boxBounds.getX() + margin, boxBounds.getY() + top, side, side};
}

juce::AlertWindow* VelmorLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                         const juce::String& button1, const juce::String& button2,
                                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                                         int numButtons, juce::Component* associatedComponent)
{
    auto* box = juce::LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                         numButtons, associatedComponent);
    // The box does not own its look, so this object has to outlive it.
    if (box != nullptr)
        box->setLookAndFeel (this); // the fonts are the default look's, so the layout holds
    return box;
}

void VelmorLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                      juce::TextLayout& textLayout)
{
    constexpr float cornerSize = 4.0f;
    constexpr int iconColumn = 80;
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // The outline is drawn before the fill, which starts 1 px further in and leaves the outermost
    // pixel of the outline visible.
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);
    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    const auto type = alert.getAlertType();
    int textLeft = bounds.getX();
    // The text moves right by the icon column just when an icon is really drawn; a box too small
    // for one keeps its text at the left edge.
    if (const auto iconArea = alertIconArea (bounds, type); !iconArea.isEmpty())
    {
        const auto area = iconArea.toFloat();
        juce::Path icon;
        juce::Colour colour;
        juce::juce_wchar character = '!';
        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(),
                              area.getBottom());
            // Rounded before the mark is added, so the glyph keeps its own corners.
            icon = icon.createPathWithRoundedCorners (5.0f);
            colour = juce::Colour (0x66ff2a00);
        }
        else
        {
            icon.addEllipse (area);
            colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
            character = type == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
        }
        // The mark is cut out of the shape; the triangle's lower part holds the "!".
        const auto markArea =
            type == juce::MessageBoxIconType::WarningIcon ? area.withTrimmedTop (area.getHeight() * 0.3f) : area;
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font (markArea.getHeight() * 0.8f, juce::Font::bold),
                              juce::String::charToString (character), markArea.getX(), markArea.getY(),
                              markArea.getWidth(), markArea.getHeight(), juce::Justification::centred, false);
        glyphs.createPath (icon);
        // With the even-odd rule the area covered by both shape and glyph becomes a hole, so the
        // background shows through as the mark. This works because both are in one path.
        icon.setUsingNonZeroWinding (false);
        g.setColour (colour);
        g.fillPath (icon);
        textLeft += iconColumn;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The text area passed in by the caller is not used; the left edge comes from the icon test
    // above.
    const juce::Rectangle<int> textArea (textLeft, 30, bounds.getWidth(),
                                         bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw (g, textArea.toFloat());
}

void VelmorLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, 3.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // Half a pixel in, so that the 1 px line covers whole pixels; the limits at 0 keep tiny tips
    // from getting a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, (float)juce::jmax (width - 1, 0), (float)juce::jmax (height - 1, 0), 3.0f,
                            1.0f);
    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, juce::Rectangle<float> ((float)width, (float)height));
}

void VelmorLookAndFeel::drawCornerResizer (juce::Graphics& g, int width, int height, bool mouseOver, bool)
{
    auto glyph = cornerResizerGlyph();
    // Leaves 2 px free on every side: a 16 x 16 grip is drawn in 12 x 12. Proportions are not
    // kept, so a 20 x 16 grip stretches the bracket to 16 x 12.
    if (width - 4 > 0 && height - 4 > 0)
        glyph.applyTransform (
            glyph.getTransformToScaleToFit (2.0f, 2.0f, (float)(width - 4), (float)(height - 4), false));
    const auto grey = juce::Colours::lightgrey;
    // Alpha 0x4c is about 30 %; under the mouse the grip turns fully opaque.
    g.setColour (mouseOver ? grey : grey.withAlpha ((juce::uint8)0x4c));
    g.fillPath (glyph);
}
} // namespace velmor
