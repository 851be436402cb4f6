#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    // No test fetches the maker's news; a test that wants a feed serves one itself.
    ::setenv ("TESSIVANE_NEWS_ENDPOINT", "", 1);
    // Made before anything asks for a folder; it is removed at exit.
    tessivane::test::testHome();

    // Tests that broadcast changes or start timers need a message manager on this thread.
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
