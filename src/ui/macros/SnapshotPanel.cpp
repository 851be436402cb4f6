/*
 * Lists the used snapshot slots as rows and turns clicks into document changes. `refresh` copies
 * names, selection and version from the document into cached members, and rows, buttons and layout
 * are built from those copies. Naming and confirmation run through dialogs that answer later, so
 * their callbacks hold a weak reference to the panel and the generation in which they were opened,
 * and they change nothing once the document has moved on. A timer advances the morph highlight
 * between refreshes.
 */
#include "ui/macros/SnapshotPanel.h"

#include "model/PatchDocument.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane
{
namespace
{
juce::String cleanedName (const juce::String& text)
{
    // The cut comes before the trim, so the result can be shorter than the limit, and blank text
    // becomes empty. Callers must check for that before storing it.
    return text.substring (0, SnapshotPanel::maximumNameLength).trim();
}
} // namespace

SnapshotPanel::RecallButton::RecallButton()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void SnapshotPanel::RecallButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const float level = juce::jlimit (0.0f, 1.0f, morphLevel);
    const juce::Rectangle<float> card (1.0f, 2.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f));
    // The hover fill lies under the morph fill, which covers the same rectangle, and is left out
    // once the row is at full level.
    if ((highlighted || down) && level < 1.0f)
    {
        g.setColour (ui::colours::background);
        g.fillRoundedRectangle (card, 7.0f);
    }
    if (level > 0.0f)
    {
        const auto fill = ui::colours::surface.interpolatedWith (ui::colours::outline, 0.4f);
        // Scales the colour's own alpha by the level: an opaque fill at level 0.25 gets alpha 64.
        g.setColour (fill.withAlpha ((juce::uint8)juce::jmin (255, juce::roundToInt (fill.getAlpha() * level))));
        g.fillRoundedRectangle (card, 7.0f);
    }
    const auto resting = hasKeyboardFocus (false) ? ui::colours::textSecondary.withAlpha ((juce::uint8)0xa6)
                                                  : juce::Colours::transparentBlack;
    // The outline moves from its resting colour to the accent as the level rises. Without focus
    // and at level 0 its alpha is 0, and nothing is drawn.
    const auto outline = resting.interpolatedWith (ui::colours::accent, level);
    if (outline.getAlpha() >= 1)
    {
        g.setColour (outline);
        g.drawRoundedRectangle ({1.5f, 2.5f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 5.0f, 0.0f)}, 6.5f, 1.0f);
    }
    g.setColour (ui::colours::text);
    g.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 12.5f));
    // Keeps 58 pixels free on the right for the rename and delete buttons, which `resized` places
    // over the row. In a row 192 wide the text ends at 134 and the rename button starts at 137.
    g.drawText (getButtonText(), juce::Rectangle<int> (10, 0, juce::jmax (getWidth() - 68, 0), getHeight()),
                juce::Justification::centredLeft, true);
}

