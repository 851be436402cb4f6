#pragma once

namespace tessivane
{
// Whether a plug-in scan runs anywhere in this process (every chooser window and plug-in instance of
// a host share it), so that a probe of one chosen file is refused rather than left waiting behind a
// scan's probes for minutes.
class ScanActivity
{
public:
    static bool scanRunning() noexcept;

    // Marks a scan as running for its lifetime.
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();
        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;
    };
};
} // namespace tessivane
