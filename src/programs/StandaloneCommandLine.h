#pragma once

#include <optional>

namespace tessivane::standalone
{
// Answers the options the program takes on its command line, before it needs a display: "--help"
// and "--version" print what it is and end the program with status 0, anything else is refused with
// status 2. Returns the exit status when the program is to end, nothing when it is to start.
[[nodiscard]] std::optional<int> answerCommandLine (int argc, const char* const* argv);
} // namespace tessivane::standalone
