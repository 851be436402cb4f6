/*
 * Tests the reader of Scala scales and keyboard mappings, from their text to a table of note
 * frequencies. scala() wraps the texts in a Definition, and parse() reads it into a table filled
 * with -1, so an entry left unwritten shows up as that value. Pitches are checked as frequencies
 * or as cents between neighbouring notes, failures by their exact message. Line splitting and the
 * reading of tokens and numbers are also tested on their own, and the factory scales go through
 * the same parse().
 */
#include "tuning/ScalaTuning.h"
#include "support/TestEnvironment.h"
#include "tuning/FactoryScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tessivane::scala_tuning_test
{
namespace
{
using orvanta::tuning::Definition;
using orvanta::tuning::ReferenceNote;

const double fifthCents = 1200.0 * std::log2 (1.5);

Definition scala (juce::String scl, juce::String kbm = {}, bool enabled = true)
{
    Definition tuning;
    tuning.enabled = enabled;
    tuning.scl = std::move (scl);
    tuning.kbm = std::move (kbm);
    return tuning;
}

// A scale whose only pitch is `line`: its period is that pitch, so note 70 lies one period above
// note 69 under the default mapping.
juce::String onePitchScale (const juce::String& line)
{
    return "one pitch\n1\n" + line + "\n";
}

double centsBetween (double upper, double lower)
{
    return 1200.0 * std::log2 (upper / lower);
}

struct Parsed
{
    juce::Result result = juce::Result::ok();
    NoteFrequencies table{};
};

Parsed parse (const Definition& tuning)
{
    Parsed parsed;
    parsed.table.fill (-1.0);
    parsed.result = parseScalaTuning (tuning, parsed.table);
    return parsed;
}

TEST (ScalaTuning, EmptyTuningIsEqualTemperament)
{
    const auto parsed = parse (Definition{});
    ASSERT_TRUE (parsed.result.wasOk());
    EXPECT_DOUBLE_EQ (parsed.table[69], 440.0);
    EXPECT_NEAR (parsed.table[60], 261.6255653005986, 1e-9);
    EXPECT_EQ (parsed.table, equalTemperamentFrequencies());
}

TEST (ScalaTuning, ValidScaleSwitchedOffStillGivesEqualTemperament)
{
    const auto parsed = parse (scala (onePitchScale ("3/2"), {}, false));
    ASSERT_TRUE (parsed.result.wasOk());
    EXPECT_EQ (parsed.table, equalTemperamentFrequencies());
}

class FifthSpellings : public ::testing::TestWithParam<const char*>
{
};

TEST_P (FifthSpellings, ReadAsAFifth)
{
    const auto parsed = parse (scala (onePitchScale (GetParam())));
    ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();
    EXPECT_DOUBLE_EQ (parsed.table[69], 440.0);
    // 701.955 is the fifth rounded to three decimals, about 0.0000009 cents short, which 1e-9
    // would refuse; a ratio has no such rounding.
    const auto tolerance = juce::String (GetParam()).containsChar ('.') ? 1e-3 : 1e-9;
    EXPECT_NEAR (centsBetween (parsed.table[70], parsed.table[69]), fifthCents, tolerance);
}

INSTANTIATE_TEST_SUITE_P (Lines, FifthSpellings,
                          ::testing::Values ("3/2", "3/ 2", "3 /2", "3 / 2", "701.955", "3/2 ! fifth", "+3/2",
                                             "\t3/2\t"));

TEST (ScalaTuning, WholeNumberIsARatioOverOne)
{
    // A bare 2 is the ratio 2/1, an octave, and not 2 cents: a pitch needs a decimal point to be
    // read as cents. Note 70 lies one such period above 440 Hz, at 880.
    const auto parsed = parse (scala (onePitchScale ("2")));
    ASSERT_TRUE (parsed.result.wasOk());
    EXPECT_NEAR (parsed.table[70], 880.0, 1e-9);
}

struct FailureCase
{
    const char* name;
    Definition tuning;
    const char* message;
};

void PrintTo (const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class TuningFailures : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P (TuningFailures, ReportTheFirstProblemAndLeaveTheTable)
{
    NoteFrequencies table;
    // The marker lets the loop below prove that a refused tuning writes no entry, not even the
    // degrees read before the bad one.
    table.fill (-1.0);
    const auto result = parseScalaTuning (GetParam().tuning, table);
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), juce::String (GetParam().message));
    for (auto frequency : table)
        ASSERT_EQ (frequency, -1.0);
}

// Scala is on with no scale text, which alone would give "Load a Scala scale first.", so this case
// also shows that the clash of sources is reported first.
Definition bothSources()
{
    Definition tuning;
    tuning.enabled = true;
    tuning.mtsEsp = true;
    return tuning;
}

// The unstated 1/1 is degree 0, so the count of 12 covers degrees 1 to 12, and the last line, 2/1,
// is the period.
const juce::String twelveTone =
    "12-tone\n12\n100.\n200.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n2/1\n";
// A named string at namespace scope because the cases below keep raw pointers into its text, which
// a temporary would leave dangling.
const juce::String incomplete = "The Scala scale needs 1 to 4096 pitches and a complete pitch list.";

// MappingWithoutScale is switched off and still fails, so the texts are checked even when not in
// use. 2147483648 is one above the largest 32-bit signed integer. MissingPitchLine keeps the count
// of 12 but ends after 1100., leaving eleven pitches. UnmappedReference has its middle note at 60
// and its reference at 61, which is key 1 of the two-key map and marked x, so no pitch could carry
// the 440 Hz.
INSTANTIATE_TEST_SUITE_P (
    Definitions, TuningFailures,
    ::testing::Values (
        FailureCase{"BothSources", bothSources(), "Select either Scala or MTS-ESP tuning."},
        FailureCase{"ScalaWithoutScale", scala ({}), "Load a Scala scale first."},
        FailureCase{"MappingWithoutScale", scala ({}, "0\n0\n127\n60\n69\n440\n0\n", false),
                    "Load a Scala scale first."},
        FailureCase{"ZeroNumerator", scala (onePitchScale ("0/1")), "Invalid Scala pitch on degree 1."},
        FailureCase{"ZeroDenominator", scala (onePitchScale ("3/0")), "Invalid Scala pitch on degree 1."},
        FailureCase{"DecimalComma", scala (onePitchScale ("1,5")), "Invalid Scala pitch on degree 1."},
        FailureCase{"Exponent", scala (onePitchScale ("1e3")), "Invalid Scala pitch on degree 1."},
        FailureCase{"HugeCents", scala (onePitchScale ("10000001.0")), "Invalid Scala pitch on degree 1."},
        FailureCase{"RatioOutOfRange", scala (onePitchScale ("2147483648/1")), "Invalid Scala pitch on degree 1."},
        FailureCase{"SecondDegreeBad", scala ("x\n2\n100.0\nabc\n"), "Invalid Scala pitch on degree 2."},
        FailureCase{"MissingPitchLine", scala (twelveTone.upToLastOccurrenceOf ("1100.\n", true, false)),
                    incomplete.toRawUTF8()},
        FailureCase{"CountZero", scala ("x\n0\n"), incomplete.toRawUTF8()},
        FailureCase{"CountTooLarge", scala ("x\n4097\n"), incomplete.toRawUTF8()},
        FailureCase{"NoCountLine", scala ("only a description\n"), incomplete.toRawUTF8()},
        FailureCase{"SixHeaderLines", scala (twelveTone, "0\n0\n127\n60\n69\n440\n"),
                    "Invalid Scala keyboard mapping header."},
        FailureCase{"LastNoteBelowFirst", scala (twelveTone, "0\n60\n59\n60\n69\n440\n0\n"),
                    "Invalid Scala keyboard mapping header."},
        FailureCase{"ZeroReferenceFrequency", scala (twelveTone, "0\n0\n127\n60\n69\n0\n0\n"),
                    "Invalid Scala keyboard mapping header."},
        FailureCase{"BadMappingEntry", scala (twelveTone, "2\n0\n127\n60\n60\n261.6\n12\n0\n1.5\n"),
                    "Invalid keyboard mapping entry 2."},
        FailureCase{"UnmappedReference", scala (twelveTone, "2\n0\n127\n60\n61\n440\n12\n0\nx\n"),
                    "The keyboard mapping's reference note must be mapped."}));

TEST (ScalaTuning, TextsUpToOneMegabytePass)
{
    // 1024 * 1024 bytes. The padding is one run of exclamation marks after the last pitch, a
    // comment line that adds bytes without changing the scale.
    constexpr int limit = 1048576;
    const juce::String scale = "x\n1\n2/1\n";
    const auto padded = [&scale] (int bytes)
    { return scale + juce::String::repeatedString ("!", bytes - scale.length()); };

    auto atLimit = scala (padded (limit));
    ASSERT_EQ (atLimit.scl.getNumBytesAsUTF8(), (size_t)limit);
    EXPECT_TRUE (parse (atLimit).result.wasOk());

    const auto tooLarge = parse (scala (padded (limit + 1)));
    EXPECT_EQ (tooLarge.result.getErrorMessage(), "Tuning files must be smaller than 1 MB.");

    // Bytes, not characters: 524,289 two-byte characters are over the limit.
    auto wide = scala (scale + "!" + juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 524289));
    // The text has 524,298 characters, well under the limit, but 1,048,587 bytes.
    EXPECT_EQ (parse (wide).result.getErrorMessage(), "Tuning files must be smaller than 1 MB.");

    auto mapping = scala (scale, "0\n0\n127\n60\n69\n440\n0\n" + juce::String::repeatedString ("!", limit));
    EXPECT_EQ (parse (mapping).result.getErrorMessage(), "Tuning files must be smaller than 1 MB.");
}

