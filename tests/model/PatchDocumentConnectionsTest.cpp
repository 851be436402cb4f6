/*
 * Plugs and unplugs cables through the document and checks the resulting cable list, the returned
 * message and the trace of undo depth and engine calls. A connection that would close a loop
 * without a delay comes back as a message plus a request object, which addFeedbackDelay later
 * answers with either a delayed cable or an inserted delay module. Such a request is good for one
 * state of the patch, so it has to be answered before anything else is edited. Refused calls are
 * checked by comparing whole traces, which must be equal before and after.
 */
#include "DocumentTestSupport.h"
#include "WiringTestSupport.h"

#include "model/ModulePlacement.h"
#include "model/PatchLimits.h"

namespace tessivane::test::patch_document_connections
{
namespace
{
const juce::String needsDelayMessage ("This feedback loop needs a sample delay.");
const juce::String pathChangedMessage ("The feedback path changed. Patch the cable again.");

// The last field tells the two ends apart: true marks an output, false an input. Port numbers
// count separately on each side, so output 0 and input 0 of a module are different endpoints.
Endpoint output (int module, int port)
{
    return {module, port, true};
}
Endpoint input (int module, int port)
{
    return {module, port, false};
}

// Every test here starts from the same patch of modules 1, 2 and 3, whose cables are 1.0 -> 2.0 at
// index 0 and 2.0 -> 3.0 at index 1.
class Connect : public DocumentTest
{
protected:
    void SetUp() override { install (threeModulePatch()); }
};

TEST_F (Connect, JoinsAnOutputToAnInputWhicheverEndTheDragStarted)
{
    const auto before = trace();

    // The input is handed over first, yet the stored cable must still run from output 2.1 to input
    // 3.1. No moved cable is named, so this adds one at the end of the list.
    EXPECT_EQ (document.connect (input (3, 1), output (2, 1), std::nullopt), "");

    EXPECT_EQ (state().patch.cables.back(), cable (2, 1, 3, 1));
    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1);
}

TEST_F (Connect, ReplugsMergesAndNoticesVanishedCables)
{
    // Held as a copy, because connect finds the dragged cable by its value and the list changes
    // further down.
    const auto first = state().patch.cables[0]; // 1.0 -> 2.0

    // Back where it came from: nothing happens.
    auto before = trace();
    EXPECT_EQ (document.connect (output (1, 0), input (2, 0), first), "");
    EXPECT_EQ (trace(), before);

    // Onto a connection that another cable already makes: the moved cable merges into it.
    document.connect (output (1, 0), input (2, 3), std::nullopt);
    const auto second = state().patch.cables.back();
    // The list goes from three cables to two: the moved one leaves index 0 and no second copy of
    // 1.0 -> 2.3 appears.
    EXPECT_EQ (document.connect (output (1, 0), input (2, 3), first), "");
    EXPECT_EQ (state().patch.cables, (std::vector<Cable>{cable (2, 0, 3, 0), second}));

    // The cable being dragged was removed meanwhile.
    before = trace();
    // The merge above already took this cable out of the patch, so naming it as the moved one no
    // longer matches anything.
    EXPECT_EQ (document.connect (output (1, 0), input (3, 1), first),
               "The original connection changed while dragging.");
    EXPECT_EQ (trace(), before);
}

TEST_F (Connect, AMovedCableKeepsItsFeedbackFlag)
{
    auto patch = threeModulePatch();
    // A cable from module 2 into itself is a loop, which the patch accepts because the fifth
    // argument marks it as delayed.
    patch.cables.push_back (cable (2, 1, 2, 3, true));
    install (patch);

    // Moving the source from 2.1 to 2.0 leaves a loop on module 2. If the flag got lost on the
    // way, the connection would need a delay again and the move would be refused.
    EXPECT_EQ (document.connect (output (2, 0), input (2, 3), cable (2, 1, 2, 3, true)), "");
    EXPECT_EQ (state().patch.cables.back(), cable (2, 0, 2, 3, true));
}

TEST_F (Connect, PassesOnTheMessagesOfThePatchRules)
{
    const auto before = trace();
    // Two inputs can't form a cable. The text of the rule must reach the caller unchanged, and the
    // refusal must leave no undo entry behind.
    EXPECT_EQ (document.connect (input (2, 1), input (3, 1), std::nullopt), "Connect an output to an input.");
    EXPECT_EQ (trace(), before);
}

TEST_F (Connect, ASelfLoopIsRefusedWithARequestThatDescribesIt)
{
    const auto before = trace();
    std::optional<FeedbackConnection> request;

    EXPECT_EQ (document.connect (output (2, 0), input (2, 0), std::nullopt, &request), needsDelayMessage);

    EXPECT_EQ (trace(), before);
    ASSERT_TRUE (request.has_value());
    EXPECT_EQ (request->connection, cable (2, 0, 2, 0));
    EXPECT_FALSE (request->movedCable.has_value());
    EXPECT_EQ (request->sources, std::vector<Endpoint>{output (1, 0)}); // the oscillator already feeds it
    EXPECT_EQ (request->version, document.version.load());
    // The request records the instance token of each module it depends on: module 2, which loops,
    // and module 1, which already feeds the same input. An id alone would not reveal that a module
    // had been replaced.
    const std::map<int, std::uint64_t> tokens{{1, *document.moduleInstanceToken (1)},
                                              {2, *document.moduleInstanceToken (2)}};
    EXPECT_EQ (request->moduleTokens, tokens);

    // Without a place for the request the message still comes back.
    EXPECT_EQ (document.connect (output (2, 0), input (2, 0), std::nullopt), needsDelayMessage);
}

// Uses the three-module patch of its base class and adds the first half of the exchange, a refusal
// that yields a request.
class FeedbackDelay : public Connect
{
protected:
    FeedbackConnection refuse (Endpoint from, Endpoint to)
    {
        std::optional<FeedbackConnection> request;
        EXPECT_EQ (document.connect (from, to, std::nullopt, &request), needsDelayMessage);
        // If no request was filled in, an empty one is returned, so the test reports failed
        // expectations instead of reading an empty optional.
        return request.value_or (FeedbackConnection{});
    }
};

TEST_F (FeedbackDelay, ADelayedCableClosesTheLoopInOneEdit)
{
    const auto request = refuse (output (2, 0), input (2, 0));
    // Taken after the refusal, so the differences below belong to addFeedbackDelay alone.
    const auto before = trace();

    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayedCable), "");

    // This placement solves the loop with the flag on the cable itself, so the module count stays
    // at three.
    EXPECT_EQ (state().patch.cables.back(), cable (2, 0, 2, 0, true));
    EXPECT_EQ (state().patch.modules.size(), 3u);
    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1);
}

