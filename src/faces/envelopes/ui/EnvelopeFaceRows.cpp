// The envelopes' face rows: their curves, whose handles a press on the face drags.

#include "faces/envelopes/ui/EnvelopeFaceGesture.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"

namespace tessivane
{
void addEnvelopeFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::adsrEnvelope] = {.paint = &paintAdsrDisplay, .liveAreas = &adsrLiveAreas, .press = &pressEnvelopeFace};
    rows[kinds::dahdEnvelope] = {.paint = &paintAhdDisplay, .press = &pressEnvelopeFace};
}
} // namespace tessivane
