#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/MpeResponsePanel.h"
#include "ui/editor/MpeSettings.h"
#include "ui/editor/SettingsMenu.h"
#include "ui/editor/TessivanePluginWindow.h"

#include <algorithm>

namespace tessivane::editor
{
MpeSettings withZoneValue (MpeSettings settings, MpeZone zone, MpeZoneValue what, int value) noexcept
{
    const bool lower = zone == MpeZone::lower;
    switch (what)
    {
        case MpeZoneValue::memberChannels:
        {
            auto& own = lower ? settings.lowerMembers : settings.upperMembers;
            auto& other = lower ? settings.upperMembers : settings.lowerMembers;
            own = value;
            if (value >= 1)
                other = std::min (other, std::max (14 - value, 0));
            break;
        }
        case MpeZoneValue::noteBend:
            (lower ? settings.lowerNoteBend : settings.upperNoteBend) = value;
            break;
        case MpeZoneValue::managerBend:
            (lower ? settings.lowerManagerBend : settings.upperManagerBend) = value;
            break;
    }
    return settings;
}
} // namespace tessivane::editor

using namespace tessivane::editor;

namespace
{
using Window = TessivanePluginWindow;

// Builds the settings from the processor's word when the item is chosen, so a change made elsewhere
// since the menu was built is kept.
std::function<void()> zoneAction (Window& window, TessivaneAudioProcessor& processor, MpeZone zone, MpeZoneValue what,
                                  int value)
{
    return [target = juce::Component::SafePointer<Window> (&window), &processor, zone, what, value]
    {
        if (target != nullptr)
            processor.setMpeSettings (withZoneValue (processor.getMpeSettings(), zone, what, value));
    };
}

juce::PopupMenu bendRangeMenu (Window& window, TessivaneAudioProcessor& processor, MpeZone zone, MpeZoneValue what,
                               int current)
{
    juce::PopupMenu menu, others;
    for (int range = 0; range <= 96; ++range)
        (isCommonBendRange (range) ? menu : others)
            .addItem (juce::String (range) + " semitones", true, range == current,
                      zoneAction (window, processor, zone, what, range));
    menu.addSubMenu ("Other Bend Ranges", others);
    return menu;
}

juce::PopupMenu zoneMenu (Window& window, TessivaneAudioProcessor& processor, MpeZone zone,
                          const tessivane::MpeSettings& settings)
{
    const bool lower = zone == MpeZone::lower;
    const int members = lower ? settings.lowerMembers : settings.upperMembers;
    juce::PopupMenu channels;
    for (int count = 0; count <= 15; ++count)
        channels.addItem (count == 0 ? juce::String ("Disabled") : juce::String (count), true, count == members,
                          zoneAction (window, processor, zone, MpeZoneValue::memberChannels, count));
    juce::PopupMenu menu;
    menu.addSubMenu ("Member Channels", channels);
    menu.addSubMenu ("Note Bend Range", bendRangeMenu (window, processor, zone, MpeZoneValue::noteBend,
                                                       lower ? settings.lowerNoteBend : settings.upperNoteBend));
    menu.addSubMenu ("Manager Bend Range",
                     bendRangeMenu (window, processor, zone, MpeZoneValue::managerBend,
                                    lower ? settings.lowerManagerBend : settings.upperManagerBend));
    return menu;
}
} // namespace

juce::PopupMenu TessivanePluginWindow::buildMpeMenu()
{
    const auto settings = processor.getMpeSettings();
    juce::Component::SafePointer<Window> window (this);
    juce::PopupMenu menu;
    menu.addItem ("Response Sensitivities...",
                  [window]
                  {
                      juce::MessageManager::callAsync (
                          [window]
                          {
                              if (window != nullptr)
                                  window->showMpeResponsePanel();
                          });
                  });
    menu.addItem ("Enabled", true, settings.enabled,
                  [window]
                  {
                      if (window == nullptr)
                          return;
                      auto now = window->processor.getMpeSettings();
                      now.enabled = !now.enabled;
                      window->processor.setMpeSettings (now);
                  });
    menu.addItem ("Enable for New Instances", true, processor.isMpeEnabledByDefault(),
                  [window]
                  {
                      if (window != nullptr)
                          window->processor.setMpeEnabledByDefault (!window->processor.isMpeEnabledByDefault());
                  });
    menu.addSubMenu ("Lower Zone", zoneMenu (*this, processor, MpeZone::lower, settings));
    menu.addSubMenu ("Upper Zone", zoneMenu (*this, processor, MpeZone::upper, settings));
    return menu;
}

void TessivanePluginWindow::showMpeResponsePanel()
{
    settingsSidePanel.reset();
    closePresetOverlays();
    juce::Component::SafePointer<Window> window (this);
    mpeResponsePanel.reset();
    mpeResponsePanel = std::make_unique<tessivane::ui::MpeResponsePanel> (
        processor,
        [window]
        {
            if (window != nullptr && window->mpeResponsePanel != nullptr)
                window->mpeResponsePanel->setVisible (false);
        });
    addAndMakeVisible (*mpeResponsePanel);
    mpeResponsePanel->setBounds (getLocalBounds());
    mpeResponsePanel->toFront (false);
    if (isShowing())
        mpeResponsePanel->grabKeyboardFocus();
}
