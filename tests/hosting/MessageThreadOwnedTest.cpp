// Objects of a hosted plug-in that the audio side may release last, deleted on the message thread.

#include "hosting/MessageThreadOwned.h"
#include "ui/PumpUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace message_thread_owned_test
{
namespace
{
struct Watched
{
    static inline std::atomic<int> deletions{0};
    static inline std::atomic<bool> deletedOnMessageThread{false};

    ~Watched()
    {
        deletedOnMessageThread = juce::MessageManager::existsAndIsCurrentThread();
        ++deletions;
    }
};

// Drops the last owner on a thread of its own.
void releaseElsewhere (std::shared_ptr<Watched> owned)
{
    std::thread ([held = std::move (owned)]() mutable { held.reset(); }).join();
}

TEST (MessageThreadOwned, ALastReleaseElsewhereDeletesOnTheMessageThread)
{
    Watched::deletions = 0;
    releaseElsewhere (tessivane::messageThreadOwned (new Watched()));
    EXPECT_EQ (Watched::deletions, 0) << "deleted on the releasing thread";
    ASSERT_TRUE (tessivane::test::pumpUntil ([] { return Watched::deletions == 1; }));
    EXPECT_TRUE (Watched::deletedOnMessageThread);

    auto onThisThread = tessivane::messageThreadOwned (new Watched());
    onThisThread.reset();
    EXPECT_EQ (Watched::deletions, 2) << "a release on the message thread deletes at once";
}

// A host that unloads the plug-in ends its message loop with the deletion still queued: the object
// goes with the message instead of staying allocated for the rest of the host's session.
TEST (MessageThreadOwnedDeathTest, ADeletionStillQueuedWhenTheMessageLoopEndsIsNotLost)
{
    const auto style = GTEST_FLAG_GET (death_test_style);
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            Watched::deletions = 0;
            releaseElsewhere (tessivane::messageThreadOwned (new Watched()));
            juce::MessageManager::deleteInstance();
            std::_Exit (Watched::deletions == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
    GTEST_FLAG_SET (death_test_style, style);
}
} // namespace
} // namespace message_thread_owned_test
