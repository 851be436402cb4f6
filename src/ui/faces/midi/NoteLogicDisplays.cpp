// The live faces of the small note and logic utilities: the one-octave scale keyboard of the Quantizer,
// MIDI Range and Random Notes, the LEDs of the clock and logic kinds, the Sample & Hold's connector,
// the Sequential Switch's inputs, and the value columns and note names of the others.

#include "catalogue/NoteNames.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/midi/MidiDisplays.h"

#include "base/CompactNumber.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/ModuleGeometry.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// The keyboard: seven white keys a pitch of 456/7 apart, black keys centred on the gaps.
constexpr float keyPitch = 456.0f / 7.0f;
// The keys stand at fixed face coordinates: the white keys run from y 100 to 212 and the black
// keys end at 167.2. scaleKeyAt repeats that 167.2 as a literal, so a change to keysTop or
// blackKeyHeight has to be made there too.
constexpr float keysTop = 100.0f;
constexpr float whiteKeyHeight = 112.0f;
constexpr float blackKeyHeight = 67.2f;
// The width is 0.58 of keyPitch, and blackKeyHalfWidth is half of it, written out separately. The
// two have to change together or the black keys drift off the gaps.
constexpr float blackKeyWidth = 37.78286f;
constexpr float blackKeyHalfWidth = 18.89143f;
// For a white key this is its place among the seven. For a black key it is the white key on its
// left, so key 6 holds 3 and sits on the gap between white keys 3 and 4.
constexpr std::array<int, 12> whiteIndex{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::array<bool, 12> blackKey{false, true, false, true, false, false, true, false, true, false, true, false};
// White keys come first because the black ones overlap them; painted in pitch order, each later
// white key would cover part of the black key before it.
constexpr std::array<int, 12> paintOrder{0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10};

// Where the keys' parameters start: the Quantizer's notes and the MIDI Range's keys at 6, Random
// Notes' at 7; the selection ("Keep", "Reject") follows the twelve keys.
namespace quantizer = positions::quantizer;
namespace range = positions::midi_range;
// Scale values below this index the preset table in quantizerScaleMask; this value itself means
// that the twelve note switches define the scale.
constexpr int customScale = 8;

// Activity has to exceed this before an LED lights, so a tiny residue still reads as off.
constexpr float ledThreshold = 0.05f;

const juce::Colour outOfScale{0xff53616e};
const juce::Colour blackKeyOutline{0xff141a22};
const juce::Colour inScaleLabel{0xff202225};
const juce::Colour otherLabel{0xffe2e1de};
const juce::String noNote = juce::String::fromUTF8 ("\xe2\x80\x94");  // an em dash
const juce::String noValue = juce::String::fromUTF8 ("\xe2\x80\x93"); // an en dash

bool hasKeyboard (Kind kind) noexcept
{
    // The kinds that pick pitch classes on a keyboard: the Quantizer's scale, the other two's key switches.
    return kind == kinds::quantizer || kind == kinds::midiRange || kind == kinds::randomNotes;
}

// Every kind other than the first two gets the Random Notes position, so callers outside the
// keyboard kinds must test hasKeyboard first.
int firstKeyParameter (Kind kind) noexcept
{
    return kind == kinds::quantizer   ? (int)quantizer::parameter::note0
           : kind == kinds::midiRange ? (int)range::parameter::key0
                                      : (int)positions::random_notes::parameter::key0;
}

// The remainder in C++ keeps the sign of the dividend, so 12 is added before the second remainder:
// -1 gives 11 and -13 also gives 11, never a negative index or shift.
int wrapKey (int value) noexcept
{
    return ((value % 12) + 12) % 12;
}

// Bit k of the result stands for k semitones above the root, not for the key k itself. Readers
// have to subtract keyboardRoot from a key before testing its bit.
std::uint32_t quantizerScaleMask (const Module& module) noexcept
{
    static constexpr std::array<std::uint32_t, 8> scales{0xfff, 0xab5, 0x5ad, 0x6ad, 0x6b5, 0xad5, 0x295, 0x4a9};
    auto scale = roundHalfEven (module.parameters[quantizer::parameter::scale]);
    if (scale < 0)
        scale = 0;
    else if (scale > customScale)
        scale = customScale - 1;
    // The presets never look at the note switches; their masks are root-relative too. For example
    // 0xab5 has bits 0, 2, 4, 5, 7, 9 and 11 set, the major scale.
    if (scale < customScale)
        return scales[(size_t)scale];
    // The custom scale reads switch note0 + k as k semitones above the root, the same mapping
    // scaleKeyControl uses to turn a clicked key into a switch.
    std::uint32_t mask = 0;
    for (int k = 0; k < 12; ++k)
        if (module.parameters[(size_t)(quantizer::parameter::note0 + k)] > 0.5f)
            mask |= 1u << k;
    return mask;
}

// The other kinds get 0, which lets the painter use one root-relative expression for all three
// keyboards. The value is not reduced to an octave, so every use passes through wrapKey.
int keyboardRoot (const Module& module) noexcept
{
    return module.kind == kinds::quantizer ? roundHalfEven (module.parameters[quantizer::parameter::root]) : 0;
}

// An unlit LED is still drawn, as a faint halo and a dim core, so its place stays visible. The
// 16-unit halo goes down first and the 8-unit core on top of it.
void paintLed (juce::Graphics& g, juce::Colour colour, juce::Point<float> centre, bool lit)
{
    g.setColour (withAlphaByte (colour, lit ? 0x2e : 0x0a));
    g.fillEllipse (juce::Rectangle<float> (16.0f, 16.0f).withCentre (centre));
    g.setColour (withAlphaByte (colour, lit ? 0xff : 0x33));
    g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (centre));
}

