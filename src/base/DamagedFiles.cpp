/*
 * Moves an unreadable file out of the way under a free name beside it, logs the outcome, and words
 * the message about it. An empty juce::File carries a failed move from the first function to the
 * second.
 */
#include "base/DamagedFiles.h"

#include "base/Utf8Text.h"

#include <cstdio>

namespace tessivane
{
namespace
{
// Escapes the path, since a file name may hold bytes that would garble a log line.
juce::String forLog (const juce::File& file)
{
    return juce::String (escapeBytesForLog (file.getFullPathName().toStdString()));
}
} // namespace

juce::File keepDamagedFileAside (const juce::File& file, const juce::String& reason)
{
    const auto stem = file.getFileName() + ".damaged";
    auto aside = file.getSiblingFile (stem);
    // exists() follows links, so a dangling link needs its own test; rename would replace it.
    // Names run x.damaged, x.damaged-2, x.damaged-3.
    for (int number = 2; aside.exists() || aside.isSymbolicLink(); ++number)
        aside = file.getSiblingFile (stem + "-" + juce::String (number));

    // rename moves a link itself, never what it points to.
    if (std::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
    {
        juce::Logger::writeToLog ("Could not keep aside " + forLog (file) + " (" + reason +
                                  "); it is left as it is and not written over");
        return {};
    }
    juce::Logger::writeToLog ("Kept aside " + forLog (file) + " as " + forLog (aside) + ": " + reason);
    return aside;
}

juce::String describeDamagedFile (const juce::String& what, const juce::File& keptAs)
{
    if (keptAs == juce::File())
        return what + " could not be read and was left as it is; changes are not saved to it.";
    return what + " could not be read. It was kept as \"" + keptAs.getFullPathName() + "\".";
}
} // namespace tessivane
