// The gesture router on its own: one gesture at a time, the pointer carried to it alone, a release
// that ends it or leaves it waiting, and a cancel; and the cable drag and a face gesture as its
// gestures, through their thin wrappers.
#include "ui/canvas/RoutedGestures.h"

#include "model/Module.h"
#include "model/Patch.h"
#include "support/NullFaceGestureHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessivane::test::gesture_router
{
namespace
{
// A gesture that writes what happened to it into a shared log.
struct LoggedGesture final : CanvasGesture
{
    LoggedGesture (std::string gestureName, std::vector<std::string>& sharedLog, bool waits = false)
        : name (std::move (gestureName))
        , log (sharedLog)
        , waitsAfterRelease (waits)
    {
    }

    void drag (const GesturePointer& pointer) override
    {
        log.push_back (name + " drag " + std::to_string (pointer.travelled));
    }
    bool release (const GesturePointer&) override
    {
        log.push_back (name + " release");
        return !waitsAfterRelease;
    }
    void cancel() override { log.push_back (name + " cancel"); }
    bool movesOnLift() const noexcept override { return waitsAfterRelease; }

    std::string name;
    std::vector<std::string>& log;
    bool waitsAfterRelease;
};

GesturePointer travelled (int pixels)
{
    GesturePointer pointer;
    pointer.travelled = pixels;
    pointer.position = {(float)pixels, 0.0f};
    return pointer;
}
} // namespace

TEST (GestureRouter, OneGestureRunsAtATimeAndAStartCancelsTheOneBefore)
{
    std::vector<std::string> log;
    GestureRouter router;
    EXPECT_FALSE (router.drag (travelled (1))) << "no gesture, no drag";
    EXPECT_FALSE (router.release (travelled (1)));

    auto& first = router.start (std::make_unique<LoggedGesture> ("first", log));
    EXPECT_EQ (router.find<LoggedGesture>(), &first);
    EXPECT_TRUE (router.drag (travelled (3)));
    router.start (std::make_unique<LoggedGesture> ("second", log));
    router.drag (travelled (5));
    EXPECT_EQ (log, (std::vector<std::string>{"first drag 3", "first cancel", "second drag 5"}));
    EXPECT_EQ (router.find<CableDragGesture>(), nullptr) << "the running gesture is found by its own type only";
}

TEST (GestureRouter, AReleaseEndsTheGestureUnlessItWaitsAndAWaitingGestureStepsAsideForTheNext)
{
    std::vector<std::string> log;
    GestureRouter router;
    auto& over = router.start (std::make_unique<LoggedGesture> ("over", log));
    EXPECT_TRUE (router.release (travelled (0)));
    EXPECT_FALSE (router.isRunning());
    EXPECT_EQ (router.find<LoggedGesture>(), nullptr) << "a gesture that is over is gone";
    (void)over;

    // A tap that waits for a further press: no longer running, still found, and still driven by a drag
    // while nothing else runs.
    auto& tap = router.start (std::make_unique<LoggedGesture> ("tap", log, true));
    router.release (travelled (0));
    EXPECT_FALSE (router.isRunning());
    EXPECT_EQ (router.find<LoggedGesture>(), &tap);
    EXPECT_TRUE (router.movesOnLift());
    router.drag (travelled (2));

    // Another gesture runs meanwhile and takes the pointer; ending it leaves the tap waiting.
    auto& other = router.start (std::make_unique<LoggedGesture> ("other", log));
    EXPECT_EQ (router.find<LoggedGesture>(), &other) << "the running gesture is found first";
    router.drag (travelled (3));
    router.cancel();
    EXPECT_EQ (router.find<LoggedGesture>(), &tap);

    // The waiting gesture ends by its own release or cancel.
    EXPECT_FALSE (router.release (tap, travelled (4))) << "it waits again";
    EXPECT_EQ (router.find<LoggedGesture>(), &tap);
    router.cancel (tap);
    EXPECT_EQ (router.find<LoggedGesture>(), nullptr);
    EXPECT_EQ (log, (std::vector<std::string>{"over release", "tap release", "tap drag 2", "other drag 3",
                                              "other cancel", "tap release", "tap cancel"}));
}

TEST (GestureRouter, ASecondGestureThatWaitsCancelsTheOneThatWaitedBefore)
{
    std::vector<std::string> log;
    GestureRouter router;
    router.start (std::make_unique<LoggedGesture> ("first", log, true));
    router.release (travelled (0));
    auto& second = router.start (std::make_unique<LoggedGesture> ("second", log, true));
    router.release (travelled (0));
    EXPECT_EQ (router.find<LoggedGesture>(), &second);
    EXPECT_EQ (log, (std::vector<std::string>{"first release", "second release", "first cancel"}));
}

TEST (GestureRouter, ACancelSeesWhatRunsAfterItAndADropEndsAGestureSilently)
{
    // What the router runs while a gesture cancels: nothing after a cancel, the new gesture after a start.
    struct Watch final : CanvasGesture
    {
        Watch (GestureRouter& owner, int& flag)
            : router (owner)
            , seen (flag)
        {
        }
        void drag (const GesturePointer&) override {}
        bool release (const GesturePointer&) override { return true; }
        void cancel() override { seen = router.isRunning() ? 1 : 0; }
        bool movesOnLift() const noexcept override { return false; }
        GestureRouter& router;
        int& seen;
    };
    std::vector<std::string> log;
    GestureRouter router;
    int seen = -1;
    router.start (std::make_unique<Watch> (router, seen));
    router.cancel();
    EXPECT_EQ (seen, 0) << "a cancelled gesture is no longer running while it cancels";
    router.start (std::make_unique<Watch> (router, seen));
    auto& next = router.start (std::make_unique<LoggedGesture> ("next", log));
    EXPECT_EQ (seen, 1) << "the gesture that takes over is in place while the old one cancels";
    EXPECT_EQ (router.find<LoggedGesture>(), &next);

    router.drop();
    EXPECT_FALSE (router.isRunning());
    EXPECT_TRUE (log.empty()) << "a drop neither releases nor cancels";
}

namespace
{
struct QuietCableHost final : CableDragHost
{
    const Patch& patchNow() const override { return patch; }
    float liveDistance() const override { return 4.0f; }
    double now() const override { return 0.0; }
    std::optional<Endpoint> dropTargetAt (juce::Point<float>) override { return target; }
    bool isOverModule (juce::Point<float>) const override { return false; }
    void openUndoStep() override { ++opened; }
    void closeUndoStep() override { ++closed; }
    bool connect (const Endpoint&, const Endpoint&, const std::optional<Cable>&) override { return ++connected > 0; }
    void disconnect (const Cable&) override {}
    void selectModule (int) override {}
    void showStatus (const juce::String&) override {}
    void followPointer (juce::Point<float>) override {}

    Patch patch;
    std::optional<Endpoint> target;
    int opened = 0, closed = 0, connected = 0;
};
} // namespace

TEST (GestureRouter, TheCableDragIsAGestureThatConnectsOnReleaseOrWaitsAfterATap)
{
    QuietCableHost host;
    GestureRouter router;
    const Endpoint output{1, 0, true}, input{2, 0, false};

    // A tap: the cable waits for its second socket.
    auto& tapped = router.start (std::make_unique<CableDragGesture> (CableDrag::fromSocket (host, output)));
    EXPECT_TRUE (router.movesOnLift()) << "a touch lifted before the cable showed still drags it";
    router.drag (travelled (2));
    router.release (travelled (2));
    EXPECT_FALSE (router.isRunning());
    EXPECT_EQ (router.find<CableDragGesture>(), &tapped);
    EXPECT_EQ (host.opened, 0);

    // A drag far enough shows the cable; the release on a socket connects it and ends the drag in one
    // closed undo step.
    router.drag (travelled (30));
    EXPECT_TRUE (tapped.cable().isLive());
    EXPECT_EQ (host.opened, 1);
    host.target = input;
    EXPECT_TRUE (router.release (tapped, travelled (30)));
    EXPECT_EQ (router.find<CableDragGesture>(), nullptr);
    EXPECT_EQ (host.connected, 1);
    EXPECT_EQ (host.closed, 1);
}

namespace
{
struct QuietFaceHost final : NullFaceGestureHost
{
    PatchDocument& document() override { std::abort(); }
};

// A face gesture that keeps the pointers it was given and asks, at its release, whether the canvas
// still sees it.
struct KeptFaceGesture final : FaceGesture
{
    KeptFaceGesture (FaceGestureHost& host, const Module& module, FaceGestureRun*& wrapper, bool& shownAtRelease)
        : FaceGesture (host, module)
        , run (wrapper)
        , visibleDuringRelease (shownAtRelease)
    {
    }
    void drag (const FacePointer& pointer) override { dragged.push_back (pointer); }
    void release (const FacePointer&) override { visibleDuringRelease = run != nullptr && run->face() != nullptr; }
    bool movesOnLift() const noexcept override { return true; }

    FaceGestureRun*& run;
    std::vector<FacePointer> dragged;
    bool& visibleDuringRelease;
};
} // namespace

TEST (GestureRouter, AFaceGestureGetsTheFacePointerAndIsNoLongerShownOnceItsReleaseBegins)
{
    QuietFaceHost host;
    Module module;
    module.id = 5;
    FaceGestureRun* run = nullptr;
    bool shownAtRelease = true;
    auto face = std::make_unique<KeptFaceGesture> (host, module, run, shownAtRelease);
    auto& kept = *face;
    GestureRouter router;
    run = &router.start (std::make_unique<FaceGestureRun> (std::move (face)));
    EXPECT_EQ (run->face(), &kept);
    EXPECT_TRUE (router.movesOnLift());

    GesturePointer pointer;
    pointer.position = {12.0f, 7.0f};
    pointer.shift = true;
    pointer.time = 1234.0;
    pointer.finger = 2;
    router.drag (pointer);
    ASSERT_EQ (kept.dragged.size(), 1u);
    EXPECT_EQ (kept.dragged[0].position, pointer.position);
    EXPECT_TRUE (kept.dragged[0].shift);
    EXPECT_EQ (kept.dragged[0].time, 1234.0);
    EXPECT_EQ (kept.dragged[0].finger, 2);

    router.release (pointer);
    EXPECT_FALSE (shownAtRelease) << "what a face shows of its gesture ends as the release begins";
    EXPECT_FALSE (router.isRunning());
}
} // namespace tessivane::test::gesture_router
