#include "faces/reverbs/ui/ReverbLiveRegions.h"

namespace tessivane
{
void addReverbLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    // The Hall Reverb adds no live regions for its modulated controls.
    table[kinds::hallReverb].modulatedControls = false;
}
} // namespace tessivane
