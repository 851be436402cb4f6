#pragma once

#include "modules/ProcessorRows.h"
#include "modules/drums/Drums.h"

// The drum kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addDrumProcessors (ProcessorTable::Rows& rows) noexcept
{
    for (const Kind drum : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
    {
        rows[(size_t)drum] = processorRow (&processDrum, &makeDrumState);
        rows[(size_t)drum].publishDisplay = &publishDrumDisplay;
        rows[(size_t)drum].takePadTap = &takeDrumPadTap;
    }

    // Drums show the voice struck last and light while it sounds.
    for (const Kind drum : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
    {
        rows[(size_t)drum].display.shownVoice = DisplayTraits::ShownVoice::struckLast;
        rows[(size_t)drum].display.status = DisplayTraits::Status::strike;
    }
}
} // namespace tessivane