SnapshotPanel::SnapshotPanel (MacroPanelHost& owner)
    : host (owner)
{
    askToConfirm = [this] (const juce::String& title, const juce::String& message, std::function<void()> onOk)
    {
        // The dialog host is looked up when the question is asked, not when the panel is built. If
        // it is gone by then, no question appears and `onOk` is not run.
        if (auto* host = dialogHost.getComponent())
            velmor::Dialogs::confirm (*host, title, message, std::move (onOk));
    };

    saveNewButton.icon = ui::createMenuDrawable (29);
    saveButton.icon = ui::createMenuDrawable (42);
    saveNewButton.setComponentID ("saveNewSnapshot");
    saveNewButton.setTitle ("Save New Snapshot");
    saveButton.setComponentID ("saveSnapshot");
    saveButton.setTitle ("Save Selected Snapshot");
    saveNewButton.onClick = [this] { create(); };
    // Reads the selection at the time of the click. With nothing selected it is -1, which
    // `confirmChange` turns away.
    saveButton.onClick = [this] { confirmChange (cachedSelection, Change::overwrite); };
    addAndMakeVisible (saveNewButton);
    addAndMakeVisible (saveButton);

    emptyLabel.setJustificationType (juce::Justification::centred);
    emptyLabel.setColour (juce::Label::textColourId, ui::colours::textSecondary);
    rowsContainer.addChildComponent (emptyLabel);

    for (int k = 0; k < slotCount; ++k)
    {
        auto& row = rows[(size_t)k];
        // All slots get their components once, hidden until `refresh` finds the slot used. The two
        // small buttons are siblings of the row, added after it, so they lie above it and receive
        // their own clicks.
        for (auto* child : std::initializer_list<juce::Component*>{&row, &row.renameButton, &row.deleteButton})
            rowsContainer.addChildComponent (child);
        row.setComponentID ("recallSnapshot" + juce::String (k + 1));
        row.renameButton.setComponentID ("renameSnapshot" + juce::String (k + 1));
        row.deleteButton.setComponentID ("deleteSnapshot" + juce::String (k + 1));
        row.onClick = [this, k]
        {
            // The recall names the generation the row was drawn from, and the refresh after it
            // picks up the new selection and version.
            host.recallSnapshot (k, cachedGeneration);
            refresh (false);
        };
        row.renameButton.onClick = [this, k] { rename (k); };
        row.deleteButton.onClick = [this, k] { confirmChange (k, Change::remove); };
    }

    // `false` keeps ownership here: the container is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&rowsContainer, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (8);
    addAndMakeVisible (viewport);

    setComponentID ("snapshotPanel");
    setTitle ("Patch snapshots");
    host.document().addChangeListener (this);
    // Must come after the widgets are set up, since a forced refresh touches every row and lays
    // out the panel.
    refresh (true);
}

SnapshotPanel::~SnapshotPanel()
{
    stopTimer();
    host.document().removeChangeListener (this);
    // Detaches the container while both it and the viewport still exist.
    viewport.setViewedComponent (nullptr, false);
    namePrompt.reset();
}

juce::String SnapshotPanel::displayName (const juce::String& storedName, int slot)
{
    // Slots count from 0 and shown numbers from 1, so an unnamed slot 2 reads "Snapshot 3".
    return storedName.isNotEmpty() ? storedName : "Snapshot " + juce::String (slot + 1);
}

void SnapshotPanel::refresh (bool force)
{
    auto& document = host.document();
    std::array<std::optional<juce::String>, slotCount> names;
    int selection = -1;
    std::uint64_t generation = 0;
    {
        // Names, selection and version are read under one lock so that they describe the same
        // state. The lock is released before any component is touched.
        const juce::ScopedLock sl (document.getLock());
        const auto state = document.currentState();
        generation = document.version.load();
        selection = state.selectedSnapshot;
        for (int k = 0; k < slotCount; ++k)
            if (state.snapshots[(size_t)k] != nullptr)
                names[(size_t)k] = displayName (state.snapshotNames[(size_t)k], k);
    }
    const bool namesDiffer = names != cachedNames;
    const bool selectionMoved = selection != cachedSelection;
    cachedNames = names;
    cachedSelection = selection;
    cachedGeneration = generation;

    // Runs before the early return below, because recalling the selected slot again can start a
    // morph without changing a name or the selection.
    if (morphView.update (document, host.snapshotMorphWord(), cachedGeneration, cachedSelection))
        applyMorphLevels();
    if (!force && !namesDiffer && !selectionMoved)
        return;

    const bool anyFree = std::any_of (cachedNames.begin(), cachedNames.end(), [] (const auto& n) { return !n; });
    saveNewButton.setEnabled (anyFree);
    saveNewButton.setTooltip (anyFree ? "Save current module parameters as a new snapshot"
                                      : "Delete a snapshot to free a slot");
    // `isUsed` reads `cachedNames`, so the caches have to be stored before this. It also rejects
    // -1, which lets the tooltip below dereference the name.
    const bool selectionUsed = isUsed (cachedSelection);
    saveButton.setEnabled (selectionUsed);
    saveButton.setTooltip (selectionUsed
                               ? "Save current module parameters over " + *cachedNames[(size_t)cachedSelection]
                               : juce::String ("Select a snapshot to overwrite"));

    bool anyUsed = false;
    for (int k = 0; k < slotCount; ++k)
    {
        auto& row = rows[(size_t)k];
        const auto& name = cachedNames[(size_t)k];
        anyUsed = anyUsed || name.has_value();
        for (auto* child : std::initializer_list<juce::Component*>{&row, &row.renameButton, &row.deleteButton})
            child->setVisible (name.has_value());
        row.setToggleState (k == cachedSelection, juce::dontSendNotification);
        row.renameButton.setActive (k == cachedSelection);
        row.deleteButton.setActive (k == cachedSelection);
        if (name && row.getButtonText() != *name)
        {
            row.setButtonText (*name);
            row.setTitle ("Recall " + *name);
            row.setTooltip ("Recall " + *name);
            row.renameButton.setTitle ("Rename " + *name);
            row.deleteButton.setTitle ("Delete " + *name);
        }
    }
    emptyLabel.setVisible (!anyUsed);
    // Row positions depend on which slots are used, so a mere change of selection needs no new
    // layout.
    if (namesDiffer || force)
        resized();
}

