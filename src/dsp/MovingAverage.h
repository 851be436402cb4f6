#pragma once

#include <cstdint>
#include <vector>

// The exact mean of the last n values in O(1) per value and without drift: the values are kept in
// blocks of n / 2, with suffix sums of the block before last formed one per value, so no running sum
// ever subtracts what it added. Allocates only in prepare().
namespace tessivane
{
class MovingAverage
{
public:
    // Sizes it for `length` values (at least 1) as if every earlier value were 1.
    void prepare (std::int64_t length);
    // Sets it up again as prepare() did, without allocating.
    void restart() noexcept;
    // Takes one value; returns the mean of the last `length` values.
    double next (double value) noexcept;

    std::int64_t length() const noexcept { return count; }

private:
    std::int64_t count = 2;
    std::int64_t half = 1;   // the block length
    std::int64_t offset = 0; // 1 when the length is even
    double reciprocal = 1.0;
    std::vector<double> filling, previous; // half + 1 slots each, the last a 0 sentinel
    double previousTotal = 0.0;
    double runningSum = 0.0;
    std::int64_t position = 0;
};
} // namespace tessivane
