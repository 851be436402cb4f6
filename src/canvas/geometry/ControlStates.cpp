/*
 * Decides, from data passed in, how one control of a module face behaves: whether it is shown,
 * greyed out, marked with a badge, or drawn as a switch, button, option or segmented row, and
 * which sequencer step is lit. Drawing style follows from the kind alone, while visibility and
 * activity also read the module's own settings. The tests build on each other, so a change
 * spreads: isButtonControl asks isOptionControl, which asks isSegmentedControl, and padlockBadgeAt
 * asks isControlMarked, which asks isControlShown. Nothing is stored between calls, so they need
 * no fixed order.
 */
#include "canvas/geometry/ControlStates.h"
#include "catalogue/Kinds.h"

#include "canvas/geometry/ControlFaceGeometry.h"
#include "canvas/geometry/ControlLayout.h"
#include "catalogue/SyncParameters.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SequenceTransport.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
namespace
{
// An index outside the parameter array reads as 0 instead of past its end, so an index of -1 gives
// the same answer as a switch that is off.
float parameter (const Module& module, int index) noexcept
{
    return index >= 0 && index < maxParametersPerModule ? module.parameters[(size_t)index] : 0.0f;
}

// A parameter taken to the nearest integer; values from files that are not numbers read as 0.
int rounded (const Module& module, int index) noexcept
{
    const auto value = parameter (module, index);
    // The clamp comes before the rounding because a float beyond the range of int has no defined
    // conversion, and the finite test comes first because a NaN would slip through the clamp's
    // comparisons. So 2.6 gives 3, and infinity gives 0 rather than a million.
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-1.0e6f, 1.0e6f, value)) : 0;
}

int modeOf (const Module& module) noexcept
{
    return rounded (module, 1);
}

// Compares the receiving end of the cables only; one match is enough, and an empty list gives
// false.
bool anyCableInto (const std::vector<Cable>& cables, std::int32_t moduleId, int port) noexcept
{
    for (const auto& cable : cables)
        if (cable.to.module == moduleId && cable.to.port == port)
            return true;
    return false;
}

bool isOneOf (int value, std::initializer_list<int> list) noexcept
{
    for (const auto entry : list)
        if (entry == value)
            return true;
    return false;
}

bool hasChoices (Kind kind, int control) noexcept
{
    return !parameterDefinitionForKind (kind, control).choices.isEmpty();
}

// The division is the parameter straight after the sync switch, so a switch at 3 gives 4. Kinds
// without a switch give -1, which equals no real control index.
int syncDivisionOf (Kind kind) noexcept
{
    const auto sync = syncParameterIndex (kind);
    return sync >= 0 ? sync + 1 : -1;
}
} // namespace

// A negative index in the result stands for a switch the kind does not have, so the functions
// below check the sign before they rely on a match.
SequencerSwitches sequencerSwitches (Kind kind) noexcept
{
    const auto transport = transportSwitches (kind);
    return {transport.run, transport.clockSource};
}

bool isSequencerSwitch (Kind kind, int control) noexcept
{
    const auto switches = sequencerSwitches (kind);
    // Without the sign test, a control of -1 would match a missing switch that is also held as -1.
    return control >= 0 && (control == switches.run || control == switches.hostSync);
}

bool isInstrumentSelector (Kind kind, int control) noexcept
{
    // The instruments' rotary selector switches, each at its own controls.
    switch (kind)
    {
        case kinds::trioGenerator203:
            return control == 4;
        case kinds::analyzer2107:
            return control == 1;
        case kinds::noiseGenerator1405:
            return control == 0 || control == 2;
        case kinds::sineRandom1024:
            return control == 1 || control == 4 || control == 6;
        default:
            return false;
    }
}

