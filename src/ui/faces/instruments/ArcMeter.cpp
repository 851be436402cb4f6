/*
 * Draws a meter face with a needle whose angle follows a value. paintArcMeter gets a matching face
 * from faceFor, which calls renderFace on a miss, then places it at half scale and strokes the
 * needle and hub on top. The needle lines up with the printed ticks because both use the same
 * span, pivot and radius formulas, so a change to one side must be made on the other. The state
 * shared between calls is the process-wide cache behind arcMeterFaceCache.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include "base/CompactNumber.h"

#include <cmath>

// The moving-needle meter on a cream scale. Its scale is rendered once per distinct size, range,
// caption and scale flag at twice the resolution into a small round-robin cache; a repaint draws the
// cached face, one needle and the hub.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Sweep of the scale as a fraction of pi: 0.68 is 122.4 degrees, or 61.2 to either side of the
// middle.
constexpr float span = 0.68f;
const juce::Colour ink{0xff454a3b};

juce::Image renderFace (const juce::String& caption, float w, float h, float minimum, float maximum)
{
    // Six units of margin on each side hold the dark surround, which reaches five units past the
    // face. A width of 100 gives 2 * 112 = 224 pixels.
    juce::Image face (juce::Image::ARGB, (int)std::lround (2.0f * (w + 12.0f)), (int)std::lround (2.0f * (h + 12.0f)),
                      true);
    juce::Graphics g (face);
    // Shifts first and scales second, so the margin becomes 12 pixels and the drawing below can
    // use face units from 0 to w and h.
    g.addTransform (juce::AffineTransform::translation (6.0f, 6.0f).scaled (2.0f));

    const Point pivot{w / 2.0f, h - 13.0f};
    const auto radius = std::min (0.52f * w, h - 21.0f);
    // A minimum of exactly -90 selects the decibel layout. From -90 to 0 that is a tick every 2
    // and a number every 10; otherwise 40 divisions carry five numbers, such as 0, 25, 50, 75 and
    // 100.
    const bool decibels = minimum == -90.0f;
    const int divisions = decibels ? 45 : 40;
    const int labelEvery = decibels ? 5 : 10;

    g.setColour (juce::Colour (0xff303a32));
    g.fillRoundedRectangle (-5.0f, -5.0f, w + 10.0f, h + 10.0f, 5.0f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xfff6f1da), 0.0f, 0.0f, juce::Colour (0xffdcdcc8), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);

    juce::Path arc;
    for (int i = 0; i <= divisions; ++i)
    {
        const auto angle = ((float)i / (float)divisions * span - span / 2.0f) * juce::MathConstants<float>::pi;
        const auto outer = instrument::alongAngle (pivot, angle, radius);
        const bool major = i % labelEvery == 0;
        g.setColour (ink);
        instrument::stroke (g, outer, instrument::alongAngle (pivot, angle, radius - (major ? 9.0f : 4.0f)), 0.8f);
        if (i == 0)
            arc.startNewSubPath (outer);
        else
            arc.lineTo (outer);
        if (major)
        {
            const auto centre = instrument::alongAngle (pivot, angle, radius - 19.0f);
            const auto value = minimum + (float)i * (maximum - minimum) / (float)divisions;
            instrument::label (g, formatCompactNumber ((double)value), ink, 11.2f,
                               {centre.x - 16.0f, centre.y - 6.0f, 32.0f, 12.0f});
        }
    }
    g.setColour (ink);
    g.strokePath (arc, juce::PathStrokeType (0.65f));
    instrument::label (g, caption, juce::Colour (0xff414737), 11.2f, {0.0f, h - 35.0f, w, 12.0f}, true);
    return face;
}

// The returned reference points into a cache slot, and a later miss may overwrite it, so use it
// before asking for another face. Sizes are compared exactly, so the slightest resize renders
// anew.
const juce::Image& faceFor (const juce::String& caption, bool linear, float w, float h, float minimum, float maximum)
{
    auto& cache = arcMeterFaceCache();
    for (const auto& slot : cache.slots)
        if (slot.face.isValid() && slot.width == w && slot.height == h && slot.minimum == minimum &&
            slot.maximum == maximum && slot.caption == caption && slot.linear == linear)
            return slot.face;
    // Misses fill the slots in turn. A hit does not renew a slot, so the oldest rendering goes
    // first even if it is in constant use.
    auto& slot = cache.slots[cache.replaced % cache.slots.size()];
    ++cache.replaced;
    slot = {w, h, minimum, maximum, caption, linear, {}};
    slot.face = renderFace (caption, w, h, minimum, maximum);
    return slot.face;
}
} // namespace

ArcMeterFaceCache& arcMeterFaceCache() noexcept
{
    static ArcMeterFaceCache cache;
    return cache;
}

float arcMeterAngle (float value, float minimum, float maximum) noexcept
{
    // Equal limits divide by zero; the result is then not finite and the needle rests at the left
    // end. For 7.5 on a range of 0 to 10, t is 0.75 and the angle 0.17 pi, about 30.6 degrees
    // right of the middle.
    auto t = (value - minimum) / (maximum - minimum);
    t = std::isfinite (t) ? juce::jlimit (0.0f, 1.0f, t) : 0.0f;
    return (t * span - span / 2.0f) * juce::MathConstants<float>::pi;
}

void paintArcMeter (juce::Graphics& g, const juce::String& caption, bool linear, juce::Colour needleColour, Rect bounds,
                    float value, float minimum, float maximum)
{
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    const auto& face = faceFor (caption, linear, w, h, minimum, maximum);

    const juce::Graphics::ScopedSaveState saved (g);
    // Image drawing in JUCE takes on the current opacity, so one left by the caller would fade the
    // face.
    g.setOpacity (1.0f);
    // Undoes the doubling and the margin, putting the face's own corner at the corner of bounds.
    g.drawImageTransformed (
        face, juce::AffineTransform::scale (0.5f).translated (bounds.getX() - 6.0f, bounds.getY() - 6.0f));

    const Point pivot{bounds.getX() + w / 2.0f, bounds.getBottom() - 13.0f};
    const auto radius = std::min (0.52f * w, h - 21.0f);
    g.setColour (needleColour);
    instrument::stroke (g, pivot,
                        instrument::alongAngle (pivot, arcMeterAngle (value, minimum, maximum), radius - 2.0f), 1.1f);
    // Drawn after the needle so that the hub covers its pivot end.
    g.setColour (juce::Colour (0xff434b3b));
    instrument::fillCircle (g, pivot, 9.0f);
}
} // namespace tessivane
