#pragma once

#include "model/Module.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The small widgets and icons of module faces: wave-shape paths, option buttons, button frames, the
// glyph toggle, the chain and operation icons, the note and folder glyphs, the instrument screen and
// the sample load and play buttons. Panel coordinates; every painter draws inside what it is given
// and leaves the graphics state as it found it. Icons made from path data are built once.
namespace tessivane
{
namespace ui
{
class MenuDrawable;
}

// Fills `out` with `cycles` periods of a wave (0 sine and any unknown shape, 1 triangle, 2 saw,
// 3 pulse) across the rectangle at `origin` of `size`: at least 128 samples, at most twice the width
// times `density` (held to 1); values are `amplitude` x wave + `offset` held to -1..1 and drawn
// `scale` x height from the middle. Straight runs keep only their ends.
void makeWaveShapePath (juce::Path& out, int shape, int cycles, juce::Point<float> origin, juce::Point<float> size,
                        float pulseWidth, float phase, float amplitude, float scale, float offset, float density);

// The colour of an equaliser band (the four bands' colours repeat for higher numbers).
juce::Colour eqBandColour (int band) noexcept;

// The sample player's "Once" (0) and "Loop" (1) options.
void paintLoopModeOption (juce::Graphics& g, const Module& module, int option, bool hovered, bool pressed);

// One option button of an icon option control, with its icon.
void paintOptionButton (juce::Graphics& g, const Module& module, int control, int option, bool hovered, bool pressed);

// A button frame tinted with `accent`; returns the colour for the button's content.
juce::Colour paintAccentButtonFrame (juce::Graphics& g, juce::Colour accent, bool enabled, bool on, bool hovered,
                                     juce::Rectangle<float> area);

// The dark frame behind value texts and icons.
void paintIconFrame (juce::Graphics& g, bool highlighted, juce::Rectangle<float> area);

// The 16 x 16 toggle with a note (or envelope) glyph at `topLeft`.
void paintGlyphToggle (juce::Graphics& g, juce::Colour colour, bool on, bool lightened, bool faded, bool envelopeGlyph,
                       juce::Point<float> topLeft);

// Two chain links, joined or apart, fitted into the 16 x 16 square at `topLeft`, in the current colour.
void paintChainIcon (juce::Graphics& g, bool linked, juce::Point<float> topLeft);

// The symbol of a maths or logic operation (signal math and logic comparator control 0), or null.
const ui::MenuDrawable* operationIcon (Kind kind, int control, int operation);

// The eighth-note glyph filled into `area`.
void paintNoteIcon (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area);

// The folder outline of sample buttons, 24 x 18 with rounded corners, built once.
const juce::Path& makeFolderIconPath();

// The dark green screen of the test-equipment faces.
void fillInstrumentScreen (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

// The "Load..." button of a sample module's display; `pointer` in panel coordinates.
void paintSampleButton (juce::Graphics& g, const Module& module, juce::Point<float> pointer);

// A play/stop button tinted with `accent`.
void paintPlayButton (juce::Graphics& g, juce::Colour accent, bool enabled, bool playing, juce::Rectangle<float> area,
                      juce::Point<float> pointer);

// The option button's outline shape of a control (exposed for its hit-free tests).
juce::Path optionButtonShape (const Module& module, int control, int option, bool loopMode);
} // namespace tessivane
