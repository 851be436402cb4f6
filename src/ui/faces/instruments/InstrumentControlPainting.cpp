/*
 * Draws a single control of a laboratory instrument, working from the module's kind and the
 * control's index. paintInstrumentControl is the entry: it hands two kinds to painters of their
 * own, and for the others draws the caption, picks one face from an ordered chain of tests, and
 * finishes a knob with a scale or a readout key. The small helpers first turn stored parameters
 * into safe values, indices and alphas, so the painters need no range checks of their own. Most
 * faces show the stored value, while large dials and certain readouts take the live value or
 * generator frequency passed in by the caller. No state is kept between calls.
 */
#include "ui/faces/instruments/InstrumentControlPainting.h"
#include "catalogue/Kinds.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "model/SocketLookup.h"
#include "ui/facekit/DisplayCase.h"
#include "ui/facekit/MacroDrawing.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Dark text for the light key caps. It has no bypassed form, unlike the caption and accent
// colours.
const juce::Colour readoutInk{0xff303932};

// Reads the module's own value, without modulation. An index below zero or past the stored
// parameters gives 0, so a painter still draws something; the size is cast to int so that a
// negative index compares as negative.
float storedValue (const Module& module, int control)
{
    return control >= 0 && control < (int)module.parameters.size() ? module.parameters[(size_t)control] : 0.0f;
}

// Limits the value before rounding so that a huge one cannot overflow the integer conversion. NaN
// and infinities are caught first and give -1, which modeKnobLitWord reads as no position.
int nearestIndex (float value)
{
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-1000.0f, 1000.0f, value)) : -1;
}

// Multiplies an alpha byte and rounds to the nearest integer, capped at 255 so the cast cannot
// wrap round. With 0.7, a full 255 becomes 178 and the bypassed 128 becomes 90. The factor must
// not be negative, as there is no lower limit.
juce::uint8 scaledAlpha (float factor, juce::uint8 alpha)
{
    return (juce::uint8)std::min (255.0, std::nearbyint ((double)factor * alpha));
}

// Kind 32's two-way lever between two words.
void paintLever (juce::Graphics& g, const Module& module, int control, bool hovered, bool pressed)
{
    const auto d = controlDialGeometry (module.kind, control, 4, 0);
    const auto right = storedValue (module, control) > 0.5f;
    const auto s = Rect (36.0f, 16.0f).withCentre (d.getCentre());
    const auto caption = instrumentCaptionColour (module.kind, module.bypassed);
    // Each word gets the space between the dial area's edge and 8 units short of the slot. In an
    // area 100 wide the slot covers 32 to 68, which leaves 24 units on either side; in a narrow
    // area the width stops at zero instead of turning negative.
    const auto leftBox = Rect (d.getX(), d.getY(), std::max (0.0f, s.getX() - 8.0f - d.getX()), d.getHeight());
    const auto rightBox =
        Rect (s.getRight() + 8.0f, d.getY(), std::max (0.0f, d.getRight() - s.getRight() - 8.0f), d.getHeight());
    // Scales the caption's present alpha instead of setting a fixed one, so the unselected word
    // stays fainter than the selected one while the module is bypassed too.
    const auto dimmed = caption.withAlpha (scaledAlpha (0.7f, caption.getAlpha()));
    // The left word belongs to values up to 0.5 and the right word to values above it. The chosen
    // word is marked twice, by weight and by full caption strength.
    drawTextInBox (g, control == 3 ? "TIME" : "RUN", right ? dimmed : caption, juce::Justification::centred,
                   right ? juce::Font::plain : juce::Font::bold, leftBox, 8.0f);
    drawTextInBox (g, control == 3 ? "X-Y" : "HOLD", right ? caption : dimmed, juce::Justification::centred,
                   right ? juce::Font::bold : juce::Font::plain, rightBox, 8.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff879183), s.getCentreX(), s.getY(),
                                             juce::Colour (0xff485447), s.getCentreX(), s.getY() + 16.0f, false));
    g.fillRoundedRectangle (s, 4.0f);
    g.setColour (juce::Colour (0xff1c2521));
    g.fillRoundedRectangle (s.reduced (1.5f), 3.0f);

    // The lever's centre sits 8 units to either side of the slot's centre. It therefore covers 2.5
    // to 17.5 or 18.5 to 33.5 of the slot's 36 units, with the same 2.5 margin at both ends.
    const Rect lever{s.getX() + 18.0f - 7.5f + (right ? 8.0f : -8.0f), s.getY() + 3.0f, 15.0f, 10.0f};
    g.setGradientFill (juce::ColourGradient (juce::Colour (pressed ? 0xffb8b9aa : 0xffe5e4d3), lever.getCentreX(),
                                             lever.getY(), juce::Colour (0xff929687), lever.getCentreX(),
                                             lever.getBottom(), false));
    g.fillRoundedRectangle (lever, 2.0f);
    g.setColour (juce::Colour (0xff5a6257));
    for (const auto dx : {-3.0f, 0.0f, 3.0f})
        g.drawLine (lever.getCentreX() + dx, lever.getY() + 2.5f, lever.getCentreX() + dx, lever.getBottom() - 2.5f,
                    0.8f);
    if (hovered)
    {
        // This sets the alpha outright, so the hover outline is equally strong whether or not the
        // module is bypassed.
        g.setColour (caption.withAlpha ((juce::uint8)0x99));
        g.drawRoundedRectangle (s, 4.0f, 0.8f);
    }
}

