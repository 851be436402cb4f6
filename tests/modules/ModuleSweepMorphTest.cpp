// A snapshot morph over every kind with a processor: the module, fed noise, plays one set of random
// parameter values, then a rebuild with another set glides every parameter towards it over 50 ms. The
// glide runs the kind's parameter refresh on every coefficient step of the block loop, sample by
// sample: outputs stay finite and within the kind's promise, and the rendering allocates nothing.

#include "support/AllocationCounter.h"
#include "support/ModuleSweep.h"

#include "catalogue/ModuleCatalogue.h"
#include "model/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace tessivane::sweep
{
namespace
{
constexpr double rate = 48000.0;
constexpr float morphMilliseconds = 50.0f;

std::vector<Kind> kindsWithProcessor()
{
    std::vector<Kind> found;
    for (const auto& definition : moduleCatalogue())
        if (hasProcessor (definition.kind) && std::find (found.begin(), found.end(), definition.kind) == found.end())
            found.push_back (definition.kind);
    return found;
}

std::string kindName (const ::testing::TestParamInfo<Kind>& info)
{
    for (const auto& definition : moduleCatalogue())
        if (definition.kind == info.param)
            return juce::String (definition.id)
                .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
                .toStdString();
    return "kind" + std::to_string (info.param);
}

// The first output sample of the module's nodes that is not finite, described.
std::string firstNonFinite (const std::vector<const ModuleNode*>& nodes)
{
    for (const auto* node : nodes)
        for (int port = 0; port < node->outputCount; ++port)
            for (int position = 0; position < blockLength; ++position)
                for (const float value : {node->output (port)[position], node->companion (port)[position]})
                    if (!std::isfinite (value))
                    {
                        std::ostringstream text;
                        text << "voice " << node->voiceIndex << ", output " << port << ": " << value;
                        return text.str();
                    }
    return {};
}

class ModuleSweepMorph : public ::testing::TestWithParam<Kind>
{
};

TEST_P (ModuleSweepMorph, AGlideOfEveryParameterStaysFiniteAndAllocationFree)
{
    const Kind kind = GetParam();
    for (const int voices : {1, 16})
    {
        SCOPED_TRACE (::testing::Message() << voices << " voices");
        juce::Random random ((juce::int64)kind * 104729 + voices);
        SweepHost host (kind, voices, rate, random);
        ASSERT_TRUE (host.accepted());
        FeederSignal::current().fill (Signal::noise, rate, (std::uint32_t)random.nextInt());
        for (int block = 0; block < 8; ++block)
            host.renderBlock();

        SnapshotMorph morph;
        morph.morphTime = morphMilliseconds;
        morph.morphMasks[moduleId].set();
        host.engine.collectRetired (host.released);
        host.engine.build (host.released, singleModulePatch (kind, voices, random), false, morph);
        ASSERT_NE (host.engine.pendingGraph(), nullptr);
        ASSERT_GT (host.engine.morphRequestSerial(), host.engine.morphTakenSerial());

        // The glide and a little after it, in whole blocks. The first block takes the new graph; its
        // nodes are looked up after it.
        const int blocks = (int)std::ceil (1.5 * morphMilliseconds / 1000.0 * rate / blockLength);
        auto allocations = test::allocationsDuring ([&host] { host.renderBlock(); });
        EXPECT_EQ (host.engine.morphTakenSerial(), host.engine.morphRequestSerial()); // the glide started
        const auto nodes = host.moduleNodes();
        std::string broken = firstNonFinite (nodes);
        allocations += test::allocationsDuring (
            [&]
            {
                for (int block = 1; block < blocks && broken.empty(); ++block)
                {
                    host.renderBlock();
                    broken = firstNonFinite (nodes);
                }
            });
        EXPECT_TRUE (broken.empty()) << broken;
        EXPECT_EQ (allocations, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P (EveryKind, ModuleSweepMorph, ::testing::ValuesIn (kindsWithProcessor()), kindName);
} // namespace
} // namespace tessivane::sweep
