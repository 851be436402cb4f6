#include "settings/SettingsFile.h"

#include "base/DamagedFiles.h"
#include "base/PrivateFiles.h"
#include "base/UntrustedXmlText.h"
#include "base/WholeFileWriting.h"
#include "base/XmlChildList.h"
#include "settings/UserFolders.h"

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
// The settings hold the saved plug-in state in base64: room for the largest patch file and then some.
constexpr std::size_t maximumSettingsBytes = (std::size_t)768 << 20;
constexpr int maximumSettingsElements = 65536;

bool looksLikeXml (const juce::String& value)
{
    return value.trimStart().startsWithChar ('<');
}

// An XML value as the framework will parse it later; null when it is not XML or not acceptable.
std::unique_ptr<juce::XmlElement> acceptedXml (const juce::String& value)
{
    if (!looksLikeXml (value))
        return nullptr;
    const auto utf8 = value.toRawUTF8();
    return parseXmlWithin (utf8, value.getNumBytesAsUTF8(), {maximumSettingsBytes, maximumSettingsElements}).element;
}

// One version of the file: a save puts another file in its place, a change in place alters its size or
// time. Empty when there is no regular file.
juce::String versionOf (const juce::File& file)
{
    struct stat info
    {
    };
    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0 || !S_ISREG (info.st_mode))
        return {};
    return juce::String ((juce::int64)info.st_dev) + ":" + juce::String ((juce::int64)info.st_ino) + ":" +
           juce::String ((juce::int64)info.st_size) + ":" + juce::String ((juce::int64)info.st_mtim.tv_sec) + "." +
           juce::String ((juce::int64)info.st_mtim.tv_nsec);
}

// Gives the file a second name, `copy`, through a work file renamed over it: no bytes are copied, and
// once a save has replaced the file nothing writes to what the copy names.
void linkAs (const juce::File& file, const juce::File& copy)
{
    const auto work = copy.getSiblingFile (
        hiddenSiblingNaming (copy).nameWith (juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())));
    if (::link (file.getFullPathName().toRawUTF8(), work.getFullPathName().toRawUTF8()) != 0)
        return;
    if (::rename (work.getFullPathName().toRawUTF8(), copy.getFullPathName().toRawUTF8()) != 0)
        ::unlink (work.getFullPathName().toRawUTF8());
}
} // namespace

SettingsFile::SettingsFile (const juce::File& fileToUse)
    : file (fileToUse)
{
    if (!isTrustedFolder (file.getParentDirectory()))
        return;
    removeWorkFilesLeftIn (file.getParentDirectory(), hiddenSiblingNaming (file));
    removeWorkFilesLeftIn (file.getParentDirectory(), hiddenSiblingNaming (lastGoodCopy()));

    juce::MemoryBlock bytes;
    const auto read = readSettings (file, bytes);
    if (read.refusal == XmlRefusal::none)
    {
        takeValues (*read.element);
        // A copy of what was last read whole, for the day this file cannot be read.
        if (!lastGoodCopy().existsAsFile() || lastGoodCopy().getSize() != (juce::int64)bytes.getSize() ||
            !lastGoodCopy().hasIdenticalContentTo (file))
            (void)replaceFilePrivately (lastGoodCopy(), bytes.getData(), bytes.getSize()); // kept at the next read
        readVersion = versionOf (file);
        return;
    }
    if (read.refusal == XmlRefusal::unreadable)
        return; // missing (a first start), or nothing that could be read or renamed as a file

    // Refused: the file is kept for the user and never written over; the last good copy stands in.
    const auto keptAs = keepDamagedFileAside (file, "the settings file could not be read");
    writable = keptAs != juce::File();
    juce::MemoryBlock copyBytes;
    const auto copy = readSettings (lastGoodCopy(), copyBytes);
    if (copy.refusal == XmlRefusal::none)
    {
        takeValues (*copy.element);
        changed = writable; // the next save puts the good values back in their place
    }
    readProblem = describeDamagedFile ("The settings file \"" + file.getFileName() + "\"", keptAs) +
                  (copy.refusal == XmlRefusal::none ? " The last settings read whole were restored."
                                                    : " The settings start from their defaults.");
}

juce::File SettingsFile::lastGoodCopy() const
{
    return file.getSiblingFile (file.getFileName() + ".last-good");
}

UntrustedXml SettingsFile::readSettings (const juce::File& source, juce::MemoryBlock& bytes)
{
    const XmlLimits limits{maximumSettingsBytes, maximumSettingsElements};
    if (const auto refusal = readXmlFileWithin (source, limits, bytes); refusal != XmlRefusal::none)
        return {nullptr, refusal};
    auto parsed = parseXmlWithin (bytes.getData(), bytes.getSize(), limits);
    if (parsed.element != nullptr && !parsed.element->hasTagName ("PROPERTIES"))
        return {nullptr, XmlRefusal::malformed};
    if (parsed.element == nullptr && parsed.refusal == XmlRefusal::none)
        parsed.refusal = XmlRefusal::malformed;
    return parsed;
}

void SettingsFile::takeValues (const juce::XmlElement& root)
{
    // Setting the values one by one would search the keys read so far for each: taken in at once,
    // a later value of a repeated key winning as it would.
    std::map<juce::String, juce::String> read;
    for (auto* entry : root.getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = entry->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        if (auto* child = entry->getFirstChildElement())
            read[name] = child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
        else if (const auto value = entry->getStringAttribute ("val"); !looksLikeXml (value) || acceptedXml (value))
            read[name] = value;
    }
    getAllProperties().addMap (read);
}

bool SettingsFile::needsToBeSaved() const
{
    const juce::ScopedLock lock (getLock());
    return changed;
}

bool SettingsFile::saveIfNeeded()
{
    return !needsToBeSaved() || save();
}

bool SettingsFile::save()
{
    const juce::ScopedLock lock (getLock());
    juce::XmlElement root ("PROPERTIES");
    XmlChildList entries;
    const auto& keys = getAllProperties().getAllKeys();
    const auto& values = getAllProperties().getAllValues();
    for (int i = 0; i < keys.size(); ++i)
    {
        auto& entry = entries.add ("VALUE");
        entry.setAttribute ("name", keys[i]);
        if (auto xml = acceptedXml (values[i]))
            entry.addChildElement (xml.release());
        else
            entry.setAttribute ("val", values[i]);
    }
    entries.moveToFrontOf (root);
    if (!writable || !isTrustedFolder (file.getParentDirectory()) || !createPrivateFolder (file.getParentDirectory()))
        return false;
    // The file this one read or wrote last, unchanged since, becomes the last good copy as it is replaced.
    if (readVersion.isNotEmpty() && versionOf (file) == readVersion)
        linkAs (file, lastGoodCopy());
    if (!replaceFilePrivately (file, root.toString (juce::XmlElement::TextFormat())))
        return false;
    readVersion = versionOf (file);
    changed = false;
    return true;
}

void SettingsFile::propertyChanged()
{
    changed = true;
}
} // namespace tessivane
