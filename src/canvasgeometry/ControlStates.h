#pragma once

#include "faces/FaceControls.h"
#include "model/Cable.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// Which controls of a panel are shown, active, switches, option rows or buttons, which sequencer step
// is lit and which padlocks show. Painters and pointer code ask the same questions here, so a hidden
// control cannot be pressed and an inactive one is not edited. Nothing here allocates or locks.
namespace tessivane
{
// The run ("Stop"/"Run") and host-sync ("Free"/"Host") switch controls of a sequencer kind; -1 where
// the kind has none.
struct SequencerSwitches
{
    int run = -1;
    int hostSync = -1;
};
SequencerSwitches sequencerSwitches (Kind kind) noexcept;

// True when `control` is the run or the host-sync switch of a sequencer kind.
bool isSequencerSwitch (Kind kind, int control) noexcept;

// The rotary selector switches of the test-equipment kinds.
bool isInstrumentSelector (Kind kind, int control) noexcept;

// Whether the control shows on the panel; `cables` are the patch's (one control of the signal-math
// kind swaps with another while its input 1 is patched).
bool isControlShown (const std::vector<Cable>& cables, const Module& module, int control) noexcept;

// The canvas states that make a control active beside its module's own values: ControlActivityFacts
// (faces/FaceControls.h).

// Whether the control takes edits; an inactive one is drawn dimmed.
bool isControlActive (const Module& module, int control, const ControlActivityFacts& facts) noexcept;

// Drawn and operated as a switch rather than a dial.
bool isSwitchControl (Kind kind, int control) noexcept;
// Options drawn side by side across the whole layout cell.
bool isSegmentedControl (Kind kind, int control) noexcept;
// Choices drawn as separate option buttons.
bool isOptionControl (Kind kind, int control) noexcept;
// The face is one or more buttons.
bool isButtonControl (Kind kind, int control) noexcept;

// The step a sequencer lights, -1 for none: `running` and `step` come from its live record,
// `liveFlags` bit 0 says the engine is following the host while its transport stands still.
int activeStep (const Module& module, bool running, int step, bool transportRunning, std::uint8_t liveFlags) noexcept;

// A value gesture armed on a control (a press that will become a drag, a double click or a wheel
// turn), as the canvas records it when arming.
struct ArmedValueGesture
{
    bool armed = false;
    std::int32_t moduleId = 0;
    std::uint64_t instanceToken = 0;
    int control = -1;
    std::uint64_t documentRevision = 0;
};

// True when `module` is the one an armed gesture works on and the gesture still holds: the same
// instance, neither bypassed nor minimised, no badge view, the document unchanged since arming; on
// the Euclidean sequencer a step control must lie within its step count. Such a module is painted
// directly, not from its cached image.
bool isArmedGestureModule (const ArmedValueGesture& gesture, const Module* module, int badgeViewMode,
                           std::uint64_t documentRevision) noexcept;

// Until when (milliseconds of the high-resolution counter) a control's padlock stays shown after its
// lock flag changed; kept by the canvas.
class PadlockReveals
{
public:
    virtual ~PadlockReveals() = default;
    virtual double revealedUntil (std::int32_t moduleId, int control) const noexcept = 0;
    // True while any control of the module has a reveal entry.
    virtual bool hasAnyReveal (std::int32_t moduleId) const noexcept = 0;
};

// What decides that a padlock badge shows besides the module.
struct ControlMarkFacts
{
    int badgeViewMode = 0; // 1: every shown control's padlock
    double now = 0.0;      // milliseconds, the clock of the reveals
    const PadlockReveals* reveals = nullptr;
};

// Whether the control's padlock badge is drawn.
bool isControlMarked (const std::vector<Cable>& cables, const Module& module, int control,
                      const ControlMarkFacts& facts) noexcept;

// The control whose padlock badge (grown by 2 on each side) holds a module-local point, -1 for none.
int padlockBadgeAt (const std::vector<Cable>& cables, const Module& module, juce::Point<float> local,
                    const ControlMarkFacts& facts) noexcept;
} // namespace tessivane