// Kind 31's four-position mode knob with its words.
void paintModeKnob (juce::Graphics& g, const Module& module, int control, bool hovered)
{
    const auto r = controlBoundsForKind (module.kind, control, 32, 4, 0);
    const Point c{r.getCentreX(), r.getY() + 64.0f};
    // -1 matches no word in the loop below, so a value outside the four positions leaves all four
    // words plain.
    const auto lit = modeKnobLitWord (storedValue (module, control));
    const auto caption = instrumentCaptionColour (module.kind, module.bypassed);
    static const char* const words[] = {"LP", "HP", "BP", "BR"};
    // The words stand 30 degrees apart, evenly about twelve o'clock, and entry i belongs to value
    // i. At radius 35 the first one, at -45 degrees, is centred about 24.7 units left of the
    // knob's centre and 24.7 above it.
    static constexpr float degrees[] = {-45.0f, -15.0f, 15.0f, 45.0f};
    for (int i = 0; i < 4; ++i)
    {
        const auto centre = pointAtAngle (c, 35.0f, degrees[i] * pi / 180.0f);
        drawTextInBox (g, words[i], i == lit ? instrumentAccentColour (module.bypassed) : caption,
                       juce::Justification::centred, i == lit ? juce::Font::bold : juce::Font::plain,
                       Rect (20.0f, 12.0f).withCentre (centre), 8.0f);
    }
    // The marker value is a mere placeholder here, because showMarker keeps its default of false.
    paintInstrumentKnob (g, instrumentParameter (module, control), {.hovered = hovered},
                         Rect (52.0f, 52.0f).withCentre (c), storedValue (module, control), 0.0f, 0.25f);
}

// Paints in layers whose order matters: the light cap, the lit face over it, the pressed shade
// over either, and the text last so that nothing dims it. Hover and press are not shown while the
// module is bypassed.
void paintKeySwitch (juce::Graphics& g, const Module& module, int control, bool hovered, bool pressed)
{
    const auto d = controlDialGeometry (module.kind, control, 4, 0);
    const auto value = storedValue (module, control);
    const auto lit = value > 0.5f;
    paintInstrumentKeyCap (g, hovered && !module.bypassed, d);
    if (lit)
    {
        const auto inner = d.reduced (0.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff76a6a3), d.getCentreX(), d.getY(),
                                                 juce::Colour (0xff427775), d.getCentreX(), d.getBottom(), false));
        g.fillRoundedRectangle (inner, 5.0f);
        g.setColour (juce::Colour (0xff315d59));
        g.drawRoundedRectangle (d, 5.0f, 0.9f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x40));
        g.drawRoundedRectangle (d.reduced (1.5f), 4.0f, 0.7f);
    }
    if (pressed && !module.bypassed)
    {
        // A black veil of about 12 percent, which darkens the lit and the unlit key alike without
        // needing a second set of colours.
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x1f));
        g.fillRoundedRectangle (d.reduced (0.5f), 5.0f);
    }
    drawTextInBox (g, toDisplayCaseKeepingUnit (instrumentParameter (module, control).formatValue (value)),
                   lit ? juce::Colour (0xfff4f1df) : readoutInk, juce::Justification::centred, juce::Font::plain,
                   d.reduced (4.0f, 0.0f), 13.0f);
}

