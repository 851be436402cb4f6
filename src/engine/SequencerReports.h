#pragma once

#include "engine/PreviewState.h"
#include "model/SequenceEdits.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tessivane
{
// The sequencers' published random steps as reports for the document (module id, report), read under
// the preview's random-value counter; empty when the copy was torn every time (the caller asks again
// later). Message thread.
std::vector<std::pair<std::int32_t, SequencerReport>> readSequencerReports (const PreviewState& preview);
} // namespace tessivane
