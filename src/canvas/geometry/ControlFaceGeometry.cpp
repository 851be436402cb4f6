/*
 * Works out where the parts of a module's controls lie: the widget, its caption, value label and
 * option buttons, and the small badge square beside it. controlDialGeometry walks through rules
 * from the special to the general and ends in laterDialGeometry, so the first match wins and the
 * order of the tests matters. Captions and option buttons are mostly derived from the rectangle it
 * returns, so moving a widget moves them too. Functions that take a Module add what depends on the
 * instance, while those that take a Kind start from that kind's fixed cell.
 */
#include "canvas/geometry/ControlFaceGeometry.h"
#include "catalogue/Kinds.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "catalogue/SyncParameters.h"
#include "model/ModuleGeometry.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The kind's layout cell as the face geometry reads it: the Euclidean step count 32, four gate
// buttons, no extra inputs.
Rect layoutCell (Kind kind, int control) noexcept
{
    return controlBoundsForKind (kind, control, 32, 4, 0);
}

// The offset counts down from the cell's top edge, not from its bottom: offset 26 and height 24
// give the strip from 26 to 50 inside the cell.
Rect below (Rect cell, float offset, float height) noexcept
{
    return {cell.getX(), cell.getY() + offset, cell.getWidth(), height};
}

// The width is not limited to the cell's. A widget 104 wide on a cell 80 wide starts 12 to its
// left and overhangs both sides equally.
Rect centredBelow (Rect cell, float width, float offset, float height) noexcept
{
    return {cell.getX() + (cell.getWidth() - width) / 2.0f, cell.getY() + offset, width, height};
}

// A cell narrower than twice the inset gives width 0 rather than a negative one.
Rect insetBelow (Rect cell, float inset, float offset, float height) noexcept
{
    return {cell.getX() + inset, cell.getY() + offset, std::max (cell.getWidth() - 2.0f * inset, 0.0f), height};
}

// The number of choices a control steps through; the gate buttons and mixers read their largest form.
int choiceCount (Kind kind, int control) noexcept
{
    if (kind == kinds::gateButtons)
    {
        // The definition for eight buttons is read whatever the module has, and an index outside
        // it counts as no choices.
        const auto& parameters = gateButtonsDefinition (8).parameters;
        return control >= 0 && control < (int)parameters.size() ? parameters[(size_t)control].choices.size() : 0;
    }
    return parameterDefinitionForKind (kind, control).choices.size();
}

bool isLabelRuleKind (Kind kind) noexcept
{
    // The instrument faces engrave a rule under each control label; no other face does.
    switch (kind)
    {
        case kinds::trioGenerator203:
        case kinds::analyzer2107:
        case kinds::filter3550:
        case kinds::scope2:
        case kinds::noiseGenerator1405:
        case kinds::sineRandom1024:
        case kinds::waveAnalyzer3581a:
        case kinds::lockIn124a:
            return true;
        default:
            return false;
    }
}

// Takes its width from controlLabelBounds so that rule and label stay equally wide. That function
// works from the layout cell alone and must not ask for the dial geometry, or the two would call
// each other without end.
Rect labelRule (Kind kind, int control, Rect cell) noexcept
{
    const auto label = controlLabelBounds (kind, control);
    return {cell.getCentreX() - label.getWidth() / 2.0f, cell.getY() + 36.0f, label.getWidth(), 24.0f};
}

bool isPair (Kind kind, int control, Kind k, int c) noexcept
{
    return kind == k && control == c;
}

bool usesKindFace (Kind kind) noexcept
{
    // The controls of the lab kinds and the equaliser whose badge sits beside the kind's own dial square.
    return isTestEquipmentKind (kind) || kind == kinds::fourBandParametricEq;
}

