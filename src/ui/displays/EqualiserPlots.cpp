// What the equaliser and shifter faces share: the traces of a module's input and output spectra, the
// rounded clip of a plot and the header row with its legend.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/ResponsePlots.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace tessivane
{
using namespace display;

namespace
{
const juce::Colour inputColour{0xffa3aec1}, outputColour{0xff6ea9fa};
// The bottom of the plot: quieter bands, and those with no level at all, are drawn on its lower
// edge.
constexpr float floorDb = -84.0f;

// An opacity as an alpha byte: 255 at 1 or more, 0 at 0 or less, else the nearest integer.
int alphaByteOf (float opacity) noexcept
{
    return opacity >= 1.0f ? 255 : opacity <= 0.0f ? 0 : juce::roundToInt (255.0f * opacity);
}

// Row 0 reads analysers 0 and 1, row 1 reads 2 and 3, and each band takes the louder of its pair.
// The paths are in plot coordinates, so they hold only for the bounds stored with them.
void rebuildTrace (const QuadSpectrum& spectrum, SpectrumTraceCache& cache, int row, juce::Rectangle<float> plot)
{
    const auto& a = spectrum.analysers[(size_t)(2 * row)];
    const auto& b = spectrum.analysers[(size_t)(2 * row + 1)];
    cache.tracePath.clear();
    for (int i = 0; i < spectrumBandCount; ++i)
    {
        const auto v = std::max (b.levels[(size_t)i], a.levels[(size_t)i]);
        // The test for v above 0 keeps the logarithm away from zero. A level of 0.1 is -20 dB,
        // which lies 20/84 of the height below the top edge; levels above 1 are held at 0 dB, the
        // top edge itself.
        const auto decibels = std::min (v > 0.0f ? std::max (20.0f * std::log10 (v), floorDb) : floorDb, 0.0f);
        const juce::Point<float> point (plot.getX() + plot.getWidth() * (float)i / (float)(spectrumBandCount - 1),
                                        plot.getY() + plot.getHeight() * decibels / floorDb);
        if (i == 0)
            cache.tracePath.startNewSubPath (point);
        else
            cache.tracePath.lineTo (point);
    }
    // The copy is taken before the corners are added, so tracePath stays an open line and its
    // stroke does not run along the plot's sides and bottom.
    cache.fillPath = cache.tracePath;
    cache.fillPath.lineTo (plot.getBottomRight());
    cache.fillPath.lineTo (plot.getBottomLeft());
    cache.fillPath.closeSubPath();
    cache.cachedBounds = {plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight()};
    cache.dirty = false;
    // The stroke was made from the old trace; clearing its scale makes paintSpectrumTrace stroke
    // the new one.
    cache.strokeScale = 0.0f;
    ++cache.rebuilds;
}
} // namespace

bool QuadSpectrum::hasData() const noexcept
{
    return std::any_of (analysers.begin(), analysers.end(), [] (const SpectrumTrace& a) { return a.hasData; });
}

std::pair<juce::Colour, juce::Colour> spectrumTraceFill (juce::Colour colour, float fillOpacity) noexcept
{
    // The first colour is for the top of the plot, the second for the bottom at 23% of the
    // opacity: 0.5 gives alpha bytes 128 and 29.
    return {withAlphaByte (colour, alphaByteOf (fillOpacity)),
            withAlphaByte (colour, alphaByteOf (0.23f * fillOpacity))};
}

juce::Colour spectrumTraceStroke (juce::Colour colour, int row) noexcept
{
    // Row 0 is drawn fainter than row 1, at 70% of the colour's own alpha: 200 becomes 140.
    return row == 1 ? colour : withAlphaByte (colour, std::min (255, juce::roundToInt (colour.getAlpha() * 0.7f)));
}

// Draws one row from its cache, redoing only what is out of date: the trace when the spectrum is
// dirty or the plot's bounds differ, the stroke when the trace or the pixel scale changed. Colour
// and opacity are applied at each paint and need no rebuild. A row with no data in either of its
// analysers draws nothing and leaves its cache as it was.
void paintSpectrumTrace (QuadSpectrum& spectrum, juce::Graphics& g, int row, juce::Colour colour,
                         juce::Rectangle<float> plot, float fillOpacity)
{
    row = std::clamp (row, 0, 1);
    if (!spectrum.analysers[(size_t)(2 * row)].hasData && !spectrum.analysers[(size_t)(2 * row + 1)].hasData)
        return;
    auto& cache = spectrum.traces[(size_t)row];
    const auto scale = physicalPixelScale (g);
    const std::array<float, 4> bounds{plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight()};
    // This check must come before the stroke's, because rebuilding resets strokeScale.
    if (cache.dirty || cache.cachedBounds != bounds)
        rebuildTrace (spectrum, cache, row, plot);
    if (cache.strokeScale != scale)
    {
        cache.strokePath.clear();
        // The width depends on the row but is not part of the cache check; that works because each
        // row has a cache of its own.
        juce::PathStrokeType (row == 1 ? 1.7f : 1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
            .createStrokedPath (cache.strokePath, cache.tracePath, {}, scale);
        cache.strokeScale = scale;
    }
    // The fill goes down first so that the line stays clear on top of it.
    if (fillOpacity > 0.0f)
    {
        const auto [top, bottom] = spectrumTraceFill (colour, fillOpacity);
        g.setGradientFill (juce::ColourGradient::vertical (top, plot.getY(), bottom, plot.getBottom()));
        g.fillPath (cache.fillPath);
    }
    g.setColour (spectrumTraceStroke (colour, row));
    g.fillPath (cache.strokePath);
}

void makeRoundedPlotClip (juce::Path& path, juce::Rectangle<float> plot)
{
    path.clear();
    path.setUsingNonZeroWinding (true);
    path.addRoundedRectangle (plot, 6.0f);
}

// Returns a shared clip path for the plot, made on the first request for those exact bounds. The
// reference stays valid as more are added, since a deque does not move its elements when it grows
// at the end. The list is shared without a lock, so call this on the message thread only.
const juce::Path& roundedPlotClip (juce::Rectangle<float> plot)
{
    // Each face's plot lies where its layout puts it, so a handful of paths serve every module.
    static std::deque<std::pair<juce::Rectangle<float>, juce::Path>> clips; // stable addresses
    for (const auto& [bounds, path] : clips)
        if (bounds == plot)
            return path;
    auto& made = clips.emplace_back (plot, juce::Path()).second;
    makeRoundedPlotClip (made, plot);
    return made;
}

std::array<juce::Rectangle<float>, 3> responseLegendEntries (juce::Rectangle<float> panel,
                                                             juce::Rectangle<float> plot) noexcept
{
    const auto top = panel.getY() + 5.0f;
    const auto right = plot.getRight();
    const auto width = std::max (0.0f, right - panel.getX());
    // The three nominal widths add up to 198, so the entries end flush with the plot's right edge
    // when there is room.
    auto left = right - std::min (width, 198.0f);
    std::array<juce::Rectangle<float>, 3> entries;
    const float nominal[] = {56.0f, 63.0f, 79.0f};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // In a narrow panel the later entries give way first: with 100 units the widths are 56, 44
        // and 0.
        const auto entryWidth = std::min (right - left, nominal[i]);
        entries[i] = {left, top, entryWidth, 18.0f};
        left += entryWidth;
    }
    return entries;
}

void paintResponseLegend (juce::Graphics& g, juce::Colour curveColour, juce::Colour textColour,
                          juce::Rectangle<float> panel, juce::Rectangle<float> plot)
{
    const auto top = panel.getY() + 5.0f;
    const auto plotRight = plot.getRight();
    constexpr float size = 9.0f; // font 12.6
    // The unit labels are centred in the strips between panel and plot; a strip that has no width,
    // or would have a negative one, becomes an empty box.
    drawDisplayText (g, "dB", textColour, juce::Justification::centred, false, size,
                     {std::min (panel.getX(), plot.getX()), top, std::max (0.0f, plot.getX() - panel.getX()), 18.0f});
    drawDisplayText (g, "dBFS", textColour, juce::Justification::centred, false, size,
                     {plotRight, top, std::max (0.0f, panel.getRight() - plotRight), 18.0f});

    const std::pair<const char*, juce::Colour> entries[] = {
        {"Input", inputColour}, {"Output", outputColour}, {"EQ response", curveColour}};
    // Boxes and entries are paired by index, so the order here must match the nominal widths in
    // responseLegendEntries.
    const auto boxes = responseLegendEntries (panel, plot);
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto box = boxes[i];
        // The 11-unit bar is centred in a 15-unit column, leaving 2 on each side, and the text
        // starts 3 further on; a 56-unit box leaves 38 for the text.
        const auto swatch = std::min (box.getWidth(), 15.0f);
        g.setColour (entries[i].second);
        g.fillRoundedRectangle (box.getX() + (swatch - 11.0f) / 2.0f, top + 8.0f, 11.0f, 2.0f, 1.0f);
        drawDisplayText (g, entries[i].first, textColour, juce::Justification::centredLeft, false, size,
                         {box.getX() + swatch + 3.0f, top, std::max (0.0f, box.getWidth() - swatch - 3.0f), 18.0f});
    }
}
} // namespace tessivane