void SnapshotPanel::applyMorphLevels()
{
    for (int k = 0; k < slotCount; ++k)
    {
        auto& row = rows[(size_t)k];
        // The square root lifts small weights, so a row becomes visible early in its fade: weight
        // 0.25 gives level 0.5.
        const float level = std::sqrt (juce::jmax (0.0f, morphView.weight (k)));
        if (level != row.morphLevel)
        {
            row.morphLevel = level;
            row.repaint();
        }
    }
}

void SnapshotPanel::create()
{
    // Brings the caches up to date first, so that the suggested number and the remembered
    // generation match the document.
    refresh (false);
    const auto free = std::find_if (cachedNames.begin(), cachedNames.end(), [] (const auto& n) { return !n; });
    if (free == cachedNames.end())
        return;
    // Only the suggested name uses this index: with slots 0 and 1 used it is 2, and the prompt
    // offers "Snapshot 3". The slot that gets stored is searched for again on OK.
    const int suggested = (int)std::distance (cachedNames.begin(), free);
    const auto generation = cachedGeneration;
    juce::WeakReference<SnapshotPanel> weak (this);
    promptForName ("Save Snapshot", "Snapshot " + juce::String (suggested + 1),
                   [weak, generation] (juce::String text)
                   {
                       auto* panel = weak.get();
                       if (panel == nullptr || panel->host.document().version.load() != generation)
                           return;
                       // Brings the engine's state into the document before the capture, and does
                       // so before the lock is taken.
                       panel->host.flushEngineStateToDocument();
                       auto& document = panel->host.document();
                       {
                           const juce::ScopedLock sl (document.getLock());
                           const auto name = cleanedName (text);
                           // The version is compared a second time, now under the lock, since the
                           // document may have changed after the first check.
                           if (document.version.load() == generation && name.isNotEmpty())
                           {
                               const auto state = document.currentState();
                               for (int k = 0; k < slotCount; ++k)
                                   if (state.snapshots[(size_t)k] == nullptr)
                                   {
                                       document.endGesture();
                                       document.captureSnapshot (k, name);
                                       break;
                                   }
                           }
                       }
                       panel->refresh (false);
                   });
}

