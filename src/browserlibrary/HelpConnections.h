#pragma once

#include "browserlibrary/ModuleHelp.h"
#include "model/Patch.h"
#include "model/SuggestedConnections.h"

#include <cstdint>
#include <optional>

// Turns a help suggestion, written in kinds and socket names, into sockets of the current patch, and
// tells whether the patch already has it. Pure functions of the patch.
namespace tessivane::ui
{
// The module whose help is open, as it was when the help opened.
struct HelpTarget
{
    std::int32_t moduleId = 0;
    std::uint64_t instanceToken = 0;
    std::uint64_t documentVersion = 0;
};

// Which modules play the two ends: the help module at its own end, and for the other end the module of
// that kind already wired to it, else the freest and nearest one; module id 0 asks for a new module.
// None when the help module is gone, plays neither end, or a socket name is unknown.
[[nodiscard]] std::optional<ResolvedHelpConnection> resolveHelpConnection (const Patch& patch, const HelpTarget& target,
                                                                           const HelpConnection& connection);

// Whether the patch already holds the suggestion: every cable of a pair, or every cable of the whole
// voice around the help module.
bool isHelpConnectionMade (const Patch& patch, const HelpTarget& target, const HelpConnection& connection);
} // namespace tessivane::ui
