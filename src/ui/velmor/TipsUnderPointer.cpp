#include "ui/velmor/TipsUnderPointer.h"

namespace velmor
{
TipsUnderPointer::TipsUnderPointer (juce::Component& shownArea, MakeWindow makeWindow, Covers coversComponent)
    : area (shownArea)
    , make (std::move (makeWindow))
    , covers (std::move (coversComponent))
{
    area.addMouseListener (this, true);
}

TipsUnderPointer::~TipsUnderPointer()
{
    area.removeMouseListener (this);
    tips.reset();
}

void TipsUnderPointer::follow (const juce::Component* underPointer)
{
    const bool inside = underPointer != nullptr && (underPointer == &area || area.isParentOf (underPointer)) &&
                        (!covers || covers (*underPointer));
    if (inside && tips == nullptr && make)
        tips = make();
    else if (!inside && tips != nullptr)
        tips.reset();
}

void TipsUnderPointer::hideTip()
{
    if (tips != nullptr)
        tips->hideTip();
}

// While the framework sends an exit, the component under the pointer is already the one entered next,
// so moving between two children of the area keeps the window (and a tip that shows moves on at once).
void TipsUnderPointer::mouseEnter (const juce::MouseEvent& event)
{
    follow (event.source.getComponentUnderMouse());
}
void TipsUnderPointer::mouseExit (const juce::MouseEvent& event)
{
    follow (event.source.getComponentUnderMouse());
}
void TipsUnderPointer::mouseMove (const juce::MouseEvent& event)
{
    if (tips == nullptr)
        follow (event.source.getComponentUnderMouse());
}
} // namespace velmor