void SnapshotPanel::rename (int slot)
{
    // Also refuses when the cached generation is behind the document, because the row may then
    // show an outdated name.
    if (!isUsed (slot) || cachedGeneration != host.document().version.load())
        return;
    const auto generation = cachedGeneration;
    juce::WeakReference<SnapshotPanel> weak (this);
    promptForName ("Rename Snapshot", *cachedNames[(size_t)slot],
                   [weak, slot, generation] (juce::String text)
                   {
                       auto* panel = weak.get();
                       if (panel == nullptr)
                           return;
                       auto& document = panel->host.document();
                       {
                           const juce::ScopedLock sl (document.getLock());
                           const auto name = cleanedName (text);
                           const auto state = document.currentState();
                           // Compares with the display name, so accepting the offered "Snapshot 3"
                           // for an unnamed slot doesn't store it as a real name.
                           if (document.version.load() == generation && state.snapshots[(size_t)slot] != nullptr &&
                               name.isNotEmpty() && name != displayName (state.snapshotNames[(size_t)slot], slot))
                           {
                               document.endGesture();
                               document.renameSnapshot (slot, name, generation);
                           }
                       }
                       // Runs even when the rename was turned down, so the rows show what the
                       // document now holds.
                       panel->refresh (false);
                   });
}

void SnapshotPanel::applyToUsedSlot (int slot, std::uint64_t generation, Change change)
{
    // Only an overwrite stores the current parameters, so a deletion needs no flush.
    if (change == Change::overwrite)
        host.flushEngineStateToDocument();
    auto& document = host.document();
    {
        const juce::ScopedLock sl (document.getLock());
        const auto state = document.currentState();
        // Slot and generation are tested again under the lock, because the earlier checks were
        // made without it.
        if (slot >= 0 && slot < slotCount && document.version.load() == generation &&
            state.snapshots[(size_t)slot] != nullptr)
        {
            document.endGesture();
            if (change == Change::overwrite)
                document.captureSnapshot (slot, state.snapshotNames[(size_t)slot]); // an unnamed slot stays unnamed
            else
                document.deleteSnapshot (slot, generation);
        }
    }
    refresh (false);
}

void SnapshotPanel::confirmChange (int slot, Change change)
{
    if (!isUsed (slot) || dialogHost == nullptr || cachedGeneration != host.document().version.load() || !askToConfirm)
        return;
    const auto quoted = "\"" + *cachedNames[(size_t)slot] + "\"";
    const bool overwriting = change == Change::overwrite;
    // The answer may come much later, so the generation is fixed now. An OK given after another
    // change to the document is ignored.
    const auto generation = cachedGeneration;
    juce::WeakReference<SnapshotPanel> weak (this);
    askToConfirm (overwriting ? "Overwrite Snapshot" : "Delete Snapshot",
                  overwriting ? "Overwrite " + quoted + " with the current module parameters?"
                              : "Delete " + quoted + "?",
                  [weak, slot, generation, overwriting]
                  {
                      auto* panel = weak.get();
                      if (panel == nullptr || panel->host.document().version.load() != generation)
                          return;
                      panel->applyToUsedSlot (slot, generation, overwriting ? Change::overwrite : Change::remove);
                  });
}

void SnapshotPanel::promptForName (const juce::String& title, const juce::String& initialText,
                                   std::function<void (juce::String)> onName)
{
    auto* host = dialogHost.getComponent();
    // Only one name prompt exists at a time; a request made while one is open is dropped.
    if (host == nullptr || namePrompt != nullptr)
        return;
    namePrompt =
        std::make_unique<ui::TextEntryDialog> ("snapshotName", title, "Snapshot name", initialText, maximumNameLength,
                                               [] (const juce::String& text) { return text.trim().isNotEmpty(); });
    juce::WeakReference<SnapshotPanel> weak (this);
    namePrompt->showModalOver (*host,
                               [weak, onName = std::move (onName)] (int result)
                               {
                                   auto* panel = weak.get();
                                   if (panel == nullptr)
                                       return;
                                   // Taking the dialog out of the member clears the way for a new
                                   // prompt, even one opened from `onName`, while the local
                                   // pointer keeps this dialog alive until its text has been read.
                                   auto prompt = std::move (panel->namePrompt);
                                   if (result == 1 && prompt != nullptr && onName)
                                       onName (prompt->getText());
                               });
}

