// The cable drag on its own: how a press becomes a cable that shows, what the release does with it,
// which cable a drop re-routes, and the one undo step, against a host that records what it was asked.
#include "ui/canvas/CableDrag.h"

#include "model/Patch.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tessivane::test::cable_drag
{
namespace
{
// The flags mark the ends, `true` for the output and `false` for the input. The tests compare
// cables by value, so two calls with the same numbers name the same cable.
Cable cable (int fromModule, int toModule, int toPort = 0)
{
    return {{fromModule, 0, true}, {toModule, toPort, false}};
}

// Answers the drag from plain fields that a test sets beforehand, and records what the drag asks
// for. Connecting and disconnecting leave `patch` untouched, so every drag within a test starts
// from the same cables.
struct RecordingHost final : CableDragHost
{
    const Patch& patchNow() const override { return patch; }
    // The distance has to be exceeded, not just reached: a drag of 4.0 stays a press, while 4.5
    // makes the cable live.
    float liveDistance() const override { return 4.0f; }
    double now() const override { return clock; }
    // The point is ignored, which is why the tests can release at `{}`: the drop lands on whatever
    // `target` holds, and an empty `target` means no socket there.
    std::optional<Endpoint> dropTargetAt (juce::Point<float>) override { return target; }
    bool isOverModule (juce::Point<float>) const override { return overModule; }
    void openUndoStep() override { ++opened; }
    void closeUndoStep() override { ++closed; }
    // Reports success every time, so these tests cover only connections the host accepts.
    bool connect (const Endpoint& from, const Endpoint& to, const std::optional<Cable>& rerouted) override
    {
        connections.push_back ({from, to, rerouted});
        return true;
    }
    void disconnect (const Cable& gone) override { disconnected.push_back (gone); }
    void selectModule (int moduleId) override { selected = moduleId; }
    void showStatus (const juce::String& message) override { status = message; }
    void followPointer (juce::Point<float>) override {}

    struct Connection
    {
        Endpoint from, to;
        std::optional<Cable> rerouted;
    };
    Patch patch;
    double clock = 1000.0;
    std::optional<Endpoint> target;
    // Matters when a release finds no target: false stands for empty space, where a held cable is
    // disconnected, and true for a panel, where the drop is cancelled.
    bool overModule = false;
    // Counters rather than flags, so that a second opening or closing of the undo step would show.
    // Module ids in these tests start at 1, which leaves 0 in `selected` to mean that nothing was
    // selected.
    int opened = 0, closed = 0, selected = 0;
    std::vector<Connection> connections;
    std::vector<Cable> disconnected;
    juce::String status;
};

class CableDragTest : public ::testing::Test
{
protected:
    // Input 0 of module 3 has two cables, with the one from module 2 later in the list, and output
    // 0 of module 1 feeds modules 3 and 4. The expectations about the latest cable depend on this
    // order.
    void SetUp() override { host.patch.cables = {cable (1, 3), cable (2, 3), cable (1, 4)}; }

    RecordingHost host;
    const Endpoint output{1, 0, true};
    const Endpoint input{3, 0, false};
};

TEST_F (CableDragTest, TheCableShowsOncePastTheDistanceInOneUndoStepThatClosesOnce)
{
    auto drag = CableDrag::fromSocket (host, output);
    drag->drag (4.0f);
    EXPECT_FALSE (drag->isLive());
    EXPECT_TRUE (drag->movesOnLift());
    EXPECT_FALSE (drag->showsCable());
    EXPECT_EQ (host.opened, 0);

    drag->drag (4.5f);
    drag->drag (30.0f);
    EXPECT_TRUE (drag->isLive());
    EXPECT_TRUE (drag->showsCable());
    EXPECT_EQ (drag->source(), output);
    EXPECT_EQ (host.opened, 1);
    // Each call also moves the reference time. The cable showed at clock 1000, so 1030 gives 30,
    // and the next call counts from 1030, so 1050 gives 20. Swapping or repeating these lines
    // changes the results.
    EXPECT_EQ (drag->edgeScrollInterval (1030.0), 30.0) << "edge scrolling counts from the moment the cable showed";
    EXPECT_EQ (drag->edgeScrollInterval (1050.0), 20.0);

    drag->cancel();
    drag->cancel();
    EXPECT_EQ (host.closed, 1);
}

TEST_F (CableDragTest, ADragOutOfAnInputLiftsItsLatestCableAndADropOnNothingDisconnectsIt)
{
    // Both (1, 3) and (2, 3) end at this input. The drag takes the later one in the patch, and its
    // fixed end becomes output 0 of module 2.
    auto drag = CableDrag::fromSocket (host, input);
    drag->drag (10.0f);
    ASSERT_EQ (drag->cableWithMovingEnds(), cable (2, 3));
    EXPECT_EQ (drag->source(), (Endpoint{2, 0, true})) << "the cable now hangs from its source";
    EXPECT_EQ (drag->liftedCable(), cable (2, 3));
    EXPECT_EQ (drag->repluggedCable(), cable (2, 3));
    EXPECT_EQ (host.status, "Drop on an output to add a source, on an input to move this wire, or on empty space to "
                            "disconnect.");

    // Nearing its input, the cable hangs from there instead, once.
    EXPECT_TRUE (drag->holdEnd (input));
    EXPECT_FALSE (drag->holdEnd (input));
    EXPECT_EQ (drag->repluggedCable(), std::nullopt);
    // Hanging the cable from its output again counts as a change, so the answer is true once more.
    // The release below then finds neither a socket nor a panel, which disconnects the lifted
    // cable.
    EXPECT_TRUE (drag->holdEnd ({2, 0, true}));

    EXPECT_TRUE (drag->release ({}));
    EXPECT_EQ (host.disconnected, std::vector<Cable>{cable (2, 3)});
    EXPECT_EQ (host.status, "Wire disconnected.");
    EXPECT_TRUE (host.connections.empty());
}

TEST_F (CableDragTest, ANewPressForgetsThePressedInputSoAMoveMakesANewCable)
{
    auto drag = CableDrag::fromSocket (host, input);
    // Without this call the move would lift cable (2, 3), as in the test above. With it the input
    // itself is the source of a new cable, and the patch's cables stay where they are.
    drag->newPress();
    drag->drag (10.0f);
    EXPECT_EQ (drag->source(), input);
    EXPECT_EQ (drag->liftedCable(), std::nullopt);
}

// What each kind of drag re-routes on a drop, and what a release that never moved does.
TEST_F (CableDragTest, TheReleaseConnectsReroutesOrWaitsByHowTheDragBegan)
{
    struct Case
    {
        const char* name;
        // A factory rather than a finished drag, so that each drag is created inside the loop,
        // after the host has been set up for its case.
        std::function<std::unique_ptr<CableDrag>()> start;
        bool moved;
        std::optional<Endpoint> target;
        bool over;                    // the release ends the drag
        std::optional<Endpoint> from; // the connection asked for, if any
        std::optional<Cable> rerouted;
    };
    const Endpoint otherInput{4, 1, false}, otherOutput{5, 0, true};
    // The connection runs from the end that stays put to the drop target, so `from` can be an
    // input. Taking cable (1, 4) at its output leaves {4, 0, false} fixed, and the drop on {5, 0,
    // true} asks for a connection from that input to that output, re-routing (1, 4).
    const std::vector<Case> cases{
        {"a tap waits for its second socket", [&] { return CableDrag::fromSocket (host, output); }, false, otherInput,
         false, std::nullopt, std::nullopt},
        {"a new cable", [&] { return CableDrag::fromSocket (host, output); }, true, otherInput, true, output,
         std::nullopt},
        {"a lifted cable moves to another input", [&] { return CableDrag::fromSocket (host, input); }, true, otherInput,
         true, Endpoint{2, 0, true}, cable (2, 3)},
        {"a plug not moved stays", [&] { return CableDrag::fromPicker (host, output, cable (1, 4)); }, false,
         otherInput, true, std::nullopt, std::nullopt},
        {"a plug taken at its output moves to another output",
         [&] { return CableDrag::fromPicker (host, output, cable (1, 4)); }, true, otherOutput, true,
         Endpoint{4, 0, false}, cable (1, 4)},
        {"a new cable from the picker", [&] { return CableDrag::fromPicker (host, output, std::nullopt); }, true,
         otherInput, true, output, std::nullopt},
        {"a re-sourced cable not moved stays", [&] { return CableDrag::movingSource (host, output, cable (1, 3)); },
         false, otherOutput, true, std::nullopt, std::nullopt},
        {"a re-sourced cable", [&] { return CableDrag::movingSource (host, output, cable (1, 3)); }, true, otherOutput,
         true, input, cable (1, 3)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        host.connections.clear();
        host.target = c.target;
        auto drag = c.start();
        if (c.moved)
            drag->drag (10.0f);
        EXPECT_EQ (drag->release ({}), c.over);
        // Must be an ASSERT, because the lines below index the first connection. A failure here
        // leaves the whole test, so later cases do not run.
        ASSERT_EQ (host.connections.size(), c.from.has_value() ? 1u : 0u);
        if (c.from.has_value())
        {
            EXPECT_EQ (host.connections[0].from, *c.from);
            EXPECT_EQ (host.connections[0].to, *c.target);
            EXPECT_EQ (host.connections[0].rerouted, c.rerouted);
        }
        // The tap case is still waiting for its second socket at this point, so it has to be ended
        // here before the next case starts.
        drag->cancel();
    }
}

TEST_F (CableDragTest, AReSourcedCableSelectsItsModuleAndHangsFromItsInput)
{
    // The cable counts as lifted from the start, but `repluggedCable` stays empty until the drag
    // passes the live distance. Only then is module 1, the one with the pressed output, selected.
    auto drag = CableDrag::movingSource (host, output, cable (1, 3));
    EXPECT_EQ (drag->liftedCable(), cable (1, 3));
    EXPECT_EQ (drag->repluggedCable(), std::nullopt) << "a picker left the cable in until it moved";
    drag->drag (10.0f);
    EXPECT_EQ (host.selected, 1);
    EXPECT_EQ (drag->source(), input);
    EXPECT_EQ (drag->repluggedCable(), cable (1, 3));
    EXPECT_EQ (host.status, "Drop on another output to change this cable's source. Escape cancels.");
}

TEST_F (CableDragTest, APlugDroppedOnEmptySpaceDisconnectsButOnAPanelIsCancelled)
{
    for (const bool overModule : {false, true})
    {
        SCOPED_TRACE (overModule);
        host.disconnected.clear();
        host.overModule = overModule;
        // The picker names the cable to move, so this drag holds (1, 3) although (2, 3) is the
        // later cable at the same input. Taken at its input, it hangs from its output.
        auto drag = CableDrag::fromPicker (host, input, cable (1, 3));
        EXPECT_EQ (drag->source(), output);
        drag->drag (10.0f);
        EXPECT_EQ (host.status, "Drop on a compatible socket to move this plug, or on empty space to disconnect.");
        EXPECT_TRUE (drag->release ({}));
        EXPECT_EQ (host.disconnected.size(), overModule ? 0u : 1u);
        EXPECT_EQ (host.status, overModule ? "Connection cancelled." : "Wire disconnected.");
    }
}

TEST_F (CableDragTest, TouchingTheSourceAgainCancelsOnALiftButStillDragsTheCable)
{
    auto lifted = CableDrag::fromSocket (host, output);
    // A release without movement leaves the drag waiting for a second socket. Pressing the source
    // again turns the next unmoved release into a cancel, which ends the drag with nothing
    // connected.
    EXPECT_FALSE (lifted->release ({}));
    lifted->pressSourceAgain();
    EXPECT_TRUE (lifted->release ({}));
    EXPECT_TRUE (host.connections.empty());

    host.target = input;
    auto dragged = CableDrag::fromSocket (host, output);
    EXPECT_FALSE (dragged->release ({}));
    dragged->pressSourceAgain();
    // Moving past the live distance overrides the cancel that the second press prepared, so this
    // release connects to `target`. The earlier release had the same target but no movement, and
    // connected nothing.
    dragged->drag (10.0f);
    EXPECT_TRUE (dragged->release ({}));
    ASSERT_EQ (host.connections.size(), 1u);
    EXPECT_EQ (host.connections[0].to, input);
}

TEST_F (CableDragTest, TheDragAnswersForTheCablesItHolds)
{
    auto drag = CableDrag::fromPicker (host, output, cable (1, 4));
    EXPECT_TRUE (drag->anyHeldCable ([] (const Cable& held) { return held == cable (1, 4); }));
    EXPECT_FALSE (drag->anyHeldCable ([] (const Cable& held) { return held == cable (1, 3); }));
    // Two cables leave this output, yet a drag begun there holds neither of them, so even a
    // predicate that accepts everything gets false.
    EXPECT_FALSE (CableDrag::fromSocket (host, output)->anyHeldCable ([] (const Cable&) { return true; }));
}
} // namespace
} // namespace tessivane::test::cable_drag
