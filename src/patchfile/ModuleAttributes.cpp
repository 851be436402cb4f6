/*
 * Carries the settings that belong to particular module kinds between a MODULE element's
 * attributes and the Module. The functions look at the module's kind or at the setting itself, so
 * the caller can run the whole set on a module of whatever kind once module.kind is known. Readers
 * that can fail return a message, empty on success, and may have changed the module by then, so a
 * failed module has to be dropped. Writers leave out several settings while they hold their
 * default, and the readers' fallbacks bring those back, which ties the two sides to the same
 * default values.
 */
#include "patchfile/ModuleAttributes.h"

#include "catalogue/Kinds.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "patchfile/FileKinds.h"
#include "patchfile/XmlValues.h"

#include <array>
#include <cmath>

namespace tessivane
{
namespace
{
using namespace filekinds;

constexpr int gateButtonsWhenAbsent = 4;
// Serves both as the reader's fallback and as the size the writer leaves out. Changing it would
// also resize the pads in existing files that hold no "padSize".
constexpr float bouncePadStandardSize = 244.0f;
// Shared by reader and writer in the same way: a file without "notesFontSize" means this size.
constexpr int standardNotesFontSize = 18;

// Builds "p0", "p1" and so on during the first call and hands out the same array afterwards.
// Reader and writer both take their names here, so index i is the same point on both sides.
const std::array<juce::Identifier, lfoPointCount>& lfoPointNames()
{
    static const auto names = []
    {
        std::array<juce::Identifier, lfoPointCount> result;
        for (int i = 0; i < lfoPointCount; ++i)
            result[(size_t)i] = "p" + juce::String (i);
        return result;
    }();
    return names;
}

// Joins both indexes with nothing between them: set 1, formant 2 gives "formant12". The names stay
// distinct only while each index is a single digit.
juce::String formantName (int set, int formant)
{
    return "formant" + juce::String (set) + juce::String (formant);
}

// Reads a panel size: absent gives the default; a value that is not finite fails; the rest is clamped.
bool readPanelSize (const juce::XmlElement& element, juce::StringRef name, double whenAbsent, double minimum,
                    double maximum, float& size)
{
    const auto value = readNumber (element, name, whenAbsent);
    // Has to come before the clamp: NaN fails both comparisons inside jlimit and would pass
    // through, and an infinity would turn into one of the limits. On failure `size` keeps its
    // earlier value.
    if (!std::isfinite (value))
        return false;
    size = (float)juce::jlimit (minimum, maximum, value);
    return true;
}

bool isLegacySizedMixer (Kind kind)
{
    // The mixers whose panels in files without an input count had a size of their kind's own.
    return kind == kinds::mixer || kind == kinds::advancedMixer || kind == kinds::stereoMixer ||
           kind == kinds::stereoAdvancedMixer;
}
} // namespace

juce::String readSizeSettings (const juce::XmlElement& element, Module& module, LegacyMarks& marks)
{
    if (module.kind == kinds::gateButtons)
    {
        module.buttons = readInteger (element, "buttons", gateButtonsWhenAbsent);
        // A count outside 1 to 8 is refused, not clamped; 9 gives the message, with module.buttons
        // already set to it.
        return module.buttons >= 1 && module.buttons <= 8 ? juce::String() : "Invalid gate button count.";
    }

    // A null range means that the kind has no variable input count, so an "inputs" attribute on it
    // is ignored.
    const auto* range = inputCountRange (module.kind);
    if (range == nullptr)
        return {};

    // The mark is filed under the module's id, so the id must be read before this. The attribute's
    // presence is tested here because the count below looks the same whether it was stored or came
    // from whenAbsent.
    if (isLegacySizedMixer (module.kind) && !element.hasAttribute ("inputs"))
        marks.mixersWithoutInputs.insert (module.id);
    const auto count = readInteger (element, "inputs", range->whenAbsent);
    if (count < range->minimum || count > range->maximum)
        return "Invalid module input count.";
    // Only the inputs above the kind's minimum are kept: with a minimum of 2, a stored 6 would
    // become 4. writeCountsAndTexts adds the minimum again.
    module.extraInputs = count - range->minimum;
    if (module.kind == kinds::cvMixer)
        module.submixes = readBoolean (element, "submixes", false);
    return {};
}

void readPlaybackSettings (const juce::XmlElement& element, Module& module)
{
    // Files from before the setting existed played unfiltered, although new modules start filtered.
    if (module.kind == kinds::samplePlayer)
        module.filteredPlayback = readBoolean (element, "filteredPlayback", false);
}

juce::String readLfoWaveform (const juce::XmlElement& element, Module& module)
{
    if (module.kind != kinds::advancedLfo)
        return {};
    const auto* lfo = firstChildTagged (element, "LFO");
    // Without an LFO child the module keeps the waveform it already has; this is no failure.
    if (lfo == nullptr)
        return {};

    // Collected in a local array first, so that a missing point returns with the module's points,
    // range and preset unchanged.
    std::array<float, lfoPointCount> points{};
    const auto& names = lfoPointNames();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto name = names[i].toString();
        if (!lfo->hasAttribute (name))
            return "Incomplete LFO waveform.";
        points[i] = narrowToFloat (leadingNumber (lfo->getStringAttribute (name)));
    }

