/*
 * Decides what the module browser lists and how each entry reads. The list is built by filtering
 * the catalogue by edition and sorting the remaining records by a group name, so that related
 * modules stand together. Sections come from a record's category, with a fallback for categories
 * that match nothing. Taglines come from a table indexed by kind number, which a smaller set of
 * descriptive wordings can override. The functions keep no changing state and can be called in any
 * order.
 */
#include "browserlibrary/ModuleBrowserCatalogue.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"

#include <algorithm>
#include <initializer_list>

namespace tessivane
{
namespace
{
bool isOneOf (Kind kind, std::initializer_list<Kind> list)
{
    return std::find (list.begin(), list.end(), kind) != list.end();
}

// The plain wording of every kind's tagline, by kind.
constexpr std::array<const char*, kinds::count> plainTaglines{
    "Notes, gates & velocity",
    "Classic waveforms",
    "Resonant tone shaping",
    "Stereo CV-controlled gain",
    "Four-stage envelope",
    "Free or synced waves",
    "White, pink & brown",
    "Expandable mono/stereo mixer with level CV",
    "Stereo tape delay",
    "Stereo output",
    "32-step note sequencer",
    "Euclidean note patterns",
    "One-shots & loops",
    "Four peaks with cutoff and stereo spread CV",
    "Comb & string tones",
    "16-tap stereo delay",
    "Saturation & folding",
    "Sweeping stereo notches",
    "Stepped & smooth CV",
    "Draw your own waves",
    "Bit & sample reduction",
    "Ambience & freeze",
    "Ring & AM tones",
    "Audio to CV & gates",
    "Linked envelopes & slew",
    "Driven LP & BP filter",
    "Expandable mixer with level and pan CV",
    "Scale, invert & mix CV (attenuverter)",
    "Mix with an X-Y pad",
    "Sine & square generator",
    "Tuned signal analysis",
    "High & low-pass filter",
    "Vintage oscilloscope",
    "Delay, attack, hold & decay",
    "Four waveform outputs",
    "Noise & sidechain compressor",
    "Sine & tuned random bands",
    "Swept filter, AFC & relay rhythms",
    "Portamento & CV smoothing",
    "Tuned drive, ring product & detector CV",
    "From signal analysis to psychedelic worlds",
    "Nine physical materials from Kelvane",
    "BBD sweep and regeneration",
    "Dispersive tank with playable springs",
    "Classic MIDI arpeggios & chords",
    "Pitch-swept body, click & drive",
    "Tonal body & snare noise",
    "Six metallic oscillators, open & closed",
    "Scales, custom notes & CV to pitch",
    "Divide, multiply, swing & chance",
    "Logic gates, compare & edges",
    "Sample or track external signals",
    "Clocked signal selection with expandable inputs",
    "Keyboard note filter, ranges & transpose",
    "Clocked random notes, ranges & keyboard filter",
    "Shift notes up or down by semitones",
    "Four timebases, 64 pins & gate patterns",
    "Geiger ticks, probability & burst percussion",
    "4, 8 or 16 playable pads with editable notes & triggers",
    "Expandable mono/stereo mixer with level CV",
    "Expandable mixer with level and pan CV",
    "",
    "Route the host sidechain to the patch",
    "Synthesized noise bursts & clap tail",
    "External instruments & effects | resizable",
    "Asymmetric diode clipping",
    "Bucket-brigade repeats with sine modulation",
    "Classic chorus",
    "4, 8 or 16 playable pads with editable notes & triggers",
    "4, 8 or 16 playable pads with editable notes & triggers",
    "Stereo ambience with adjustable room dimensions",
    "1 to 8 momentary, toggle or trigger buttons",
    "Stereo grains from sine or samples",
    "Morphing waveforms from tables",
    nullptr, // the text module's tagline is its description
    "Main and eight auxiliary output pairs",
    "Stereo feedback routing down to one sample",
    "Multiply, add, subtract, divide, min & max",
    "Rectify, invert & convert signal polarity",
    "Send polyphonic notes to the host",
    "Single-sideband Hz shifts & regeneration",
    "Pitch transposition & formant shifting",
    "Four-pole low-pass & saturation",
    "Pitch-shifting echoes with reverse and drift",
    "Dual oscillators, folding, FM & AM",
    "LP, BP & HP with drive",
    "Scan wavetable spectra across stereo audio",
    "Sum two to sixteen inputs",
    "Per-note strike, glide, slide, pressure & lift",
    "",
    "Clean stereo repeats",
    "Delay-based phase diffusion",
    "Stereo graphic equalizer with live spectra",
    "Tilt a device to generate CV",
    "Acceleration and gyroscope CV",
    "Flick a bouncing puck to generate XY CV & triggers",
    "Stereo lookahead limiter with peak history",
    "Stereo grains from live or frozen audio",
    "Centres low frequencies below an adjustable cutoff",
    "Four sweepable bands with Frequency, Gain and Q CV",
    "Stereo tilt EQ with a live input spectrum",
    "16-step CV sequencer",
    "Recall saved snapshots from the rack, gates, or CV",
    "Editable CV transfer curve with live feedback",
    "Long modulated stereo tails & reverse swells",
    "Stereo tape wobble, saturation, hiss & dropouts",
};

// Null means the kind has no special wording and the caller falls back to the plain table. The
// texts here write out "control signal" or "modulation" rather than the abbreviation CV.
const char* descriptiveTagline (Kind kind)
{
    // Kinds whose browser tagline says more than their catalogue description.
    switch (kind)
    {
        case kinds::vca:
            return "Change stereo gain with a control signal";
        case kinds::quadPeakFilter:
            return "Four peaks with cutoff and stereo spread modulation";
        case kinds::random:
            return "Stepped & smooth control signals";
        case kinds::envelopeFollower:
            return "Turn changes in audio level into an envelope or gate";
        case kinds::cvMixer:
            return "Scale, invert & mix control signals (attenuverter)";
        case kinds::slewGlide:
            return "Smooth changes in pitch (portamento) or control signals";
        case kinds::lockIn124a:
            return "Tuned drive, ring product & detector signal";
        case kinds::quantizer:
            return "Turn control signals into notes in a scale";
        default:
            return nullptr;
    }
}

// The name a tile is sorted by: two kinds sort as the module they belong beside.
juce::String tileGroupName (const ModuleDefinition& definition)
{
    // The name is read from the catalogue rather than written here, so the pair stays together if
    // the envelope is renamed.
    if (definition.kind == kinds::dahdEnvelope)
        return findModuleDefinition (kinds::adsrEnvelope, 0, false).name;
    if (definition.kind == kinds::audioMultiOut)
        return findModuleDefinition (kinds::audioOutput, 0, false).name;
    return definition.name;
}
} // namespace

const std::array<juce::String, 11>& browserSectionNames()
{
    // Built once on the first call and shared afterwards, so the returned reference stays valid.
    // The size is part of the return type: a new section needs a larger number in the header too,
    // and a number larger than the list would leave blank names at the end.
    static const std::array<juce::String, 11> names{"Generators",     "Percussion",   "Filters",  "Modulation",
                                                    "Sequencers",     "Controllers",  "Mixers",   "Effects",
                                                    "Test Equipment", "Signal Tools", "Utilities"};
    return names;
}

// Three catalogue categories are renamed; the others are kept if they match a section name
// exactly, including case. "Percussion" stays as it is, while "percussion" or an empty text ends
// up in "Utilities".
juce::String browserSectionForCategory (const juce::String& category)
{
    if (category == "Source")
        return "Generators";
    if (category == "Tone")
        return "Filters";
    if (category == "Sequencing")
        return "Sequencers";
    const auto& sections = browserSectionNames();
    if (std::find (sections.begin(), sections.end(), category) != sections.end())
        return category;
    return "Utilities";
}

juce::String browserCategoryForKind (Kind kind)
{
    const auto* record = findKindRecord (kind);
    // A kind without a record passes an empty category, which matches no section and so takes the
    // fallback.
    return browserSectionForCategory (record != nullptr ? record->category : juce::String());
}

bool isBrowserSectionExpandedAtFirst (const juce::String& section)
{
    // These are compared as plain text, so renaming a section means changing it here, in the list
    // of names and in the category mapping; a missed one would simply start collapsed.
    return section == "Generators" || section == "Modulation" || section == "Sequencers";
}

bool isKindOfferedInBrowser (Kind kind, Edition edition)
{
    using namespace kinds;
    // These are left out in every edition. The audio input is the only kind whose answer depends
    // on the edition.
    if (isOneOf (kind, {pads, stereoMixer, stereoAdvancedMixer, pads8, external}))
        return false;
    return kind != audioInput || edition == Edition::effect;
}

// The plain table is read by position, so its order must follow the kind numbers: leaving out the
// entry for a kind added in the middle would shift the taglines of all later kinds by one.
juce::String moduleTagline (Kind kind, PatchLabelStyle style)
{
    // Numbers that name no kind have no tagline.
    if (kind < 0 || kind >= kinds::count)
        return {};
    // Only some kinds have a descriptive wording; the rest continue to the plain text even in this
    // style.
    if (style == PatchLabelStyle::descriptive)
        if (const auto* text = descriptiveTagline (kind))
            return text;
    // Must come before the table lookup, because the table holds null for this kind and the result
    // would be empty.
    if (kind == kinds::text)
        return findModuleDefinition (kind, 0, false).description;
    // A kind without a tagline of its own shows none.
    if (const auto* text = plainTaglines[(size_t)kind])
        return text;
    return {};
}

juce::String moduleTileTitle (const ModuleDefinition& definition, PatchLabelStyle style)
{
    // In the plain style the descriptive name is ignored even where one exists; the alias, by
    // contrast, does not depend on the style.
    return style == PatchLabelStyle::descriptive ? moduleAlias (definition) : definition.name;
}

juce::String moduleAlias (const ModuleDefinition& definition)
{
    return definition.descriptiveName.isNotEmpty() ? definition.descriptiveName : definition.name;
}

// Compares in three steps: group name, then the multi-output rule, then the module's own name.
// Names that differ only in case count as equal, and the stable sort then keeps their catalogue
// order.
bool compareModuleTiles (const ModuleDefinition& a, const ModuleDefinition& b)
{
    const auto groupA = tileGroupName (a), groupB = tileGroupName (b);
    if (const auto order = groupA.compareIgnoreCase (groupB); order != 0)
        return order < 0;
    // Within the shared group the multi-output module must come last whatever its own name is.
    // With the audio output as a and the multi-output as b this returns true, and with the two
    // swapped false. The two envelopes have no such rule and are ordered by their own names.
    const bool aFollows = a.kind == kinds::audioMultiOut, bFollows = b.kind == kinds::audioMultiOut;
    if (aFollows != bFollows)
        return bFollows;
    return a.name.compareIgnoreCase (b.name) < 0;
}

// The result holds addresses of the catalogue's records, not copies, so it can be used only while
// those records stay in place.
std::vector<const ModuleDefinition*> browserModules (Edition edition)
{
    std::vector<const ModuleDefinition*> offered;
    for (const auto& definition : moduleCatalogue())
        if (isKindOfferedInBrowser (definition.kind, edition))
            offered.push_back (&definition);
    // The sort moves pointers only; the comparison looks through them at the records, and the
    // catalogue keeps its own order.
    std::stable_sort (offered.begin(), offered.end(),
                      [] (const auto* a, const auto* b) { return compareModuleTiles (*a, *b); });
    return offered;
}
} // namespace tessivane