// The rules after the visualizer's own ones: the remaining special widgets, the option areas, the test
// equipment and the plain value box.
Rect laterDialGeometry (Kind kind, int c, Rect L) noexcept
{
    // The waveform pickers: two rows of buttons below the caption.
    if (isPair (kind, c, kinds::complexOscillator, 5) || isPair (kind, c, kinds::oscillator, 0) ||
        isPair (kind, c, kinds::lfo, 2))
        return below (L, 26.0f, 76.0f);
    if (isOptionControl (kind, c))
    {
        // Where the height is a multiple of n, it grows with the number of choices: three
        // quantizer choices at 28 each need 84.
        const auto n = (float)choiceCount (kind, c);
        if (kind == kinds::pitchShifter)
            return below (L, 26.0f, 22.0f * n);
        if (kind == kinds::quantizer)
            return centredBelow (L, 104.0f, 26.0f, 28.0f * n);
        if (isPair (kind, c, kinds::dropsVcf, 5))
            return centredBelow (L, 88.0f, 26.0f, 56.0f);
        // The strip of 56 under a caption of 26 needs a cell at least 82 high, so lower cells get
        // 50.
        return below (L, 26.0f, L.getHeight() < 82.0f ? 50.0f : 56.0f);
    }
    // The height of 60 matches controlOptionBounds, which sets this kind's buttons 32 apart and 28
    // high: two of them end at 32 + 28 = 60.
    if (isPair (kind, c, kinds::analyzer2107, 2))
        return centredBelow (L, 84.0f, 20.0f, 60.0f);
    // Only the y follows the cell; x is a fixed column on the face. The heights of 112 here and 56
    // for control 2 are four and two rows of the 28 that controlOptionBounds steps by.
    if (isPair (kind, c, kinds::trioGenerator203, 1))
        return {272.0f, L.getY() + 30.0f, 76.0f, 112.0f};
    if (isPair (kind, c, kinds::trioGenerator203, 2))
        return {272.0f, L.getY() + 22.0f, 76.0f, 56.0f};
    if (isPair (kind, c, kinds::scope2, 4))
        return {L.getCentreX() - 46.0f, L.getY() + 20.0f, 92.0f, 24.0f};
    // The Scope 2's mode and hold switches: a strip below the caption.
    if (isPair (kind, c, kinds::scope2, 3) || isPair (kind, c, kinds::scope2, 6))
        return below (L, 20.0f, 24.0f);
    // This has to stay below the tests for single controls of the Analyzer, the Trio and the Scope
    // 2, since those kinds are label rule kinds too and would all end here.
    if (isLabelRuleKind (kind))
        return labelRule (kind, c, L);
    // The widget keeps to the right 164 of the cell, and controlCaptionBounds fills the space to
    // its left.
    if (kind == kinds::rectifier)
        return {L.getRight() - 164.0f, L.getY(), 164.0f, L.getHeight()};
    // The ordinary case: a value box 24 high, starting 36 below the cell's top and as wide as the
    // cell.
    return {L.getX(), L.getY() + 36.0f, std::max (L.getWidth(), 0.0f), 24.0f};
}
} // namespace

