// The backdrop every response graph shares (log frequency lines from 20 Hz, level lines every 12 dB)
// and the live output spectrum drawn behind the curves.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/ResponsePlots.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
const juce::Colour gridColour{0xff9ca9b2};
const juce::Colour spectrumTop{0x52e6c78d}, spectrumBottom{0x0ae6c78d}, spectrumLine{0xa6e6c78d};
constexpr float spectrumFloorDb = -84.0f;

// How strongly the line at n x decade shows: the decade and its 2 and 5 stand out; the others fade
// where the gap to the next line gets narrow.
float verticalLineStrength (int n, float width, float logSpan) noexcept
{
    if (n == 1)
        return 0.23f;
    if (n == 2 || n == 5)
        return 0.14f;
    const auto gap = width * std::log ((float)(n + 1) / (float)n) / logSpan / 5.0f;
    return gap < 0.25f ? 0.02125f : std::min (gap, 1.0f) * 0.085f;
}

float spectrumY (float level, float bottom, float height) noexcept
{
    // Zero has no logarithm, so silence goes straight to the floor. A level of 0.1 is -20 dB and
    // lands 64/84 of the height above the bottom; levels above 1 stay at the top edge.
    const auto decibels = level > 0.0f ? std::max (20.0f * std::log10 (level), spectrumFloorDb) : spectrumFloorDb;
    return bottom - height * (std::min (decibels, 0.0f) - spectrumFloorDb) / -spectrumFloorDb;
}
} // namespace

float spectrumBandCentre (int band) noexcept
{
    static const auto centres = []
    {
        std::array<float, spectrumBandCount> table{};
        for (int i = 0; i < spectrumBandCount; ++i)
            table[(size_t)i] = (float)(20.0 * std::pow (1000.0, (double)i / (double)(spectrumBandCount - 1)));
        return table;
    }();
    // An index outside 0..127 gets the nearest end band.
    return centres[(size_t)std::clamp (band, 0, spectrumBandCount - 1)];
}

double responseSampleRate (double sampleRate) noexcept
{
    return std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
}

void paintResponseGrid (juce::Graphics& g, juce::Rectangle<float> bounds, float fMax, float minDb, float maxDb)
{
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // Written as negated comparisons so that a bound that is not a number is turned away too,
    // before it reaches the logarithms and divisions.
    if (!(w > 0.0f) || !(h > 0.0f) || !(fMax > 20.0f) || !(minDb < maxDb))
        return;
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (bounds.getSmallestIntegerContainer());

    const auto logSpan = std::log (fMax / 20.0f);
    // Starts at 10 because the axis starts at 20 Hz: the first decade gives 30 to 90, and the
    // strict test below leaves out lines on the graph's own edges.
    for (float decade = 10.0f; decade < fMax; decade *= 10.0f)
        for (int n = 1; n <= 9; ++n)
        {
            const auto f = (float)n * decade;
            if (!(f > 20.0f && f < fMax))
                continue;
            const auto strength = verticalLineStrength (n, w, logSpan);
            // Both ends share x = 0, so the colour changes with height alone: 45% of the strength
            // at the edges, the full strength from 20% to 80%.
            juce::ColourGradient fade (gridColour.withAlpha (0.45f * strength), 0.0f, y,
                                       gridColour.withAlpha (0.45f * strength), 0.0f, y + h, false);
            fade.addColour (0.2, gridColour.withAlpha (strength));
            fade.addColour (0.8, gridColour.withAlpha (strength));
            g.setGradientFill (fade);
            g.fillRect ((float)juce::roundToInt (x + w * std::log (f / 20.0f) / logSpan), y, 1.0f, h);
        }

    // The first multiple of 12 at or above minDb: -30 starts at -24. When minDb is itself a
    // multiple, the check below skips the line that would lie on the bottom edge.
    for (auto level = 12.0f * std::ceil (minDb / 12.0f); level < maxDb; level += 12.0f)
    {
        if (!(level > minDb))
            continue;
        // The 0 dB line stands out at a fixed opacity; the others fade once a decibel takes less
        // than one unit of height.
        const auto opacity = level == 0.0f ? 0.16f : std::min (1.0f, h / (maxDb - minDb)) * 0.075f;
        g.setColour (gridColour.withAlpha (opacity));
        g.fillRect (x, (float)juce::roundToInt (y + (maxDb - level) * h / (maxDb - minDb)), w, 1.0f);
    }
}

void paintSpectrumOverlay (SpectrumTrace& spectrum, juce::Graphics& g, juce::Rectangle<float> bounds)
{
    if (!spectrum.hasData)
        return;
    const auto scale = display::physicalPixelScale (g);
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto bottom = y + h;
    const std::array<float, 4> box{x, y, w, h};

    // The scale is left out of this test because the line and fill don't depend on it; a new scale
    // costs just the stroke further down.
    if (!spectrum.cacheValid || spectrum.cachedBounds != box || spectrum.cachedSampleRate != spectrum.sampleRate ||
        spectrum.cachedLevels != spectrum.levels)
    {
        auto& line = spectrum.linePath;
        line.clear();
        const auto nyquist = spectrum.sampleRate / 2.0;
        auto lastX = x;
        // Bands at or above half the sample rate are not drawn. At 44100 Hz all 128 fit; at 32000
        // Hz the line ends at band 122, just below 16 kHz.
        if ((double)spectrumBandCentre (0) < nyquist)
        {
            line.startNewSubPath (x, spectrumY (spectrum.levels[0], bottom, h));
            for (int i = 1; i < spectrumBandCount && (double)spectrumBandCentre (i) < nyquist; ++i)
            {
                lastX = x + (float)i * w / (float)(spectrumBandCount - 1);
                line.lineTo (lastX, spectrumY (spectrum.levels[(size_t)i], bottom, h));
            }
        }
        spectrum.fillPath = line;
        if (!line.isEmpty())
        {
            // Closes the area straight down from the last drawn band, which may lie left of the
            // plot's right edge.
            spectrum.fillPath.lineTo (lastX, bottom);
            spectrum.fillPath.lineTo (x, bottom);
            spectrum.fillPath.closeSubPath();
        }
        spectrum.cachedBounds = box;
        spectrum.cachedSampleRate = spectrum.sampleRate;
        spectrum.cachedLevels = spectrum.levels;
        spectrum.cacheValid = true;
        // Any nonzero scale now differs from the cached one, so the stroke is rebuilt from the new
        // line below.
        spectrum.cachedScale = 0.0f;
        ++spectrum.rebuilds;
    }
    if (spectrum.cachedScale != scale)
    {
        spectrum.strokePath.clear();
        // The scale is passed as extra accuracy, which keeps the curved joints smooth when the
        // panel is drawn enlarged.
        juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (spectrum.strokePath, spectrum.linePath, {}, scale);
        spectrum.cachedScale = scale;
    }

    g.setGradientFill (juce::ColourGradient::vertical (spectrumTop, y, spectrumBottom, bottom));
    g.fillPath (spectrum.fillPath);
    g.setColour (spectrumLine);
    // The stroke is already an outline with its own width, so it is filled, not stroked again.
    g.fillPath (spectrum.strokePath);
}
} // namespace tessivane
