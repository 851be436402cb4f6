/*
 * Counts running scans in one process-wide atomic, so with overlapping scopes scanRunning() stays
 * true until the last one ends.
 */
#include "hosting/ScanActivity.h"

#include <atomic>

namespace tessivane
{
namespace
{
std::atomic<int>& runningScans()
{
    static std::atomic<int> count{0};
    return count;
}
} // namespace

bool ScanActivity::scanRunning() noexcept
{
    return runningScans().load() > 0;
}

ScanActivity::Scope::Scope() noexcept
{
    ++runningScans();
}

ScanActivity::Scope::~Scope()
{
    --runningScans();
}
} // namespace tessivane