// Returns the rectangle of the control's widget. Only the gate buttons read the button count and
// only the sequential switch reads the input count, so callers dealing with other kinds can pass
// placeholders such as 4 and 0. A new special case belongs above any general rule that would also
// match it.
Rect controlDialGeometry (Kind kind, int control, int buttons, int inputs) noexcept
{
    const auto c = control;
    const auto L = layoutCell (kind, c);

    // Each case is one kind whose dials leave the ordinary grid cell for a place on its own face.
    switch (kind)
    {
        // The bands' extra boxes stand 275 apart: control 12 starts at x 154.5 and control 13 at
        // 429.5. Lower controls leave the switch and follow the general rules.
        case kinds::fourBandParametricEq:
            if (c >= 12)
                return {154.5f + 275.0f * (float)(c - 12), 386.0f, 28.0f, 26.0f};
            break;
        case kinds::tiltwerk:
            return c == 3 ? L : below (L, 26.0f, 24.0f);
        case kinds::sequentialSwitch:
            if (c == 1)
            {
                // The strip shifts with the number of inputs, held to 4 to 16. Eight inputs give
                // (384 - 112) / 2 + 120 = 256 for its left edge.
                const auto n = (float)juce::jlimit (4, 16, inputs);
                return {(48.0f * n - 112.0f) / 2.0f + 120.0f, 202.0f, 312.0f, 36.0f};
            }
            break;
        case kinds::midiIn:
        {
            if (c == 0)
            {
                const auto aligned = alignToPanelBottom (kinds::midiIn, {12.0f, 133.0f, 110.0f, 114.0f});
                return below (aligned, 26.0f, 24.0f);
            }
            // Three boxes 62 apart, in the order control 1, control 3, then the remaining one.
            const auto y = c == 1 ? 145.0f : c == 3 ? 207.0f : 269.0f;
            return {136.0f, y, 124.0f, 24.0f};
        }
        default:
            break;
    }

    // The sequencers' run and sync switches and all the VURARADIZ controls fill their cell.
    if (isSequencerSwitch (kind, c) || kind == kinds::vuraradiz)
        return L;

    if (isPadKind (kind))
    {
        // Pads stand 118 apart and are 110 wide, so four columns span 3 * 118 + 110 = 464, which
        // is centred on the panel. The added 22 centres the 66 wide box on its pad. With four
        // columns, control 5 falls in column 1 of row 1, at y 251.
        const auto columns = kind == kinds::pads4 ? 2 : 4;
        const auto panelWidth = (float)moduleSize (kind).first;
        const auto left = (panelWidth - ((float)(columns - 1) * 118.0f + 110.0f)) / 2.0f + 22.0f;
        return {(float)(c % columns) * 118.0f + left, (float)(c / columns) * 118.0f + 133.0f, 66.0f, 25.0f};
    }
    if (kind == kinds::gateButtons)
    {
        // The row of buttons is centred on a panel that does not shrink below a minimum width. One
        // button gives 144 - 100 + 32 = 76, so a left margin of 38; two or more give 32, so 16.
        // The 2 added below centres a strip 96 wide in its column of 100.
        const auto margin = (float)(std::max (100 * buttons, 144) - 100 * buttons + 32);
        return {margin / 2.0f + 100.0f * (float)c + 2.0f, 156.0f, 96.0f, 32.0f};
    }
    if (kind == kinds::geigerCounter)
        return c == 2 ? below (L, 18.0f, 34.0f) : below (L, 16.0f, 26.0f);
    if (isPair (kind, c, kinds::clockUtilities, 1))
        return below (L, 26.0f, std::max (L.getHeight() - 26.0f, 0.0f));
    if (isPair (kind, c, kinds::diode, 1))
        return insetBelow (L, 10.0f, 26.0f, std::max (L.getHeight() - 26.0f, 0.0f));
    if (isPair (kind, c, kinds::pitchRelay, 6))
        return insetBelow (L, 8.0f, 26.0f, 28.0f);
    if (isPair (kind, c, kinds::arpeggiator, 7))
    {
        // The widget runs from the left edge of control 1's column to the right edge of its own
        // cell; the caption takes the width of control 0's column to the left of it.
        const auto first = controlGridCell (kinds::arpeggiator, 1);
        return {first.getX(), L.getY(), std::max (L.getRight() - first.getX(), 0.0f), L.getHeight()};
    }
    // The note tools' keyboard keys fill their cell.
    if ((kind == kinds::midiRange && c >= 6 && c <= 17) || (kind == kinds::randomNotes && c >= 7 && c <= 18))
        return L;
    // Segmented switches and the VCA's response switch fill their cell.
    if (isSegmentedControl (kind, c) || isPair (kind, c, kinds::vca, 1))
        return L;
    if (isPair (kind, c, kinds::arpeggiator, 3))
        return insetBelow (L, 10.0f, 26.0f, 84.0f);
    // The Diffuser's freeze, the MIDI Range's mode and the Ring Modulator's shape: buttons 92 wide.
    if (isPair (kind, c, kinds::diffuser, 5) || isPair (kind, c, kinds::midiRange, 5) ||
        isPair (kind, c, kinds::ringModulator, 2))
        return centredBelow (L, 92.0f, 26.0f, 56.0f);
    // The Comb Resonator's polarity and the Envelope Follower's mode: two buttons 72 wide.
    if (isPair (kind, c, kinds::combResonator, 3) || isPair (kind, c, kinds::envelopeFollower, 5))
        return centredBelow (L, 72.0f, 26.0f, 56.0f);
    if (isPair (kind, c, kinds::random, 4))
        return centredBelow (L, 72.0f, 26.0f, 84.0f);
    if (isPair (kind, c, kinds::pattern, 2))
        return centredBelow (L, 76.0f, 26.0f, 84.0f);
    if (isPair (kind, c, kinds::arpeggiator, 1))
        return insetBelow (L, 10.0f, 26.0f, 112.0f);
    // The Step Sequencer's direction and the Complex Oscillator's range: buttons inset from the cell's sides.
    if (isPair (kind, c, kinds::stepSequencer, 2) || isPair (kind, c, kinds::complexOscillator, 6))
        return insetBelow (L, 10.0f, 26.0f, 84.0f);

    if (kind == kinds::visualizer)
    {
        if (c == 1)
            return {175.5f, 434.0f, 132.0f, 24.0f};
        // One row of 28 for each choice, so the area follows the parameter's choice list.
        if (c == 5 || c == 7 || c == 8)
            return centredBelow (L, 92.0f, 26.0f, 28.0f * (float)choiceCount (kind, c));
        return laterDialGeometry (kind, c, L);
    }

    if (kind == kinds::quantizer)
    {
        // From control 6 on, the cell itself is the widget. Controls 2 to 5 pass both tests and
        // are placed by laterDialGeometry.
        if (c >= 6)
            return L;
        if (c == 0 || c == 1)
        {
            const auto width = c == 0 ? 76.0f : 132.0f;
            return {L.getCentreX() - width / 2.0f, L.getY() + 36.0f, width, 24.0f};
        }
    }
    if (isPair (kind, c, kinds::samplePlayer, 2))
        return below (L, 26.0f, 42.0f);
    // The Slew's timing, the Resonator's transient and chorus and the Tap Echo's pan flips fill their cell.
    if (isPair (kind, c, kinds::slewGlide, 3) || (kind == kinds::resonator && (c == 6 || c == 7)) ||
        (kind == kinds::tapEcho && c >= 26 && c <= 41))
        return L;
    if (kind == kinds::springReverb)
    {
        // A fixed 16 by 16 place on the face that ignores the cell. Controls other than 6 and 0 go
        // on to laterDialGeometry.
        if (c == 6)
            return {232.0f, 386.0f, 16.0f, 16.0f};
        if (c == 0)
            return {L.getCentreX() - 38.0f, L.getY() + 36.0f, 76.0f, 24.0f};
    }
    if (kind == kinds::lockIn124a)
    {
        // These two hold stacked buttons: controlOptionBounds sets them 36 apart and 28 high, so
        // two fill the height of 64.
        if (c == 3 || c == 6)
        {
            const auto label = controlLabelBounds (kind, c);
            return {L.getCentreX() - label.getWidth() / 2.0f, L.getY() + 18.0f, label.getWidth(), 64.0f};
        }
        return labelRule (kind, c, L);
    }
    if (isPair (kind, c, kinds::noise, 0))
        return below (L, 26.0f, 84.0f);
    return laterDialGeometry (kind, c, L);
}

