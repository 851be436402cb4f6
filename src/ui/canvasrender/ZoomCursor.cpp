/*
 * Strokes a magnifier in 24-unit coordinates onto a double-size bitmap, then wraps that bitmap as
 * a cursor image of scale 2.
 */
#include "ui/canvasrender/ZoomCursor.h"

namespace tessivane
{
juce::Image makeZoomToolCursorImage()
{
    juce::Image image (juce::Image::ARGB, 48, 48, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    juce::Path magnifier;
    magnifier.addEllipse (2.0f, 2.0f, 12.0f, 12.0f);
    magnifier.startNewSubPath (12.5f, 12.5f);
    magnifier.lineTo (21.0f, 21.0f);
    // Black must go first: its 3.5 width leaves a 1-unit outline on either side of the 1.5 white
    // stroke.
    g.setColour (juce::Colours::black);
    g.strokePath (magnifier, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colours::white);
    g.strokePath (magnifier, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

juce::MouseCursor makeZoomToolCursor()
{
    static const juce::Image picture = makeZoomToolCursorImage();
    // The hot spot is in unscaled units: the ellipse spans 2 to 14, so its centre is 8.
    return juce::MouseCursor (juce::ScaledImage (picture, 2.0), {8, 8});
}
} // namespace tessivane