TEST (ScalaTuning, LineEndsCommentsAndByteOrderMarkDoNotMatter)
{
    const auto plain = parse (scala (twelveTone));
    ASSERT_TRUE (plain.result.wasOk());
    // In the last variant the replace hits just the count line, since the 12 of "12-tone" has no
    // line end after it, so a comment falls between the count and the first pitch.
    for (const auto& variant : {twelveTone.replace ("\n", "\r\n"), twelveTone.replace ("\n", "\r"),
                                juce::String::charToString (0xfeff) + twelveTone,
                                "! file.scl\n  ! indented comment\n" + twelveTone.replace ("12\n", "12\n!\n")})
    {
        const auto parsed = parse (scala (variant));
        ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();
        EXPECT_EQ (parsed.table, plain.table);
    }
}

TEST (ScalaTuning, EmptyDescriptionLineIsKept)
{
    // Line 0 is the (empty) description, so the count is still found on line 1.
    const auto parsed = parse (scala ("! name\n\n1\n3/2\n"));
    ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();
    EXPECT_NEAR (centsBetween (parsed.table[70], parsed.table[69]), fifthCents, 1e-9);

    // An empty line after a description is skipped.
    EXPECT_TRUE (parse (scala ("desc\n\n1\n3/2\n")).result.wasOk());
}

