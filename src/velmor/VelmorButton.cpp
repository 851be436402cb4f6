/*
 * Draws an image button whose toggle state picks the picture. On a momentary button, a press
 * lights the state and the release starts a timer that puts it out; a real toggle button leaves
 * the state to the base class. The wheel sets the state directly and does notify listeners.
 */
#include "velmor/VelmorButton.h"

namespace velmor
{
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
    const auto none = juce::Colours::transparentBlack;
    // The button takes the normal image's size, and the zero alpha threshold makes transparent
    // pixels clickable too.
    juce::ImageButton::setImages (true, true, true, normal, 1.0f, none, juce::Image(), 1.0f, none, down, 1.0f, none,
                                  0.0f);
    imageWidth = normal.isNull() ? 0 : normal.getWidth();
    imageHeight = normal.isNull() ? 0 : normal.getHeight();
}

int VelmorButton::getImageScaleDivisor() const noexcept
{
    // A divisor outside 1 to 3 counts as 1, which also keeps scaledBounds from dividing by zero.
    return imageScaleDivisor >= 1 && imageScaleDivisor <= 3 ? imageScaleDivisor : 1;
}

juce::Rectangle<int> VelmorButton::scaledBounds (int x, int y) const noexcept
{
    const int divisor = getImageScaleDivisor();
    // Integer division rounds down: 45 pixels at divisor 2 give 22.
    return {x, y, imageWidth / divisor, imageHeight / divisor};
}

juce::Image VelmorButton::currentImage() const
{
    return getToggleState() ? getDownImage() : getNormalImage();
}

void VelmorButton::paintButton (juce::Graphics& g, bool, bool)
{
    auto image = currentImage();
    // Empty images and bounds must leave here, before the ratios divide by their widths.
    if (!image.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return;

    // Scaled to fit with its proportions kept, centred, as the base button places it.
    const float imageRatio = (float)image.getHeight() / (float)image.getWidth();
    // A 40 by 20 image in a 100 by 100 button has ratios 0.5 and 1, so it is drawn 100 by 50,
    // starting at y 25.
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
    // The base class never sees this press, so it starts no click.
    if (isPopupMenuPress())
        return;
    // Lit without notification, because here the state is a look and not a value.
    if (!getClickingTogglesState())
        setToggleState (true, juce::dontSendNotification);
    juce::ImageButton::mouseDown (event);
}

void VelmorButton::mouseUp (const juce::MouseEvent& event)
{
    if (!isPopupMenuPress() && !getClickingTogglesState())
        startTimer (flashMilliseconds);
    juce::ImageButton::mouseUp (event);
}

void VelmorButton::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Up or left switches on, down or right switches off; movements within 0.01 do nothing.
    const double dx = wheel.deltaX, dy = wheel.deltaY;
    if (dy > 0.01 || dx < -0.01)
        setToggleState (true, juce::sendNotification);
    else if (dy < -0.01 || dx > 0.01)
        setToggleState (false, juce::sendNotification);
}

void VelmorButton::timerCallback()
{
    setToggleState (false, juce::dontSendNotification);
    // Stopping here makes the repeating timer fire once per release.
    stopTimer();
}
} // namespace velmor
