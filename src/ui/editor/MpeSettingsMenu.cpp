/*
 * Turns choices from the MPE page of the settings menu into new settings for the processor, and
 * runs the card with the response sensitivities. The menu is built from one snapshot of the
 * settings, which decides the ticks; a chosen item reads the processor's settings afresh, changes
 * one value and writes the whole set back. Item callbacks can run after the window has gone, so
 * they hold a SafePointer to it and do nothing once it is null. The response panel is made anew at
 * each opening, and closing only hides it, so the other panel methods test for both a null and a
 * hidden panel.
 */
#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/MpeResponsePanel.h"
#include "ui/editor/MpeSettings.h"
#include "ui/editor/SettingsMenu.h"
#include "ui/editor/WindowSettings.h"

#include <algorithm>

namespace tessivane::editor
{
// Works on its own copy, so the caller's settings stay as they were until the result is stored.
// The value goes in as given: its range is the caller's duty, and the menus below offer 0 to 15
// members and bends of 0 to 96.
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
            // Two manager channels leave 14 of the 16 for members. With 10 here the other zone is
            // cut to at most 4 (10 + 4 + 2 = 16); with 15 the difference is -1, which the inner
            // max turns into 0. A smaller zone is never enlarged.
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

// Builds the settings from the processor's word when the item is chosen, so a change made elsewhere
// since the menu was built is kept.
std::function<void()> zoneAction (juce::Component& window, TessivaneAudioProcessor& processor, MpeZone zone,
                                  MpeZoneValue what, int value)
{
    // The processor is held by reference and touched only while the window exists, so it has to
    // outlive the window.
    return [target = juce::Component::SafePointer<juce::Component> (&window), &processor, zone, what, value]
    {
        if (target != nullptr)
            processor.setMpeSettings (withZoneValue (processor.getMpeSettings(), zone, what, value));
    };
}

juce::PopupMenu bendRangeMenu (juce::Component& window, TessivaneAudioProcessor& processor, MpeZone zone,
                               MpeZoneValue what, int current)
{
    juce::PopupMenu menu, others;
    // Both menus are filled in one pass, so each keeps rising order and every range from 0 to 96
    // lands in exactly one of them. If the current range is not a common one, its tick is found in
    // the submenu.
    for (int range = 0; range <= 96; ++range)
        (isCommonBendRange (range) ? menu : others)
            .addItem (juce::String (range) + " semitones", true, range == current,
                      zoneAction (window, processor, zone, what, range));
    menu.addSubMenu ("Other Bend Ranges", others);
    return menu;
}

juce::PopupMenu zoneMenu (juce::Component& window, TessivaneAudioProcessor& processor, MpeZone zone,
                          const tessivane::MpeSettings& settings)
{
    const bool lower = zone == MpeZone::lower;
    const int members = lower ? settings.lowerMembers : settings.upperMembers;
    juce::PopupMenu channels;
    // Count 0 is the item that switches the zone off. All 16 items are offered whatever the other
    // zone holds, because withZoneValue makes the room.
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

namespace tessivane::editor
{
juce::PopupMenu WindowSettings::buildMpeMenu()
{
    const auto settings = processor.getMpeSettings();
    juce::Component::SafePointer<juce::Component> guard (&window);
    juce::PopupMenu menu;
    menu.addItem ("Response Sensitivities...",
                  [guard, this]
                  {
                      // Opening waits for a later message, after the menu's own callback has
                      // returned. The window may be deleted in between, hence the test inside the
                      // inner lambda.
                      juce::MessageManager::callAsync (
                          [guard, this]
                          {
                              if (guard != nullptr)
                                  showMpeResponsePanel();
                          });
                  });
    menu.addItem ("Enabled", true, settings.enabled,
                  [guard, this]
                  {
                      if (guard == nullptr)
                          return;
                      // Flips the value in force at the click, not the one ticked when the menu
                      // was built, and carries along zone changes made meanwhile.
                      auto now = processor.getMpeSettings();
                      now.enabled = !now.enabled;
                      processor.setMpeSettings (now);
                  });
    menu.addItem ("Enable for New Instances", true, processor.isMpeEnabledByDefault(),
                  [guard, this]
                  {
                      if (guard != nullptr)
                          processor.setMpeEnabledByDefault (!processor.isMpeEnabledByDefault());
                  });
    menu.addSubMenu ("Lower Zone", zoneMenu (window, processor, MpeZone::lower, settings));
    menu.addSubMenu ("Upper Zone", zoneMenu (window, processor, MpeZone::upper, settings));
    return menu;
}

void WindowSettings::showMpeResponsePanel()
{
    actions.makeWayForPanel();
    juce::Component::SafePointer<juce::Component> guard (&window);
    // Without this the assignment would build the new panel while the old one still existed.
    mpeResponsePanel.reset();
    mpeResponsePanel =
        std::make_unique<tessivane::ui::MpeResponsePanel> (processor,
                                                           [guard, this]
                                                           {
                                                               // Hides instead of resetting: the panel holds this
                                                               // very callback, and destroying it from here would
                                                               // delete the closure while it runs.
                                                               if (guard != nullptr && mpeResponsePanel != nullptr)
                                                                   mpeResponsePanel->setVisible (false);
                                                           });
    window.addAndMakeVisible (*mpeResponsePanel);
    mpeResponsePanel->setBounds (window.getLocalBounds());
    mpeResponsePanel->toFront (false);
    // JUCE expects a component to be on screen before it takes the keyboard focus.
    if (window.isShowing())
        mpeResponsePanel->grabKeyboardFocus();
}

void WindowSettings::hideMpeResponsePanel()
{
    if (mpeResponsePanel != nullptr)
        mpeResponsePanel->setVisible (false);
}

// Three answers: nothing when no panel is showing, so the key is the caller's to handle; false
// when the panel is up but the key is not its own; true when Escape closed it. The comparison
// includes modifiers, so Shift+Escape gives false.
std::optional<bool> WindowSettings::mpeResponsePanelTakesKey (const juce::KeyPress& key)
{
    if (mpeResponsePanel == nullptr || !mpeResponsePanel->isVisible())
        return std::nullopt;
    if (key != juce::KeyPress (juce::KeyPress::escapeKey))
        return false;
    mpeResponsePanel->setVisible (false);
    return true;
}

void WindowSettings::layOut()
{
    // A hidden panel is resized as well.
    if (mpeResponsePanel != nullptr)
        mpeResponsePanel->setBounds (window.getLocalBounds());
}
} // namespace tessivane::editor
