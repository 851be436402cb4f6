#pragma once

#include <cstdint>

namespace tessivane
{
// One socket of one module: the port is an index into the definition's inputs or outputs.
struct Endpoint
{
    std::int32_t module = 0;
    std::int32_t port = 0;
    bool output = false;

    bool operator== (const Endpoint&) const = default;
};

struct Cable
{
    Endpoint from;         // an output
    Endpoint to;           // an input
    bool feedback = false; // closes a feedback loop: its signal arrives one sample late

    bool operator== (const Cable&) const = default;
};
} // namespace tessivane
