#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmor
{
// A button's face drawn from vectors each time it paints, so it stays sharp at every scale of the
// window: a rounded plate and a stroked path, each in its normal and down colour. Coordinates are the
// button's own, at its shown size.
struct ButtonGlyph
{
    int width = 0, height = 0;
    juce::Rectangle<float> plate;
    float plateCorner = 0.0f;
    juce::Path path;
    float strokeWidth = 1.0f;
    juce::Colour plateColour, downPlateColour, inkColour, downInkColour;
};

// The framework's image button. It shows its down image exactly while its toggle state is on. A
// button that does not toggle on click flashes: the down image from the press until 80 ms after the
// release. The wheel sets the toggle state; keys and popup-menu presses (right button or Ctrl) do
// nothing. In place of images it can show a glyph, chosen by the toggle state in the same way.
class VelmorButton : public juce::ImageButton, private juce::Timer
{
public:
    static constexpr int flashMilliseconds = 80;

    VelmorButton();
    ~VelmorButton() override;

    // The button takes the normal image's size; the owner then divides it by the scale divisor.
    void setImages (const juce::Image& normal, const juce::Image& down);

    // Shows the glyph in place of any images; the button's size is the glyph's (divisor 1).
    void setGlyph (ButtonGlyph);
    const ButtonGlyph* getGlyph() const noexcept { return glyph ? &*glyph : nullptr; }

    // 1, 2 or 3; any other value counts as 1.
    void setImageScaleDivisor (int divisor) noexcept { imageScaleDivisor = divisor; }
    int getImageScaleDivisor() const noexcept;
    int getImageWidth() const noexcept { return imageWidth; }
    int getImageHeight() const noexcept { return imageHeight; }

    // The size the owner gives the button: the image size divided by the divisor.
    juce::Rectangle<int> scaledBounds (int x, int y) const noexcept;

    // The image drawn now, chosen by the toggle state alone.
    juce::Image currentImage() const;

    bool isFlashPending() const noexcept { return isTimerRunning(); }
    int flashInterval() const noexcept { return getTimerInterval(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override {}
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void timerCallback() override;

protected:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    void paintGlyph (juce::Graphics&) const;

    std::optional<ButtonGlyph> glyph;
    int imageScaleDivisor = 1;
    int imageWidth = 1, imageHeight = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorButton)
};

// Whether the current modifier keys make a press a popup-menu press (right button down or Ctrl held).
bool isPopupMenuPress() noexcept;
} // namespace velmor
