/*
 * Builds the text of the built-in Scala files in memory, once, and hands out the same list from
 * then on. Equal divisions are computed from their number of steps, while just scales are spelled
 * out as ratios. Both go through one function that lays out the file, so they share the same
 * header and line ends.
 */
#include "tuning/FactoryScales.h"

#include <array>
#include <charconv>

namespace tessivane
{
namespace
{
// The description may be empty, as it is for equal divisions. Its blank line must still be
// written, because readers take the first line that is no comment as the description and the next
// as the count.
juce::String scaleFile (const juce::String& fileName, const juce::String& description, int count,
                        const juce::StringArray& pitches)
{
    // The layout Scala's own tools write: a comment naming the file, a description, the count and the
    // pitches, with CR LF line ends.
    juce::StringArray lines{"! " + fileName, "!", description, " " + juce::String (count), "!"};
    lines.addArray (pitches);
    return lines.joinIntoString ("\r\n") + "\r\n";
}

// The decimal point must always appear: the Scala reader takes a pitch with a point as cents and
// one without as a ratio. The conversion ignores the locale, so no decimal comma can slip in.
juce::String fixedFiveDecimals (double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 5);
    jassert (error == std::errc());
    return juce::String (buffer.data(), (size_t)(end - buffer.data()));
}

// Seven steps give 171.42857, 342.85714 and so on up to 1028.57143, then the octave as the exact
// ratio 2/1, which makes seven pitches for a count of seven.
FactoryScaleFile equalDivision (int steps)
{
    juce::StringArray pitches;
    for (int step = 1; step < steps; ++step)
        pitches.add (fixedFiveDecimals (step * 1200.0 / steps));
    pitches.add ("2/1");
    const auto fileName = juce::String (steps) + "edo.scl";
    return {fileName, scaleFile (fileName, {}, steps, pitches)};
}

FactoryScaleFile justScale (const char* fileName, const char* description, const char* ratios)
{
    const auto pitches = juce::StringArray::fromTokens (ratios, " ", {});
    return {fileName, scaleFile (fileName, description, pitches.size(), pitches)};
}

std::vector<FactoryScaleFile> makeFactoryScaleFiles()
{
    std::vector<FactoryScaleFile> files;
    for (int steps : {7, 9, 15, 17, 19, 31})
        files.push_back (equalDivision (steps));

    files.push_back (justScale ("bihexany.scl", "Bihexany: two hexanies joined into one twelve-note scale",
                                "35/33 7/6 5/4 14/11 15/11 3/2 35/22 5/3 7/4 20/11 21/11 2/1"));
    files.push_back (justScale ("carlos_harm.scl", "Carlos Harmonic: twelve harmonics between the 16th and the 30th",
                                "17/16 9/8 19/16 5/4 21/16 11/8 3/2 13/8 27/16 7/4 15/8 2/1"));
    files.push_back (justScale ("grady_centaur.scl", "Centaur: a seven-limit just scale by Kraig Grady",
                                "21/20 9/8 7/6 5/4 4/3 7/5 3/2 14/9 5/3 7/4 15/8 2/1"));
    files.push_back (justScale ("meta_slendro.scl", "Meta-Slendro: a recurrent-series scale after Erv Wilson",
                                "65/64 9/8 37/32 151/128 5/4 21/16 43/32 3/2 49/32 7/4 57/32 2/1"));
    files.push_back (justScale ("riley_albion.scl", "Harp of New Albion: Terry Riley's five-limit just scale",
                                "16/15 9/8 6/5 5/4 4/3 64/45 3/2 8/5 5/3 16/9 15/8 2/1"));
    // These pitches do not rise steadily: 21/16 (about 471 cents) stands before 1323/1024 (about
    // 444 cents). Sorting them would put notes on other keys.
    files.push_back (justScale ("young-lm_piano.scl", "Well-Tuned Piano: La Monte Young's seven-limit tuning",
                                "567/512 9/8 147/128 21/16 1323/1024 189/128 3/2 49/32 7/4 441/256 63/32 2/1"));
    return files;
}
} // namespace

const std::vector<FactoryScaleFile>& factoryScaleFiles()
{
    static const auto files = makeFactoryScaleFiles();
    return files;
}
} // namespace tessivane
