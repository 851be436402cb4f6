#pragma once

#include "dsp/EnvelopeCurve.h"
#include "engine/interface/KindSettings.h"
#include "engine/interface/ModuleNode.h"

#include <array>

namespace tessivane
{
// The cached curve tables of an envelope's segments: attack, decay and release (the DAHD uses the
// first two), each filled for the amount its curve parameter had when the graph was built.
struct EnvelopeCurveSettings : KindSettings
{
    std::array<kelvane::EnvelopeCurve, 3> curves{};
};

// Makes the envelope's curve tables; an edit that leaves every curve amount as it was keeps the previous
// graph's tables, and an edit of one amount refills only that table.
void configureEnvelopeCurves (ModuleNode& node, const SettingsContext& context);
} // namespace tessivane
