#pragma once

#include <juce_core/juce_core.h>

namespace tessivane::test
{
// A private home for the test process: HOME and the XDG folders point inside it,
// so no test reads or writes the real user's files.
juce::File testHome();

// A fresh empty folder inside the test home.
juce::File makeTemporaryFolder (juce::StringRef prefix);

// Folder of committed fixture files (tests/fixtures).
juce::File fixturesFolder();
} // namespace tessivane::test
