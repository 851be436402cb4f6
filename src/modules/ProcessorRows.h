#pragma once

#include "catalogue/Kinds.h"
#include "engine/interface/KindProcessor.h"

#include <cstdint>

// The row shapes the families' processor rows are built from (modules/<family>/<Family>Processors.h).
namespace tessivane
{
// A kind whose outputs may carry a stereo pair (or a note with its second lane) on.
constexpr KindProcessor pairOutputRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                       std::uint64_t stereoCapableOutputs) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = makeState;
    row.stereoCapableOutputs = stereoCapableOutputs;
    return row;
}

// A kind with its processor, its state and, when it has block-rate work, its preparation.
constexpr KindProcessor processorRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                      KindProcessor::PrepareBlock prepareBlock = nullptr) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = makeState;
    row.prepareBlock = prepareBlock;
    return row;
}

// A kind whose block-rate work depends only on its parameters: it runs again on a snapshot morph's
// coefficient steps.
constexpr KindProcessor parameterPreparedRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                              KindProcessor::PrepareBlock prepareBlock) noexcept
{
    auto row = processorRow (process, makeState, prepareBlock);
    row.refreshParameters = prepareBlock;
    return row;
}

// A stereo effect kind whose parameters the engine hands to its state before every block and on a
// snapshot morph's coefficient steps.
constexpr KindProcessor parameterStepRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                          KindProcessor::RefreshParameters refreshParameters) noexcept
{
    auto row = processorRow (process, makeState);
    row.refreshParameters = refreshParameters;
    return row;
}
} // namespace tessivane