TEST (ScalaTuning, ReferenceCAnchorsMiddleC)
{
    // Note 60, not 69, keeps its equal-tempered pitch and the scale grows from there: note 61 is a
    // fifth up at about 392.44 Hz, note 59 a fifth down at about 174.42 Hz.
    auto tuning = scala (onePitchScale ("3/2"));
    tuning.referenceNote = ReferenceNote::c;
    const auto parsed = parse (tuning);
    ASSERT_TRUE (parsed.result.wasOk());
    EXPECT_NEAR (parsed.table[60], 261.6255653005986, 1e-9);
    EXPECT_NEAR (parsed.table[61], 261.6255653005986 * 1.5, 1e-9);
    EXPECT_NEAR (parsed.table[59], 261.6255653005986 / 1.5, 1e-9);
}

TEST (ScalaTuning, KeyboardMappingRetunesOnlyItsRange)
{
    // Two-key mapping: key 0 plays degree 0, key 1 is unmapped; middle note 60 at 261.6 Hz; notes 50..80.
    const auto parsed = parse (scala (twelveTone, "2\n50\n80\n60\n60\n261.6\n12\n0\nx\n"));
    ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();
    // Two keys make one repetition, worth 12 degrees or an octave: note 62 doubles 261.6 to 523.2,
    // and note 58 halves it. Notes 48 and 82 are an even number of keys from 60 and so fall on the
    // mapped key; their 0 comes from the range 50 to 80 alone.
    EXPECT_NEAR (parsed.table[60], 261.6, 1e-9);
    EXPECT_EQ (parsed.table[61], 0.0) << "unmapped key";
    EXPECT_NEAR (parsed.table[62], 523.2, 1e-9) << "one repetition advances the formal octave";
    EXPECT_NEAR (parsed.table[58], 130.8, 1e-9);
    EXPECT_EQ (parsed.table[48], 0.0) << "below the first note";
    EXPECT_EQ (parsed.table[82], 0.0) << "above the last note";
}

