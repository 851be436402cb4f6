#pragma once

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"

namespace tessivane::test
{
// A patch of the largest size the canvas is measured on: 128 oscillators and VCAs in a 16-column grid
// and 256 cables, each output feeding two inputs further on.
inline Patch largestCanvasPatch()
{
    Patch patch;
    for (int i = 0; i < 128; ++i)
        patch.modules.push_back (makeCatalogueModule (i + 1, i % 2 == 0 ? kinds::oscillator : kinds::vca,
                                                      400.0f * (float)(i % 16), 420.0f * (float)(i / 16)));
    for (int k = 0; k < 256; ++k)
    {
        const auto source = k % 128;
        const auto destination = (source + 1 + 2 * (k / 128)) % 128;
        const auto port = patch.modules[(size_t)destination].kind == kinds::vca ? k / 128 : 1 + k / 128;
        patch.cables.push_back ({{source + 1, 0, true}, {destination + 1, port, false}, false});
    }
    return patch;
}
} // namespace tessivane::test
