// The definition lookups run for every module during graph builds, file reads and painting. Two
// promises are checked here: threads that race to the very first lookup all receive the one object
// that got built, and once everything is built a lookup allocates nothing.
//
// Allocations are counted per thread (support/AllocationCounter.h), so other tests and threads are
// unaffected.

#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "catalogue/ModuleCatalogue.h"
#include "support/AllocationCounter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <latch>
#include <new>
#include <thread>
#include <vector>

namespace tessivane::lookup_first_use_test
{
namespace
{
using test::allocationsDuring;

// ---- The first use ------------------------------------------------------------------------------

using Lookup = std::function<const void*()>;

// One lookup per table that is built on first use; each thread starts at a different one, so the
// builds themselves race as well as the readers.
std::vector<Lookup> firstUseLookups (const juce::String& kickId)
{
    return {[] { return static_cast<const void*> (&moduleCatalogue()); },
            [] { return static_cast<const void*> (&findModuleDefinition (kinds::kick, 0, false)); },
            [] { return static_cast<const void*> (&findModuleDefinition (kinds::external, 0, false)); },
            [] { return static_cast<const void*> (&findModuleDefinition (kinds::stereoAdvancedMixer, 5, false)); },
            [] { return static_cast<const void*> (&findModuleDefinition (kinds::cvMixer, 4, true)); },
            [] { return static_cast<const void*> (&findModuleDefinition (kinds::sequentialSwitch, 9, false)); },
            [] { return static_cast<const void*> (&findModuleDefinition (kinds::passiveMixer, 7, false)); },
            [] { return static_cast<const void*> (&gateButtonsDefinition (3)); },
            [&kickId] { return static_cast<const void*> (findModuleDefinitionById (kickId)); }};
}

// Runs in a fresh copy of the test program, where nothing of the catalogue exists yet, and reports
// through its exit code.
[[noreturn]] void raceTheFirstLookups()
{
    constexpr int threadCount = 8;
    const juce::String kickId ("kick");
    const auto lookups = firstUseLookups (kickId);
    std::vector<std::vector<const void*>> seen (threadCount, std::vector<const void*> (lookups.size()));
    std::array<std::size_t, threadCount> allocations{};
    std::latch start (threadCount + 1);

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back (
            [&, t]
            {
                start.arrive_and_wait();
                allocations[(size_t)t] = allocationsDuring (
                    [&]
                    {
                        for (size_t step = 0; step < lookups.size(); ++step)
                        {
                            const auto which = (step + (size_t)t) % lookups.size();
                            seen[(size_t)t][which] = lookups[which]();
                        }
                    });
            });
    start.arrive_and_wait();
    for (auto& thread : threads)
        thread.join();

    int failures = 0;
    // Building the catalogue takes several allocations per record; fewer means it was built before
    // the race and the race proves nothing.
    std::size_t allocated = 0;
    for (auto count : allocations)
        allocated += count;
    if (allocated <= moduleCatalogue().size())
    {
        std::fprintf (stderr, "only %zu allocations during the race: the tables were built before it\n", allocated);
        ++failures;
    }
    for (size_t which = 0; which < lookups.size(); ++which)
        for (int t = 0; t < threadCount; ++t)
            if (seen[(size_t)t][which] == nullptr || seen[(size_t)t][which] != lookups[which]())
            {
                std::fprintf (stderr, "lookup %zu: thread %d received another object\n", which, t);
                ++failures;
            }

    tessivane::test::testHome().deleteRecursively();
    std::fflush (stderr);
    std::_Exit (failures == 0 ? 0 : 1);
}

TEST (CatalogueFirstUseDeathTest, ThreadsRacingTheFirstLookupsEachReceiveTheOneBuiltObject)
{
    // "threadsafe" starts the statement in a new copy of the program rather than a fork of this
    // one, whose tables the other tests have long built.
    const auto style = GTEST_FLAG_GET (death_test_style);
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (raceTheFirstLookups(), ::testing::ExitedWithCode (0), "");
    GTEST_FLAG_SET (death_test_style, style);
}

// ---- After the first use ------------------------------------------------------------------------

TEST (LookupAllocationCount, SeesAllocationsMadeInsideTheFramework)
{
    volatile int number = 123456;
    EXPECT_GT (allocationsDuring ([&] { const juce::String text (number); }), 0u);
}

TEST (LookupAfterFirstUse, AllocatesNothing)
{
    // Everything a lookup is given is made before the counting starts.
    std::vector<juce::String> ids{"eddy-filter", "", "no-such-module", "Kick"};
    for (auto& definition : moduleCatalogue())
        ids.push_back (definition.id);

    const auto lookUpEverything = [&]
    {
        std::uintptr_t sum = 0;
        const auto add = [&sum] (const void* pointer) { sum += reinterpret_cast<std::uintptr_t> (pointer); };
        for (Kind kind = -2; kind <= 107; ++kind)
            for (int size : {-1, 0, 2, 5, 9, 17})
                for (bool submixes : {false, true})
                    add (&findModuleDefinition (kind, size, submixes));
        for (auto& id : ids)
            add (findModuleDefinitionById (id));
        for (int count = -1; count <= 10; ++count)
            add (&gateButtonsDefinition (count));
        add (&moduleCatalogue());
        add (&catalogueOrder());
        return sum;
    };

    const auto firstSum = lookUpEverything(); // builds whatever is not built yet
    std::uintptr_t secondSum = 0;
    EXPECT_EQ (allocationsDuring ([&] { secondSum = lookUpEverything(); }), 0u);
    EXPECT_EQ (secondSum, firstSum) << "the same arguments answer the same objects";
}
} // namespace
} // namespace tessivane::lookup_first_use_test
