#pragma once

#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tessivane
{
// A connection refused because it closes an audio loop, kept while the user decides how to complete
// it. It records enough of the patch to tell, when the answer comes, whether the patch moved on.
struct FeedbackConnection
{
    Cable connection;                          // output to input, with the feedback flag it would carry
    std::optional<Cable> movedCable;           // the cable being re-plugged, if any
    std::vector<Endpoint> sources;             // what fed the connection's input, in cable order
    std::uint64_t version = 0;                 // the document generation when the request was made
    std::map<int, std::uint64_t> moduleTokens; // instance token of every module involved

    bool operator== (const FeedbackConnection&) const = default;
};

// How a feedback connection is completed.
enum class FeedbackDelayPlacement
{
    delayModule = 0,  // a Feedback Delay module goes into the connection
    delayedCable = 1, // the cable itself delays its signal by one sample
};

// Applies a dropped cable to the patch: adds `connection`, or with `movedCable` moves that cable onto
// it (merging into an existing cable between the same sockets). Returns a message when the moved
// cable is no longer in the patch, which is then left as it was.
juce::String checkDraggedConnection (Patch& patch, const Cable& connection, const std::optional<Cable>& movedCable);

// The sources of the cables that end at `input`, in cable order.
std::vector<Endpoint> sourcesConnectedTo (const std::vector<Cable>& cables, const Endpoint& input);

// Where a Feedback Delay for a loop into `module` goes: centred below it, on the nearest free spot.
juce::Point<float> feedbackDelayPosition (const Patch& patch, const Module& module);

// A Feedback Delay as the catalogue makes it.
Module makeFeedbackDelayModule (std::int32_t id, juce::Point<float> position);
} // namespace tessivane
