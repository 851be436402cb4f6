#pragma once

#include "catalogue/Edition.h"

#include <juce_core/juce_core.h>

#include <memory>

// The product's and the maker's names, the product's shared folders and the two global settings
// documents: the product's own ("Tessivane.ovs") and the maker-wide one ("Orvanta.ovs"), both in the
// Settings folder. Every owner keeps its own in-memory copy; the files are the shared truth between
// instances and processes, so readers load before they read and writers load before they write.
//
// The folders are per-user (see UserFolders.h) and made with mode 0700. A folder that is a symbolic
// link is followed only when it is ours; the settings are neither read nor written through a folder
// that another user could redirect.
class ProductFolders
{
public:
    explicit ProductFolders (tessivane::Edition edition = tessivane::runningEdition());

    const juce::String productName;
    const juce::String makerName;

    // Each resolved and created at every call (nothing is cached).
    juce::File getBaseFolder() const;
    juce::File getSettingsFolder() const;
    juce::File getTempFolder() const;
    juce::File getPresetsFolder() const;
    // The news file's path; its folder is made, the file is not.
    juce::String getNewsFile() const;
    // The product settings file's path; the Settings folder is made.
    juce::String getProductSettingsFile() const;
    juce::File getSharedSettingsFile() const;

    // Follows a symbolic link that we own and creates a missing folder (mode 0700).
    static juce::File resolveAndCreate (const juce::File& folder);

    // (Re)loads a document from disk: a missing, unreadable or malformed file gives a root without
    // attributes; the attributes are put in name order.
    void loadProductSettings();
    void loadSharedSettings();
    // Writes the product document (loading it first when none is held). Failures are silent.
    void saveProductSettings();

    void setIntSetting (const juce::String& key, int value, bool saveNow);
    void setDoubleSetting (const juce::String& key, double value, bool saveNow);

    // The documents' roots; null until the first load.
    juce::XmlElement* productSettings() const noexcept { return productDocument.get(); }
    juce::XmlElement* sharedSettings() const noexcept { return sharedDocument.get(); }

    // Writes a settings root in the framework's default text format.
    [[nodiscard]] static bool writeSettingsFile (const juce::XmlElement& root, const juce::File& file);

private:
    std::unique_ptr<juce::XmlElement> load (const juce::File& file, const juce::String& rootTag) const;

    const tessivane::Edition edition;
    std::unique_ptr<juce::XmlElement> productDocument;
    std::unique_ptr<juce::XmlElement> sharedDocument;
};

// A copy of the element's tag and attributes, the attributes in ascending name order ignoring case.
std::unique_ptr<juce::XmlElement> sortXmlAttributes (const juce::XmlElement& element);
