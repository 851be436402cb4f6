#pragma once

// Where a press began in the document's history: the revision that undo, redo, a restore or a snapshot
// recall raise (a gesture's own edits do not), and the module instance pressed. A press the document
// has moved on from is void: its drag and its release change nothing.

#include <cstdint>
#include <optional>

namespace tessivane
{
struct PressOrigin
{
    std::uint64_t revision = 0;
    int moduleId = 0; // 0: the press was on no module
    std::uint64_t token = 0;

    // `tokenNow` is the instance token `moduleId` has now; none once it left the patch.
    bool voidedBy (std::uint64_t revisionNow, std::optional<std::uint64_t> tokenNow) const noexcept
    {
        return revisionNow != revision || (moduleId != 0 && tokenNow != token);
    }
};
} // namespace tessivane
