/*
 * Paints the fixed look of ten instrument panels in layers: a cached metal background, engraved
 * names and frames, four screws, and a translucent veil when the module is bypassed.
 * paintInstrumentNameplate runs these steps, and nameplateBackground decides which kinds take part
 * by returning null for the rest. A background is computed at the first request for its kind,
 * sized from a default module of that kind, then reused for every module of the kind. Coordinates
 * are panel units from the top left corner, with the title bar above the plate.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include "model/Module.h"
#include "model/ModuleGeometry.h"
#include "ui/facekit/ControlWidgets.h"

#include <cmath>

// The bench-instrument look of the test-equipment panels: a tinted, grained metal plate below the
// title bar with engraved names, frames and four corner screws. The grained plates are computed once
// per kind and drawn as images.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// A kind's position here is its slot, which also selects its colour in plateColours, its grain
// seed and its cached image. Both lists must keep the same order: the lock-in is slot 7 and takes
// 0xffa9b9c3.
constexpr std::array<Kind, 10> plateKinds{
    kinds::trioGenerator203, kinds::analyzer2107,      kinds::filter3550, kinds::scope2,    kinds::noiseGenerator1405,
    kinds::sineRandom1024,   kinds::waveAnalyzer3581a, kinds::lockIn124a, kinds::vuraradiz, kinds::geigerCounter};
constexpr std::array<juce::uint32, 10> plateColours{0xffd4cebc, 0xffa8c5b1, 0xffb4b7aa, 0xffb6b5a1, 0xffaebaa7,
                                                    0xffbbc7af, 0xffdeddd0, 0xffa9b9c3, 0xffc9c6b5, 0xffe8bd25};
// Being constant, the seed gives a plate the same grain on each run; adding the slot makes the
// plates differ from one another.
constexpr std::uint32_t grainSeed = 0x2f6b1d35u;
constexpr float titleBar = 38.0f;

// Returns -1 for a kind without a plate, which callers must test before indexing.
int slotOf (Kind kind) noexcept
{
    for (size_t i = 0; i < plateKinds.size(); ++i)
        if (plateKinds[i] == kind)
            return (int)i;
    return -1;
}

juce::uint8 brighterChannel (juce::uint8 c, float amount) noexcept
{
    // Shrinks the distance to white by the factor 1 + amount: 155 with 0.25 gives 255 - 100 / 1.25
    // = 175. With amounts of zero or more the result stays within a byte.
    return (juce::uint8) (255.0f - (255.0f - (float)c) / (1.0f + amount));
}

juce::uint8 darkerChannel (juce::uint8 c, float amount) noexcept
{
    // Shrinks the distance to black instead: 100 with 0.25 gives 80.
    return (juce::uint8) ((float)c / (1.0f + amount));
}

juce::Colour brighter (juce::Colour c, float amount) noexcept
{
    return juce::Colour (brighterChannel (c.getRed(), amount), brighterChannel (c.getGreen(), amount),
                         brighterChannel (c.getBlue(), amount), c.getAlpha());
}

juce::Colour darker (juce::Colour c, float amount) noexcept
{
    return juce::Colour (darkerChannel (c.getRed(), amount), darkerChannel (c.getGreen(), amount),
                         darkerChannel (c.getBlue(), amount), c.getAlpha());
}

juce::Image makeBackground (int slot, float width, float height)
{
    // The image covers only the part below the title bar. Clamping both sides to at least 1 keeps
    // the image valid even for a tiny box, and the cache relies on validity to tell that a plate
    // has been built.
    const auto w = (int)width, h = (int)(height - titleBar);
    juce::Image image (juce::Image::ARGB, std::max (w, 1), std::max (h, 1), true, juce::SoftwareImageType());
    {
        // The inner block ends the Graphics object before the pixels are opened for direct access,
        // so the gradient is complete when the grain is added.
        juce::Graphics g (image);
        const juce::Colour base (plateColours[(size_t)slot]);
        g.setGradientFill (juce::ColourGradient (brighter (base, 0.15f), 0.0f, 0.0f, darker (base, 0.1f), width,
                                                 height - titleBar, false));
        g.fillAll();
    }
    std::uint64_t state = grainSeed + (std::uint64_t)slot;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            // A multiply-and-add generator that wraps at 64 bits. The state carries over from
            // pixel to pixel, so the grain depends on the row-by-row order of the loops.
            state = state * 0x5deece66dull + 11u;
            // Takes 32 bits from the middle of the state and scales them to a whole number from 0
            // to 10 without a division: a value of 0x80000000 gives 5, which leaves the pixel
            // unchanged.
            const auto r = (int)((((state >> 16) & 0xffffffffull) * 11u) >> 32);
            const auto c = pixels.getPixelColour (x, y);
            // The same offset of -5 to +5 goes to all three channels, so the grain mainly varies
            // lightness. The limit matters near the ends: 253 + 5 becomes 255, where a bare cast
            // to a byte would wrap to 2.
            const auto shift = [r] (juce::uint8 v) { return (juce::uint8)juce::jlimit (0, 255, (int)v + r - 5); };
            pixels.setPixelColour (
                x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue()), (juce::uint8)255));
        }
    return image;
}

void engrave (juce::Graphics& g, const juce::String& text, float height, Rect box, bool bold = true,
              juce::Colour colour = instrument::faceText,
              juce::Justification justification = juce::Justification::centred)
{
    instrument::label (g, text, colour, height, box, bold, justification);
}

void verticalGradient (juce::Graphics& g, juce::uint32 top, juce::uint32 bottom, Rect r)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (top), r.getX(), r.getY(), juce::Colour (bottom), r.getX(),
                                             r.getBottom(), false));
    g.fillRect (r);
}

void strokeRounded (juce::Graphics& g, Rect r, float corner, float thickness, juce::uint32 colour)
{
    g.setColour (juce::Colour (colour));
    g.drawRoundedRectangle (r, corner, thickness);
}

// The text is laid out once, on the first call, with its baseline starting at the origin; the
// caller moves it into place by its bounding box.
const juce::GlyphArrangement& pulseSurveyLegend()
{
    static const juce::GlyphArrangement legend = []
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (11.2f, juce::Font::bold), "PULSE SURVEY INSTRUMENT", 0.0f, 0.0f);
        return glyphs;
    }();
    return legend;
}

// All coordinates are absolute and assume a panel 800 units wide: the rails run from 8 to 792 and
// the right-hand strip ends there too.
void paintLockInRack (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xb8202a33));
    instrument::stroke (g, {338.0f, 60.0f}, {338.0f, 332.0f}, 0.8f);
    instrument::stroke (g, {494.0f, 60.0f}, {494.0f, 463.93f}, 0.8f);
    instrument::stroke (g, {32.0f, 332.0f}, {494.0f, 332.0f}, 0.8f);
    const juce::Colour ink{0xff202a33};
    engrave (g, "SIGNAL CHANNEL", 14.0f, {32.0f, 53.0f, 292.0f, 14.0f}, true, ink);
    engrave (g, "DETECTOR", 14.0f, {352.0f, 53.0f, 120.0f, 14.0f}, true, ink);
    engrave (g, "MODEL 124A", 16.8f, {516.0f, 348.0f, 110.0f, 18.0f}, false, ink);
    engrave (g, "LOCK-IN", 16.8f, {516.0f, 372.0f, 110.0f, 17.0f}, false, ink);
    engrave (g, "AMPLIFIER", 16.8f, {516.0f, 390.0f, 110.0f, 17.0f}, false, ink);
    g.setColour (juce::Colour (0xff596773));
    g.fillRect (8.0f, 38.0f, 784.0f, 7.0f);
    g.fillRect (8.0f, 553.0f, 784.0f, 4.0f);
    // The gradients cover most of the flat rails just painted, leaving 2 units of plain colour
    // under the top one and 1 unit above the bottom one. The thin light lines that follow go on
    // last.
    verticalGradient (g, 0xffc7cdd2, 0xff87939f, {8.0f, 38.0f, 784.0f, 5.0f});
    verticalGradient (g, 0xffc7cdd2, 0xff87939f, {8.0f, 554.0f, 784.0f, 3.0f});
    g.setColour (juce::Colour (0xffb8c1c9));
    g.fillRect (8.0f, 38.0f, 784.0f, 1.0f);
    g.fillRect (8.0f, 555.0f, 784.0f, 1.0f);
    g.setColour (juce::Colour (0xff657480));
    g.fillRect (8.0f, 45.0f, 2.0f, 508.0f);
    g.fillRect (790.0f, 45.0f, 2.0f, 508.0f);
}

void paintGeigerPlate (juce::Graphics& g)
{
    // Each frame is a dark outline with a light one a few units inside it, which reads as a raised
    // edge.
    strokeRounded (g, {7.0f, 48.0f, 562.0f, 705.0f}, 16.0f, 2.0f, 0xff957314);
    strokeRounded (g, {10.0f, 51.0f, 556.0f, 699.0f}, 14.0f, 1.0f, 0xffffdf63);
    strokeRounded (g, {28.0f, 404.0f, 520.0f, 274.0f}, 12.0f, 1.0f, 0xff97741c);
    strokeRounded (g, {30.0f, 406.0f, 516.0f, 270.0f}, 11.0f, 1.0f, 0xfff8d34b);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xfff7d44e), 0.0f, 372.0f, juce::Colour (0xffd6a91a), 0.0f, 397.0f, false));
    g.fillRoundedRectangle (36.0f, 372.0f, 300.0f, 25.0f, 10.0f);
    const juce::Colour ink{0xff302d20};
    engrave (g, "GEIGER", 23.8f, {56.0f, 372.0f, 120.0f, 25.0f}, true, ink, juce::Justification::centredLeft);
    const auto& legend = pulseSurveyLegend();
    const auto box = legend.getBoundingBox (0, -1, true);
    g.setColour (ink);
    // Puts the legend's right edge at 316 and its middle at 384.5, the centre line of the band
    // that runs from 372 to 397.
    legend.draw (g, juce::AffineTransform::translation (316.0f - box.getRight(), 384.5f - box.getCentreY()));
}

void paintDecorations (juce::Graphics& g, Kind kind, float width)
{
    // Leaves 32 units at either side, so a title boxed from x = 32 with this width is centred on
    // the panel.
    const auto inner = width - 64.0f;
    // Each case engraves one instrument's own nameplate and decorations.
    switch (kind)
    {
        case kinds::analyzer2107:
            engrave (g, "Frequency Analyzer", 14.0f, {32.0f, 43.0f, inner, 14.0f});
            engrave (g, "Type 2107", 12.6f, {32.0f, 57.0f, inner, 13.0f}, false);
            break;
        case kinds::scope2:
            fillInstrumentScreen (g, {18.0f, 56.0f, 412.0f, 306.0f}, 8.0f);
            fillInstrumentScreen (g, {18.0f, 378.0f, 412.0f, 136.0f}, 8.0f);
            break;
        case kinds::noiseGenerator1405:
            engrave (g, "Noise Generator", 14.0f, {210.0f, 43.0f, 156.0f, 14.0f});
            engrave (g, "Type 1405", 12.6f, {210.0f, 57.0f, 156.0f, 13.0f}, false);
            break;
        case kinds::sineRandom1024:
            engrave (g, "Sine-Random Generator", 14.0f, {32.0f, 43.0f, inner, 14.0f});
            engrave (g, "Type 1024", 12.6f, {32.0f, 57.0f, inner, 13.0f}, false);
            break;
        case kinds::waveAnalyzer3581a:
            strokeRounded (g, {10.0f, 48.0f, 780.0f, 498.0f}, 12.0f, 1.0f, 0xff788177);
            engrave (g, "3581A  WAVE ANALYZER", 16.8f, {32.0f, 54.0f, 736.0f, 20.0f});
            break;
        case kinds::lockIn124a:
            paintLockInRack (g);
            break;
        case kinds::vuraradiz:
            verticalGradient (g, 0xffe5e3d8, 0xff858b84, {7.0f, 38.0f, 930.0f, 5.0f});
            verticalGradient (g, 0xffe5e3d8, 0xff858b84, {7.0f, 584.0f, 930.0f, 5.0f});
            engrave (g, "VURARADIZ", 19.6f, {64.0f, 92.0f, 184.0f, 20.0f}, true, instrument::faceText,
                     juce::Justification::centredLeft);
            engrave (g, "4030", 33.6f, {64.0f, 113.0f, 184.0f, 34.0f}, true, instrument::faceText,
                     juce::Justification::centredLeft);
            engrave (g, "STEP INTERVAL", 14.0f, {64.0f, 151.0f, 184.0f, 14.0f});
            g.setColour (juce::Colour (0x66303632));
            g.fillRect (288.0f, 90.0f, 624.0f, 1.0f);
            engrave (g, "LEVEL", 14.0f, {792.0f, 151.0f, 120.0f, 14.0f});
            break;
        case kinds::geigerCounter:
            paintGeigerPlate (g);
            break;
        // The trio generator and the filter have plates but get no engraving here.
        default:
            break;
    }
}

// Distances from the panel's edges to the screw centres: sx from the left and right sides alike,
// top from the upper edge and bottomInset from the lower.
struct ScrewPlaces
{
    float sx, top, bottomInset;
};

ScrewPlaces screwPlaces (Kind kind) noexcept
{
    // The instruments whose screws sit in their own places; the rest share one placing.
    switch (kind)
    {
        case kinds::scope2:
            return {17.0f, 48.0f, 17.0f};
        case kinds::waveAnalyzer3581a:
            return {23.0f, 60.0f, 98.0f};
        case kinds::lockIn124a:
            return {24.0f, 62.0f, 66.0f};
        case kinds::vuraradiz:
            return {24.0f, 60.0f, 24.0f};
        default:
            return {17.0f, 46.0f, 17.0f};
    }
}
} // namespace

// Returns null for a kind without a plate. Otherwise the pointer refers to static storage, so the
// caller must not delete it and it stays usable between paints.
const juce::Image* nameplateBackground (Kind kind)
{
    static std::array<juce::Image, plateKinds.size()> backgrounds;
    const auto slot = slotOf (kind);
    if (slot < 0)
        return nullptr;
    auto& image = backgrounds[(size_t)slot];
    // A default-constructed image is invalid, which marks a slot not yet filled; each plate is
    // therefore computed once.
    if (!image.isValid())
    {
        Module module;
        module.kind = kind;
        const auto box = moduleBoxSize (module);
        image = makeBackground (slot, box.width, box.height);
    }
    return &image;
}

void paintInstrumentNameplate (juce::Graphics& g, const Module& module)
{
    const auto* background = nameplateBackground (module.kind);
    if (background == nullptr || module.minimized)
        return;
    const auto box = moduleBoxSize (module);
    const auto w = box.width, h = box.height;

    const juce::Graphics::ScopedSaveState saved (g);
    // The rounded corners have a radius of 8, so a repaint area that stays 9 units inside the
    // edges cannot touch them and the path clip is skipped. Any other area needs it, or the square
    // image would show outside the corners.
    if (!Rect (9.0f, 9.0f, w - 18.0f, h - 18.0f).contains (g.getClipBounds().toFloat()))
    {
        juce::Path panel;
        panel.addRoundedRectangle (0.0f, 0.0f, w, h, 8.0f);
        g.reduceClipRegion (panel);
    }
    // Images are drawn with the context's current opacity, so a value left by earlier drawing
    // would make the plate translucent.
    g.setOpacity (1.0f);
    g.drawImageAt (*background, 0, (int)titleBar);
    paintDecorations (g, module.kind, w);

    if (module.kind == kinds::geigerCounter)
        for (const auto c :
             {Point{22.0f, 63.0f}, Point{22.0f, h - 31.0f}, Point{w - 22.0f, 63.0f}, Point{w - 22.0f, h - 31.0f}})
            drawGeigerScrew (g, c);
    else
    {
        // The corner numbers run top left, bottom left, top right, bottom right; drawPanelScrew
        // uses them to choose how far each head is turned.
        const auto places = screwPlaces (module.kind);
        const auto bottom = h - places.bottomInset;
        drawPanelScrew (g, module.kind, 0, {places.sx, places.top});
        drawPanelScrew (g, module.kind, 1, {places.sx, bottom});
        drawPanelScrew (g, module.kind, 2, {w - places.sx, places.top});
        drawPanelScrew (g, module.kind, 3, {w - places.sx, bottom});
    }

    // The veil comes last so that it dims engraving and screws as well as the plate. It starts
    // below the title bar, which keeps its full colour.
    if (module.bypassed)
    {
        g.setColour (juce::Colour (0x6b777b77));
        g.fillRect (0.0f, titleBar, w, h - titleBar);
    }
}

// Builds the head from stacked discs, each smaller than the one before: dark rim, shaded body,
// thin light ring and inner face. The recess is then cut in a rotated coordinate system, so the
// shading stays upright while the slot turns.
void drawPanelScrew (juce::Graphics& g, Kind kind, int corner, Point c)
{
    const auto d = kind == kinds::lockIn124a     ? 14.0f
                   : kind == kinds::scope2       ? 13.0f
                   : kind == kinds::analyzer2107 ? 12.5f
                                                 : 12.0f;
    const juce::Colour base (kind == kinds::lockIn124a         ? 0xffaeb6c0u
                             : kind == kinds::trioGenerator203 ? 0xffc4cbc8u
                             : kind == kinds::analyzer2107     ? 0xffadb1a5u
                             : kind == kinds::filter3550       ? 0xff78858au
                                                               : 0xffbcad88u);
    g.setColour (darker (base, 0.55f));
    instrument::fillCircle (g, c, d + 1.2f);
    g.setGradientFill (juce::ColourGradient (brighter (base, 0.5f), c - Point (d / 2.0f, d / 2.0f), darker (base, 0.4f),
                                             c + Point (d / 2.0f, d / 2.0f), false));
    instrument::fillCircle (g, c, d);
    g.setColour (brighter (base, 0.35f));
    g.drawEllipse (Rect (d - 1.6f, d - 1.6f).withCentre (c), 0.7f);
    g.setGradientFill (juce::ColourGradient (brighter (base, 0.15f), c + Point (-2.0f, -3.0f), darker (base, 0.15f),
                                             c + Point (3.0f, 4.0f), false));
    instrument::fillCircle (g, c, d - 3.0f);

    // Fixed angles make the four heads differ yet look the same at each repaint. The mask keeps
    // the index within the table: corner 5 would use entry 1.
    static constexpr std::array<float, 4> angles{-0.42f, 0.64f, 0.18f, -0.72f};
    const juce::Graphics::ScopedSaveState saved (g);
    // Rotation is applied before the move to the centre, so from here on shapes are given relative
    // to the screw's middle. The saved state undoes this for the next screw.
    g.addTransform (juce::AffineTransform::rotation (angles[(size_t)(corner & 3)]).translated (c));
    // The slot length follows the head: 9.1 for the lock-in's 14-unit screw, 7.8 for a 12-unit
    // one.
    const auto l = 0.65f * d;
    if (kind == kinds::filter3550)
    {
        juce::Path hexagon;
        for (int k = 0; k < 6; ++k)
        {
            // Six vertices 60 degrees apart at a radius of 2.7 around the local origin form the
            // filter's hexagonal recess, which replaces the slots below.
            const auto vertex = instrument::alongAngle ({}, (float)k * juce::MathConstants<float>::pi / 3.0f, 2.7f);
            if (k == 0)
                hexagon.startNewSubPath (vertex);
            else
                hexagon.lineTo (vertex);
        }
        hexagon.closeSubPath();
        g.setColour (darker (base, 0.8f));
        g.fillPath (hexagon);
        g.setColour (brighter (base, 0.1f));
        g.strokePath (hexagon, juce::PathStrokeType (0.5f));
        return;
    }
    // The light bar goes first and the dark one covers it slightly higher up, leaving a bright
    // sliver along the lower edge that gives the slot depth.
    const auto bar = [&] (Rect highlight, Rect dark)
    {
        g.setColour (brighter (base, 0.5f));
        g.fillRoundedRectangle (highlight, 0.6f);
        g.setColour (darker (base, 0.8f));
        g.fillRoundedRectangle (dark, 0.6f);
    };
    // The trio generator's and the lock-in's screws are cross-headed; every other round screw is slotted.
    if (kind == kinds::trioGenerator203 || kind == kinds::lockIn124a)
        bar ({-0.9f, -l / 2.0f + 0.5f, 1.8f, l}, {-0.9f, -l / 2.0f, 1.8f, l});
    bar ({-l / 2.0f, -0.35f, l, 1.8f}, {-l / 2.0f, -0.9f, l, 1.8f});
}
} // namespace tessivane
