#pragma once

#include "hosting/BrowserState.h"
#include "ui/hosting/HostPanel.h"
#include "ui/hosting/PluginListPanel.h"

#include <functional>
#include <memory>

namespace tessivane
{
struct HostBrowserOptions
{
    bool scanWhenEmpty = false;                             // start a new scan when the window opens on an empty list
    bool persistent = false;                                // read and write "plugins.xml" and "paths.txt"
    juce::Array<juce::PluginDescription> extraDescriptions; // added to the list after loading
    // The scan worker program; the one beside the running image when empty.
    juce::File scanWorker;
};

// The plug-in chooser window, "Plugin Library": the plug-in list panel in a host panel frame, with the
// chooser's state around it (formats, known list with its out-of-process scanner, additional folders,
// the scan's request flags). It loads and saves that state, starts a first scan on an empty list,
// passes the user's pick back through `onChosen` (from a posted message; the window then hides), and
// probes one plug-in file picked with "Load Plugin File...".
class HostBrowser : public HostPanel
{
public:
    HostBrowser (std::function<void (const juce::PluginDescription&)> onChosen, const HostBrowserOptions& options);
    ~HostBrowser() override;

    // "Load Plugin File...": asks for a file and probes it on a thread of its own.
    void chooseFile();
    // Probes a picked plug-in file (a file or a bundle folder); nothing when it does not exist.
    void probeFile (const juce::File& file);

    void visibilityChanged() override;

    PluginListPanel& getListPanel() noexcept { return *listPanel; }
    // The patterns the "Load Plugin File" dialog offers: the files and bundles of the window's formats.
    juce::String getPluginFilePatterns() const;
    BrowserState& getState() noexcept;

    // Seams the tests answer: the file dialog (calls back with the chosen item, or an empty file when
    // cancelled) and the message box (anchor, title, text).
    std::function<void (std::function<void (const juce::File&)>)> askForPluginFile;
    std::function<void (juce::Component&, const juce::String&, const juce::String&)> showMessage;

private:
    struct SharedState;

    // The single-file probe's end, on the message thread.
    void finishProbe (const juce::PluginDescription& chosen, const juce::String& refusal);
    void choose (const juce::PluginDescription& description);
    juce::LookAndFeel& hostLookAndFeel();
    void restoreIdleForm();

    std::shared_ptr<SharedState> shared;
    std::function<void (const juce::PluginDescription&)> onChosen;
    std::unique_ptr<PluginListPanel> listPanel;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostBrowser)
};

// A new chooser window, hidden; the caller adds it to its view and owns it. Message thread only.
std::unique_ptr<juce::Component> createHostBrowser (std::function<void (const juce::PluginDescription&)> onChosen,
                                                    const HostBrowserOptions& options);
} // namespace tessivane