Rect moduleControlDialGeometry (const Module& module, int control) noexcept
{
    // This kind's panel can be resized, so its box follows the instance's own cell; the kind's
    // fixed cell would leave it behind at the default size.
    if (module.kind == kinds::cvShaper)
    {
        const auto cell = controlBounds (module, control);
        return {cell.getX(), cell.getY() + 36.0f, std::max (cell.getWidth(), 0.0f), 24.0f};
    }
    return controlDialGeometry (module.kind, control, module.buttons, moduleInputCount (module));
}

// An empty rectangle means that the control has no caption. The mode argument is passed on as the
// third argument of controlBoundsForKind, where moduleControlCaptionBounds supplies the Euclidean
// step count.
Rect controlCaptionBounds (Kind kind, int control, int mode, int inputs) noexcept
{
    const auto c = control;
    // Controls that print their name on their own face, or carry none, have no caption.
    const auto noCaption = isPair (kind, c, kinds::cassette, 0) || isPair (kind, c, kinds::tiltwerk, 3) ||
                           (kind == kinds::fourBandParametricEq && c >= 12) || kind == kinds::vuraradiz ||
                           kind == kinds::gateButtons || (kind == kinds::tenBandEq && c > 9) ||
                           isSequencerSwitch (kind, c) || (kind == kinds::midiRange && c >= 6 && c <= 18) ||
                           (kind == kinds::randomNotes && c >= 7 && c <= 19) || (kind == kinds::quantizer && c >= 6) ||
                           (kind == kinds::vca && c != 0) || isPair (kind, c, kinds::slewGlide, 3) ||
                           (kind == kinds::tapEcho && (c == 5 || c == 6)) ||
                           (kind == kinds::resonator && (c == 6 || c == 7));
    if (noCaption)
        return {};

    const auto L = layoutCell (kind, c);
    if (kind == kinds::rectifier)
    {
        const auto widget = controlDialGeometry (kind, c, 4, 0);
        // The caption ends 8 before the widget. With the widget at x 200 it starts at 24 and is
        // 168 wide, so it ends at 192. The minimum keeps it to the left of a widget that starts
        // before x 32.
        return {std::min (widget.getX() - 8.0f, 24.0f), 197.0f, std::max (widget.getX() - 32.0f, 0.0f), 24.0f};
    }
    if (isPair (kind, c, kinds::arpeggiator, 7))
        return {L.getX(), L.getY(), std::max (controlGridCell (kinds::arpeggiator, 0).getWidth(), 0.0f), L.getHeight()};

    // The instruments caption their controls on the face's own lines; the Lock-In and the VURARADIZ have theirs.
    if (isTestEquipmentKind (kind) && kind != kinds::lockIn124a && kind != kinds::vuraradiz)
    {
        // Neither 4 nor 0 carries meaning here; they stand in for the button and input counts,
        // which matter to the gate buttons and the sequential switch only.
        const auto widget = controlDialGeometry (kind, c, 4, 0);
        // The pushbutton banks (the Trio's range and wave, the Analyzer's function) carry their caption above.
        if (isPair (kind, c, kinds::trioGenerator203, 1) || isPair (kind, c, kinds::trioGenerator203, 2) ||
            isPair (kind, c, kinds::analyzer2107, 2))
            return {widget.getX() + widget.getWidth() / 2.0f - 26.0f, widget.getY() - 4.0f - (c == 1 ? 26.0f : 16.0f),
                    80.0f, 12.0f};
        if (isSwitchControl (kind, c))
            return {widget.getX(), widget.getY() - 16.0f, widget.getWidth(), 12.0f};
        const auto cell = controlBoundsForKind (kind, c, mode, 4, 0);
        // The Noise Generator's line sits 12 lower than that of the other selectors, and its dial
        // is lower too in controlDialBounds. The Trio's selectors take the plain line of 12 below.
        if (isInstrumentSelector (kind, c) && kind != kinds::trioGenerator203)
            return {cell.getX(), cell.getY() + (kind == kinds::noiseGenerator1405 ? 12.0f : 0.0f), cell.getWidth(),
                    16.0f};
        return cell.withHeight (12.0f);
    }
    if (kind == kinds::lockIn124a)
    {
        const auto cell = layoutCell (kind, c);
        // This caption has a fixed width of 168, centred on the cell, so it may reach past a
        // narrower cell on both sides.
        if (c == 4)
            return {cell.getX() + (cell.getWidth() - 168.0f) / 2.0f, cell.getY(), 168.0f, 12.0f};
        return cell.withHeight (12.0f);
    }

    const auto cell = controlBoundsForKind (kind, c, mode, 4, inputs);
    // Dials, and the waveform and colour pickers among the switches, head their cell with the caption.
    const auto captionAboveCell = !isSwitchControl (kind, c) || isPair (kind, c, kinds::oscillator, 0) ||
                                  isPair (kind, c, kinds::lfo, 2) || isPair (kind, c, kinds::complexOscillator, 5) ||
                                  isPair (kind, c, kinds::noise, 0);
    if (captionAboveCell)
        return cell.withHeight (18.0f);
    // The caption hangs above the widget: 18 high plus a gap of 8 makes the 26. For a widget that
    // starts 26 below the cell's top, this is exactly the top of the cell.
    const auto widget = controlDialGeometry (kind, c, 4, inputs);
    return {widget.getX(), widget.getY() - 26.0f, widget.getWidth(), 18.0f};
}

