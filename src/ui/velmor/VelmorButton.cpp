/*
 * Shows a face that follows the toggle state, and makes buttons that do not toggle on click flash
 * by driving that same state. A press sets it on, the release starts a timer, and the timer
 * callback sets it off, with no notification to listeners on this path. Whichever of setImages and
 * setGlyph ran last decides the face, and both record the size that scaledBounds divides for the
 * owner. Painting takes the glyph if there is one, otherwise it fits the current image.
 */
#include "ui/velmor/VelmorButton.h"

#include <algorithm>

namespace velmor
{
namespace
{
// What the framework's look gives a disabled image button.
constexpr float disabledOpacity = 0.3f;
} // namespace

// Reads the modifier state at the moment of the call, not the modifiers stored in a mouse event.
bool isPopupMenuPress() noexcept
{
    const auto mods = juce::ModifierKeys::currentModifiers;
    return mods.isRightButtonDown() || mods.isCtrlDown();
}

VelmorButton::VelmorButton()
    : juce::ImageButton (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

VelmorButton::~VelmorButton()
{
    stopTimer();
}

void VelmorButton::setImages (const juce::Image& normal, const juce::Image& down)
{
    // A glyph left in place would still win in paintButton. The scale divisor keeps its value
    // here, whereas setGlyph puts it back to 1.
    glyph.reset();
    const auto none = juce::Colours::transparentBlack;
    juce::ImageButton::setImages (true, true, true, normal, 1.0f, none, juce::Image(), 1.0f, none, down, 1.0f, none,
                                  0.0f);
    imageWidth = normal.isNull() ? 0 : normal.getWidth();
    imageHeight = normal.isNull() ? 0 : normal.getHeight();
}

void VelmorButton::setGlyph (ButtonGlyph newGlyph)
{
    imageWidth = newGlyph.width;
    imageHeight = newGlyph.height;
    imageScaleDivisor = 1;
    glyph = std::move (newGlyph);
    repaint();
}

int VelmorButton::getImageScaleDivisor() const noexcept
{
    return imageScaleDivisor >= 1 && imageScaleDivisor <= 3 ? imageScaleDivisor : 1;
}

juce::Rectangle<int> VelmorButton::scaledBounds (int x, int y) const noexcept
{
    const int divisor = getImageScaleDivisor();
    // Integer division drops the remainder: a 101 x 41 image with divisor 2 gives 50 x 20.
    return {x, y, imageWidth / divisor, imageHeight / divisor};
}

juce::Image VelmorButton::currentImage() const
{
    return getToggleState() ? getDownImage() : getNormalImage();
}

void VelmorButton::paintGlyph (juce::Graphics& g) const
{
    if (glyph->width <= 0 || glyph->height <= 0 || getWidth() <= 0 || getHeight() <= 0)
        return;
    // Fitted to the button with its proportions kept and centred, as the images are.
    const juce::Graphics::ScopedSaveState saved (g);
    // The smaller ratio wins: a 40 x 20 glyph in an 80 x 80 button gets scale 2 and moves down by
    // 20.
    const float scale = std::min ((float)getWidth() / (float)glyph->width, (float)getHeight() / (float)glyph->height);
    g.addTransform (
        juce::AffineTransform::scale (scale).translated (((float)getWidth() - scale * (float)glyph->width) * 0.5f,
                                                         ((float)getHeight() - scale * (float)glyph->height) * 0.5f));
    const bool disabled = !isEnabled();
    // The layer fades plate and stroke as one picture; with an alpha on each colour the plate
    // would show through the stroke.
    if (disabled)
        g.beginTransparencyLayer (disabledOpacity);
    const bool down = getToggleState();
    g.setColour (down ? glyph->downPlateColour : glyph->plateColour);
    g.fillRoundedRectangle (glyph->plate, glyph->plateCorner);
    g.setColour (down ? glyph->downInkColour : glyph->inkColour);
    g.strokePath (glyph->path, juce::PathStrokeType (glyph->strokeWidth, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
    if (disabled)
        g.endTransparencyLayer();
}

void VelmorButton::paintButton (juce::Graphics& g, bool, bool)
{
    if (glyph)
    {
        paintGlyph (g);
        return;
    }
    auto image = currentImage();
    if (!image.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return;

    // Scaled to fit with its proportions kept, centred, as the base button places it.
    const float imageRatio = (float)image.getHeight() / (float)image.getWidth();
    // A 40 x 20 image (ratio 0.5) in a 100 x 100 button (ratio 1) keeps width 100, gets height 50
    // and starts at y = 25.
    const float boundsRatio = (float)getHeight() / (float)getWidth();
    int w = getWidth(), h = getHeight();
    if (imageRatio > boundsRatio)
        w = juce::roundToInt ((float)h / imageRatio);
    else
        h = juce::roundToInt ((float)w * imageRatio);
    getLookAndFeel().drawImageButton (g, &image, (getWidth() - w) / 2, (getHeight() - h) / 2, w, h,
                                      juce::Colours::transparentBlack, 1.0f, *this);
}

void VelmorButton::mouseDown (const juce::MouseEvent& event)
{
    if (isPopupMenuPress())
        return;
    if (!getClickingTogglesState())
        setToggleState (true, juce::dontSendNotification);
    juce::ImageButton::mouseDown (event);
}

void VelmorButton::mouseUp (const juce::MouseEvent& event)
{
    if (!isPopupMenuPress() && !getClickingTogglesState())
        startTimer (flashMilliseconds);
    // Click handlers run from here, so they already find the flash timer running.
    juce::ImageButton::mouseUp (event);
}

void VelmorButton::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const double dx = wheel.deltaX, dy = wheel.deltaY;
    // Up or left turns the state on, down or right turns it off; on a diagonal move the first test
    // wins. Unlike the flash, this notifies listeners.
    if (dy > 0.01 || dx < -0.01)
        setToggleState (true, juce::sendNotification);
    else if (dy < -0.01 || dx > 0.01)
        setToggleState (false, juce::sendNotification);
}

void VelmorButton::timerCallback()
{
    setToggleState (false, juce::dontSendNotification);
    // A timer repeats until stopped; this makes the flash a single shot.
    stopTimer();
}
} // namespace velmor
