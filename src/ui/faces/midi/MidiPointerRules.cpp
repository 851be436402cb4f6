// Where the MIDI faces depart from the ordinary panel for the pointer: the MPE Controls' enable button,
// offered while MPE is off, which a click switches on.

#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/displays/FaceGesture.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"

namespace tessivane
{
namespace
{
std::optional<juce::Rectangle<float>> mpeControlsElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::header && !ask.mpeEnabled)
        if (const auto enable = faceAreas::enableMpeButton(); enable.contains (ask.local))
            return enable;
    return std::nullopt;
}
// A press on the enable button switches MPE on when it is released on the button, unmoved, with the
// panel still open and MPE still off.
class EnableMpeClick final : public FaceGesture
{
public:
    EnableMpeClick (FaceGestureHost& gestureHost, const Module& pressed) noexcept
        : FaceGesture (gestureHost, pressed)
    {
    }

    void drag (const FacePointer&) override {}

    void release (const FacePointer& pointer) override
    {
        const auto* module = host.moduleNow (moduleId);
        if (!pointer.moved && module != nullptr && module->instanceToken == token &&
            host.moduleUnder (pointer.position) == moduleId && !module->bypassed && !module->minimized &&
            !host.mpeEnabled() && faceAreas::enableMpeButton().contains (host.facePoint (*module, pointer.position)))
            host.enableMpe();
    }
};

// The scale keyboards of the Quantizer, MIDI Range and Random Notes: a click toggles the key it ends on.
std::optional<bool> keyboardToggleHit (const Module& module, int control, juce::Point<float> local)
{
    const auto key = scaleKeyOfControl (module, control);
    if (key < 0)
        return std::nullopt;
    return scaleKeyAt (local) == key;
}

// A Quantizer key flips from what the keyboard shows, a preset scale's note included.
float quantizerToggledValue (const Module& module, int control)
{
    if (scaleKeyOfControl (module, control) < 0)
        return module.parameters[(size_t)control] > 0.5f ? 0.0f : 1.0f;
    const auto semitones = control - positions::quantizer::parameter::note0; // above the root
    return ((scaleKeyMask (module) >> semitones) & 1u) != 0 ? 0.0f : 1.0f;
}

FacePressResult pressEnableMpe (const FacePress& press)
{
    if (press.socketUnder || press.host.mpeEnabled() || !faceAreas::enableMpeButton().contains (press.local))
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<EnableMpeClick> (press.host, press.module));
}
} // namespace

void addMidiPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& mpe = rows[kinds::mpeControls].pointer;
    mpe.elementAt = &mpeControlsElementAt;
    mpe.pressOverSockets = &pressEnableMpe;
    mpe.showsMpeState = true;
    for (const auto kind : {kinds::quantizer, kinds::midiRange, kinds::randomNotes})
        rows[kind].pointer.toggleHit = &keyboardToggleHit;
    rows[kinds::quantizer].pointer.toggledValue = &quantizerToggledValue;
}
} // namespace tessivane
