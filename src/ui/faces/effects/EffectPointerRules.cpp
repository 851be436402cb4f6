// Where the effects' faces depart from the ordinary panel for the pointer: the Tap Echo's taps (their
// levels stay editable while bypassed, their side switches explain themselves, the header randomises
// them), and the Feedback Delay's time, which a drag keeps within the two seconds the delay holds and
// whose unit a click switches with the time converted.

#include "model/PatchDocument.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/effects/TapLevelGesture.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
const char* tapEchoSwitchHint (int control)
{
    if (control >= 26 && control <= 41)
        return "Tap L/R: click to flip this tap's ping-pong side. Audible taps alternate left and right.";
    return nullptr;
}

constexpr int feedbackDelayTime = 2, feedbackDelayUnit = 3;

// The most samples the Feedback Delay's time may hold: two seconds, never more than 2^24.
float feedbackDelayLimit (int control, float value, double sampleRate)
{
    if (control != feedbackDelayTime)
        return value;
    return std::min (value, (float)std::min (std::floor (std::max (2.0 * sampleRate, 1.0)), 16777216.0));
}
// The time's unit (milliseconds or samples): switching it converts the time at the engine's rate.
bool chooseFeedbackDelayUnit (PatchDocument& document, const Module& module, int control, int option, double sampleRate)
{
    if (control != feedbackDelayUnit)
        return false;
    document.setFeedbackDelayUnit (module.id, (feedbackDelay::Unit)option, sampleRate, module.instanceToken);
    return true;
}
} // namespace

void addEffectPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& taps = rows[kinds::tapEcho].pointer;
    taps.switchHint = &tapEchoSwitchHint;
    taps.randomiseMessage = "Randomized active, unlocked tap levels.";
    taps.editableWhileBypassed = true;
    rows[kinds::tapEcho].press = &pressTapLevel;
    auto& delay = rows[kinds::feedbackDelay].pointer;
    delay.valueLimit = &feedbackDelayLimit;
    delay.chooseOption = &chooseFeedbackDelayUnit;
}
} // namespace tessivane
