/*
 * Checks that sanitiseLabel turns a text into a single trimmed line of at most 128 characters.
 */
#include "base/LabelSanitising.h"

#include <gtest/gtest.h>

namespace tessivane::label_sanitising_test
{
namespace
{
TEST (LabelSanitising, LineBreaksAndTabsBecomeSpacesAndEndsAreTrimmed)
{
    EXPECT_EQ (sanitiseLabel ("Lead\tSynth\r\n"), juce::String ("Lead Synth"));
    // Each character becomes its own space; runs inside the label are not collapsed.
    EXPECT_EQ (sanitiseLabel ("A\t\nB"), juce::String ("A  B"));
    EXPECT_EQ (sanitiseLabel ("  padded  "), juce::String ("padded"));
    EXPECT_EQ (sanitiseLabel (""), juce::String());
    EXPECT_EQ (sanitiseLabel (" \t \r\n "), juce::String());
}

TEST (LabelSanitising, KeepsAtMost128CharactersAndTrimsTheCut)
{
    const auto letters = juce::String::repeatedString ("a", 200);
    EXPECT_EQ (sanitiseLabel (letters), letters.substring (0, 128));

    // Characters 120 to 140 (counting from 1) are spaces: the cut at 128 ends inside them.
    const auto spaced = juce::String::repeatedString ("b", 119) + juce::String::repeatedString (" ", 21) +
                        juce::String::repeatedString ("c", 20);
    // The cut leaves 119 letters and 9 spaces. Trimming has to come after it, or those spaces
    // would stay at the end.
    EXPECT_EQ (sanitiseLabel (spaced), juce::String::repeatedString ("b", 119));
}

TEST (LabelSanitising, CountsCharactersNotBytes)
{
    const auto character = juce::String::fromUTF8 ("\xE6\xBC\xA2"); // three bytes in UTF-8
    const auto label = juce::String::repeatedString (character, 128);
    // 128 characters here are 384 bytes, so a limit counted in bytes would shorten this label.
    EXPECT_EQ (sanitiseLabel (label), label);
    EXPECT_EQ (sanitiseLabel (label + character).length(), 128);
}
} // namespace
} // namespace tessivane::label_sanitising_test