Rect moduleControlCaptionBounds (const Module& module, int control) noexcept
{
    // Uses the instance's cell like moduleControlDialGeometry. The caption covers 10 to 28 below
    // the cell's top and so ends 8 above the box at 36.
    if (module.kind == kinds::cvShaper)
    {
        const auto cell = controlBounds (module, control);
        return {cell.getX(), cell.getY() + 10.0f, std::max (cell.getWidth(), 0.0f), 18.0f};
    }
    return controlCaptionBounds (module.kind, control, euclideanStepCount (module), moduleInputCount (module));
}

// Fixed at 76 by 20 and centred across the cell; only its height on the face depends on how tall
// the cell is.
Rect typedValueBox (Rect cell) noexcept
{
    return {cell.getX() + cell.getWidth() / 2.0f - 38.0f, cell.getY() + valueLineOffset (cell.getHeight()), 76.0f,
            20.0f};
}

Rect controlLabelBounds (Kind kind, int control) noexcept
{
    // Sixteen labels in one row, 34.5 apart and 31.5 wide, which leaves a gap of 3. Control 8
    // starts at x 54.5. Their place does not depend on the layout cell.
    if (kind == kinds::pattern && control >= 7 && control <= 22)
        return {20.0f + 34.5f * (float)(control - 7), 300.0f, 31.5f, 18.0f};

    const auto L = layoutCell (kind, control);
    const auto y = L.getY() + valueLineOffset (L.getHeight());
    const auto centred = [&L, y] (float width) { return Rect{L.getCentreX() - width / 2.0f, y, width, 20.0f}; };

    // The Scope 2's value labels and the Trio's amplitude label are 64 wide.
    if (kind == kinds::scope2 || isPair (kind, control, kinds::trioGenerator203, 3))
        return centred (64.0f);
    if (kind == kinds::geigerCounter)
        return centred (88.0f);
    if (kind == kinds::tenBandEq)
        return centred (56.0f);
    // The named kinds are tested first so that their own widths win where they also count as test
    // equipment. Here the label keeps 4 clear on each side, so a cell 100 wide gives 92, and from
    // 120 upwards it stays at 112.
    if (isTestEquipmentKind (kind))
        return centred (std::min (L.getWidth() - 8.0f, 112.0f));
    return centred (76.0f);
}