bool isControlShown (const std::vector<Cable>& cables, const Module& module, int control) noexcept
{
    const auto c = control;
    // Controls a kind hides by its own settings (a mode, a sync switch, a patched input); others always show.
    switch (module.kind)
    {
        case kinds::visualizer:
            if (module.visualizerGraphOnly)
                return false;
            // Controls 4 and 8 share grid cell 4 in the layout, so just one of them may show: mode
            // 4 shows control 8, and the other modes show control 4.
            return !(c == 4 && modeOf (module) == 4) && !(c == 8 && modeOf (module) != 4);
        case kinds::feedbackDelay:
        {
            // Exactly one of the two delay controls shows, by the sync switch.
            const auto synced = parameter (module, 3) > 0.5f;
            // Both controls have grid cell 0 in the layout. With parameter 3 at 1, control 0 is
            // hidden and control 2 shows; at 0 it is the other way round.
            return !(c == 0 && synced) && !(c == 2 && !synced);
        }
        case kinds::decimator:
            return c != 6;
        case kinds::adsrEnvelope:
            // These are the controls that gridInOwnOrder gives a cell; it has no place for 4 to 6
            // or for 8 and up, so the two lists must change together.
            return c < 4 || c == 7;
        case kinds::dahdEnvelope:
            return c < 3 || c == 5;
        case kinds::random:
            return !isOneOf (c, {3, 5, 6, 7});
        case kinds::randomNotes:
            return c != 6;
        case kinds::flanger:
            return !isOneOf (c, {4, 6, 8});
        case kinds::filter3550:
            return c != 3;
        case kinds::slewGlide:
            // Controls 0 and 1 have the same rectangle in the layout, so a visible control 0 would
            // lie on top of control 1.
            return c != 0;
        case kinds::scope2:
            return c != 4;
        case kinds::cvShaper:
            return c < 2;
        case kinds::noiseGenerator1405:
            return c != 4;
        case kinds::cvMixer:
            return c != 2;
        case kinds::samplePlayer:
            return c < 3;
        case kinds::signalMath:
        {
            // Control 1 stands for input 1 while nothing is patched into it; control 2 replaces it then.
            const auto patched = anyCableInto (cables, module.id, 1);
            // The two share grid cell 1, so the conditions are exact opposites and never show
            // both.
            return !(c == 1 && patched) && !(c == 2 && !patched);
        }
        default:
            return true;
    }
}

// Says nothing about visibility: a control can be inactive and still be shown. Unlike
// isControlShown, it also depends on live facts, so the answer can change while the module's
// settings stay the same.
bool isControlActive (const Module& module, int control, const ControlActivityFacts& facts) noexcept
{
    const auto c = control;
    // Controls a kind greys out by its own settings or live state; others are always active.
    switch (module.kind)
    {
        case kinds::pitchShifter:
            // Control 5 counts only while parameter 2 rounds to something other than 0.
            return c != 5 || rounded (module, 2) != 0;
        case kinds::hallReverb:
            if (c != 5 || parameter (module, 7) > 0.5f)
                return true;
            // With parameter 7 off, control 5 needs four live facts at once: current data, bit 8
            // in the flags, a filled recording and a hold above one half. Flags of 9 contain the
            // bit (8 + 1), flags of 7 do not.
            return facts.liveDataCurrent && (facts.liveFlags & 8) != 0 && facts.liveRecordFilled &&
                   facts.liveHold > 0.5f;
        case kinds::midiIn:
            // Controls 2 and 3 apply only with a single voice, reached either by the voice count
            // or by mono mode.
            return !(c == 2 || c == 3) || facts.voiceCount == 1 || module.voiceMode == VoiceMode::mono;
        case kinds::vuraradiz:
            // Controls 0 to 3 and 78 to 81 lie on the same four rectangles, and switches 74 to 77
            // choose between them row by row. With parameter 75 at 1, control 1 is greyed out and
            // control 79 is active, since 79 - 4 = 75.
            if (c >= 0 && c <= 3)
                return parameter (module, 74 + c) < 0.5f;
            if (c >= 78 && c <= 81)
                return parameter (module, c - 4) > 0.5f;
            return true;
        case kinds::visualizer:
        {
            if (module.visualizerGraphOnly)
                return false;
            const auto mode = modeOf (module);
            switch (c)
            {
                case 2:
                    return mode != 4 && mode != 5;
                case 3:
                    return mode == 2 || mode >= 6;
                case 4:
                    return isOneOf (mode, {2, 8, 9});
                case 6:
                    // At render quality 0 only modes 4 and 6 use control 6; at other qualities
                    // only mode 5 leaves it out.
                    return facts.renderQuality == 0 ? (mode == 4 || mode == 6) : mode != 5;
                default:
                    return true;
            }
        }
        case kinds::tapEcho:
            // Controls 26 to 41 belong to taps 0 to 15 and need parameter 5 on and a tap number
            // below the count in parameter 4. With a count of 8, controls 26 to 33 are active and
            // 34 to 41 are greyed out.
            return !(c >= 26 && c <= 41) || (parameter (module, 5) > 0.5f && c - 26 < rounded (module, 4));
        case kinds::oscillator:
            return !(c == 3 || c == 4) || rounded (module, 0) == 3;
        default:
            return true;
    }
}

