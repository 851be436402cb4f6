#pragma once

#include "presetlibrary/PresetLibraryFixture.h"
#include "support/PresetBrowserProbe.h"
#include "ui/presets/ComboboxSubmenu.h"
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetBrowserLists.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::test
{
namespace cols = velmor::presetColumns;

// The browser with its protected state in reach, its warning boxes recorded instead of shown.
class TestBrowser : public velmor::PresetBrowser
{
public:
    using PresetBrowser::favouriteKeys;
    using PresetBrowser::folderRenamePending;
    using PresetBrowser::places;
    using PresetBrowser::presetItems;

    TestBrowser()
    {
        showWarningBox = [this] (const juce::String& title, const juce::String& message)
        { warnings.add (title + ": " + message); };
    }
    ~TestBrowser() override { stopScan(); }

    // The status line as each rebuild found it: a report such as "Imported 2 presets" stands until the
    // rebuild of the scan that follows it.
    juce::StringArray statusesSeen;
    void presetListsChanged() override
    {
        statusesSeen.add (probe (*this).statusLabel().getText());
        PresetBrowser::presetListsChanged();
    }

    bool waitForScan()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while ((probe (*this).isImportingPresets() || isScanning() || isUpdatePending() || isLoadingArtwork() ||
                probe (*this).isStoringBankPhoto()) &&
               juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        return !isScanning();
    }

    int rowOf (const juce::String& name) const
    {
        for (int row = 0; row < getVisibleRows().size(); ++row)
            if (getPresetItems()[getVisibleRows()[row]].name == name)
                return row;
        return -1;
    }

    const PresetItem& item (const juce::String& name) const
    {
        for (const auto& entry : getPresetItems())
            if (entry.name == name)
                return entry;
        static const PresetItem none;
        return none;
    }

    juce::StringArray warnings;
};

// A browser over a private preset root, shown over a 1000 x 600 parent, with a loader that records
// what the editor was asked to load.
class PresetBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.createDirectory();
        browser.setRootFolder (root.getFullPathName());
        parent.setBounds (0, 0, 1000, 600);
        parent.addChildComponent (browser);
        browser.setPanelSizeLimit ({browser.getPreferredWidth(), 500});
    }

    void TearDown() override { parent.removeChildComponent (&browser); }

    juce::File preset (const juce::String& pathInRoot, int rating = 0, const juce::String& tags = {},
                       const juce::String& author = {})
    {
        return writePresetFile (root.getChildFile (pathInRoot + ".ovp"), rating, tags, author);
    }

    // Binds a preset box whose provider is the "editor's" current preset and whose loads are recorded.
    void bind()
    {
        browser.bindPresetBox (
            box, [this] { return editorPreset; },
            [this]
            {
                editorPreset = browser.getCurrentPresetPath();
                loads.add (juce::File (editorPreset).getFileNameWithoutExtension());
            });
    }

    void showAndScan()
    {
        browser.showOver (parent.getLocalBounds());
        ASSERT_TRUE (browser.waitForScan());
    }

    // Shows the browser, waits for its scan and selects the bank.
    void showBank (const juce::String& bank)
    {
        showAndScan();
        browser.currentBank = bank;
        browser.scanLocations();
    }

    // The browser painted alone into an image of its size.
    juce::Image paintBrowser()
    {
        juce::Image image (juce::Image::ARGB, browser.getWidth(), browser.getHeight(), true);
        juce::Graphics g (image);
        browser.paintEntireComponent (g, true);
        return image;
    }

    // The screen rectangle of a preset row in browser coordinates.
    juce::Rectangle<int> rowBounds (int row)
    {
        auto& list = *probe (browser).presetList();
        return list.getRowPosition (row, true).translated (list.getX(), list.getY());
    }

    ScopedUserFolders user{"presetbrowser"};
    const juce::File root = user.root.getChildFile ("Presets");
    juce::Component parent;
    TestBrowser browser;
    velmor::ComboboxSubmenu box;
    juce::String editorPreset;
    juce::StringArray loads;
};

inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto time = juce::Time::getCurrentTime();
    return {source,
            position.toFloat(),
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &component,
            &component,
            time,
            position.toFloat(),
            time,
            clicks,
            false};
}
} // namespace tessivane::test