// Chooses the text from three sources: the generator's output frequency, the live value, or the
// stored value. The first two apply to control 0 of particular kinds, and everything else shows
// what is stored.
void paintValueReadout (juce::Graphics& g, const Module& module, int control, bool hovered, float liveValue,
                        float generatorFrequency)
{
    const auto kind = module.kind;
    const auto b = controlLabelBounds (kind, control);
    paintInstrumentKeyCap (g, hovered && !module.bypassed, b);
    const auto& parameter = instrumentParameter (module, control);
    juce::String text;
    // The dial's stored value is not the frequency heard, since the range selector multiplies it,
    // so the caller supplies the resulting frequency.
    if (kind == kinds::trioGenerator203 && control == 0)
        text = formatCompactNumber (generatorFrequency) + " Hz";
    // The lock-in's and the sine-random source's first readouts show the live value.
    else if ((kind == kinds::lockIn124a || kind == kinds::sineRandom1024) && control == 0)
        text = parameter.formatValue (liveValue);
    else
        text = parameter.formatValue (storedValue (module, control));
    // Choice names are put into display case; numeric text stays exactly as formatValue wrote it.
    const auto choices = !parameter.choices.isEmpty();
    if (choices)
        text = toDisplayCaseKeepingUnit (text);
    const auto accented =
        choices && (kind == kinds::analyzer2107 || kind == kinds::noiseGenerator1405 || kind == kinds::sineRandom1024);
    drawTextInBox (g, text, accented ? instrumentAccentColour (module.bypassed) : readoutInk,
                   juce::Justification::centred, juce::Font::plain, b.reduced (3.0f, 0.0f), 12.0f);
    if (kind == kinds::trioGenerator203 && control == 0)
    {
        const auto cell = controlBoundsForKind (kind, control, 32, 4, 0);
        // The note name fills what is left of the cell to the right of the readout, 4 units clear
        // at both ends. With the readout ending at 80 and the cell at 140, it starts at 84 and is
        // 52 wide.
        const auto left = b.getRight() + 4.0f;
        drawTextInBox (g, noteNameWithCents (generatorFrequency), instrumentCaptionColour (kind, module.bypassed),
                       juce::Justification::centred, juce::Font::plain,
                       {left, b.getY(), std::max (0.0f, cell.getRight() - 4.0f - left), b.getHeight()}, 9.0f);
    }
}

bool hasNoFace (Kind kind, int control)
{
    // The filter's response and the fifth controls of the scope and the noise generator have no face.
    return (kind == kinds::filter3550 && control == 3) || (kind == kinds::scope2 && control == 4) ||
           (kind == kinds::noiseGenerator1405 && control == 4);
}
} // namespace

const Parameter& instrumentParameter (const Module& module, int control)
{
    // Static because the function returns a reference, which must stay valid after the call.
    // Negative indices get this empty parameter as well.
    static const Parameter none;
    const auto& parameters = definitionOf (module).parameters;
    return control >= 0 && control < (int)parameters.size() ? parameters[(size_t)control] : none;
}

Point pointAtAngle (Point centre, float radius, float angle) noexcept
{
    // Sine gives x and cosine y because angles start at twelve o'clock, and y is subtracted
    // because it grows downward. A quarter turn at radius 10 lands 10 units to the right of the
    // centre.
    return {centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)};
}

void strokeRadial (juce::Graphics& g, Point centre, float angle, float from, float to, float width)
{
    // Draws in whatever colour or fill the caller has set on the graphics context.
    g.drawLine ({pointAtAngle (centre, from, angle), pointAtAngle (centre, to, angle)}, width);
}