struct DelayModuleCase
{
    int inputPort; // of the filter: 0 is "L", 3 is "R"
    int channel;   // of the Feedback Delay
};

// GoogleTest finds this overload by argument type and uses it to describe the case in its output
// instead of dumping the bytes of the struct.
void PrintTo (const DelayModuleCase& c, std::ostream* os)
{
    *os << "filter input " << c.inputPort;
}

class FeedbackDelayModule : public FeedbackDelay, public ::testing::WithParamInterface<DelayModuleCase>
{
};

TEST_P (FeedbackDelayModule, RoutesTheLoopThroughASilentOneSampleDelayBelowTheModule)
{
    const auto [inputPort, channel] = GetParam();
    const auto filterBefore = module (2);
    const auto request = refuse (output (2, 0), input (2, inputPort));
    // The patch and the filter are kept as they were before the edit, because the expected
    // position is worked out from a patch that doesn't hold the delay yet.
    const auto trialPatch = state().patch;

    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayModule), "");

    const auto live = state().patch;
    ASSERT_EQ (live.modules.size(), 4u);
    const auto delay = live.modules.back();
    EXPECT_EQ (delay.kind, kinds::feedbackDelay);
    // The modules had ids 1 to 3, so the new one gets 4.
    EXPECT_EQ (delay.id, 4);
    EXPECT_EQ (delay.parameters[1], 0.0f); // Level
    EXPECT_EQ (delay.parameters[2], 1.0f); // Time (Samples)
    EXPECT_EQ (delay.parameters[3], 1.0f); // Unit: samples
    EXPECT_EQ (juce::Point<float> (delay.x, delay.y), feedbackDelayPosition (trialPatch, filterBefore));
    EXPECT_GT (delay.y, filterBefore.y);

    // The refused cable itself is not stored; two cables through module 4 replace it, after the
    // two that were there. For the case {3, 1} they are 2.0 -> 4.1 and 4.1 -> 2.3. Neither carries
    // the feedback flag, since the module supplies the delay.
    const std::vector<Cable> expected{cable (1, 0, 2, 0), cable (2, 0, 3, 0), cable (2, 0, 4, channel),
                                      cable (4, channel, 2, inputPort)};
    EXPECT_EQ (live.cables, expected);
}

// One case per channel: filter input 0 goes through channel 0 of the delay, filter input 3 through
// channel 1.
INSTANTIATE_TEST_SUITE_P (Channels, FeedbackDelayModule,
                          ::testing::Values (DelayModuleCase{0, 0}, DelayModuleCase{3, 1}));

