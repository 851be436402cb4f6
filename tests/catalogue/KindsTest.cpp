/*
 * Checks the kind list against a hand-written table that pairs each kind's number with the
 * spelling of its constant. One test walks the table by position, so the numbers must run from
 * zero without gaps and in the table's order. A parameterised test then takes each row, looks up
 * the identity of its kind and derives the constant's name from the display name, or from a short
 * list of exceptions keyed by type id. Adding, moving or renaming a kind therefore means changing
 * the table to match.
 */
#include "catalogue/Kinds.h"
#include "KindIdentities.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace tessivane::kinds_test
{
namespace
{
using test::kindIdentity;

struct NamedKind
{
    Kind kind;
    // Points at a string literal made by the macro below, so copies of the row can share it
    // without owning it.
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamedKind. A failing parameter is then shown by name instead of as raw bytes.
void PrintTo (const NamedKind& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the value and the text from one token, so the two can't drift apart: TESSIVANE_KIND (lfo)
// becomes NamedKind {kinds::lfo, "lfo"}. A name that kinds doesn't declare fails to compile.
#define TESSIVANE_KIND(name)                                                                                           \
    NamedKind                                                                                                          \
    {                                                                                                                  \
        kinds::name, #name                                                                                             \
    }

// Every name of the kind list, spelled once.
const NamedKind namedKinds[] = {
    TESSIVANE_KIND (midiIn),
    TESSIVANE_KIND (oscillator),
    TESSIVANE_KIND (multimodeFilter),
    TESSIVANE_KIND (vca),
    TESSIVANE_KIND (adsrEnvelope),
    TESSIVANE_KIND (lfo),
    TESSIVANE_KIND (noise),
    TESSIVANE_KIND (mixer),
    TESSIVANE_KIND (tapeEcho),
    TESSIVANE_KIND (audioOutput),
    TESSIVANE_KIND (stepSequencer),
    TESSIVANE_KIND (euclideanSequencer),
    TESSIVANE_KIND (samplePlayer),
    TESSIVANE_KIND (quadPeakFilter),
    TESSIVANE_KIND (combResonator),
    TESSIVANE_KIND (tapEcho),
    TESSIVANE_KIND (waveshaper),
    TESSIVANE_KIND (phaser),
    TESSIVANE_KIND (random),
    TESSIVANE_KIND (advancedLfo),
    TESSIVANE_KIND (decimator),
    TESSIVANE_KIND (diffuser),
    TESSIVANE_KIND (ringModulator),
    TESSIVANE_KIND (envelopeFollower),
    TESSIVANE_KIND (slopePair),
    TESSIVANE_KIND (ironVcf),
    TESSIVANE_KIND (advancedMixer),
    TESSIVANE_KIND (cvMixer),
    TESSIVANE_KIND (xyMixer),
    TESSIVANE_KIND (trioGenerator203),
    TESSIVANE_KIND (analyzer2107),
    TESSIVANE_KIND (filter3550),
    TESSIVANE_KIND (scope2),
    TESSIVANE_KIND (dahdEnvelope),
    TESSIVANE_KIND (simpleOscillator),
    TESSIVANE_KIND (noiseGenerator1405),
    TESSIVANE_KIND (sineRandom1024),
    TESSIVANE_KIND (waveAnalyzer3581a),
    TESSIVANE_KIND (slewGlide),
    TESSIVANE_KIND (lockIn124a),
    TESSIVANE_KIND (visualizer),
    TESSIVANE_KIND (resonator),
    TESSIVANE_KIND (flanger),
    TESSIVANE_KIND (springReverb),
    TESSIVANE_KIND (arpeggiator),
    TESSIVANE_KIND (kick),
    TESSIVANE_KIND (snare),
    TESSIVANE_KIND (glintra),
    TESSIVANE_KIND (quantizer),
    TESSIVANE_KIND (clockUtilities),
    TESSIVANE_KIND (logicComparator),
    TESSIVANE_KIND (sampleHold),
    TESSIVANE_KIND (sequentialSwitch),
    TESSIVANE_KIND (midiRange),
    TESSIVANE_KIND (randomNotes),
    TESSIVANE_KIND (midiTranspose),
    TESSIVANE_KIND (vuraradiz),
    TESSIVANE_KIND (geigerCounter),
    TESSIVANE_KIND (pads),
    TESSIVANE_KIND (stereoMixer),
    TESSIVANE_KIND (stereoAdvancedMixer),
    TESSIVANE_KIND (audioInput),
    TESSIVANE_KIND (sidechainInput),
    TESSIVANE_KIND (clapper),
    TESSIVANE_KIND (host),
    TESSIVANE_KIND (diode),
    TESSIVANE_KIND (bbdEcho),
    TESSIVANE_KIND (chorus),
    TESSIVANE_KIND (pads4),
    TESSIVANE_KIND (pads8),
    TESSIVANE_KIND (roomReverb),
    TESSIVANE_KIND (gateButtons),
    TESSIVANE_KIND (granularOscillator),
    TESSIVANE_KIND (wavetableOscillator),
    TESSIVANE_KIND (text),
    TESSIVANE_KIND (audioMultiOut),
    TESSIVANE_KIND (feedbackDelay),
    TESSIVANE_KIND (signalMath),
    TESSIVANE_KIND (rectifier),
    TESSIVANE_KIND (midiOut),
    TESSIVANE_KIND (frequencyShifter),
    TESSIVANE_KIND (pitchShifter),
    TESSIVANE_KIND (ladderFilter),
    TESSIVANE_KIND (pitchRelay),
    TESSIVANE_KIND (complexOscillator),
    TESSIVANE_KIND (dropsVcf),
    TESSIVANE_KIND (wavetableFilter),
    TESSIVANE_KIND (passiveMixer),
    TESSIVANE_KIND (mpeControls),
    TESSIVANE_KIND (external),
    TESSIVANE_KIND (digitalDelay),
    TESSIVANE_KIND (allPassFilter),
    TESSIVANE_KIND (tenBandEq),
    TESSIVANE_KIND (tilt),
    TESSIVANE_KIND (motion),
    TESSIVANE_KIND (bouncePad),
    TESSIVANE_KIND (limiter),
    TESSIVANE_KIND (granularFx),
    TESSIVANE_KIND (bassMono),
    TESSIVANE_KIND (fourBandParametricEq),
    TESSIVANE_KIND (tiltwerk),
    TESSIVANE_KIND (pattern),
    TESSIVANE_KIND (snapshotSwitch),
    TESSIVANE_KIND (cvShaper),
    TESSIVANE_KIND (hallReverb),
    TESSIVANE_KIND (cassette),
};

#undef TESSIVANE_KIND

// A display name in lower camel case: "Slew / Glide" gives "slewGlide", "Advanced LFO" gives "advancedLfo".
std::string lowerCamelCase (const std::string& displayName)
{
    std::string result;
    bool wordStart = false;
    for (const char c : displayName)
    {
        // The cast matters because the character functions are undefined for negative values,
        // which a plain char can hold.
        if (!std::isalnum ((unsigned char)c))
        {
            // A run of separators counts as one word break, and separators before the first letter
            // or digit count as none, so the result still starts in lower case.
            wordStart = !result.empty();
            continue;
        }
        const auto lower = (char)std::tolower ((unsigned char)c);
        // Capitals inside a word are lowered too. A digit passes through unchanged but uses up the
        // word start, so "Type 12AB" gives "type12ab".
        result += wordStart ? (char)std::toupper ((unsigned char)lower) : lower;
        wordStart = false;
    }
    return result;
}

// The names that cannot come from the display name alone, by type id: shared display names, a leading
// digit, and the hosted plug-in, which has no texts of its own.
std::string expectedName (Kind kind)
{
    const std::string id = kindIdentity (kind).id;
    const std::pair<const char*, const char*> exceptions[] = {
        {"stereo-mixer", "stereoMixer"},
        {"stereo-quad-mixer", "stereoAdvancedMixer"},
        {"pads-4", "pads4"},
        {"pads-8", "pads8"},
        {"", "external"},
        {"graphic-eq", "tenBandEq"},
        {"parametric-eq", "fourBandParametricEq"},
    };
    // The exceptions go first and match the whole id, so "pads-4" gives "pads4" whatever its
    // display name says. Ids not listed fall through to the derived name.
    for (const auto& [exceptionId, name] : exceptions)
        if (id == exceptionId)
            return name;
    return lowerCamelCase (kindIdentity (kind).name);
}

TEST (KindList, NamesEveryKindOnceInOrder)
{
    // An assertion that ends the test here on a mismatch, because the loop below indexes the table
    // up to kinds::count.
    ASSERT_EQ (std::size (namedKinds), (size_t)kinds::count);
    // Row k must hold kind k, which rules out swapped, repeated and skipped kinds together.
    for (Kind kind = 0; kind < kinds::count; ++kind)
        EXPECT_EQ (namedKinds[kind].kind, kind) << namedKinds[kind].name;
}

class KindName : public ::testing::TestWithParam<NamedKind>
{
};

TEST_P (KindName, IsTheDisplayNameOfItsIdentity)
{
    const auto& c = GetParam();
    EXPECT_EQ (kindIdentity (c.kind).kind, c.kind);
    // The right side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ (c.name, expectedName (c.kind));
}

// Uses the constant's name as the test's suffix, as in
// AllKinds/KindName.IsTheDisplayNameOfItsIdentity/lfo. GoogleTest needs suffixes to be unique and
// made of letters, digits or underscores, which these identifiers satisfy.
INSTANTIATE_TEST_SUITE_P (AllKinds, KindName, ::testing::ValuesIn (namedKinds),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
} // namespace tessivane::kinds_test
