#pragma once

#include "catalogue/Edition.h"
#include "ui/velmor/VelmorLookAndFeel.h"

// The look and feel of one processor's editor: the framework's own, with one addition for the effect
// edition. A plug-in's popup menu is a modal window of its own, so a host's Command-key shortcut
// (save, undo...) pressed while a menu is open would otherwise wait until the menu closes: every menu
// window of the effect gets a key listener that closes all open menus on such a key and lets the key
// travel on to the host.
class TessivaneLookAndFeel : public velmor::VelmorLookAndFeel
{
public:
    explicit TessivaneLookAndFeel (tessivane::Edition edition);
    ~TessivaneLookAndFeel() override;

    void preparePopupMenuWindow (juce::Component& menuWindow) override;

    // Closes every open popup menu when a Command-key shortcut reaches the foremost modal component;
    // never consumes the key.
    class HostMenuShortcuts : public juce::KeyListener
    {
    public:
        ~HostMenuShortcuts() override = default;
        bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    };

    // The one instance shared by every menu window of every processor in the process.
    static HostMenuShortcuts& hostMenuShortcuts();

private:
    const tessivane::Edition edition;
};