TEST_F (FeedbackDelay, AnAnswerToAPatchThatMovedOnIsRefused)
{
    const auto request = refuse (output (2, 0), input (2, 0));

    // An undo moves the version on, even though the loop would still be valid.
    document.connect (output (2, 1), input (3, 1), std::nullopt);
    // The cables are now the same as when the request was made, so comparing patches would find no
    // difference; the version number does.
    document.undo();
    auto before = trace();
    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayedCable), pathChangedMessage);
    EXPECT_EQ (trace(), before);

    // Another source plugged into the same input while the user decided.
    const auto fresh = refuse (output (2, 0), input (2, 0));
    const auto id = document.add (kinds::oscillator, {0.0f, 800.0f}, std::nullopt, false, 0, false);
    ASSERT_EQ (document.connect (output (id, 0), input (2, 0), std::nullopt), "");
    before = trace();
    EXPECT_EQ (document.addFeedbackDelay (fresh, FeedbackDelayPlacement::delayModule), pathChangedMessage);
    EXPECT_EQ (trace(), before);
}

TEST_F (FeedbackDelay, AReplacedModuleMakesTheRequestStale)
{
    const auto request = refuse (output (2, 0), input (2, 0));
    auto forged = request;
    // Key 2 is already in the map, so this alters the recorded token rather than adding an entry.
    // Version and connection still match, which leaves the token as the one thing that can cause
    // the refusal.
    forged.moduleTokens[2] += 100; // as if module 2 had been replaced by another with the same id

    EXPECT_EQ (document.addFeedbackDelay (forged, FeedbackDelayPlacement::delayedCable), pathChangedMessage);
    // The untouched request still works, so a refusal neither uses it up nor moves the version on.
    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayedCable), "");
}

TEST_F (FeedbackDelay, ALoopThatIsGoneIsReportedAsAChangedPath)
{
    // A request for a connection that never needed a delay.
    FeedbackConnection request;
    // Version and tokens are current, so the request is not stale. It is turned down because 2.1
    // -> 3.1 closes no loop and there is nothing to delay.
    request.connection = cable (2, 1, 3, 1);
    request.version = document.version.load();
    request.moduleTokens = {{2, *document.moduleInstanceToken (2)}, {3, *document.moduleInstanceToken (3)}};

    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayedCable), pathChangedMessage);
}

TEST_F (FeedbackDelay, AFullPatchHasNoRoomForTheDelayModule)
{
    auto patch = threeModulePatch();
    // Ids 4 up to the limit join the three existing modules, which fills the patch exactly. They
    // sit in rows of sixteen, 400 apart, well below the others: id 17 lands at x 400, y 2400.
    for (int id = 4; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (
            makeCatalogueModule (id, kinds::vca, (float)(id % 16) * 400.0f, 2000.0f + (float)(id / 16) * 400.0f));
    install (patch);
    const auto request = refuse (output (2, 0), input (2, 0));
    const auto before = trace();

    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayModule),
               "There is no room in this patch for a Feedback Delay and its cables.");
    EXPECT_EQ (trace(), before);

    // The delayed cable needs no module.
    EXPECT_EQ (document.addFeedbackDelay (request, FeedbackDelayPlacement::delayedCable), "");
}

class Disconnect : public DocumentTest
{
};

TEST_F (Disconnect, RemovesOneCableByIndexKeepingTheOrder)
{
    auto patch = threeModulePatch();
    patch.cables.push_back (cable (2, 1, 3, 1));
    install (patch);

    auto before = trace();
    // With three cables the indices run from 0 to 2, so 3 is just past the end and -1 just before
    // the start. Both must pass without an undo entry.
    document.disconnect (3);
    document.disconnect (-1);
    EXPECT_EQ (trace(), before);

    // Takes out 2.0 -> 3.0 from the middle; the cables on either side keep their order.
    document.disconnect (1);
    EXPECT_EQ (state().patch.cables, (std::vector<Cable>{cable (1, 0, 2, 0), cable (2, 1, 3, 1)}));
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);
}

TEST_F (Disconnect, APortLosesAllItsCablesInOneStep)
{
    auto patch = threeModulePatch();
    patch.modules.push_back (makeCatalogueModule (4, kinds::oscillator, 0.0f, 800.0f));
    patch.modules.push_back (makeCatalogueModule (5, kinds::oscillator, 0.0f, 1600.0f));
    // Together with 1.0 -> 2.0 this makes three cables into the same input.
    patch.cables.push_back (cable (4, 0, 2, 0));
    patch.cables.push_back (cable (5, 0, 2, 0));
    install (patch);

    auto before = trace();
    // Nothing is plugged in here, so no empty undo step may appear.
    document.disconnectPort (input (2, 3));
    EXPECT_EQ (trace(), before);

    document.disconnectPort (input (2, 0));
    EXPECT_EQ (state().patch.cables, std::vector<Cable>{cable (2, 0, 3, 0)});
    // Three cables went, but a single undo has to bring them back.
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);

    document.undo();
    // Installs the restored patch afresh, so the output is tested on all four cables again.
    install (state().patch);
    document.disconnectPort (output (2, 0));
    // Only 2.0 -> 3.0 leaves output 2.0. The three cables into input 2.0 stay, although that port
    // has the same module and number.
    EXPECT_EQ (state().patch.cables.size(), 3u);
}
} // namespace
} // namespace tessivane::test::patch_document_connections
