#pragma once

#include "ui/macros/MacroPanelHost.h"
#include "ui/macros/SnapshotMorphView.h"
#include "ui/velmor/KelvaneButton.h"
#include "ui/velmor/SidebarRowActionButton.h"
#include "ui/velmor/TextEntryDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tessivane
{
// The side panel of the 64 parameter snapshots: "Save New" and "Save" on top, then one row per used
// slot that recalls it, with rename and delete buttons. While a recall morphs the patch the rows show
// its progress as a fading highlight. The panel changes nothing itself: it calls the document's
// snapshot operations and the host's recall, each under the document generation it was offered
// under, and reads the document again afterwards.
class SnapshotPanel : public juce::Component, public juce::ChangeListener, public juce::Timer
{
public:
    enum class Change
    {
        overwrite = 0,
        remove = 1
    };

    // The row of one slot.
    class RecallButton : public juce::TextButton
    {
    public:
        RecallButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        float morphLevel = 0.0f;
        ui::SidebarRowActionButton renameButton{"Rename snapshot", 17, juce::Colour (0xffece8df), {}};
        ui::SidebarRowActionButton deleteButton{"Delete snapshot", 11, juce::Colour (0xffece8df), {}};
    };

    static constexpr int slotCount = 64;
    static constexpr int rowHeight = 36;
    static constexpr int maximumNameLength = 64;

    explicit SnapshotPanel (MacroPanelHost& host);
    ~SnapshotPanel() override;

    // Reads the document again; `force` updates buttons, rows and layout even when nothing changed.
    void refresh (bool force);
    void create();
    void rename (int slot);
    void confirmChange (int slot, Change change);
    void promptForName (const juce::String& title, const juce::String& initialText,
                        std::function<void (juce::String)> onName);

    // The display name of a used slot: its name, else "Snapshot " and its number.
    static juce::String displayName (const juce::String& storedName, int slot);

    void visibilityChanged() override;
    // While the editor is off the screen the panel's timer stops; back on it, a shown panel refreshes
    // and ticks again.
    void restOffScreen (bool resting);
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // Where prompts and confirmations appear; none open while it is empty.
    juce::Component::SafePointer<juce::Component> dialogHost;
    // Asks an OK/Cancel question over the dialog host (title, message, what OK does); the editor's
    // question box by default, answered directly by tests.
    std::function<void (const juce::String&, const juce::String&, std::function<void()>)> askToConfirm;
    MacroPanelHost& host;
    std::unique_ptr<ui::TextEntryDialog> namePrompt;
    ui::KelvaneButton saveNewButton{"Save New"}, saveButton{"Save"};
    juce::Label emptyLabel{{}, "No snapshots yet"};
    std::array<RecallButton, slotCount> rows;
    juce::Component rowsContainer;
    juce::Viewport viewport;

    std::array<std::optional<juce::String>, slotCount> cachedNames;
    int cachedSelection = -1;
    std::uint64_t cachedGeneration = 0;
    SnapshotMorphView morphView;

private:
    void applyMorphLevels();
    // Overwrites or deletes a slot that is still used, under the generation the question was asked in.
    void applyToUsedSlot (int slot, std::uint64_t generation, Change change);
    bool isUsed (int slot) const { return slot >= 0 && slot < slotCount && cachedNames[(size_t)slot].has_value(); }

    JUCE_DECLARE_WEAK_REFERENCEABLE (SnapshotPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotPanel)
};
} // namespace tessivane