// Returns the rectangle of one choice's button. The option counts from zero in the parameter's
// order, which is not always the order on the face, so drawing and hit testing should both come
// here instead of working out rows themselves.
Rect controlOptionBounds (Kind kind, int control, int option, int inputs) noexcept
{
    const auto c = control;
    const auto i = option;
    const auto L = layoutCell (kind, c);

    if (isPair (kind, c, kinds::clockUtilities, 1))
    {
        // A grid of three by three with gaps of 4. A width of 128 gives buttons 40 wide, and
        // option 5 lands in column 2 of row 1, at x 88 from the area's left edge.
        const Rect area{L.getX(), L.getY() + 26.0f, L.getWidth(), std::max (L.getHeight() - 26.0f, 0.0f)};
        const auto w = (L.getWidth() - 8.0f) / 3.0f;
        const auto h = (area.getHeight() - 8.0f) / 3.0f;
        return {area.getX() + (float)(i % 3) * (w + 4.0f), area.getY() + (float)(i / 3) * (h + 4.0f), w, h};
    }

    // At least 1, because the widths and heights below are divided by it.
    const auto n = (float)std::max (choiceCount (kind, c), 1);
    if (isSegmentedControl (kind, c))
    {
        // The input count is passed on here because the sequential switch's area moves with it.
        const auto area = controlDialGeometry (kind, c, 4, inputs);
        const auto width = area.getWidth() / n;
        // The host-sync switch shows its second choice first.
        const auto place = c == sequencerSwitches (kind).hostSync ? 1 - i : i;
        return {area.getX() + (float)place * width, area.getY(), width, area.getHeight()};
    }

    const auto area = controlDialGeometry (kind, c, 4, 0);
    if (isOptionControl (kind, c))
    {
        const auto row = area.getHeight() / n;
        // The Pitch Shifter keeps its first choice on top and swaps the next two: options 0, 1 and
        // 2 go to rows 0, 2 and 1.
        const auto place = isPair (kind, c, kinds::pitchShifter, 4) && i != 0 ? 3 - i : i;
        return {area.getX(), area.getY() + (float)place * row, area.getWidth(), std::max (row, 0.0f)};
    }
    // These choices stack their buttons in rows 28 high.
    if (isPair (kind, c, kinds::stepSequencer, 2) || isPair (kind, c, kinds::pattern, 2) ||
        isPair (kind, c, kinds::arpeggiator, 1) || isPair (kind, c, kinds::combResonator, 3) ||
        isPair (kind, c, kinds::envelopeFollower, 5) || isPair (kind, c, kinds::ringModulator, 2) ||
        isPair (kind, c, kinds::random, 4))
        return {area.getX(), area.getY() + 28.0f * (float)i, area.getWidth(), 28.0f};
    // Two halves side by side, option 0 on the left.
    if (isPair (kind, c, kinds::samplePlayer, 2))
        return {area.getX() + (float)i * area.getWidth() / 2.0f, area.getY(), area.getWidth() / 2.0f, area.getHeight()};
    // The wave pickers lay their choices out two to a row.
    if (isPair (kind, c, kinds::complexOscillator, 5) || isPair (kind, c, kinds::oscillator, 0) ||
        isPair (kind, c, kinds::lfo, 2))
    {
        // Columns have a gap of 6 and rows start 41 apart with buttons 35 high. Two rows end at 41
        // + 35 = 76, the height laterDialGeometry gives these pickers, so the two must change
        // together.
        const auto width = (area.getWidth() - 6.0f) / 2.0f;
        return {area.getX() + (float)(i % 2) * (width + 6.0f), area.getY() + (float)(i / 2) * 41.0f, width, 35.0f};
    }
    // The Lock-In's and the Analyzer's option buttons stack 36 and 32 apart.
    if (kind == kinds::lockIn124a || kind == kinds::analyzer2107)
        return {area.getX(), area.getY() + (float)i * (kind == kinds::lockIn124a ? 36.0f : 32.0f), area.getWidth(),
                28.0f};
    // The remaining choices get a 24 square at the area's right edge, centred in rows of 28.
    return {area.getRight() - 28.0f, area.getY() + 2.0f + 28.0f * (float)i, 24.0f, 24.0f};
}