void SnapshotPanel::restOffScreen (bool resting)
{
    if (resting)
        stopTimer();
    else
        visibilityChanged();
}

void SnapshotPanel::visibilityChanged()
{
    if (isVisible())
    {
        // Changes are ignored while the panel is hidden, so it catches up here before the timer
        // starts ticking about 30 times a second.
        refresh (false);
        startTimer (33);
    }
    else
        stopTimer();
}

void SnapshotPanel::timerCallback()
{
    // Passes the cached generation and selection, so a tick moves the running fade but doesn't
    // notice a new recall; that takes a `refresh`.
    if (morphView.update (host.document(), host.snapshotMorphWord(), cachedGeneration, cachedSelection))
        applyMorphLevels();
}

void SnapshotPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (isVisible())
        refresh (false);
}

void SnapshotPanel::paint (juce::Graphics& g)
{
    g.fillAll (ui::colours::surface);
    if (getHeight() >= 1)
    {
        g.setColour (ui::colours::outline);
        g.fillRect (0, 0, 1, getHeight());
    }
}

void SnapshotPanel::resized()
{
    // Each part takes its share of what is left, so no size turns negative in a tiny panel. At 224
    // by 200, `w` is 200, the buttons are 97 wide with a gap of 6, and the viewport gets 151
    // pixels of height from y = 49.
    const int w = juce::jmax (getWidth() - 24, 0);
    const int a = juce::jmax (getHeight(), 10) - 10;
    const int r = juce::jmin (a, 30);
    const int b = juce::jmin (w, juce::jmax ((w - 6) / 2, 0));
    saveNewButton.setBounds (12, 10, b, r);
    const int g = juce::jmin (w - b, 6);
    saveButton.setBounds (12 + b + g, 10, w - b - g, r);
    const int h = juce::jmin (a - r, 9);
    const int v = a - r - h;
    viewport.setBounds (12, 10 + r + h, w, v);

    const int used =
        (int)std::count_if (cachedNames.begin(), cachedNames.end(), [] (const auto& n) { return n.has_value(); });
    // Counts at least one row, which leaves room for the "No snapshots yet" label when no slot is
    // used.
    const int contentHeight = rowHeight * juce::jmax (used, 1);
    // Makes room for the scroll bar only when the rows overflow: five rows need 180 pixels, more
    // than 151, so a width of 200 shrinks to 192.
    const int contentWidth = juce::jmax (0, contentHeight > v ? w - viewport.getScrollBarThickness() : w);
    rowsContainer.setSize (contentWidth, contentHeight);
    emptyLabel.setBounds (rowsContainer.getLocalBounds());

    int y = 0;
    for (int k = 0; k < slotCount; ++k)
    {
        // Unused slots take no space, so the used ones close up in slot order.
        if (!cachedNames[(size_t)k])
            continue;
        auto& row = rows[(size_t)k];
        const int rh = juce::jmin (rowHeight, juce::jmax (0, contentHeight - y));
        row.setBounds (0, y, contentWidth, rh);
        const int width = juce::jmax (contentWidth, 4);
        const int s = width - 4;
        const int d = juce::jmin (s, 26);
        // Both buttons are placed from the right edge and shrink before they go negative. At width
        // 192, delete sits at x = 163 and rename at x = 137, each 24 wide.
        row.deleteButton.setBounds (width - 3 - d, y + 3, juce::jmax (d - 2, 0), juce::jmax (rh - 6, 0));
        const int e = juce::jmin (s - d, 26);
        row.renameButton.setBounds (s - d + 1 - e, y + 3, juce::jmax (e - 2, 0), juce::jmax (rh - 6, 0));
        y += rh;
    }
}
} // namespace tessivane
