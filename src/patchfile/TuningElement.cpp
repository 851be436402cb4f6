/*
 * Stores a tuning as one child of the graph element, with its switches and names as attributes and
 * its two texts as child elements, and reads it back. The tuning parser guards both directions:
 * the writer falls back to the default for a tuning it rejects, and the reader returns its
 * message. Reading fills a local definition first, so the caller's tuning changes only after the
 * last check.
 */
#include "patchfile/TuningElement.h"

#include "patchfile/XmlValues.h"
#include "tuning/ScalaTuning.h"

namespace tessivane
{
namespace
{
constexpr const char* tuningTag = "ScalaTuning";
constexpr const char* scaleTag = "Scl";
constexpr const char* mappingTag = "Kbm";
// Names are shown in one line of the tuning menu; the stored texts have their own 1 MB limit.
constexpr int maximumTuningNameLength = 1024;

juce::String childText (const juce::XmlElement& element, juce::StringRef tag)
{
    const auto* child = firstChildTagged (element, tag);
    return child != nullptr ? child->getAllSubText() : juce::String();
}

void appendTextChild (juce::XmlElement& element, const char* tag, const juce::String& text)
{
    // The child is written even for an empty text, as readers of the format expect it.
    element.createNewChildElement (tag)->addTextElement (text);
}
} // namespace

juce::String checkTuning (const orvanta::tuning::Definition& tuning)
{
    // The parser gets a scratch frequency table that is discarded; only its message is used.
    auto frequencies = equalTemperamentFrequencies();
    return parseScalaTuning (tuning, frequencies).getErrorMessage();
}

void writeTuningElement (juce::XmlElement& graph, const orvanta::tuning::Definition& tuning)
{
    // The replacement is complete: the names and switches of a rejected tuning are dropped along
    // with its texts.
    const auto stored = checkTuning (tuning).isEmpty() ? tuning : orvanta::tuning::Definition{};

    auto* element = graph.createNewChildElement (tuningTag);
    element->setAttribute ("version", "1");
    writeBoolean (*element, "enabled", stored.enabled);
    writeBoolean (*element, "mtsEsp", stored.mtsEsp);
    element->setAttribute ("referenceNote", stored.referenceNote == orvanta::tuning::ReferenceNote::c ? "C" : "A");
    element->setAttribute ("scaleName", stored.scaleName);
    element->setAttribute ("mappingName", stored.mappingName);
    appendTextChild (*element, scaleTag, stored.scl);
    appendTextChild (*element, mappingTag, stored.kbm);
}

juce::String readTuningElement (const juce::XmlElement& graph, orvanta::tuning::Definition& tuning)
{
    orvanta::tuning::Definition read;
    if (const auto* element = firstChildTagged (graph, tuningTag))
    {
        // An element without a version is refused as well, not taken for version 1.
        if (!element->hasAttribute ("version") || leadingInteger (element->getStringAttribute ("version")) != 1)
            return "Unsupported tuning state version.";

        read.enabled = readBoolean (*element, "enabled", false);
        read.mtsEsp = readBoolean (*element, "mtsEsp", false);
        // Everything except "C" or "c", a missing attribute included, reads as A.
        read.referenceNote = element->getStringAttribute ("referenceNote").equalsIgnoreCase ("C")
                                 ? orvanta::tuning::ReferenceNote::c
                                 : orvanta::tuning::ReferenceNote::a;
        // Long names are cut, not refused: one of 1500 characters keeps its first 1024.
        read.scaleName = element->getStringAttribute ("scaleName").substring (0, maximumTuningNameLength);
        read.mappingName = element->getStringAttribute ("mappingName").substring (0, maximumTuningNameLength);
        // A missing child gives the same empty text as a child written empty.
        read.scl = childText (*element, scaleTag);
        read.kbm = childText (*element, mappingTag);
    }

    // The default definition passes through this check too when the graph has no tuning element.
    if (auto message = checkTuning (read); message.isNotEmpty())
        return message;
    tuning = std::move (read);
    return {};
}
} // namespace tessivane