// Picks the dial's size from the cell's height alone, so a change to a cell's height can change
// the size of its knob. Very tall cells get a square that grows with them: 200 by 200 gives min
// (176, 148) = 148.
Rect knobFaceBounds (Rect cell) noexcept
{
    const auto x = cell.getX();
    const auto y = cell.getY();
    const auto w = cell.getWidth();
    const auto h = cell.getHeight();
    const auto cx = x + w / 2.0f;
    if (h >= 180.0f)
    {
        const auto side = std::min (w - 24.0f, h - 52.0f);
        return {cx - side / 2.0f, y + 22.0f, side, side};
    }
    // An exact match: only a cell of precisely 114 puts its dial 24 down. Any other height from
    // 100 up to 180 puts the same 64 square 18 down.
    if (h == 114.0f)
        return {cx - 32.0f, y + 24.0f, 64.0f, 64.0f};
    if (h < 100.0f)
        return {cx - 22.0f, y + 14.0f, 44.0f, 44.0f};
    return {cx - 32.0f, y + 18.0f, 64.0f, 64.0f};
}

Rect syncToggleBounds (Kind kind) noexcept
{
    // The Decimator shows no sync toggle on its face.
    if (syncParameterIndex (kind) < 0 || kind == kinds::decimator)
        return {};
    // The toggle overlaps the dial's upper right corner, starting 8 inside its right edge and 6
    // above its top. It follows the kind's layout, so it does not move with an instance's size.
    const auto dial = knobFaceBounds (knobRowCell (kind));
    return {dial.getRight() - 8.0f, dial.getY() - 6.0f, 16.0f, 16.0f};
}