juce::String formattedOr (bool live, float value, const juce::String& otherwise)
{
    return live ? formatCompactNumber ((double)value) : otherwise;
}

// Bundles what the painters share for one paint call. It holds references to the caller's
// graphics, module and record, so it must not be kept after paintNoteLogicDisplay returns.
struct Face
{
    juce::Graphics& g;
    const Module& module;
    const LiveModuleData& record;
    // Decided once, in paintNoteLogicDisplay. When false, the record's numbers must not be shown,
    // and each painter falls back to a dash, a zero, a parameter or a prompt.
    bool live;
    juce::Colour colour;
    juce::Rectangle<float> area;

    float value (live_values::Slot slot) const noexcept { return live::value (record, slot); }
    float outputValue (int index) const noexcept { return live::outputValue (record, index); }
};

// Paints the kind's readout, then the twelve keys. The keys and the MIDI Range readout use fixed
// face coordinates, and only the Quantizer's header follows the area. hoveredKey and pressedKey
// count keys from the left end of the keyboard, with -1 for none.
void paintKeyboard (const Face& f, int hoveredKey, int pressedKey)
{
    auto& g = f.g;
    const auto& module = f.module;
    const auto kind = module.kind;
    const auto x = f.area.getX(), y = f.area.getY(), w = f.area.getWidth();

    if (kind == kinds::quantizer)
    {
        // The raw input stays a number while the output becomes a note name, so a value between
        // two notes can be seen next to the note it was moved to.
        const auto header = f.live ? formatCompactNumber ((double)f.value (live_values::note_logic::input)) + "  >  " +
                                         noteNameOf (roundHalfEven (f.outputValue (quantizer::output::note)))
                                   : juce::String ("SCALE NOTES / CLICK TO EDIT");
        drawFaceText (g, header, f.colour, juce::Justification::centred, true, 15.4f, {x, y, w, 28.0f});
    }
    else if (kind == kinds::midiRange)
    {
        drawFaceText (g, f.live ? noteNameOf (roundHalfEven (f.value (live_values::note_logic::input))) : noNote,
                      f.live ? colours::light : colours::dim, juce::Justification::centred, true, 25.2f,
                      {120.0f, 55.0f, 112.0f, 34.0f});
        drawFaceText (g, f.live ? noteNameOf (roundHalfEven (f.outputValue (range::output::note))) : noNote,
                      f.live ? f.colour : colours::dim, juce::Justification::centred, true, 25.2f,
                      {280.0f, 55.0f, 112.0f, 34.0f});
        // The arrow fills the space between the two readouts, which end at x 232 and start at x
        // 280. Its y of 72 is the middle of their boxes, 55 + 34 / 2.
        juce::Path arrow;
        arrow.startNewSubPath (242.0f, 72.0f);
        arrow.lineTo (270.0f, 72.0f);
        arrow.startNewSubPath (264.0f, 67.0f);
        arrow.lineTo (270.0f, 72.0f);
        arrow.lineTo (264.0f, 77.0f);
        g.setColour (withAlphaByte (colours::secondary, 0xa6));
        g.strokePath (arrow, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // For the Quantizer the mask counts from the root; for the other two it counts from key 0.
    // Their root of 0 makes the lookup below right for all three.
    const auto mask = scaleKeyMask (module);
    const auto root = keyboardRoot (module);
    // -1 equals no key in paintOrder, so nothing is ringed when the record is not live or the gate
    // is low.
    int sounding = -1;
    // The Quantizer always sounds a note; MIDI Range and Random Notes only while their gate is high.
    if (f.live && (kind == kinds::quantizer || f.outputValue (range::output::gate) > 0.5f))
    {
        // The Quantizer's transpose is taken off again so that the ring lands on the untransposed
        // key: an output of 62 with a transpose of 2 rings key 0, not key 2.
        const auto transpose = kind == kinds::quantizer ? module.parameters[quantizer::parameter::transpose] : 0.0f;
        // The line below reads the Quantizer's note through the MIDI Range's index, so the build
        // has to stop if the two positions ever part.
        static_assert ((int)quantizer::output::note == (int)range::output::note);
        sounding = wrapKey (roundHalfEven (f.outputValue (range::output::note) - transpose));
    }

    const auto& definition = findModuleDefinition (kind, 0, false);
    for (const auto key : paintOrder)
    {
        const auto bounds = scaleKeyBounds (key);
        const bool black = blackKey[(size_t)key];
        // With root 2 and mask 0xab5, key 2 tests bit 0 and is in the scale, key 1 wraps to bit 11
        // and is in it, and key 0 wraps to bit 10 and is not.
        const bool inScale = ((mask >> wrapKey (key - root)) & 1u) != 0;
        auto fill = inScale ? f.colour : outOfScale;
        if (black)
            fill = fill.darker (0.45f);
        // A press shows only while the pointer is still over the pressed key; dragging off it
        // drops both tints. The darkening goes on top of the hover tint, so a held key looks close
        // to its resting colour.
        if (key == hoveredKey)
        {
            fill = fill.brighter (0.16f);
            if (key == pressedKey)
                fill = fill.darker (0.16f);
        }
        juce::Path shape;
        shape.addRoundedRectangle (bounds, 6.0f);
        g.setColour (fill);
        g.fillPath (shape);
        // The white ring takes the place of the black key's dark outline instead of being drawn
        // over it.
        if (key == sounding)
        {
            g.setColour (withAlphaByte (juce::Colours::white, 0xe6));
            g.strokePath (shape, juce::PathStrokeType (1.5f));
        }
        else if (black)
        {
            g.setColour (blackKeyOutline);
            g.strokePath (shape, juce::PathStrokeType (1.0f));
        }

        // The label follows the key's position and is not shifted by the root, unlike the switch a
        // click reaches. With root 2, key 2 keeps the name of note0 + 2 although scaleKeyControl
        // returns note0 for it.
        const auto parameter = (size_t)(firstKeyParameter (kind) + key);
        const auto name =
            parameter < definition.parameters.size() ? definition.parameters[parameter].name : juce::String();
        // Dark text is used only on a white key filled with the accent colour. The label takes the
        // lowest 26 units of the key, which on a white key lie below the black keys.
        drawFaceText (g, name, !black && inScale ? inScaleLabel : otherLabel, juce::Justification::centred, true,
                      black ? 11.9f : 14.0f,
                      {bounds.getX() + 2.0f, bounds.getBottom() - 26.0f, bounds.getWidth() - 4.0f, 26.0f});
    }
}

// Label i belongs to activity slot i of the record, so the order of the labels passed in must
// match the order of the slots.
void paintFourLeds (const Face& f, const std::array<const char*, 4>& labels)
{
    const auto x = f.area.getX(), y = f.area.getY(), w = f.area.getWidth(), h = f.area.getHeight();
    const auto cellWidth = w / 4.0f;
    for (int i = 0; i < 4; ++i)
    {
        const auto cellX = x + (float)i * cellWidth;
        drawFaceText (f.g, labels[(size_t)i], f.colour, juce::Justification::centred, true, 15.4f,
                      {cellX, y, cellWidth, 20.0f});
        paintLed (f.g, f.colour, {cellX + cellWidth / 2.0f, y + h / 2.0f},
                  f.live && live::activity (f.record, i) > ledThreshold);
        f.g.setColour (colours::track);
        f.g.drawLine (cellX + 9.0f, y + h - 12.0f, cellX + cellWidth - 9.0f, y + h - 12.0f, 1.0f);
    }
}

// Shows the input on the left and the held value on the right, joined by a stepped line, with an
// LED that follows activity slot 1.
void paintSampleHold (const Face& f)
{
    auto& g = f.g;
    const auto x = f.area.getX(), y = f.area.getY(), w = f.area.getWidth(), h = f.area.getHeight();
    drawFaceText (g, "IN  " + formatCompactNumber (f.live ? (double)f.value (live_values::note_logic::input) : 0.0),
                  f.colour, juce::Justification::centred, true, 15.4f, {x, y, std::max (0.0f, 0.45f * w), 20.0f});
    // Without live data the held value is not known, so the module's initial parameter is shown.
    // The input has no such parameter and reads 0.
    const auto held = f.live ? f.outputValue (0) : f.module.parameters[positions::sample_hold::parameter::initial];
    drawFaceText (g, "HOLD  " + formatCompactNumber ((double)held), f.colour, juce::Justification::centred, true, 15.4f,
                  {x + w / 2.0f, y, w / 2.0f, 20.0f});

    juce::Path connector;
    connector.startNewSubPath (x + 10.0f, y + h - 18.0f);
    connector.lineTo (x + w / 2.0f - 25.0f, y + h - 18.0f);
    connector.lineTo (x + w / 2.0f - 25.0f, y + 40.0f);
    connector.lineTo (x + w - 10.0f, y + 40.0f);
    g.setColour (f.colour);
    g.strokePath (connector, juce::PathStrokeType (1.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    paintLed (g, f.colour, {x + w / 2.0f, y + h - 15.0f}, f.live && live::activity (f.record, 1) > ledThreshold);
}

// The three counts are limited in turn, each by the one before: inputs to 4..16, steps to
// 1..inputs, the selection to 0..steps - 1. Keep that order, since the later limits rely on the
// earlier results.
void paintSequentialSwitch (const Face& f)
{
    auto& g = f.g;
    const auto& module = f.module;
    const auto x = f.area.getX(), y = f.area.getY(), w = f.area.getWidth(), h = f.area.getHeight();
    const int inputs = juce::jlimit (4, 16, moduleInputCount (module));
    // A stored step count can exceed the inputs present: with 8 inputs, a setting of 12 becomes 8,
    // and a live selection of 10 then becomes 7.
    const int steps = juce::jlimit (1, std::max (1, inputs),
                                    roundHalfEven (module.parameters[positions::sequential_switch::parameter::steps]));
    // Without live data the first input counts as selected, so its LED, its line and the caption
    // at the bottom still agree with each other.
    const int selected =
        f.live ? juce::jlimit (0, steps - 1, roundHalfEven (f.value (live_values::note_logic::selectedInput))) : 0;
    const auto& definition = findModuleDefinition (kinds::sequentialSwitch, inputs, module.submixes);
    // Three control inputs sit between the fourth and the fifth signal input.
    const auto socketName = [&definition] (int input)
    {
        // Input 3 is socket 3, but input 4 is socket 7. The size test gives an empty name when the
        // definition has fewer sockets.
        const auto socket = (size_t)(input < 4 ? input : input + 3);
        return socket < definition.inputs.size() ? definition.inputs[socket].name : juce::String();
    };
    if (inputs >= 1)
        for (int i = 0; i < inputs; ++i)
        {
            // Each input is centred in an equal share of the width: four inputs across 400 units
            // stand at 50, 150, 250 and 350 from the left edge.
            const auto cx = x + ((float)i + 0.5f) * w / (float)inputs;
            paintLed (g, f.colour, {cx, y + 30.0f}, i == selected);
            drawFaceText (g, socketName (i), i < steps ? f.colour : colours::dim, juce::Justification::centred, true,
                          15.4f, {cx - 12.0f, y + 44.0f, 24.0f, 16.0f});
            // Inputs beyond the step count keep an LED and a dim name but get no line, which shows
            // that the sequence does not reach them.
            if (i < steps)
            {
                g.setColour (withAlphaByte (f.colour, i == selected ? 0xe6 : 0x1f));
                g.drawLine (cx, y + 62.0f, x + w / 2.0f, y + h - 20.0f, 1.2f);
            }
        }
    drawFaceText (g,
                  socketName (selected) + " > OUT  " + formatCompactNumber (f.live ? (double)f.outputValue (0) : 0.0),
                  f.colour, juce::Justification::centred, true, 15.4f, {x, y + h - 16.0f, w, 16.0f});
}

// Both notes come from the record; the transposition is not worked out again here, so the face
// shows what was reported even while a parameter is being changed.
void paintMidiTranspose (const Face& f)
{
    const auto x = f.area.getX(), y = f.area.getY(), w = f.area.getWidth(), h = f.area.getHeight();
    drawFaceText (f.g, "IN", colours::secondary, juce::Justification::centred, false, 14.0f, {x, y, w / 2.0f, 20.0f});
    drawFaceText (f.g, "OUT", colours::secondary, juce::Justification::centred, false, 14.0f,
                  {x + w / 2.0f, y, w / 2.0f, 20.0f});
    drawFaceText (f.g, f.live ? noteNameOf (roundHalfEven (f.value (live_values::note_logic::input))) : noNote,
                  f.live ? colours::light : colours::dim, juce::Justification::centred, true, 36.4f,
                  {x, y + 24.0f, w / 2.0f, h - 24.0f});
    drawFaceText (f.g, f.live ? noteNameOf (roundHalfEven (f.outputValue (0))) : noNote,
                  f.live ? f.colour : colours::dim, juce::Justification::centred, true, 36.4f,
                  {x + w / 2.0f, y + 24.0f, w / 2.0f, h - 24.0f});
}

// Serves two kinds with one table: Signal Math shows A, B and OUT, and the rectifier shows IN and
// OUT.
void paintValueColumns (const Face& f)
{
    struct Column
    {
        const char* label;
        float value;
    };
    const bool math = f.module.kind == kinds::signalMath;
    // All three entries are always filled. For the rectifier the second already holds the output,
    // and the count of 2 keeps the third from being drawn.
    const std::array<Column, 3> columns{
        {{math ? "A" : "IN", f.value (live_values::note_logic::input)},
         {math ? "B" : "OUT", math ? f.value (live_values::note_logic::secondInput) : f.outputValue (0)},
         {"OUT", f.outputValue (0)}}};
    const int count = math ? 3 : 2;
    const auto x = f.area.getX(), y = f.area.getY(), h = f.area.getHeight();
    const auto width = f.area.getWidth() / (float)count;
    for (int j = 0; j < count; ++j)
    {
        const auto columnX = x + (float)j * width;
        drawFaceText (f.g, columns[(size_t)j].label, colours::secondary, juce::Justification::centred, false, 12.6f,
                      {columnX, y, width, 15.0f});
        // The box is never less than 21 units high, the size of the text, even when the area is
        // too low to leave that much under the label.
        drawFaceText (f.g, formattedOr (f.live, columns[(size_t)j].value, noValue), f.colour,
                      juce::Justification::centred, true, 21.0f,
                      {columnX, y + 15.0f, width, std::max (h - 15.0f, 21.0f)});
    }
}

void paintMidiOut (const Face& f)
{
    const auto x = f.area.getX(), y = f.area.getY(), w = f.area.getWidth(), h = f.area.getHeight();
    // Data that is not live counts as zero notes, so the LED goes out and the text reads "No
    // active notes" instead of keeping an old count.
    const int count = f.live ? roundHalfEven (f.value (live_values::note_logic::heldNotes)) : 0;
    paintLed (f.g, f.colour, {x + 20.0f, y + h / 2.0f}, count > 0);
    const auto text =
        count <= 0 ? juce::String ("No active notes") : juce::String (count) + (count == 1 ? " note" : " notes");
    drawFaceText (f.g, text, count <= 0 ? colours::secondary : f.colour, juce::Justification::centredLeft, false, 18.2f,
                  {x + 38.0f, y, std::max (w - 38.0f, 0.0f), h});
}
} // namespace

// The single source of key geometry for painting and hit testing. Any integer is accepted and
// wrapped to an octave, so callers that need to refuse a key outside 0..11 must do so themselves.
juce::Rectangle<float> scaleKeyBounds (int key) noexcept
{
    key = wrapKey (key);
    const auto white = (float)whiteIndex[(size_t)key];
    // A black key is centred on the gap to the right of its white key. Key 1 is centred at 28 +
    // 65.14 = 93.14, the middle of the gap between key 0, ending at 91.64, and key 2, starting at
    // 94.64.
    if (blackKey[(size_t)key])
        return {28.0f + (white + 1.0f) * keyPitch - blackKeyHalfWidth, keysTop, blackKeyWidth, blackKeyHeight};
    return {29.5f + white * keyPitch, keysTop, keyPitch - 3.0f, whiteKeyHeight};
}

// Returns the key under the point or -1, from geometry alone; it knows nothing of the module's
// kind, which scaleKeyTargetAt checks.
int scaleKeyAt (juce::Point<float> point) noexcept
{
    // Written as a negated comparison so that a y that is not a number is refused along with one
    // above the keys.
    if (!(point.y >= keysTop))
        return -1;
    const auto within = [point] (int key)
    {
        // The left edge belongs to the key and the right edge does not. The 3-unit gaps between
        // white keys belong to none, so a point there gives -1 unless a black key covers it.
        const auto r = scaleKeyBounds (key);
        return point.x >= r.getX() && point.x < r.getRight();
    };
    // Black keys are tested first because they lie on top. A point at this height that misses them
    // all falls through to the white keys.
    if (point.y < 167.20001f)
        for (const auto key : {1, 3, 6, 8, 10})
            if (within (key))
                return key;
    if (point.y < keysTop + whiteKeyHeight)
        for (const auto key : {0, 2, 4, 5, 7, 9, 11})
            if (within (key))
                return key;
    return -1;
}

// Turns a clicked key into the parameter it switches, or -1. The Quantizer's switches count from
// the root: with root 2, key 0 gives note0 + 10.
int scaleKeyControl (const Module& module, int key) noexcept
{
    if (!hasKeyboard (module.kind) || key < 0 || key > 11)
        return -1;
    if (module.kind == kinds::quantizer)
        return quantizer::parameter::note0 + wrapKey (key - keyboardRoot (module));
    return firstKeyParameter (module.kind) + key;
}

// The inverse of scaleKeyControl, used to find the key to show as pressed: with root 2, control
// note0 + 10 gives key 0 again. A change to one mapping needs the same change in the other.
int scaleKeyOfControl (const Module& module, int control) noexcept
{
    if (!hasKeyboard (module.kind))
        return -1;
    const auto first = firstKeyParameter (module.kind);
    // Other parameters of the module can be the pressed control too; they belong to no key and
    // must not be wrapped onto one.
    if (control < first || control >= first + 12)
        return -1;
    return module.kind == kinds::quantizer ? wrapKey (control + keyboardRoot (module) - quantizer::parameter::note0)
                                           : control - first;
}

// The twelve-bit set of keys shown as on. Bits count from the root for the Quantizer and from key
// 0 for the other two, and a kind without a keyboard gives 0.
std::uint32_t scaleKeyMask (const Module& module) noexcept
{
    if (module.kind == kinds::quantizer)
        return quantizerScaleMask (module);
    if (!hasKeyboard (module.kind))
        return 0;
    const auto first = firstKeyParameter (module.kind);
    // With keys 0, 4 and 7 on the mask is 0x091, and "Reject" turns it into 0xf6e. The exclusive
    // or touches only the low twelve bits. All twelve keys on with "Reject" leaves an empty mask.
    std::uint32_t mask = 0;
    for (int k = 0; k < 12; ++k)
        if (module.parameters[(size_t)(first + k)] > 0.5f)
            mask |= 1u << k;
    // "Reject" plays the keys that are off; with no key on there is nothing to invert.
    if (module.parameters[(size_t)(first + 12)] > 0.5f && mask != 0)
        mask ^= 0xfffu;
    return mask;
}

juce::String noteNameOf (int note)
{
    return midiNoteName (note);
}

// Picks the painter by kind. The two key arguments matter only to the three keyboard kinds, and a
// kind not listed paints nothing.
void paintNoteLogicDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool liveDataFresh,
                            int hoveredKey, int pressedKey, juce::Rectangle<float> area)
{
    // Both conditions are needed: the record has to be fresh and also be of the modules sort
    // before its values count as readings.
    const Face face{g, module, live, liveDataFresh && live::isModules (live), accentOf (module.kind), area};
    // Each case paints one note or logic tool's own display.
    switch (module.kind)
    {
        case kinds::quantizer:
        case kinds::midiRange:
        case kinds::randomNotes:
            return paintKeyboard (face, hoveredKey, pressedKey);
        case kinds::clockUtilities:
            return paintFourLeds (face, {"OUT", "/2", "/4", "/8"});
        case kinds::logicComparator:
            return paintFourLeds (face, {"GATE", "A > B", "RISE", "FALL"});
        case kinds::sampleHold:
            return paintSampleHold (face);
        case kinds::sequentialSwitch:
            return paintSequentialSwitch (face);
        case kinds::midiTranspose:
            return paintMidiTranspose (face);
        case kinds::signalMath:
        case kinds::rectifier:
            return paintValueColumns (face);
        case kinds::midiOut:
            return paintMidiOut (face);
        default:
            return;
    }
}

namespace
{
void paintNoteLogicContent (const FramedDisplay& d)
{
    const auto& paint = d.paint;
    // The pointer is turned into a key by position, the pressed control by parameter. For a kind
    // without a keyboard the second gives -1, and its painter ignores both.
    paintNoteLogicDisplay (d.g(), d.module(), d.record(), paint.fresh, scaleKeyAt (paint.pointer),
                           scaleKeyOfControl (d.module(), paint.canvas.pressedControl), d.content);
}
} // namespace

void paintNoteLogicKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintNoteLogicContent);
}

