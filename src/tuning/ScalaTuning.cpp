/*
 * Turns the text of a Scala scale and an optional keyboard mapping into one frequency per MIDI
 * note. The text is cut into lines without comments, the scale becomes a list of cents, and the
 * mapping assigns each key a scale degree or none. Each frequency then follows from the distance
 * in cents between the key's degree and that of the reference note. Equal temperament is the
 * result when no scale is loaded or tuning is switched off.
 */
#include "tuning/ScalaTuning.h"

#include "base/Utf8Text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tessivane
{
namespace
{
constexpr int maxTuningTextBytes = 1048576;
constexpr int maxScalePitches = 4096;
constexpr int maxMappingSize = 4096;
// With 128 notes and at least one entry per repeat, a mapping repeats at most 127 times either
// way, so degrees stay within about 128 million and cannot overflow 64 bits.
constexpr int maxMappingValue = 1000000;
constexpr double maxPitchCents = 10000000.0;
constexpr double maxFrequency = 1000000000.0;
constexpr double minFrequency = 0.000001;
// What equal temperament gives note 60: 440 * 2^(-9/12).
constexpr double middleCFrequency = 261.6255653005986;

// After readScale() succeeds the count is at least 1, which centsOfDegree() needs because it
// divides by it.
struct ScalaScale
{
    int count = 0;
    std::vector<double> cents; // cents[0] is the unison; cents[count] is the period
};

// Needed before the number parser, which would also take "1e3" or "2.0" where Scala wants a plain
// integer.
bool isDigitsWithOptionalSign (const juce::String& token)
{
    auto p = token.getCharPointer();
    if (*p == '+' || *p == '-')
        ++p;
    if (p.isEmpty())
        return false;
    for (; !p.isEmpty(); ++p)
        if (!juce::CharacterFunctions::isDigit (*p))
            return false;
    return true;
}

// Applies the floor division that Scala's repeating mappings need for notes below the anchor.
std::int64_t floorDivide (std::int64_t numerator, std::int64_t denominator)
{
    // Division in C++ rounds towards zero: -1 / 12 gives 0 with a remainder, which is lowered to
    // -1 here.
    auto quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

// A point makes the pitch cents, anything else a ratio: "701.955" is read as it stands, "3/2"
// becomes about 701.955 cents and a bare "2" means 2/1, or 1200 cents. Cents may be negative, but
// both parts of a ratio must be at least 1. "3 / 2" and "3/ 2" are joined to "3/2" first.
std::optional<double> readPitch (const juce::String& line)
{
    auto token = firstTuningToken (line);
    auto rest = line.trimStart().substring (token.length()).trimStart();

    // Ratios may be written with blanks around the slash.
    if (token.endsWithChar ('/'))
        token += firstTuningToken (rest);
    else if (!token.containsChar ('/') && !token.containsChar ('.') && rest.startsWithChar ('/'))
        token = token + "/" + firstTuningToken (rest.substring (1));

    double cents = 0.0;
    if (token.containsChar ('.'))
    {
        if (!parseTuningNumber (token, cents))
            return std::nullopt;
    }
    else
    {
        const auto slash = token.indexOfChar ('/');
        const auto numeratorText = slash < 0 ? token : token.substring (0, slash);
        const auto denominatorText = slash < 0 ? juce::String ("1") : token.substring (slash + 1);
        int numerator = 0;
        int denominator = 0;
        if (!parseTuningInteger (numeratorText, numerator, 1, INT32_MAX) ||
            !parseTuningInteger (denominatorText, denominator, 1, INT32_MAX))
            return std::nullopt;
        cents = 1200.0 * std::log2 ((double)numerator / (double)denominator);
    }

    // A ratio of two 32-bit integers stays within about 37,200 cents, so only a pitch written in
    // cents can reach this limit.
    if (!std::isfinite (cents) || std::abs (cents) > maxPitchCents)
        return std::nullopt;
    return cents;
}

juce::Result readScale (const juce::String& text, ScalaScale& scale)
{
    const auto lines = splitTuningLines (text, true);
    const auto incomplete = juce::Result::fail ("The Scala scale needs 1 to 4096 pitches and a complete pitch list.");
    if (lines.size() < 2 || !parseTuningInteger (firstTuningToken (lines[1]), scale.count, 1, maxScalePitches) ||
        lines.size() < scale.count + 2)
        return incomplete;

    scale.cents.assign ((size_t)scale.count + 1, 0.0);
    for (int degree = 1; degree <= scale.count; ++degree)
    {
        const auto pitch = readPitch (lines[degree + 1]);
        if (!pitch)
            return juce::Result::fail ("Invalid Scala pitch on degree " + juce::String (degree) + ".");
        scale.cents[(size_t)degree] = *pitch;
    }
    return juce::Result::ok();
}

juce::Result readMapping (const juce::String& text, ScalaKeyboardMapping& mapping, int scaleCount)
{
    const auto lines = splitTuningLines (text, false);
    const auto badHeader = juce::Result::fail ("Invalid Scala keyboard mapping header.");
    if (lines.size() < 7)
        return badHeader;

    const auto header = [&lines] (int index) { return firstTuningToken (lines[index]); };
    // The checks run in order, since the last note's lower limit is the first note read just
    // before it.
    if (!parseTuningInteger (header (0), mapping.mapSize, 0, maxMappingSize) ||
        !parseTuningInteger (header (1), mapping.firstNote, 0, 127) ||
        !parseTuningInteger (header (2), mapping.lastNote, mapping.firstNote, 127) ||
        !parseTuningInteger (header (3), mapping.middleNote, 0, 127) ||
        !parseTuningInteger (header (4), mapping.referenceNote, 0, 127) ||
        !parseTuningNumber (header (5), mapping.referenceFrequency) || mapping.referenceFrequency <= 0.0 ||
        mapping.referenceFrequency > maxFrequency ||
        !parseTuningInteger (header (6), mapping.formalOctaveDegree, -maxMappingValue, maxMappingValue))
        return badHeader;

    // A formal octave of 0 stands for the whole scale, so the mapping repeats at the scale's own
    // period.
    if (mapping.formalOctaveDegree == 0)
        mapping.formalOctaveDegree = scaleCount;

    // Keys start out unmapped, so a list that ends early is accepted: a size of 12 with 10 entry
    // lines leaves the last two keys without a degree.
    mapping.entries.assign ((size_t)mapping.mapSize, unmappedKey);
    for (int entry = 0; entry < mapping.mapSize && entry + 7 < lines.size(); ++entry)
    {
        const auto token = firstTuningToken (lines[entry + 7]);
        if (token.equalsIgnoreCase ("x"))
            continue;
        int degree = 0;
        if (!parseTuningInteger (token, degree, -maxMappingValue, maxMappingValue))
            return juce::Result::fail ("Invalid keyboard mapping entry " + juce::String (entry + 1) + ".");
        mapping.entries[(size_t)entry] = degree;
    }
    return juce::Result::ok();
}

// Degrees beyond the list repeat by the period. In a seven-step equal scale, degree -1 is period
// -1 and index 6: -1200 + 1028.57143 = -171.42857 cents.
double centsOfDegree (const ScalaScale& scale, std::int64_t degree)
{
    const auto period = floorDivide (degree, scale.count);
    return (double)period * scale.cents[(size_t)scale.count] + scale.cents[(size_t)(degree - period * scale.count)];
}

// Used as it is when there is no mapping text. Only the C reference sets a note and frequency
// here; otherwise the mapping keeps the values it was initialised with.
ScalaKeyboardMapping defaultMapping (orvanta::tuning::ReferenceNote reference, int scaleCount)
{
    ScalaKeyboardMapping mapping;
    mapping.formalOctaveDegree = scaleCount;
    if (reference == orvanta::tuning::ReferenceNote::c)
    {
        mapping.referenceNote = 60;
        mapping.referenceFrequency = middleCFrequency;
    }
    return mapping;
}

// Tuning text may hold overlong or broken UTF-8 forms that the framework's string functions step
// through inconsistently. Pitch and mapping lines are plain ASCII, so such bytes only ever sit in
// comments and descriptions: replacing them keeps every usable file readable.
juce::String withCleanText (const juce::String& text)
{
    // The raw bytes up to the terminator: the framework's own count decodes the text, and an overlong
    // NUL (C0 80) decodes as the end of it, hiding the bytes that follow.
    const auto* raw = text.toRawUTF8();
    const std::string_view bytes (raw, std::strlen (raw));
    if (isCleanUtf8 (bytes))
        return text;
    const auto clean = withUncleanUtf8Replaced (bytes);
    return juce::String::fromUTF8 (clean.data(), (int)clean.size());
}
} // namespace

NoteFrequencies equalTemperamentFrequencies()
{
    // Validation asks for it on every structural edit: the 128 pow calls are made once.
    static const NoteFrequencies table = []
    {
        NoteFrequencies frequencies{};
        for (int note = 0; note < midiNoteCount; ++note)
            frequencies[(size_t)note] = 440.0 * std::pow (2.0, (note - 69) / 12.0);
        return frequencies;
    }();
    return table;
}

// Notes outside the table follow the same formula instead of failing, so callers may pass an
// unchecked number. Note 69 gives 440 Hz and note 81 gives 880 Hz.
double equalTemperamentFrequency (int note) noexcept
{
    if (note >= 0 && note < midiNoteCount)
        return equalTemperamentFrequencies()[(size_t)note];
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

juce::StringArray splitTuningLines (const juce::String& text, bool keepFirstEmptyLine)
{
    juce::StringArray lines;
    auto p = text.getCharPointer();
    // A byte order mark would otherwise become part of the first line and hide a leading "!".
    if (*p == 0xfeff)
        ++p;

    bool keptAny = false;
    while (!p.isEmpty())
    {
        auto end = p;
        while (!end.isEmpty() && *end != '\n' && *end != '\r')
            ++end;

        const auto line = juce::String (p, end).trim();
        // A blank line survives only if the caller asks for it and no line was kept before it.
        // Comments do not count as kept, so an empty description is still found below them. Lines
        // are already trimmed, which makes an indented "!" a comment too.
        if (line.isEmpty() ? (keepFirstEmptyLine && !keptAny) : !line.startsWithChar ('!'))
        {
            lines.add (line);
            keptAny = true;
        }

        // CR LF, a lone LF and a lone CR each end one line.
        if (*end == '\r')
        {
            ++end;
            if (*end == '\n')
                ++end;
        }
        else if (*end == '\n')
        {
            ++end;
        }
        p = end;
    }
    return lines;
}

// Cuts at the earliest blank, tab or "!": "60!middle" gives "60" and "3/2 fifth" gives "3/2". An
// empty line gives an empty token, which the number parsers refuse.
juce::String firstTuningToken (const juce::String& line)
{
    auto token = line.trim();
    for (auto stop : {(juce::juce_wchar)'!', (juce::juce_wchar)' ', (juce::juce_wchar)'\t'})
    {
        const auto at = token.indexOfChar (stop);
        if (at >= 0)
            token = token.substring (0, at);
    }
    return token;
}

bool parseTuningInteger (const juce::String& token, int& value, int minimum, int maximum)
{
    // The range is checked while the number is still a double, so "99999999999" is refused rather
    // than overflowing in the cast. The caller's value changes only on success.
    double number = 0.0;
    if (!isDigitsWithOptionalSign (token) || !parseTuningNumber (token, number) || number < minimum || number > maximum)
        return false;
    value = (int)number;
    return true;
}

bool parseTuningNumber (const juce::String& token, double& value)
{
    const auto utf8 = token.toStdString();
    const char* first = utf8.data();
    const char* last = first + utf8.size();
    // A stream read accepts one leading plus sign; the character conversion alone does not.
    if (first != last && *first == '+' && (last - first) > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    if (first == last)
        return false;

    double number = 0.0;
    // The whole token must be consumed, so "1200,0" fails at the comma whatever the locale. "inf"
    // and "nan" do parse, and are refused by the finite check.
    const auto [end, error] = std::from_chars (first, last, number);
    if (error != std::errc() || end != last || !std::isfinite (number))
        return false;
    value = number;
    return true;
}

// Without entries, keys map one to one from the middle note. Otherwise the list repeats in both
// directions: with 12 entries, middle note 60 and a formal octave of 7, note 59 has offset -1, so
// it takes entry 11 one repeat down; if that entry is 6, the degree is 6 - 7 = -1. The first and
// last note are not checked here.
std::optional<std::int64_t> mapNoteToDegree (const ScalaKeyboardMapping& mapping, int note)
{
    const std::int64_t offset = note - mapping.middleNote;
    if (mapping.mapSize <= 0 || mapping.entries.empty())
        return offset;
    const auto size = (std::int64_t)mapping.entries.size();
    const auto repeat = floorDivide (offset, size);
    const auto entry = mapping.entries[(size_t)(offset - repeat * size)];
    if (entry == unmappedKey)
        return std::nullopt;
    return entry + repeat * mapping.formalOctaveDegree;
}

// The output is written only on success, so a failed parse leaves the caller's frequencies as they
// were.
juce::Result parseScalaTuning (const orvanta::tuning::Definition& tuning, NoteFrequencies& frequencies)
{
    if (tuning.enabled && tuning.mtsEsp)
        return juce::Result::fail ("Select either Scala or MTS-ESP tuning.");
    if (tuning.scl.getNumBytesAsUTF8() > (size_t)maxTuningTextBytes ||
        tuning.kbm.getNumBytesAsUTF8() > (size_t)maxTuningTextBytes)
        return juce::Result::fail ("Tuning files must be smaller than 1 MB.");

    if (tuning.scl.isEmpty())
    {
        if (tuning.enabled || tuning.kbm.isNotEmpty())
            return juce::Result::fail ("Load a Scala scale first.");
        frequencies = equalTemperamentFrequencies();
        return juce::Result::ok();
    }

    ScalaScale scale;
    if (auto result = readScale (withCleanText (tuning.scl), scale); result.failed())
        return result;

    auto mapping = defaultMapping (tuning.referenceNote, scale.count);
    if (tuning.kbm.isNotEmpty())
        if (auto result = readMapping (withCleanText (tuning.kbm), mapping, scale.count); result.failed())
            return result;

    // The reference note needs a degree because all other pitches are measured from it, but it may
    // lie outside the mapping's first and last note.
    const auto referenceDegree = mapNoteToDegree (mapping, mapping.referenceNote);
    if (!referenceDegree)
        return juce::Result::fail ("The keyboard mapping's reference note must be mapped.");

    // Tested only after both texts were parsed, so errors in a scale that is switched off are
    // still reported.
    if (!tuning.enabled)
    {
        frequencies = equalTemperamentFrequencies();
        return juce::Result::ok();
    }

    const auto referenceCents = centsOfDegree (scale, *referenceDegree);
    // Unmapped keys, keys outside the mapping's range and frequencies beyond the limits keep the
    // initial zero; they do not make the whole tuning fail.
    NoteFrequencies table{};
    for (int note = 0; note < midiNoteCount; ++note)
    {
        const auto degree = mapNoteToDegree (mapping, note);
        if (!degree || note < mapping.firstNote || note > mapping.lastNote)
            continue;
        // The reference note gets exactly its given frequency, and a degree 1200 cents above a 440
        // Hz reference gets 880 Hz.
        const auto frequency =
            mapping.referenceFrequency * std::pow (2.0, (centsOfDegree (scale, *degree) - referenceCents) / 1200.0);
        if (std::isfinite (frequency) && frequency >= minFrequency && frequency <= maxFrequency)
            table[(size_t)note] = frequency;
    }
    frequencies = table;
    return juce::Result::ok();
}
} // namespace tessivane
