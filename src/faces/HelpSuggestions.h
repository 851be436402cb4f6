#pragma once

#include "catalogue/Kinds.h"

#include <span>

// The connections the module help suggests trying with a kind, where the kind's family keeps them: each
// between the kind and one other kind, by the catalogue's socket names (`fromSocket` an output of
// `fromKind`, `toSocket` an input of `toKind`; the second sockets make a stereo pair, null when absent).
// The help (browser/library/ModuleHelp.h) lists a kind's rows in the order its family gives them.
namespace tessivane
{
struct HelpSuggestionRow
{
    Kind kind;
    const char* title;
    Kind fromKind;
    const char* fromSocket;
    const char* fromSocket2;
    Kind toKind;
    const char* toSocket;
    const char* toSocket2;
};

// The performance family's (pads, gate buttons, Bounce Pad, Snapshot Switch).
std::span<const HelpSuggestionRow> performanceHelpSuggestions() noexcept;
} // namespace tessivane
