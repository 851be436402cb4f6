/*
 * Paints three kinds of top-bar and side-panel button, choosing colours from the toggle, hover,
 * press, focus and enabled states the framework keeps. Each paintButton lays a translucent or
 * solid background first and then the label, with an icon or caret where the button has one. The
 * two top-bar buttons share baseColour for their labels. None of the code here changes a toggle
 * state; it just reads it.
 */
#include "ui/velmor/TopBarButtons.h"

#include "ui/velmor/MakeFont.h"

namespace tessivane::ui
{
namespace
{
const juce::Colour running{0xfff2ce7c};
const juce::Colour topBarText{0xffd2d2d2};
const juce::Colour tabIdleText{0xffa2aab3};
const juce::Colour tabText{0xffece8df};
const juce::Colour tabFill{0xff343f4b};

juce::Colour baseColour (const juce::Component& button)
{
    // The cast selects the 0 to 255 form of withAlpha rather than the 0 to 1 form; 0x59 is about
    // 35 percent.
    return button.isEnabled() ? topBarText : topBarText.withAlpha ((juce::uint8)0x59);
}
} // namespace

void TopBarTransportButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool isRunning = getToggleState();
    const float w = (float)getWidth(), h = (float)getHeight();
    if (isEnabled() && (highlighted || down || isRunning || hasKeyboardFocus (false)))
    {
        const auto c = isRunning ? running : juce::Colours::white;
        // Press wins over hover, and the faintest value is left for a button that is merely
        // running or focused.
        g.setColour (c.withAlpha ((juce::uint8) (down ? 0x2b : highlighted ? 0x1c : 0x0f)));
        g.fillRoundedRectangle (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 3.0f);
    }

    // At a width of 60 the icon column is 12 wide and centred on 14, and the label runs from 21 to
    // 53.
    const float iw = juce::jmin (12.0f, w - 16.0f);
    const float cx = 8.0f + iw / 2.0f, cy = h / 2.0f - 0.5f;
    const auto base = baseColour (*this);
    // A disabled button shows its icon dimmed even while running; the label never takes the
    // running colour.
    g.setColour (isRunning && isEnabled() ? running : base);
    if (isRunning)
        g.fillRoundedRectangle (cx - 6.0f, cy - 6.0f, 12.0f, 12.0f, 1.0f);
    else
    {
        juce::Path play;
        play.addTriangle (cx - 5.0f, cy - 6.0f, cx - 5.0f, cy + 6.0f, cx + 5.0f, cy);
        g.fillPath (play);
    }

    g.setColour (base);
    g.setFont (makeFont (getLookAndFeel(), juce::Font::plain, 12.0f));
    g.drawText (getButtonText().toUpperCase(),
                juce::Rectangle<float> (iw + 9.0f, -0.5f, juce::jmax (0.0f, (w - 16.0f) - iw), h),
                juce::Justification::centred, false);
}

void TopBarMenuButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    if (highlighted || down)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (down ? 0x14 : 0x0a)));
        g.fillRoundedRectangle (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 3.0f);
    }
    g.setColour (baseColour (*this));
    g.setFont (makeFont (getLookAndFeel(), juce::Font::plain, 12.0f));
    // The room kept at the right holds the caret: at a width of 80 the label ends at 48 and the
    // caret spans 65.5 to 70.5.
    g.drawText (getButtonText().toUpperCase(),
                juce::Rectangle<float> (8.0f, 0.0f, juce::jmax (0.0f, juce::jmax (w - 24.0f, 0.0f) - 16.0f), h),
                juce::Justification::centred, false);
    juce::Path caret;
    caret.addTriangle (w - 14.5f, h / 2.0f - 1.5f, w - 9.5f, h / 2.0f - 1.5f, w - 12.0f, h / 2.0f + 2.0f);
    g.fillPath (caret);
}

SidebarTab::SidebarTab (const juce::String& text, int sideToUse)
    : juce::Button (text)
    , side (sideToUse)
{
    setButtonText (text);
    setTitle (text);
    // The owner shows which tab is selected: a click on the selected tab must not draw it unselected
    // while its view stays.
    setClickingTogglesState (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void SidebarTab::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const int w = getWidth(), h = getHeight();
    // The wider margin is on the left for a left tab and on the right for any other side value. At
    // a width of 100 both give a fill 82 wide, starting at 14 or at 4.
    const int leftInset = side == left ? 14 : 4, rightInset = side == left ? 4 : 14;
    const int x = juce::jmin (leftInset, w);
    // Each inset is cut to the space that remains, so a narrow tab gets a zero width, not a
    // negative one.
    const int tw = w - x - juce::jmin (rightInset, w - x);
    const int th = h - 18;
    const bool toggled = getToggleState(), focused = hasKeyboardFocus (false);

    auto textColour = tabIdleText;
    if (down || highlighted || focused || toggled)
    {
        // A selected tab keeps its solid fill when hovered or pressed. Focus then mixes in 16
        // percent of the opaque text colour, which also makes a translucent fill denser.
        auto fill = toggled ? tabFill : tabFill.withAlpha ((juce::uint8) (down ? 0xb2 : 0x66));
        if (focused)
            fill = fill.interpolatedWith (tabText, 0.16f);
        g.setColour (fill);
        g.fillRoundedRectangle ((float)x, 9.0f, (float)juce::jmax (0, tw), (float)juce::jmax (0, th), 4.5f);
        textColour = tabText;
    }
    g.setColour (textColour);
    g.setFont (makeFont (getLookAndFeel(), juce::Font::bold, 14.5f));
    // Leaves 2 pixels free at each side; raising tw to 4 first keeps the width from going
    // negative. The text may be squeezed to 90 percent.
    g.drawFittedText (getButtonText(), x + 2, 9, juce::jmax (tw, 4) - 4, juce::jmax (0, th),
                      juce::Justification::centred, 1, 0.9f);
}
} // namespace tessivane::ui
