// Socket lookups run for every cable during graph builds, file reads and painting: once the catalogue
// is built, a lookup allocates nothing. Allocations are counted per thread (support/AllocationCounter.h).

#include "catalogue/Kinds.h"
#include "model/SocketLookup.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessivane::socket_lookup_allocation_test
{
namespace
{
TEST (SocketLookupAfterFirstUse, AllocatesNothing)
{
    // Everything a lookup is given is made before the counting starts.
    std::vector<Module> modules;
    for (Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::cvMixer, kinds::sequentialSwitch, kinds::stereoMixer,
                      kinds::stereoAdvancedMixer, kinds::gateButtons, kinds::passiveMixer, kinds::external, kinds::kick,
                      kinds::snapshotSwitch, -3, 500})
        for (int extra : {-4, 0, 3, 14})
        {
            Module module;
            module.kind = kind;
            module.extraInputs = extra;
            module.buttons = extra;
            module.submixes = extra > 0;
            modules.push_back (module);
        }

    const auto lookUpEverything = [&]
    {
        std::uintptr_t sum = 0;
        for (auto& module : modules)
            for (int port = -1; port <= 40; ++port)
                for (bool output : {false, true})
                    sum += reinterpret_cast<std::uintptr_t> (socketDefinition (module, {module.id, port, output}));
        return sum;
    };

    const auto firstSum = lookUpEverything(); // builds whatever is not built yet
    std::uintptr_t secondSum = 0;
    EXPECT_EQ (test::allocationsDuring ([&] { secondSum = lookUpEverything(); }), 0u);
    EXPECT_EQ (secondSum, firstSum) << "the same arguments answer the same objects";
}
} // namespace
} // namespace tessivane::socket_lookup_allocation_test