// The kind is tested first because the geometry alone would report keys on a face that has no
// keyboard.
int scaleKeyTargetAt (const DisplayHit& hit)
{
    return hasKeyboard (hit.module.kind) ? scaleKeyAt (hit.point) : -1;
}
juce::Rectangle<float> randomNotesDisplayArea() noexcept
{
    return {12.0f, 92.0f, 488.0f, 178.0f};
}

// Compares the ringed key before and after and asks for a repaint only when it moved, so changes
// elsewhere in the record cost nothing here.
void randomNotesLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The key its keyboard rings: the note it plays while its gate is high.
    namespace output = positions::random_notes::output;
    areas.controlInputs = false;
    const auto note = [] (const LiveModuleData& r, bool side)
    {
        // A side without live data counts as ringing no key. Data going live or stale while the
        // gate is high therefore counts as a change, and the ring is drawn or removed.
        if (!side || !(live::outputValue (r, output::gate) > 0.5f))
            return -1;
        // Only the pitch class matters to a one-octave keyboard: moving from 60 to 72 gives key 0
        // both times and repaints nothing.
        return (((int)std::lround (live::outputValue (r, output::note)) % 12) + 12) % 12;
    };
    if (note (change.current, change.live) != note (change.previous, change.wasLive))
        areas.add (randomNotesDisplayArea());
}

