// The envelopes' face rows: their curves, whose handles a press on the face drags.

#include "catalogue/KindPositions.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/envelopes/EnvelopeDisplays.h"
#include "ui/faces/envelopes/EnvelopeFaceGesture.h"

namespace tessivane
{
namespace
{
// The ADSR's stage marker glides over a retrigger by its release time.
float adsrMarkerRelease (const Module& module)
{
    return module.parameters[positions::adsr::parameter::release];
}
} // namespace

void addEnvelopeFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::adsrEnvelope] = {.paint = &paintAdsrDisplay,
                                 .liveAreas = &adsrLiveAreas,
                                 .press = &pressEnvelopeFace,
                                 .live = {.markerRelease = &adsrMarkerRelease}};
    rows[kinds::dahdEnvelope] = {.paint = &paintAhdDisplay, .press = &pressEnvelopeFace};
}
} // namespace tessivane
