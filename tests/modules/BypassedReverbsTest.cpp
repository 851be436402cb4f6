// The reverbs and the Resonator make their buffers only for a module that plays: a bypassed one has no
// state and passes its input through unchanged.

#include "PatchPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test
{
namespace
{
constexpr std::int32_t hostId = 1, moduleId = 2;

TEST (BypassedReverbs, HaveNoStateAndPassTheirInput)
{
    for (const Kind kind :
         {kinds::resonator, kinds::diffuser, kinds::roomReverb, kinds::hallReverb, kinds::springReverb})
        for (const bool bypassed : {true, false})
        {
            SCOPED_TRACE (testing::Message() << kind << (bypassed ? " bypassed" : " playing"));
            PatchPlayer player (48000.0);
            player.add (hostId, kinds::audioInput);
            player.add (moduleId, kind).bypassed = bypassed;
            player.connect (hostId, 0, moduleId, 0);
            player.start();
            player.hostLeft.resize (256);
            for (size_t i = 0; i < player.hostLeft.size(); ++i)
                player.hostLeft[i] = 0.5f * std::sin (0.05f * (float)i);
            const auto out = player.record (moduleId, 0, 256);
            EXPECT_EQ (player.node (moduleId)->runtime->hasKindState(), !bypassed);
            if (bypassed)
            {
                EXPECT_EQ (out, player.hostLeft);
            }
        }
}
} // namespace
} // namespace tessivane::test