juce::Colour instrumentCaptionColour (Kind kind, bool bypassed) noexcept
{
    return juce::Colour (kind == kinds::scope2 ? 0xffe6e0cd : 0xff303632)
        .withAlpha ((juce::uint8) (bypassed ? 0x80 : 0xff));
}

juce::Colour instrumentAccentColour (bool bypassed) noexcept
{
    return juce::Colour (bypassed ? 0x80b3480f : 0xffb3480f);
}

int modeKnobLitWord (float value) noexcept
{
    // Rounds to the nearest position: 1.6 lights word 2, while 3.7 rounds to 4 and lights none.
    const auto index = nearestIndex (value);
    return index >= 0 && index <= 3 ? index : -1;
}

// Fixed captions for particular controls are tried first, and the parameter's name in capitals is
// the fallback.
juce::String instrumentCaption (Kind kind, int control)
{
    // An empty caption makes paintInstrumentControl skip the caption text altogether.
    if (kind == kinds::analyzer2107 && control == 2)
        return {};
    if (kind == kinds::sineRandom1024)
    {
        // Indexed directly by control number. The two leading nulls only keep the places of
        // controls 0 and 1, and the range test below must keep them from being returned as text.
        static const char* const replaced[] = {nullptr,       nullptr,       "FINE TUNE",   "OUTPUT",
                                               "ATTEN. (dB)", "COMPR. REF.", "SPEED (dB/s)"};
        if (control >= 2 && control <= 6)
            return replaced[control];
    }
    if (kind == kinds::noiseGenerator1405 && control == 2)
        return "COMPR SPEED";
    if (kind == kinds::analyzer2107 && control == 1)
        return "SELECTIVITY";
    auto caption = parameterDefinitionForKind (kind, control).name.toUpperCase();
    // The generator's and the sine-random source's output levels are read in decibels.
    if (control == 4 && (kind == kinds::trioGenerator203 || kind == kinds::sineRandom1024))
        caption << " (dB)";
    return caption;
}

void paintInstrumentKeyCap (juce::Graphics& g, bool hovered, Rect r)
{
    // Insets the key by half a unit on each side, so a 40 by 20 area gives a 39 by 19 key, because
    // the outline straddles the edge it follows. Sizes under one unit become zero, not negative.
    const Rect k{r.getX() + 0.5f, r.getY() + 0.5f, std::max (0.0f, r.getWidth() - 1.0f),
                 std::max (0.0f, r.getHeight() - 1.0f)};
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6f2e3), k.getCentreX(), k.getY(),
                                             juce::Colour (0xffe2dfcd), k.getCentreX(), k.getBottom(), false));
    g.fillRoundedRectangle (k, 5.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x8c));
    g.drawRoundedRectangle (k.reduced (1.0f), 4.0f, 0.7f);
    g.setColour (juce::Colour (hovered ? 0xff527e7b : 0xbf7e897d));
    g.drawRoundedRectangle (k, 5.0f, hovered ? 1.2f : 0.8f);
}

