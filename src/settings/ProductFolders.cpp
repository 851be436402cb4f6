/*
 * Resolves the per-user folders and keeps two settings documents in memory, each loaded from and
 * saved to a file of XML attributes. Folder getters build on one another, so asking for a nested
 * folder also makes its parents. Loading always yields a root, empty if need be, which lets the
 * setters load on demand and then change attributes directly. Before a save replaces a file that
 * cannot be parsed, the old one is kept aside; if that fails, nothing is written.
 */
#include "settings/ProductFolders.h"

#include "base/DamagedFiles.h"
#include "base/PrivateFiles.h"
#include "base/UntrustedXmlText.h"
#include "base/WholeFileWriting.h"
#include "settings/UserFolders.h"

#include <algorithm>

namespace
{
// Settings files hold a few hundred bytes; anything far larger is not ours.
constexpr juce::int64 maximumSettingsBytes = 1 << 20;

// The settings text as the framework's parser may see it: a regular file within the size cap, strictly
// well-formed, without document type or entity declarations (the parser would expand or fetch them).
std::unique_ptr<juce::XmlElement> parseSettingsFile (const juce::File& file)
{
    return tessivane::parseXmlFileWithin (file, {(std::size_t)maximumSettingsBytes}).element;
}

// A settings file with bytes the reader refuses (an empty one is what a first start makes). Such a
// file is kept aside before anything is written in its place, or nothing is written.
bool keepAsideWhenRefused (const juce::File& file)
{
    // True means that writing over the file may go ahead.
    juce::MemoryBlock bytes;
    const auto refusal = tessivane::readXmlFileWithin (file, {(std::size_t)maximumSettingsBytes}, bytes);
    // An unreadable file, a missing one among them, and an empty one hold nothing that could be
    // kept.
    if (refusal == tessivane::XmlRefusal::unreadable || (refusal == tessivane::XmlRefusal::none && bytes.isEmpty()))
        return true;
    if (refusal == tessivane::XmlRefusal::none &&
        tessivane::parseXmlWithin (bytes.getData(), bytes.getSize(), {(std::size_t)maximumSettingsBytes}).element !=
            nullptr)
        return true;
    // An empty result means the damaged file could not be kept, so the caller must not replace it.
    return tessivane::keepDamagedFileAside (file, "the settings file could not be read") != juce::File();
}
} // namespace

ProductFolders::ProductFolders (tessivane::Edition editionToUse)
    : productName (juce::String ("Tessivane").removeCharacters (" "))
    , makerName (juce::String ("Orvanta").removeCharacters (" "))
    , edition (editionToUse)
{
}

juce::File ProductFolders::resolveAndCreate (const juce::File& folder)
{
    if (!tessivane::isTrustedFolder (folder))
        return folder; // neither followed nor made: later file operations fail quietly
    // One link is resolved before the existence test, so a link whose target is missing gets that
    // target created.
    auto resolved = folder.isSymbolicLink() ? folder.getLinkedTarget() : folder;
    if (resolved.getFullPathName().isEmpty() || !resolved.exists())
        tessivane::createPrivateFolder (resolved);
    return resolved;
}

juce::File ProductFolders::getBaseFolder() const
{
    return resolveAndCreate (tessivane::productDataFolder());
}

juce::File ProductFolders::getSettingsFolder() const
{
    return resolveAndCreate (juce::File (getBaseFolder().getFullPathName() + "/Settings"));
}

juce::File ProductFolders::getTempFolder() const
{
    return resolveAndCreate (tessivane::productCacheFolder().getChildFile ("Temp"));
}

juce::File ProductFolders::getPresetsFolder() const
{
    // The two editions keep their presets in separate folders under the same base.
    const auto editionName = edition == tessivane::Edition::standalone ? "Tessivane" : "TessivaneFX";
    return resolveAndCreate (juce::File (getBaseFolder().getFullPathName() + "/Presets/" + editionName));
}

