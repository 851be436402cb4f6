/*
 * Loads a patch file into a document state in three stages, size check, XML parsing and patch
 * reading, and turns a failure in one of them into a message for the user.
 */
#include "processor/TessivaneAudioProcessor.h"

#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"

juce::Result TessivaneAudioProcessor::loadPatchFile (const juce::File& file, tessivane::DocumentState& state)
{
    // Testing the size first avoids parsing an oversized file. A missing file has size 0 in JUCE,
    // so it passes here and is left to the parser.
    if (file.getFullPathName().isNotEmpty() && file.getSize() > (juce::int64)tessivane::maximumPatchXmlBytes)
        return juce::Result::fail ("The patch file is too large.");

    const auto xml = tessivane::parseUntrustedXmlFile (file);
    // More elements than any patch holds is a file too large for a patch, whatever its size in bytes.
    const bool tooLarge = xml.refusal == tessivane::XmlRefusal::tooLarge ||
                          xml.refusal == tessivane::XmlRefusal::tooManyElements ||
                          xml.refusal == tessivane::XmlRefusal::tooManyAttributesInAll;
    if (xml.element == nullptr)
        return juce::Result::fail (tooLarge ? "The patch file is too large." : "This patch could not be read.");

    // An empty message means success; other text is passed on as the failure.
    const auto message = tessivane::readPatchXml (*xml.element, state, true, file.getParentDirectory());
    return message.isEmpty() ? juce::Result::ok() : juce::Result::fail (message);
}

juce::File TessivaneAudioProcessor::getScalaFolder()
{
    return juce::File (ProductFolders().getBaseFolder().getFullPathName() + "/Scala");
}
