/*
 * Looks up the function that starts a pointer press on a module's face. An array with one slot per
 * kind is filled once from the face families' gesture starters, and facePressOf reads it after a
 * range check. Several kinds can share one starter, as both envelopes do.
 */
#include "faces/ui/FacePresses.h"

#include "faces/drums/ui/DrumTriggerGesture.h"
#include "faces/envelopes/ui/EnvelopeFaceGesture.h"
#include "faces/filters/ui/FilterResponseGesture.h"
#include "faces/modulation/ui/DrawnWaveGesture.h"
#include "faces/performance/ui/BouncePuckGesture.h"
#include "faces/reverbs/ui/SpringTankPress.h"
#include "faces/routing/ui/XyPadGesture.h"
#include "faces/samples/ui/SampleFaceGestures.h"
#include "faces/tone/ui/EqualiserBandGesture.h"
#include "faces/utility/ui/CurvePointGesture.h"

#include <array>

namespace tessivane
{
namespace
{
using Presses = std::array<FaceRow::Press, (std::size_t)kinds::count>;

Presses makePresses() noexcept
{
    // The empty braces set every slot to null, so a kind not assigned below reads as taking no
    // press.
    Presses presses{};
    presses[kinds::adsrEnvelope] = &pressEnvelopeFace;
    presses[kinds::dahdEnvelope] = &pressEnvelopeFace;
    for (const auto kind : {kinds::multimodeFilter, kinds::ironVcf, kinds::ladderFilter, kinds::dropsVcf})
        presses[(size_t)kind] = &pressFilterResponse;
    presses[kinds::fourBandParametricEq] = &pressEqualiserBand;
    presses[kinds::samplePlayer] = &pressSamplePlayerFace;
    presses[kinds::granularOscillator] = &pressGranularFace;
    presses[kinds::advancedLfo] = &pressDrawnWave;
    presses[kinds::xyMixer] = &pressXyPad;
    presses[kinds::springReverb] = &pressSpringTank;
    presses[kinds::bouncePad] = &pressBouncePuck;
    presses[kinds::cvShaper] = &pressCurvePoint;
    for (const auto kind : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
        presses[(size_t)kind] = &pressDrumTrigger;
    return presses;
}
} // namespace

FaceRow::Press facePressOf (Kind kind) noexcept
{
    // Built on the first call and only read afterwards; the language makes this initialisation
    // happen once even with concurrent first calls.
    static const Presses presses = makePresses();
    // The range check must precede the cast: a negative kind would turn into a huge index, and
    // kinds::count is already one past the last slot.
    return kind >= 0 && kind < kinds::count ? presses[(std::size_t)kind] : nullptr;
}
} // namespace tessivane