bool isSwitchControl (Kind kind, int control) noexcept
{
    const auto c = control;
    if (isPadKind (kind))
        return true;
    // Each case is one kind whose face draws its own controls as switches, or keeps named steps on a dial.
    switch (kind)
    {
        case kinds::vuraradiz:
            return c == 4 || (c >= 6 && c <= 69) || (c >= 74 && c <= 77);
        case kinds::geigerCounter:
            return isOneOf (c, {2, 8, 11});
        case kinds::springReverb:
            // Leaving by break rather than return matters: the other controls of this kind go on
            // to the named-steps rule at the end, while kinds that return are settled by their
            // case alone.
            if (c == 0)
                return true;
            break;
        case kinds::trioGenerator203:
            return c == 1 || c == 2;
        case kinds::analyzer2107:
            return c == 2;
        case kinds::filter3550:
            return c == 3;
        case kinds::sineRandom1024:
            return c == 7;
        case kinds::lockIn124a:
            return c == 3 || c == 6;
        case kinds::scope2:
            return isOneOf (c, {3, 4, 6});
        case kinds::waveAnalyzer3581a:
            return isOneOf (c, {4, 11, 12});
        case kinds::noiseGenerator1405:
            // Answers before the named-steps rule, so a control of this kind with choices is still
            // not a switch.
            return false;
        default:
            break;
    }
    // The division that follows a Free/Sync switch is a dial even though it has named steps.
    return hasChoices (kind, c) && c != syncDivisionOf (kind);
}

bool isSegmentedControl (Kind kind, int control) noexcept
{
    // Tested ahead of the cases, so a clock source switch is segmented on whichever kind has one,
    // even if that kind has no case below.
    if (control >= 0 && control == sequencerSwitches (kind).hostSync)
        return true;
    const auto c = control;
    // Each case is one kind whose face draws its own controls as options side by side across the cell.
    switch (kind)
    {
        case kinds::midiIn:
        case kinds::vca:
            return c == 2;
        case kinds::arpeggiator:
            return c == 7;
        case kinds::geigerCounter:
        case kinds::advancedLfo:
            return c == 2;
        case kinds::chorus:
            return c == 1 || c == 2;
        case kinds::sequentialSwitch:
            return c == 1;
        case kinds::pitchRelay:
            return c == 6;
        case kinds::cassette:
            return c == 0;
        case kinds::midiRange:
            return c == 18;
        case kinds::randomNotes:
            return c == 19;
        default:
            return false;
    }
}

bool isOptionControl (Kind kind, int control) noexcept
{
    const auto c = control;
    // The note filters' key controls are drawn as keyboard keys.
    if ((kind == kinds::quantizer || kind == kinds::midiRange) && c >= 6 && c <= 17)
        return false;
    if (kind == kinds::randomNotes && c >= 7 && c <= 18)
        return false;
    // Comes after the keyboard tests, which must win, and before the style test further down,
    // which would otherwise turn away the clock source switch of a kind whose face is not
    // ordinary.
    if (isSegmentedControl (kind, c))
        return true;

    // Each case is one kind whose face draws its own controls as separate option buttons.
    switch (kind)
    {
        case kinds::midiRange:
            if (c == 18)
                return true;
            break;
        case kinds::randomNotes:
            if (c == 19)
                return true;
            break;
        case kinds::pitchShifter:
            if (c == 2 || c == 4)
                return true;
            break;
        case kinds::vca:
        case kinds::diode:
            if (c == 1)
                return true;
            break;
        case kinds::noise:
            if (c == 0)
                return true;
            break;
        case kinds::visualizer:
            if (c == 5)
                return true;
            break;
        case kinds::complexOscillator:
            if (c == 6)
                return true;
            break;
        case kinds::arpeggiator:
        case kinds::quantizer:
            if (c == 3)
                return true;
            break;
        case kinds::resonator:
            if (c == 6 || c == 7)
                return true;
            break;
        default:
            break;
    }

    // The instruments and the step sequencers keep their two-way controls as switches on their faces.
    if (faceTraits (kind).style != FaceStyle::ordinary)
        return false;
    if (c >= 0 && c == syncParameterIndex (kind))
        return false;
    // These two-way choices draw their own row or column of buttons below the caption.
    if ((kind == kinds::samplePlayer && c == 2) || (kind == kinds::combResonator && c == 3) ||
        (kind == kinds::envelopeFollower && c == 5) || (kind == kinds::ringModulator && c == 2))
        return false;
    // What is left qualifies with exactly two choices and room for stacked buttons: a cell 114
    // high passes, one 50 high does not. The 32, 4 and 0 fill in for parameter 1, the button count
    // and the input count, which a kind alone cannot supply.
    return parameterDefinitionForKind (kind, c).choices.size() == 2 &&
           controlBoundsForKind (kind, c, 32, 4, 0).getHeight() >= 76.0f;
}

bool isButtonControl (Kind kind, int control) noexcept
{
    const auto c = control;
    // Options count as buttons too. The cases below add more, among them the four choices with
    // their own row or column that isOptionControl turns down, such as control 3 of combResonator.
    if (isOptionControl (kind, c))
        return true;
    // Each case is one kind whose face draws its own controls as buttons.
    switch (kind)
    {
        case kinds::trioGenerator203:
            return c == 1 || c == 2;
        case kinds::lockIn124a:
            return c == 3 || c == 6;
        case kinds::clockUtilities:
        case kinds::arpeggiator:
            return c == 1;
        case kinds::oscillator:
        case kinds::noise:
            return c == 0;
        case kinds::analyzer2107:
        case kinds::lfo:
        case kinds::stepSequencer:
        case kinds::samplePlayer:
        case kinds::pattern:
        case kinds::ringModulator:
            return c == 2;
        case kinds::combResonator:
            return c == 3;
        case kinds::random:
            return c == 4;
        case kinds::complexOscillator:
        case kinds::envelopeFollower:
            return c == 5;
        default:
            return false;
    }
}

