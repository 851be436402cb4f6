#include "faces/utility/ui/UtilityLiveRegions.h"

namespace tessivane
{
void addUtilityLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    // The CV Shaper's live dot is marked over its cached face.
    table[kinds::cvShaper].marksOverImage = true;
}
} // namespace tessivane