    // Without "start" and "end" the range runs from the first point to the last.
    module.lfoStart = readInteger (*lfo, "start", 0);
    module.lfoEnd = readInteger (*lfo, "end", lfoPointCount - 1);
    module.lfoPreset = readInteger (*lfo, "preset", -1);
    module.lfoPoints = points;
    return {};
}

// Needs module.cc filled beforehand. It finds the parameter with the id "mode" and keeps the flag
// only if that entry has a controller number of 0 or more; with -1 the flag is false, whatever the
// attribute says.
void readModeControllerFlag (const juce::XmlElement& element, Module& module)
{
    if (module.kind != kinds::pitchShifter)
        return;
    const auto& parameters = definitionOf (module).parameters;
    for (size_t p = 0; p < parameters.size() && p < (size_t)maxParametersPerModule; ++p)
        if (parameters[p].id == "mode")
            module.binaryModeCC = module.cc[p] >= 0 && readBoolean (element, "binaryModeCC", false);
}

void readDisplaySettings (const juce::XmlElement& element, Module& module)
{
    if (module.kind == kinds::visualizer)
        module.visualizerGraphOnly = readBoolean (element, "visualizerGraphOnly", false);
}

juce::String readPanelSettings (const juce::XmlElement& element, Module& module)
{
    // Finite sizes outside the limits are pulled in without a message: 100 becomes 196 and 1000
    // becomes 772. Only a value that is not finite reaches the failure.
    if (module.kind == kinds::bouncePad &&
        !readPanelSize (element, "padSize", bouncePadStandardSize, 196.0, 772.0, module.padSize))
        return "Invalid Bounce Pad size.";

    if (module.kind == kinds::cvShaper &&
        !(readPanelSize (element, "shaperWidth", 352.0, 320.0, 1024.0, module.shaperWidth) &&
          readPanelSize (element, "shaperHeight", 474.0, 400.0, 1024.0, module.shaperHeight)))
        return "Invalid CV Shaper size.";

    if (module.kind == kinds::text)
    {
        module.notes = element.getStringAttribute ("notes");
        // Clamped like the sizes: a stored 60 is read as 48.
        module.notesFontSize = juce::jlimit (10, 48, readInteger (element, "notesFontSize", standardNotesFontSize));
        if (!(readPanelSize (element, "textWidth", 384.0, 192.0, 1600.0, module.textWidth) &&
              readPanelSize (element, "textHeight", 224.0, 112.0, 1200.0, module.textHeight)))
            return "Invalid Text module size.";
    }

    if (isPadKind (module.kind))
        module.padNotesLocked = readBoolean (element, "padNotesLocked", false);
    if (module.kind == kinds::tenBandEq)
        module.eqSliders = readBoolean (element, "eqSliders", false);
    return {};
}

void readFormants (const juce::XmlElement& element, Module& module)
{
    if (module.kind != kinds::multimodeFilter)
        return;
    for (int set = 0; set < 2; ++set)
        for (int formant = 0; formant < 3; ++formant)
        {
            // The present frequency doubles as the fallback, so a file may hold only some of the
            // six and the others stay as they are.
            auto& frequency = module.formants[(size_t)set][(size_t)formant];
            frequency = readFloat (element, formantName (set, formant), frequency);
        }
}