// Returns the step to light, or -1 for none. The order matters: bypass and the run switch veto
// first, and only then do the clock sources get a say.
int activeStep (const Module& module, bool running, int step, bool transportRunning, std::uint8_t liveFlags) noexcept
{
    if (!running || module.bypassed)
        return -1;
    const auto switches = sequencerSwitches (module.kind);
    // Written as "not above one half" so that a NaN also counts as switched off.
    if (switches.run >= 0 && !(parameter (module, switches.run) > 0.5f))
        return -1;
    if (transportRunning)
        return step;
    // A sequencer on its own free clock advances without the host transport, so its step stays lit
    // while the transport stands still.
    if (switches.hostSync >= 0 && parameter (module, switches.hostSync) < 0.5f)
        return step;
    // On the host clock with the transport stopped, bit 1 of the live flags is the last thing that
    // can keep the step lit.
    return (liveFlags & 1) != 0 ? step : -1;
}

bool isArmedGestureModule (const ArmedValueGesture& gesture, const Module* module, int badgeViewMode,
                           std::uint64_t documentRevision) noexcept
{
    // The null test must stay ahead of the member reads. Matching the id alone is not enough: the
    // instance token and document revision must also be those held by the gesture, so a new
    // revision ends it.
    if (!gesture.armed || module == nullptr || module->id != gesture.moduleId ||
        module->instanceToken != gesture.instanceToken || module->bypassed || module->minimized || badgeViewMode != 0 ||
        documentRevision != gesture.documentRevision)
        return false;
    const auto isStepControl = gesture.control >= 8 && gesture.control <= 39;
    // The ring holds only as many steps as parameter 1 says. With 16 steps, controls 8 to 23 pass
    // and 24 fails, since 24 - 8 is not below 16.
    if (module->kind == kinds::euclideanSequencer && isStepControl)
        return gesture.control - 8 < rounded (*module, 1);
    return true;
}

bool isControlMarked (const std::vector<Cable>& cables, const Module& module, int control,
                      const ControlMarkFacts& facts) noexcept
{
    if (module.minimized || module.padNotesLocked)
        return false;
    if (!isControlShown (cables, module, control))
        return false;

    const auto kind = module.kind;
    const auto cell = controlArea (module, control);
    // A control without a place on the panel has an empty rectangle and so cannot carry a badge.
    if (cell.getWidth() <= 0.0f || cell.getHeight() <= 0.0f)
        return false;

    // A synced control shows its division instead, and the other way round.
    const auto sync = syncParameterIndex (kind);
    if (sync >= 0)
    {
        const auto synced = parameter (module, sync) > 0.5f;
        // Control 0 and the division after the sync switch take turns, so only the one in use can
        // be marked. With the switch at index 3 and on, control 0 is refused and control 4 goes
        // on.
        if ((control == 0 && synced) || (control == sync + 1 && !synced))
            return false;
    }

    // The range test guards the lock array. View mode 1 marks locked and unlocked controls alike,
    // provided they passed the tests above.
    if ((control >= 0 && control < maxParametersPerModule && module.locks[(size_t)control]) || facts.badgeViewMode == 1)
        return true;
    // An unlocked control is marked for a while after a reveal; at the very moment the time runs
    // out the mark is gone.
    return facts.reveals != nullptr && facts.reveals->revealedUntil (module.id, control) > facts.now;
}

int padlockBadgeAt (const std::vector<Cable>& cables, const Module& module, juce::Point<float> local,
                    const ControlMarkFacts& facts) noexcept
{
    const auto controls = (int)definitionOf (module).parameters.size();
    for (int control = 0; control < controls; ++control)
    {
        if (!isControlMarked (cables, module, control, facts))
            continue;
        const auto badge = controlHitBounds (module, control);
        // Adds a margin of 2 on each side, so a 16 by 16 badge can be hit over 20 by 20. The
        // maximum keeps the size from going negative.
        const juce::Rectangle<float> grown{badge.getX() - 2.0f, badge.getY() - 2.0f,
                                           std::max (0.0f, badge.getWidth() + 4.0f),
                                           std::max (0.0f, badge.getHeight() + 4.0f)};
        // Where grown badges overlap, the lowest control index wins, because the loop stops at its
        // first hit.
        if (grown.contains (local))
            return control;
    }
    return -1;
}
} // namespace tessivane
