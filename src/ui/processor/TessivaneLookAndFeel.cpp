#include "ui/processor/TessivaneLookAndFeel.h"

TessivaneLookAndFeel::TessivaneLookAndFeel (tessivane::Edition editionToUse)
    : edition (editionToUse)
{
}

TessivaneLookAndFeel::~TessivaneLookAndFeel() = default;

void TessivaneLookAndFeel::preparePopupMenuWindow (juce::Component& menuWindow)
{
    // The standalone application owns its keyboard: its menus need no way out for a host's keys.
    if (edition == tessivane::Edition::effect)
        menuWindow.addKeyListener (&hostMenuShortcuts()); // a second add keeps one entry
}

TessivaneLookAndFeel::HostMenuShortcuts& TessivaneLookAndFeel::hostMenuShortcuts()
{
    // Lives until the process exits: menu windows may outlive the processor that opened them.
    static HostMenuShortcuts shortcuts;
    return shortcuts;
}

bool TessivaneLookAndFeel::HostMenuShortcuts::keyPressed (const juce::KeyPress& key,
                                                          juce::Component* originatingComponent)
{
    if (originatingComponent != nullptr && key.getModifiers().isCommandDown() &&
        originatingComponent->isCurrentlyModal (true))
        juce::PopupMenu::dismissAllActiveMenus();
    return false;
}
