#include "settings/SettingsFile.h"

#include "base/PrivateFiles.h"
#include "base/UntrustedXmlText.h"
#include "settings/UserFolders.h"

namespace tessivane
{
namespace
{
// The settings hold the saved plug-in state in base64: room for the largest patch file and then some.
constexpr std::size_t maximumSettingsBytes = (std::size_t)768 << 20;
constexpr int maximumSettingsElements = 65536;

bool looksLikeXml (const juce::String& value) { return value.trimStart().startsWithChar ('<'); }

// An XML value as the framework will parse it later; null when it is not XML or not acceptable.
std::unique_ptr<juce::XmlElement> acceptedXml (const juce::String& value)
{
    if (!looksLikeXml (value))
        return nullptr;
    const auto utf8 = value.toRawUTF8();
    return parseXmlWithin (utf8, value.getNumBytesAsUTF8(), {maximumSettingsBytes, maximumSettingsElements}).element;
}

} // namespace

SettingsFile::SettingsFile (const juce::File& fileToUse) : file (fileToUse)
{
    if (!isTrustedFolder (file.getParentDirectory()))
        return;
    const auto parsed = parseXmlFileWithin (file, {maximumSettingsBytes, maximumSettingsElements});
    if (parsed.element == nullptr || !parsed.element->hasTagName ("PROPERTIES"))
        return;

    const juce::ScopedValueSetter<bool> reading (loading, true);
    for (auto* entry : parsed.element->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = entry->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        if (auto* child = entry->getFirstChildElement())
            setValue (name, child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
        else if (const auto value = entry->getStringAttribute ("val"); !looksLikeXml (value) || acceptedXml (value))
            setValue (name, value);
    }
}

bool SettingsFile::needsToBeSaved() const
{
    const juce::ScopedLock lock (getLock());
    return changed;
}

bool SettingsFile::saveIfNeeded() { return !needsToBeSaved() || save(); }

bool SettingsFile::save()
{
    const juce::ScopedLock lock (getLock());
    juce::XmlElement root ("PROPERTIES");
    const auto& values = getAllProperties();
    for (int i = 0; i < values.size(); ++i)
    {
        auto* entry = root.createNewChildElement ("VALUE");
        entry->setAttribute ("name", values.getAllKeys()[i]);
        if (auto xml = acceptedXml (values.getAllValues()[i]))
            entry->addChildElement (xml.release());
        else
            entry->setAttribute ("val", values.getAllValues()[i]);
    }
    if (!isTrustedFolder (file.getParentDirectory()) || !createPrivateFolder (file.getParentDirectory())
        || !replaceFilePrivately (file, root.toString (juce::XmlElement::TextFormat())))
        return false;
    changed = false;
    return true;
}

void SettingsFile::propertyChanged()
{
    if (!loading)
        changed = true;
}
} // namespace tessivane