void paintInstrumentControl (juce::Graphics& g, const Module& module, int control, bool hovered, bool modulated,
                             bool pressed, float liveValue, float generatorFrequency)
{
    const auto kind = module.kind;
    // Leaves before anything is drawn, so such a control has no caption or readout either.
    if (hasNoFace (kind, control))
        return;
    // Restores the graphics state on every way out below, including the early returns for the two
    // kinds with painters of their own.
    const juce::Graphics::ScopedSaveState saved (g);
    if (kind == kinds::vuraradiz)
        return paintPinSequencerControl (g, module, control, hovered, pressed);
    if (kind == kinds::geigerCounter)
        return paintGeigerCounterControl (g, module, control, hovered, modulated, liveValue);

    const auto isSwitch = isSwitchControl (kind, control);
    // Fades the whole switch as one picture, so its overlapping layers do not show through one
    // another. It opens after the last early return, and the code up to the matching end must not
    // return, or the layer would stay open. The caption, already at half alpha, ends at about a
    // quarter.
    if (isSwitch && module.bypassed)
        g.beginTransparencyLayer (0.5f);

    if (const auto caption = instrumentCaption (kind, control); caption.isNotEmpty())
        drawTextInBox (g, caption, instrumentCaptionColour (kind, module.bypassed), juce::Justification::centred,
                       juce::Font::bold, controlCaptionBounds (kind, control, 32, 0), 12.0f);

    const auto& parameter = instrumentParameter (module, control);
    const auto stored = storedValue (module, control);
    const auto face = controlDialBounds (kind, control, controlBoundsForKind (kind, control, 32, 4, 0));
    // Dials wider than 100 units turn with the live value. Smaller knobs stay at the stored value,
    // and the general knob style shows modulation with a marker instead. A bypassed module shows
    // the stored value at either size.
    const auto large = face.getWidth() > 100.0f;
    const auto shown = large && !module.bypassed ? liveValue : stored;

    // Cleared by the branches whose faces carry their own words, so that they get no scale or
    // readout below. The order of the chain matters: the lists, levers and mode knob come before
    // the switch test, and single controls come before the tests that take a whole kind. The
    // lock-in's lists, for example, would otherwise be drawn as knobs.
    auto knob = true;
    // Each instrument's own controls: the generator's range and wave lists,
    if (kind == kinds::trioGenerator203 && (control == 1 || control == 2))
        paintInstrumentOptionList (g, module, control, hovered), knob = false;
    // the analyser's function list and the lock-in's two lists,
    else if ((kind == kinds::analyzer2107 && control == 2) ||
             (kind == kinds::lockIn124a && (control == 3 || control == 6)))
        paintInstrumentOptionList (g, module, control, hovered), knob = false;
    // the scope's two levers,
    else if (kind == kinds::scope2 && (control == 3 || control == 6))
        paintLever (g, module, control, hovered, pressed), knob = false;
    else if (kind == kinds::filter3550 && control == 2)
        paintModeKnob (g, module, control, hovered), knob = false;
    else if (isSwitch)
        paintKeySwitch (g, module, control, hovered, pressed), knob = false;
    else if (kind == kinds::lockIn124a)
        paintLockInKnob (g, parameter, control, hovered, face, shown);
    else if (kind == kinds::trioGenerator203 && control == 4)
        paintBarKnobSelector (g, parameter, hovered, stored);
    else if (kind == kinds::trioGenerator203 && control == 0)
        paintGeneratorFrequencyDial (g, parameter, hovered, face, shown);
    // the analyser's and the sine-random source's decade dials,
    else if ((kind == kinds::analyzer2107 || kind == kinds::sineRandom1024) && control == 0)
        paintDecadeFrequencyDial (g, parameter, hovered, face, shown);
    // the filter's two frequency dials,
    else if (kind == kinds::filter3550 && (control == 0 || control == 1))
        paintFilterFrequencyDial (g, parameter, hovered, face, shown);
    // and the analyser knobs of the noise generator, the sine-random source and the wave analyser.
    else if (kind == kinds::noiseGenerator1405 || kind == kinds::sineRandom1024 || kind == kinds::waveAnalyzer3581a)
        paintAnalyzerKnob (g, parameter, hovered, kind == kinds::waveAnalyzer3581a, face, shown);
    else
    {
        // The analyser's selectivity sweeps as the selectors do.
        const auto selectorSweep =
            (kind == kinds::analyzer2107 && control == 1) || isInstrumentSelector (kind, control);
        // A large face already turns to the live value, so its marker would only repeat the
        // pointer.
        paintInstrumentKnob (g, parameter,
                             {.hovered = hovered, .showMarker = modulated && !large, .darkFace = kind == kinds::scope2},
                             face, shown, liveValue, selectorSweep ? 0.76f : 0.78f);
    }

    if (knob)
    {
        // Selectors have their positions printed around them, and other knobs get a key with the
        // value. The analyser's selectivity is named separately for its sweep above, but here
        // isInstrumentSelector alone decides.
        if (isInstrumentSelector (kind, control))
            paintSelectorScale (g, module, control);
        else
            paintValueReadout (g, module, control, hovered, liveValue, generatorFrequency);
    }
    // Must repeat the condition that opened the layer, and must run before the saved state is
    // restored at the end of the function.
    if (isSwitch && module.bypassed)
        g.endTransparencyLayer();
}
} // namespace tessivane