juce::String ProductFolders::getNewsFile() const
{
    const auto news = resolveAndCreate (juce::File (getTempFolder().getFullPathName() + "/News"));
    return news.getFullPathName() + "/" + productName + ".ovn";
}

juce::String ProductFolders::getProductSettingsFile() const
{
    return getSettingsFolder().getFullPathName() + "/" + productName + ".ovs";
}

juce::File ProductFolders::getSharedSettingsFile() const
{
    return juce::File (getSettingsFolder().getFullPathName() + "/Orvanta.ovs");
}

std::unique_ptr<juce::XmlElement> ProductFolders::load (const juce::File& file, const juce::String& rootTag) const
{
    std::unique_ptr<juce::XmlElement> root;
    if (tessivane::isTrustedFolder (file.getParentDirectory()))
    {
        // Work files left by an interrupted write are cleared before the file is read.
        tessivane::removeWorkFilesLeftIn (file.getParentDirectory(), tessivane::hiddenSiblingNaming (file));
        root = parseSettingsFile (file);
        // The result is not needed here: a file that could not be kept still exists, so the next
        // step leaves it alone, and a later save checks again.
        if (root == nullptr)
            keepAsideWhenRefused (file);
        if (!file.exists())
            tessivane::createPrivateFile (file);
    }
    // Callers dereference the document straight after loading, so a null must not get out of here.
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> (rootTag);
    // Just the root's tag and attributes are carried over; child elements are dropped and would be
    // missing from the next save.
    return sortXmlAttributes (*root);
}

void ProductFolders::loadProductSettings()
{
    // Replaces the document held: changes not yet saved are lost, and pointers taken earlier from
    // productSettings() become invalid.
    productDocument = load (juce::File (getProductSettingsFile()), productName + "_GLOBAL_SETTINGS");
}

void ProductFolders::loadSharedSettings()
{
    sharedDocument = load (getSharedSettingsFile(), "ORVANTA_GLOBAL_SETTINGS");
}

bool ProductFolders::writeSettingsFile (const juce::XmlElement& root, const juce::File& file)
{
    // The check that may move a damaged file comes last, so nothing is touched when the folder or
    // path is already ruled out.
    if (!tessivane::isTrustedFolder (file.getParentDirectory()) || file.isDirectory() || !keepAsideWhenRefused (file))
        return false;
    return tessivane::replaceFilePrivately (file, root.toString (juce::XmlElement::TextFormat()));
}

void ProductFolders::saveProductSettings()
{
    if (productDocument == nullptr)
        loadProductSettings();
    if (productDocument != nullptr && !writeSettingsFile (*productDocument, juce::File (getProductSettingsFile())))
        juce::Logger::writeToLog ("Could not save the product settings to " + getProductSettingsFile());
}

void ProductFolders::setIntSetting (const juce::String& key, int value, bool saveNow)
{
    if (productDocument == nullptr)
        loadProductSettings();
    // Changes the copy in memory; with saveNow false it reaches the disk at a later save. A save
    // writes the whole document, so values another instance stored since this one was loaded are
    // overwritten unless the caller reloads first.
    productDocument->setAttribute (key, value);
    if (saveNow)
        saveProductSettings();
}

void ProductFolders::setDoubleSetting (const juce::String& key, double value, bool saveNow)
{
    if (productDocument == nullptr)
        loadProductSettings();
    productDocument->setAttribute (key, value);
    if (saveNow)
        saveProductSettings();
}

std::unique_ptr<juce::XmlElement> sortXmlAttributes (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    // Names that differ only in case compare equal and keep their order: b, A, a becomes A, a, b.
    std::stable_sort (names.begin(), names.end(),
                      [] (const juce::String& a, const juce::String& b) { return a.compareIgnoreCase (b) < 0; });

    auto sorted = std::make_unique<juce::XmlElement> (element.getTagName());
    for (const auto& name : names)
        sorted->setAttribute (name, element.getStringAttribute (name));
    return sorted;
}
