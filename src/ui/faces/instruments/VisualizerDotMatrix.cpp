/*
 * Turns the band levels of the active inputs into a grid of coloured dots with a glow and draws it
 * with three frequency labels. For each column, paintDotMatrix takes the loudest band of each
 * active input, dotMatrixBarHeight converts it to a row count, and ColourMean blends inputs that
 * meet in one cell. A first pass fills the cell table and paints the glows. A second pass reads
 * the table and draws the dots, so no glow covers a neighbouring dot.
 */
#include "ui/faces/instruments/VisualizerDisplay.h"

#include "ui/displays/DisplayCaches.h"

#include <cmath>

// The dot-matrix spectrum: 37 frequency columns by 21 level rows of round dots lit like a bar display,
// each input in its own colour, the top dot of a bar tinted, lit dots with a soft glow.
namespace tessivane::visualizer
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr int columns = 37;
constexpr int rows = 21;
const juce::Colour offColour{0xff46413a};
const juce::Colour peakTint{0xffffe2ce};

// The mask is built on the first call and shared by every later one; only its alpha matters, since
// it serves as a clip shape.
const juce::Image& glowMask()
{
    static const juce::Image mask = []
    {
        juce::Image image (juce::Image::ARGB, 48, 48, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        juce::ColourGradient gradient (juce::Colours::white, 24.0f, 24.0f,
                                       juce::Colours::white.withAlpha ((juce::uint8)0), 48.0f, 24.0f, true);
        gradient.addColour (0.45, juce::Colours::white.withAlpha ((juce::uint8)0xa8));
        gradient.addColour (0.75, juce::Colours::white.withAlpha ((juce::uint8)0x3d));
        g.setGradientFill (gradient);
        g.fillAll();
        return image;
    }();
    return mask;
}

// A running mean of colours in input order: the n-th colour is mixed in by 1/n.
struct ColourMean
{
    void add (juce::Colour c)
    {
        ++count;
        mean = count == 1 ? c : mean.interpolatedWith (c, 1.0f / (float)count);
    }
    juce::Colour mean;
    int count = 0;
};
} // namespace

// The 84 dB range is spread over 21 rows, so a row is worth 4 dB: a product of 0.1 is -20 dB,
// giving 64 / 84 * 21 = 16. Zero, negative and NaN products give 0, which lights no row.
int dotMatrixBarHeight (float level, float gain) noexcept
{
    const auto m = gain * level;
    const auto n = m > 0.0f ? (std::max (20.0f * std::log10 (m), -84.0f) + 84.0f) / 84.0f : 0.0f;
    return (int)std::nearbyint (juce::jlimit (0.0f, 1.0f, n) * (float)rows);
}

void paintDotMatrix (juce::Graphics& g, Rect b, const Settings& settings, std::uint32_t activeMask,
                     const VisualizerView* analysis)
{
    const auto gx = b.getX() + 16.0f, gy = b.getY() + 10.0f;
    const auto w = std::max (b.getWidth() - 32.0f, 0.0f);
    const auto h = std::max (std::max (b.getHeight() - 20.0f, 0.0f) - 18.0f, 0.0f);
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto bottom = gy + h;
    const auto cw = w / (float)columns, rh = h / (float)rows;
    const auto d = 0.68f * std::min (cw, rh);
    const auto gs = (1.0f + settings.glow) * d;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff25221d), b.getX(), b.getY(), juce::Colour (0xff151412),
                                             b.getRight(), b.getBottom(), false));
    g.fillRect (b);
    // Clearing the mask also keeps the loops below from reading through a null analysis.
    if (analysis == nullptr)
        activeMask = 0;

    struct Cell
    {
        juce::Colour colour;
        bool lit = false;
    };
    // Rows are indexed from 1 at the bottom to 21, matching bar heights; entry 0 stays unused.
    std::array<std::array<Cell, rows + 1>, columns> cells{};
    for (int c = 0; c < columns; ++c)
    {
        // Integer division shares out the 128 bands without gap or overlap: column 0 takes bands 0
        // to 2, column 36 takes 124 to 127.
        const auto first = c * 128 / columns, end = (c + 1) * 128 / columns;
        std::array<int, inputs> heights{};
        for (int e = 0; e < inputs; ++e)
        {
            if (((activeMask >> e) & 1u) == 0)
                continue;
            float peak = 0.0f;
            for (int band = first; band < end; ++band)
                peak = std::max (peak, analysis->analysers[(size_t)e].levels[(size_t)band]);
            heights[(size_t)e] = dotMatrixBarHeight (peak, settings.gain);
        }
        const auto centreX = gx + ((float)c + 0.5f) * cw;
        for (int r = 1; r <= rows; ++r)
        {
            ColourMean peaks, body;
            for (int e = 0; e < inputs; ++e)
            {
                if (((activeMask >> e) & 1u) == 0)
                    continue;
                if (heights[(size_t)e] == r)
                    peaks.add (inputColour (settings.palette, e));
                else if (r < heights[(size_t)e])
                    body.add (inputColour (settings.palette, e));
            }
            auto& cell = cells[(size_t)c][(size_t)r];
            cell.lit = peaks.count > 0 || body.count > 0;
            // One bar ending in this row outranks all bars passing through it. Body dots brighten
            // upwards, from about 0.38 of the input colour in row 1.
            cell.colour = peaks.count > 0 ? peaks.mean.interpolatedWith (peakTint, 0.28f)
                          : body.count > 0
                              ? offColour.interpolatedWith (body.mean, 0.37f + 0.23f * (float)r / (float)rows)
                              : offColour;
            if (settings.glow > 0.0f && cell.lit)
            {
                const auto centreY = bottom - ((float)r - 0.5f) * rh;
                const juce::Graphics::ScopedSaveState saved (g);
                g.reduceClipRegion (
                    glowMask(),
                    juce::AffineTransform::scale (gs / 48.0f).translated (centreX - gs / 2.0f, centreY - gs / 2.0f));
                g.setColour ((peaks.count > 0 ? peaks.mean : body.mean)
                                 .withAlpha ((peaks.count > 0 ? 0.58f : 0.34f) * settings.glow));
                g.fillRect (Rect (gs, gs).withCentre ({centreX, centreY}));
            }
        }
    }
    for (int c = 0; c < columns; ++c)
        for (int r = 1; r <= rows; ++r)
        {
            const auto& cell = cells[(size_t)c][(size_t)r];
            const auto size = cell.lit ? d : 0.48f * d;
            g.setColour (cell.colour);
            g.fillEllipse (
                Rect (size, size).withCentre ({gx + ((float)c + 0.5f) * cw, bottom - ((float)r - 0.5f) * rh}));
        }

    g.setColour (juce::Colour (0xa6ffe2ce));
    g.setFont (juce::Font (16.8f));
    // Each fraction is log10(f / 20) / 3, the position on a logarithmic axis from 20 Hz to 20 kHz;
    // 1 kHz gives log10(50) / 3 = 0.566.
    const std::array<std::pair<const char*, float>, 3> labels{
        {{"100", 0.23299001f}, {"1k", 0.56632334f}, {"10k", 0.8996567f}}};
    for (const auto& [text, f] : labels)
        g.drawFittedText (text, Rect (gx + w * f - 24.0f, bottom + 4.0f, 48.0f, 18.0f).getSmallestIntegerContainer(),
                          juce::Justification::centred, 1, 0.75f);
}
} // namespace tessivane::visualizer
