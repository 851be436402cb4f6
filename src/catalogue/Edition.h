#pragma once

namespace tessivane
{
// The two programs built from this code base differ in a few details (the Audio Output panel,
// the main audio input). Code that depends on the difference takes the edition as an argument,
// so both forms can be exercised in one process; callers pass `runningEdition()`.
enum class Edition
{
    effect,
    standalone
};

// The edition of this process: the standalone application, or the effect plug-in (which is also
// what a test program or the scan worker reports, as neither is the standalone application).
Edition runningEdition();
} // namespace tessivane