namespace
{
bool quietRecordsAgree (const LiveModuleData& cur, const LiveModuleData& prev) noexcept
{
    using namespace live_areas;
    // This margin is for the two held peaks alone; status and note have to be exactly equal.
    constexpr float tolerance = 0.0001f;
    const auto near = [] (float a, float b) { return std::abs (a - b) <= tolerance; };
    return cur.status == prev.status && cur.note == prev.note && !differs (cur.outputValue, prev.outputValue) &&
           !anyDiffers (cur.kindValues, prev.kindValues) && !anyDiffers (cur.randomIntegers, prev.randomIntegers) &&
           !anyDiffers (cur.voiceNote, prev.voiceNote) && !anyDiffers (cur.voiceState, prev.voiceState) &&
           !anyDiffers (cur.liveValues, prev.liveValues) && !anyDiffers (cur.activity, prev.activity) &&
           near (cur.heldPeaks[0], prev.heldPeaks[0]) && near (cur.heldPeaks[1], prev.heldPeaks[1]);
}
} // namespace

// Skips the repaint only when the live state and the module are unchanged and the records agree. A
// new field shown by one of these faces must also be compared in quietRecordsAgree, or its changes
// would not appear.
void noteToolLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The note tools show only their notes, states and a few values: a record that agrees on all of
    // them repaints nothing.
    if (!change.liveChanged() && change.sameModule() && quietRecordsAgree (change.current, change.previous))
    {
        areas.controlInputs = false;
        return;
    }
    // Any disagreement repaints the whole area, since the comparison does not tell which part of
    // the face is affected.
    areas.add (change.area);
}
} // namespace tessivane
