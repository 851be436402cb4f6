#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessivane
{
// A fixed-length ring that holds back one signal so that it lines up with a slower path. Sized once
// on the message thread; successive graphs share it, so its contents survive edits.
template <typename Sample>
struct HostAlignmentDelay
{
    explicit HostAlignmentDelay (std::size_t length)
        : samples (length)
    {
    }

    std::size_t length() const noexcept { return samples.size(); }

    std::vector<Sample> samples;
    std::int64_t writePosition = 0;
};
} // namespace tessivane
