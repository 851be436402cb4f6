#pragma once

#include "catalogue/ModuleDefinition.h"
#include "engine/interface/OutOfLine.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace tessivane
{
// The gliding parameters of one node during a snapshot morph: where each starts and where it ends,
// which may glide (set by the build: never choice or whole-number parameters), which glide now, and
// the list the pass interpolates every sample.
struct MorphedParameters
{
    std::array<float, maxParametersPerModule> targets{};
    std::array<float, maxParametersPerModule> start{};
    std::bitset<maxParametersPerModule> mask;       // may glide (set by the build)
    std::bitset<maxParametersPerModule> inProgress; // gliding now: smoothing of these is bypassed
    std::array<std::uint8_t, maxParametersPerModule> changed{};
    int changedCount = 0;

    void append (int parameter) noexcept { changed[(size_t)changedCount++] = (std::uint8_t)parameter; }
    bool isGliding() const noexcept { return changedCount != 0; }
};

// The record of a node none of whose parameters may glide.
inline const MorphedParameters noMorphedParameters{};

// A node's morph: its MorphedParameters out of line, made by the build only when some parameter of the
// node may glide, so the many nodes that never glide carry a pointer instead of the whole record.
class NodeMorph
{
public:
    // Whether some parameter may glide (the build made the record), and whether `parameter` may.
    bool mayGlide() const noexcept { return glide.get() != nullptr; }
    bool mayGlide (int parameter) const noexcept
    {
        return glide.get() != nullptr && parameter >= 0 && parameter < maxParametersPerModule &&
               glide->mask[(size_t)parameter];
    }
    // Whether some parameter glides now.
    bool isGliding() const noexcept { return glide.get() != nullptr && glide->isGliding(); }
    // Whether `parameter` glides now (its smoothing is then bypassed).
    bool inProgress (int parameter) const noexcept
    {
        return glide.get() != nullptr && parameter >= 0 && parameter < maxParametersPerModule &&
               glide->inProgress[(size_t)parameter];
    }

    // The record, or null when no parameter may glide.
    MorphedParameters* get() const noexcept { return glide.get(); }
    // Makes the record (message thread).
    MorphedParameters& make() { return glide.make(); }

private:
    OutOfLine<MorphedParameters> glide;
};
} // namespace tessivane
