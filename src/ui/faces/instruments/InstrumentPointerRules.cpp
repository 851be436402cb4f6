// Where the instruments' faces depart from the ordinary panel for the pointer: the Visualizer's view
// button, which takes single clicks only, and the Trio
// Generator's attenuator, which a drag turns the other way, and its dial, whose bubble shows the
// frequency it plays.

#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/HostPanels.h"
#include "catalogue/KindPositions.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/instruments/GeneratorTuneGesture.h"

namespace tessivane
{
namespace
{
FaceDoubleClick visualizerDoubleClick (const FaceElementAsk& ask)
{
    const auto width = moduleDisplaySize (ask.module, ask.plugins).width;
    return {.singleClickOnly = juce::Rectangle<float>{width - 80.0f, 7.0f, 24.0f, 23.0f}.contains (ask.local)};
}

bool trioReversedControl (int control) noexcept
{
    return control == positions::generator_203::parameter::attenuator;
}

FaceReadout trioReadout (const FaceReadoutAsk& ask)
{
    if (ask.control != positions::generator_203::parameter::dial)
        return {};
    return {.value = displayedGeneratorFrequency (ask.module, nullptr, false, ask.sampleRate)};
}
} // namespace

void addInstrumentPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& visualizer = rows[kinds::visualizer].pointer;
    visualizer.doubleClick = &visualizerDoubleClick;
    auto& trio = rows[kinds::trioGenerator203].pointer;
    trio.reversedDrag = &trioReversedControl;
    trio.readout = &trioReadout;
    rows[kinds::trioGenerator203].press = &pressGeneratorTune;
}
} // namespace tessivane