TEST (ScalaTuning, MappingEntriesMissingOrSurplus)
{
    // Map size 3 with one entry line: keys 1 and 2 stay unmapped. Map size 0 ignores entry lines.
    const auto short_ = parse (scala (twelveTone, "3\n0\n127\n60\n60\n261.6\n12\n0\n"));
    ASSERT_TRUE (short_.result.wasOk());
    EXPECT_EQ (short_.table[61], 0.0);
    EXPECT_EQ (short_.table[62], 0.0);
    // Note 63 is three keys above 60, key 0 of the next repetition, so it sounds again.
    EXPECT_GT (short_.table[63], 0.0);

    // With map size 0 the keys run straight through the scale: note 81 is twelve degrees above 69,
    // an octave.
    const auto linear = parse (scala (twelveTone, "0\n0\n127\n60\n69\n440\n0\nx\nx\n"));
    ASSERT_TRUE (linear.result.wasOk());
    EXPECT_NEAR (linear.table[60], 261.6255653005986, 1e-9);
    EXPECT_NEAR (linear.table[81], 880.0, 1e-9);
}

TEST (ScalaTuning, InaudibleFrequenciesBecomeZero)
{
    // A ten-octave pitch per key pushes the extremes past the frequency limits.
    const auto parsed = parse (scala (onePitchScale ("12000.0")));
    ASSERT_TRUE (parsed.result.wasOk());
    EXPECT_DOUBLE_EQ (parsed.table[69], 440.0);
    // Note 127 is 58 keys, or 580 octaves, above 440 Hz, and note 0 is 690 octaves below. Such
    // notes get 0, like an unmapped key, and the tuning as a whole still succeeds.
    EXPECT_EQ (parsed.table[127], 0.0);
    EXPECT_EQ (parsed.table[0], 0.0);
}

TEST (ScalaTuning, OverlongUtf8FormsAreReadSafely)
{
    // The framework's validity check lets overlong forms through, and its string functions then
    // step through such text inconsistently: the reader walked past the end of it. Found by fuzzing.
    const auto readsSafely = [] (const char* bytes, int size)
    {
        // Both a table and a refusal with a message are accepted, as long as every entry is
        // finite. The -1 filled in by parse() is finite too, so an untouched table passes.
        const auto parsed = parse (scala (juce::String::fromUTF8 (bytes, size)));
        EXPECT_TRUE (parsed.result.wasOk() || parsed.result.getErrorMessage().isNotEmpty());
        for (const auto frequency : parsed.table)
            EXPECT_TRUE (std::isfinite (frequency));
    };
    const std::string described = "fifths \xe0\x8c\x9a\n1\n 3/2 \xe0\x8c\x9a\xe0\x8c\x9a\n";
    readsSafely (described.data(), (int)described.size());
    // An overlong NUL reads as the end of the text to the framework, which then counted too few bytes.
    const std::string overlongNul = "fifths\n2\n 3/2\xc0\x80\x11\x11 4/3\n2/1\n";
    readsSafely (overlongNul.data(), (int)overlongNul.size());

    // The fuzzer's inputs: a flags byte, then the scale.
    for (const auto* name : {"hostile/scala-overlong-utf8.bin", "hostile/scala-overlong-nul.bin"})
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (test::fixturesFolder().getChildFile (name).loadFileAsData (bytes)) << name;
        readsSafely (static_cast<const char*> (bytes.getData()) + 1, (int)bytes.getSize() - 1);
    }
}