// Returns a small square near the control, not the control's whole area. Pattern and the ten band
// equaliser place some of theirs directly on their faces; the others get it in the cell's corner,
// under the widget or beside the dial.
Rect controlHitBounds (const Module& module, int control) noexcept
{
    const auto kind = module.kind;
    const auto c = control;
    const auto L = layoutCell (kind, c);

    if (kind == kinds::pattern)
    {
        if (c >= 7 && c <= 22)
            return {40.5f + 34.5f * (float)(c - 7), 285.0f, 9.0f, 9.0f};
        // Sits 6 to the right of the 76 wide button column that controlDialGeometry centres in
        // this cell. Its middle is at 61 + 7 = 68, the middle of the 84 high column that starts at
        // 26.
        if (c == 2)
            return {L.getX() + (L.getWidth() - 76.0f) / 2.0f + 82.0f, L.getY() + 61.0f, 14.0f, 14.0f};
    }
    if (kind == kinds::tenBandEq && c >= 0 && c < 20)
    {
        static constexpr float bands[] = {31.5f,   63.0f,   125.0f,  250.0f,  500.0f,
                                          1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f};
        // A logarithmic axis: 20 Hz maps to 0, 200 Hz to 220 and 20 kHz to 660, so every decade
        // takes 220.
        const auto bandX = [] (float hertz) { return 660.0f * std::log10 (hertz / 20.0f) / 3.0f; };
        // Controls 10 to 19 belong to the same ten bands in the same order and lie in a row at one
        // height.
        if (c >= 10)
            return {bandX (bands[c - 10]) + 71.5f, 419.5f, 9.0f, 9.0f};
        const auto top = module.eqSliders ? 102.0f : 92.0f;
        const auto span = module.eqSliders ? 245.0f : 265.0f;
        // A gain that is not finite counts as 0, which keeps the square at a real position in the
        // middle of the range.
        const auto gain = std::isfinite (module.parameters[(size_t)c]) ? module.parameters[(size_t)c] : 0.0f;
        // The span covers 48 units with zero in the middle, and positive gain moves up. Without
        // sliders, zero is at 92 + 132.5 = 224.5, and a gain of 12 is 66.25 higher, at 158.25.
        const juce::Point<float> centre{bandX (bands[c]) + 75.0f, top + span / 2.0f + span * gain / -48.0f};
        return {centre.x - 5.5f, centre.y - 5.5f, 11.0f, 11.0f};
    }

    // From here on the instance's cell counts, so the square follows resized panels and moved
    // keys. The kind's cell L is needed only for the faces chosen by usesKindFace.
    const auto cell = controlBounds (module, c);
    const auto height = cell.getHeight();
    // 14 in cells higher than 60 and 9 in lower ones, but at least 4 less than the cell's width
    // and height. A cell under 4 in either direction gives 0 instead of a negative side.
    const auto side =
        std::max (0.0f, std::min ({cell.getWidth() - 4.0f, height > 60.0f ? 14.0f : 9.0f, height - 4.0f}));
    const auto x0 = cell.getRight() - side - 2.0f;
    const auto square = [side] (float x, float y) { return Rect{x, y, side, side}; };

    if (isSwitchControl (kind, c))
    {
        // Tall switch cells have room under the widget, so the square goes 4 below it; in low
        // cells it moves to the bottom right corner.
        if (height > 60.0f)
            return square (x0, moduleControlDialGeometry (module, c).getBottom() + 4.0f);
        return square (x0, cell.getY() + height - side - 2.0f);
    }

    // These four dials lie in low cells but still have a dial square, so they skip the corner rule
    // and take the place beside the dial.
    const auto pinLaneDial = kind == kinds::vuraradiz && c >= 82 && c <= 85;
    if (height <= 60.0f && !pinLaneDial)
        return square (x0, cell.getY() + height - side - 2.0f);

    // Beside the dial square, or below it for the selector dials whose scale fills both sides.
    const auto face = usesKindFace (kind) ? controlDialBounds (kind, c, L) : knobFaceBounds (cell);
    const auto badgeBelow = isInstrumentSelector (kind, c);
    if (badgeBelow)
        return square (face.getCentreX() - side / 2.0f, face.getBottom() + 2.0f);
    // Normally 5 to the right of the dial and level with its middle. In a narrow cell x0 wins,
    // which keeps the square inside the cell even if it then covers part of the dial.
    return square (std::min (x0, face.getRight() + 5.0f), face.getCentreY() - side / 2.0f);
}

// Tells whether r overlaps at least one entry. The comparisons are strict, so rectangles that
// merely touch do not count: one ending at x 10 and one starting at x 10 stay apart.
bool anyRectangleIntersects (const juce::Rectangle<int>* list, int count, juce::Rectangle<int> r) noexcept
{
    if (list == nullptr || count <= 0 || r.getWidth() <= 0 || r.getHeight() <= 0)
        return false;
    for (int i = 0; i < count; ++i)
    {
        // An entry without area is skipped, since one lying inside r would otherwise pass the edge
        // comparisons.
        const auto& entry = list[i];
        if (entry.getWidth() > 0 && entry.getHeight() > 0 && entry.getX() < r.getRight() &&
            r.getX() < entry.getRight() && entry.getY() < r.getBottom() && r.getY() < entry.getBottom())
            return true;
    }
    return false;
}
} // namespace tessivane
