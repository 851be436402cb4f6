// The tone shapers' value texts: the 10-Band EQ's display draws all its sliders.

#include "faces/ControlValues.h"
#include "faces/tone/ToneControls.h"

namespace tessivane
{
void addTonePanelRules (ControlFaceTable& table) noexcept
{
    table[kinds::tenBandEq].text.drawnElsewhere = &everyControl;
}
} // namespace tessivane