TEST (TuningTokens, FirstTokenAndNumbers)
{
    EXPECT_EQ (firstTuningToken ("  3/2 ! fifth"), "3/2");
    EXPECT_EQ (firstTuningToken ("701.955!x"), "701.955");
    EXPECT_EQ (firstTuningToken ("5\t7"), "5");

    int value = 0;
    EXPECT_TRUE (parseTuningInteger ("+12", value, 0, 20));
    EXPECT_EQ (value, 12);
    EXPECT_TRUE (parseTuningInteger ("-3", value, -5, 5));
    EXPECT_EQ (value, -3);
    // 21 is well formed and fails only on the upper bound of 20. A leading blank fails here though
    // firstTuningToken drops it, so the token has to be cut out before its number is read.
    for (auto bad : {"", "+", "1.0", "1e2", "12a", "+-1", "21", " 1"})
        EXPECT_FALSE (parseTuningInteger (bad, value, -20, 20)) << bad;

    double number = 0.0;
    EXPECT_TRUE (parseTuningNumber ("+1.5", number));
    EXPECT_EQ (number, 1.5);
    // 1e400 lies beyond the largest double, about 1.8e308, and is refused rather than turned into
    // infinity.
    for (auto bad : {"", "1,5", " 1", "1 ", "inf", "nan", "1e400", "++1", "+-1"})
        EXPECT_FALSE (parseTuningNumber (bad, number)) << bad;
}

TEST (TuningLines, SplitDropsCommentsAndEmptyLines)
{
    // Passing true keeps the first line that is not a comment even when it is empty, as it is the
    // description; later empty lines still go. A lone carriage return ends a line too.
    EXPECT_EQ (splitTuningLines ("a\r\n\r\n! c\n  b  \rc", false), (juce::StringArray{"a", "b", "c"}));
    EXPECT_EQ (splitTuningLines ("!x\n\n\n1", true), (juce::StringArray{"", "1"}));
    EXPECT_EQ (splitTuningLines ("d\n\n1", true), (juce::StringArray{"d", "1"}));
}

TEST (FactoryScales, AllTwelveParseWithTheirPitchCounts)
{
    const auto& files = factoryScaleFiles();
    ASSERT_EQ (files.size(), 12u);
    const std::map<juce::String, int> counts{
        {"7edo.scl", 7},           {"9edo.scl", 9},          {"15edo.scl", 15},        {"17edo.scl", 17},
        {"19edo.scl", 19},         {"31edo.scl", 31},        {"bihexany.scl", 12},     {"carlos_harm.scl", 12},
        {"grady_centaur.scl", 12}, {"meta_slendro.scl", 12}, {"riley_albion.scl", 12}, {"young-lm_piano.scl", 12}};
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.fileName);
        ASSERT_EQ (counts.count (file.fileName), 1u);
        const auto parsed = parse (scala (file.text));
        ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();
        // Every file ends on the octave, so the period is exactly 2/1.
        const auto steps = counts.at (file.fileName);
        // The period spans as many keys as the scale has pitches: 31edo.scl puts the octave on
        // note 100.
        EXPECT_NEAR (parsed.table[69 + steps], 880.0, 1e-9);
        EXPECT_TRUE (file.text.endsWith ("2/1\r\n"));
    }
}

TEST (FactoryScales, EqualDivisionsUseFiveDecimalCents)
{
    const auto& seven = factoryScaleFiles().front();
    EXPECT_EQ (seven.fileName, "7edo.scl");
    // The blank third line is the empty description, as the two before it are comments. 1200 / 7
    // is 171.428571..., written as 171.42857.
    EXPECT_TRUE (seven.text.startsWith ("! 7edo.scl\r\n!\r\n\r\n 7\r\n!\r\n171.42857\r\n"));
}
} // namespace
} // namespace tessivane::scala_tuning_test