void writeSizeFlags (juce::XmlElement& element, const Module& module)
{
    if (module.submixes)
        element.setAttribute ("submixes", "1");
    if (module.kind == kinds::samplePlayer)
        writeBoolean (element, "filteredPlayback", module.filteredPlayback);
}

void writePanelAttributes (juce::XmlElement& element, const Module& module)
{
    if (module.kind == kinds::visualizer && module.visualizerGraphOnly)
        element.setAttribute ("visualizerGraphOnly", "1");
    if (module.kind == kinds::tenBandEq && module.eqSliders)
        element.setAttribute ("eqSliders", "1");
    // An exact float comparison is enough, since 244 has an exact float form and reading an absent
    // attribute yields just that value.
    if (module.kind == kinds::bouncePad && module.padSize != bouncePadStandardSize)
        writeFloat (element, "padSize", module.padSize);
    if (module.kind == kinds::cvShaper)
    {
        writeFloat (element, "shaperWidth", module.shaperWidth);
        writeFloat (element, "shaperHeight", module.shaperHeight);
    }
}

void writeCountsAndTexts (juce::XmlElement& element, const Module& module)
{
    // Turns extraInputs back into the full count that readSizeSettings expects. The sum is made in
    // 64 bits so that it cannot overflow an int.
    if (const auto* range = inputCountRange (module.kind))
        element.setAttribute ("inputs", juce::String ((juce::int64)module.extraInputs + range->minimum));

    if (module.kind == kinds::text)
    {
        if (module.notes.isNotEmpty())
            element.setAttribute ("notes", module.notes);
        if (module.notesFontSize != standardNotesFontSize)
            element.setAttribute ("notesFontSize", module.notesFontSize);
        writeFloat (element, "textWidth", module.textWidth);
        writeFloat (element, "textHeight", module.textHeight);
    }

    if (module.kind == kinds::gateButtons)
        element.setAttribute ("buttons", module.buttons);
    if (isPadKind (module.kind) && module.padNotesLocked)
        element.setAttribute ("padNotesLocked", "1");
}

void writeFormatMarkers (juce::XmlElement& element, const Module& module)
{
    // Each case marks that a kind's stored values are in their newer form, for the reader.
    switch (module.kind)
    {
        case kinds::vuraradiz:
            element.setAttribute ("pulsePalette", "2");
            break;
        case kinds::trioGenerator203:
            element.setAttribute ("octaveTuning", "1");
            element.setAttribute ("subHzTuning", "1");
            break;
        case kinds::geigerCounter:
            element.setAttribute ("twoStyles", "1");
            break;
        case kinds::chorus:
            element.setAttribute ("threeModes", "1");
            break;
        case kinds::pitchShifter:
            element.setAttribute ("threeModes", "1");
            // Unlike the fixed markers around it, this is a setting of the module. It is written
            // without a look at the controller; readModeControllerFlag makes that check.
            if (module.binaryModeCC)
                element.setAttribute ("binaryModeCC", "1");
            break;
        default:
            break;
    }
}

void writeWaveformAndFormants (juce::XmlElement& element, const Module& module)
{
    if (module.kind == kinds::advancedLfo)
    {
        auto* lfo = element.createNewChildElement ("LFO");
        lfo->setAttribute ("start", module.lfoStart);
        lfo->setAttribute ("end", module.lfoEnd);
        lfo->setAttribute ("preset", module.lfoPreset);
        const auto& names = lfoPointNames();
        // Writes the whole set of points, because readLfoWaveform refuses an LFO child that lacks
        // even one.
        for (size_t i = 0; i < names.size(); ++i)
            writeFloat (*lfo, names[i], module.lfoPoints[i]);
    }

    if (module.kind == kinds::multimodeFilter)
        for (int set = 0; set < 2; ++set)
            for (int formant = 0; formant < 3; ++formant)
                writeFloat (element, formantName (set, formant), module.formants[(size_t)set][(size_t)formant]);
}
} // namespace tessivane
