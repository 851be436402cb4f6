/*
 * Shows a hosted plug-in's parameters in a searchable, sortable table and edits which control
 * input of the Host module drives each one, and over which range. The parameter list is fixed at
 * construction; `rows` holds indices into it after filtering and sorting, and `assignments` is a
 * copy of the module's entry in the document. Edits go from the menu or the range selector to the
 * document, whose change message leads to refreshAssignments and so back to the table. The panel
 * holds the plug-in weakly and checks that it is still the module's own before acting on the
 * module.
 */
#include "ui/hosting/HostParameters.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "hosting/LoadableHostedPlugin.h"
#include "model/ModuleLookup.h"
#include "ui/velmor/Palette.h"

#include <algorithm>

namespace tessivane
{
namespace colours = ui::hostColours;

namespace
{
constexpr int controlInputs = 8;
constexpr int firstControlSocket = 6; // the Host module's inputs 6 to 13 are its control inputs
constexpr int headerHeight = 30;

const juce::String noneText{"None"};
} // namespace

std::vector<HostedParameterInfo> hostedParameterList (const HostedPluginHandle& plugin)
{
    // Other kinds of handle yield an empty list, which the panel reports as a plug-in without
    // parameters.
    if (const auto* loadable = dynamic_cast<const LoadableHostedPlugin*> (&plugin))
        return loadable->parameterList();
    return {};
}

std::unique_ptr<juce::Component> createHostParameters (PatchDocument& document, int moduleId,
                                                       const std::shared_ptr<HostedPluginHandle>& plugin,
                                                       PatchLabelStyle labelStyle)
{
    // A null plug-in is accepted: the panel is still built, with no rows and its message showing.
    auto parameters = plugin != nullptr ? hostedParameterList (*plugin) : std::vector<HostedParameterInfo>{};
    return std::make_unique<HostParameters> (document, moduleId, plugin, std::move (parameters), labelStyle);
}

//==============================================================================
// Construction

HostParameters::HostParameters (PatchDocument& documentToEdit, int hostModuleId,
                                const std::shared_ptr<HostedPluginHandle>& hostedPlugin,
                                std::vector<HostedParameterInfo> parameterList, PatchLabelStyle style)
    : HostPanel ("Plugin Parameters",
                 [&hostedPlugin]
                 {
                     // The base class is built before the members, so the subtitle has to come
                     // from the constructor's argument; `plugin` does not exist yet. The cast
                     // gives null for a null pointer as well as for another type, and the subtitle
                     // is then empty.
                     const auto* hosted = dynamic_cast<const HostedPlugin*> (hostedPlugin.get());
                     return hosted != nullptr ? hosted->getDescription().name : juce::String();
                 }())
    , document (documentToEdit)
    , moduleId (hostModuleId)
    , labelStyle (style)
    , plugin (hostedPlugin)
    , pluginAddress (hostedPlugin.get())
    , parameters (std::move (parameterList))
{
    searchField.setName ("hostParameterSearch");
    searchField.setFont (juce::Font (12.0f));
    searchField.setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);
    searchField.placeholderText = "Search";
    searchField.placeholderColour = juce::Colours::white.withAlpha ((juce::uint8)0xbf);
    searchField.hidePlaceholderWhenFocused = true;
    searchField.backgroundColour = juce::Colour (0xff101216);
    searchField.outlineColour = juce::Colours::white.withAlpha ((juce::uint8)0x1c);
    searchField.focusedOutlineColour = juce::Colour (0xeb62bfdc);
    // With these three transparent the editor's standard background and outlines leave nothing
    // visible.
    for (const auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                          juce::TextEditor::focusedOutlineColourId})
        searchField.setColour (id, juce::Colours::transparentBlack);
    for (const auto id : {juce::TextEditor::textColourId, juce::TextEditor::highlightedTextColourId})
        searchField.setColour (id, juce::Colours::white.withAlpha ((juce::uint8)0xdb));
    searchField.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x3862bfdc));
    searchField.onTextChange = [this] { rebuildRows(); };
    // While the field has the focus, it handles Escape itself and the panel's keyPressed does not
    // see the key.
    searchField.onEscapeKey = [this] { close(); };

    setName ("hostParameterPanel");
    table.setName ("hostParameterTable");
    table.setColour (juce::ListBox::backgroundColourId, colours::surface);
    table.setOutlineThickness (0);
    table.setRowHeight (34);
    table.setHeaderHeight (headerHeight);
    auto& header = table.getHeader();
    header.setStretchToFitActive (true);
    // Without the header's menu the user cannot hide a column.
    header.setPopupMenuActive (false);
    styleHostTableHeader (header);
    const bool descriptive = labelStyle == PatchLabelStyle::descriptive;
    // The draggable flag is left out, so the columns keep their order. Only the name column adds
    // the sortable flag, which is why rebuildRows compares names without asking which column is
    // sorted.
    constexpr int fixedColumn = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
    // The ids 1, 2 and 3 are what paintCell, refreshComponentForCell and cellClicked test; a
    // change here has to be made there too.
    header.addColumn ("Parameter", 1, 330, 145, -1, fixedColumn | juce::TableHeaderComponent::sortable);
    header.addColumn (descriptive ? "Modulation Input" : "CV Input", 2, 125, 95, -1, fixedColumn);
    header.addColumn (descriptive ? "Modulation Range" : "CV Range", 3, 125, 95, -1, fixedColumn);
    header.setSortColumnId (1, true);
    table.setModel (this);
    body.addAndMakeVisible (table);

    message.setName ("hostParameterMessage");
    message.setColour (juce::Label::textColourId, colours::mutedText);
    message.setJustificationType (juce::Justification::centred);
    // Clicks go through the message to the table behind it.
    message.setInterceptsMouseClicks (false, false);
    body.addChildComponent (message);

    // The panel is still hidden at this point, so a module that no longer matches makes this
    // return early instead of closing the panel.
    refreshAssignments();
    rebuildRows();

    setFrameSize (640, 400);
    setHeaderAccessory (&searchField, 130, 20);
    // A card of 640 x 400 leaves 600 x 292 for the content, so the body is drawn unscaled; it
    // starts to shrink once the area falls below 380 x 220.
    setContent (&body, 380, 220);
    document.addChangeListener (this);
}

HostParameters::~HostParameters()
{
    // The teardown goes before the members do: no more change messages, no look and feel borrowed
    // from an ancestor, no model pointer back to this object. Clearing the content comes last and
    // runs this class's resized, which is possible because the body and the table still exist
    // here.
    document.removeChangeListener (this);
    searchField.setLookAndFeel (nullptr);
    table.setModel (nullptr);
    setContent (nullptr, 0, 0);
}

//==============================================================================
// Rows and assignments

void HostParameters::rebuildRows()
{
    const auto filter = searchField.getText().trim();
    rows.clear();
    // Keeps indices and leaves `parameters` in the plug-in's order. The match ignores case and may
    // lie anywhere in the name: "cut" finds "Cutoff" and "Low Cut".
    for (size_t index = 0; index < parameters.size(); ++index)
        if (filter.isEmpty() || parameters[index].name.containsIgnoreCase (filter))
            rows.push_back (index);

    const auto& header = table.getHeader();
    // A sort column of 0 means that none is set; the list is then ascending.
    const bool forwards = header.getSortColumnId() == 0 || header.isSortedForwards();
    // Names compare naturally, so "Band 2" comes before "Band 10", and equal names stay in the
    // plug-in's order. Descending tests for greater instead of negating the ascending result: a
    // negated test would call equal names smaller than each other, which a sort's comparison must
    // not do.
    std::stable_sort (rows.begin(), rows.end(),
                      [this, forwards] (size_t a, size_t b)
                      {
                          const auto order = parameters[a].name.compareNatural (parameters[b].name, false);
                          return forwards ? order < 0 : order > 0;
                      });

    // The table has to be told that the row count changed, and the repaint covers a new order with
    // the same count.
    table.updateContent();
    table.repaint();
    // Tells an empty plug-in from a search without hits; the text is set each time but shown only
    // when no row is left.
    message.setText (parameters.empty() ? "This plugin exposes no parameters." : "No matching parameters.",
                     juce::dontSendNotification);
    message.setVisible (rows.empty());
}

const Module* HostParameters::findOwnModule (const Patch& patch) const
{
    const auto* module = findModule (patch, moduleId);
    // The address alone is not enough: once the plug-in is gone, a new one could be allocated at
    // the same place, so the weak pointer must still be alive too. The returned pointer leads into
    // `patch`, and the caller has to keep that patch for as long as it uses the module.
    if (module == nullptr || plugin.expired() || module->hostedPlugin.get() != pluginAddress)
        return nullptr;
    return module;
}

void HostParameters::refreshAssignments()
{
    const auto state = document.currentState();
    // Holding the plug-in for the whole function keeps it from going away between the check and
    // the use.
    const auto alive = plugin.lock();
    const auto* module = alive != nullptr ? findOwnModule (state.patch) : nullptr;
    if (module == nullptr)
    {
        // The module was deleted or now holds another plug-in, so there is nothing left to edit.
        if (isVisible())
            close();
        return;
    }
    // A document change that leaves these assignments as they were costs no table update.
    if (module->hostCvAssignments != assignments)
    {
        assignments = module->hostCvAssignments;
        // Updating the content refreshes the range selectors, which are components; the repaint
        // covers the cells drawn in paintCell.
        table.updateContent();
        table.repaint();
    }
}

std::optional<HostCvAssignment> HostParameters::assignmentOf (const juce::String& parameterId) const
{
    const auto found = assignments.find (parameterId);
    return found != assignments.end() ? std::optional<HostCvAssignment> (found->second) : std::nullopt;
}

std::optional<HostCvAssignment> HostParameters::setBipolar (const juce::String& parameterId, bool bipolar)
{
    const auto alive = plugin.lock();
    if (alive == nullptr)
        return std::nullopt;
    // Reads the document and not the panel's copy, so the input written back is the current one.
    // `state` stays a local because `module` and `found` point into it.
    const auto state = document.currentState();
    const auto* module = findOwnModule (state.patch);
    if (module == nullptr)
        return std::nullopt;
    const auto found = module->hostCvAssignments.find (parameterId);
    if (found == module->hostCvAssignments.end())
        return std::nullopt;
    // Only the range changes: input 3 unipolar becomes input 3 bipolar. The caller shows the
    // returned value at once, and an empty result switches its buttons off.
    const HostCvAssignment changed{found->second.input, bipolar};
    document.setHostCvAssignment (moduleId, *alive, parameterId, changed);
    return changed;
}

juce::String HostParameters::inputLabel (int input) const
{
    const auto& definition = findModuleDefinition (kinds::host, 0, false);
    // Input 0 is socket 6 and input 7 is socket 13; a number outside 0 to 7 is clamped to the
    // nearer end.
    const auto socket = (size_t)(firstControlSocket + juce::jlimit (0, controlInputs - 1, input));
    // With too few sockets in the definition the label is a plain number counted from one, so
    // input 2 reads "CV 3".
    if (socket >= definition.inputs.size())
        return "CV " + juce::String (input + 1);
    return getSocketShortLabel (definition, definition.inputs[socket], labelStyle);
}

//==============================================================================
// The menu

void HostParameters::showAssignmentMenu (int row, juce::Point<int> screenPosition)
{
    if (row < 0 || row >= (int)rows.size() || !parameters[rows[(size_t)row]].assignable)
        return;
    // Copies the id instead of keeping the row: the menu answers later, and a search or sort may
    // have moved the rows by then.
    const auto parameterId = parameters[rows[(size_t)row]].id;
    const auto current = assignmentOf (parameterId);

    juce::PopupMenu menu;
    // Uses the look and feel that parentHierarchyChanged gave the search field, which is the
    // surrounding window's and not the panel's own.
    menu.setLookAndFeel (&searchField.getLookAndFeel());
    // Item ids are 1 for none and 2 to 9 for inputs 0 to 7, because the framework reports 0 when a
    // menu is dismissed. The current choice carries the tick.
    menu.addItem (1, noneText, true, !current.has_value());
    for (int input = 0; input < controlInputs; ++input)
        menu.addItem (2 + input, inputLabel (input), true, current.has_value() && current->input == input);
    table.selectRow (row);

    // The panel may be deleted while the menu is open; the pointer then turns null and the answer
    // is dropped.
    juce::Component::SafePointer<HostParameters> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&table).withTargetScreenArea (
                            {screenPosition.x, screenPosition.y, 0, 0}),
                        [safe, parameterId] (int result)
                        {
                            if (auto* panel = safe.getComponent())
                                panel->applyMenuResult (parameterId, result);
                        });
}

void HostParameters::applyMenuResult (const juce::String& parameterId, int result)
{
    // The panel can also have been closed in the meantime. The range test drops the dismissal's 0
    // and anything above 9.
    if (!isVisible() || result <= 0 || result > 1 + controlInputs)
        return;
    const auto alive = plugin.lock();
    if (alive == nullptr)
        return;
    if (result == 1)
    {
        document.setHostCvAssignment (moduleId, *alive, parameterId, std::nullopt);
        return;
    }
    // Looks the assignment up now, not when the menu opened, so a range switched in between is
    // kept. Result 5 on a bipolar parameter gives input 3, bipolar; a parameter assigned for the
    // first time starts unipolar.
    const auto current = assignmentOf (parameterId);
    document.setHostCvAssignment (moduleId, *alive, parameterId,
                                  HostCvAssignment{result - 2, current.has_value() && current->bipolar});
}

//==============================================================================
// Table model

int HostParameters::getNumRows()
{
    return (int)rows.size();
}

void HostParameters::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    // The table may ask for a row beyond the current list, so the row callbacks check the number
    // before indexing `rows`.
    if (row < 0 || row >= (int)rows.size())
        return;
    g.setColour (selected ? colours::accent.withAlpha ((juce::uint8)0x52) : colours::surface);
    g.fillRoundedRectangle (2.0f, 2.0f, (float)width - 4.0f, (float)height - 4.0f, 8.0f);
    // The separator is inset by 8 on both sides, and the test makes sure that a positive width is
    // left. The selected row goes without it.
    if (!selected && width - 8 > 8)
    {
        g.setColour (colours::outline.withAlpha ((juce::uint8)0x8c));
        g.fillRect (8, height - 1, width - 16, 1);
    }
}

void HostParameters::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    // Column 3 holds a component, so there is nothing to paint.
    if (columnId == 3 || row < 0 || row >= (int)rows.size())
        return;
    const auto& entry = parameters[rows[(size_t)row]];
    juce::String text;
    juce::Colour colour = colours::mutedText;
    if (columnId == 1)
    {
        text = entry.name;
        colour = entry.assignable ? colours::text : colours::mutedText;
        g.setFont (juce::Font (13.5f, juce::Font::bold));
    }
    else
    {
        const auto assignment = assignmentOf (entry.id);
        // Three cases: an assigned parameter shows its input's label, an assignable one without an
        // assignment shows "None", and one that cannot be assigned shows "Unavailable".
        if (entry.assignable && assignment.has_value())
        {
            text = inputLabel (assignment->input);
            colour = colours::text;
        }
        else
        {
            text = entry.assignable ? noneText : juce::String ("Unavailable");
        }
        g.setFont (juce::Font (13.5f));
    }
    g.setColour (colour);
    g.drawText (text, juce::Rectangle<int> (8, 0, width - 12, height), juce::Justification::centredLeft, true);
}

juce::Component* HostParameters::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    if (columnId != 3 || row < 0 || row >= (int)rows.size())
    {
        // The table hands over ownership of `existing`: it has to be either returned or deleted
        // here, or it would leak. Deleting null does nothing.
        delete existing;
        return nullptr;
    }
    auto* selector = dynamic_cast<RangeSelector*> (existing);
    if (selector == nullptr)
    {
        delete existing;
        selector = new RangeSelector (*this);
    }
    // The table reuses cell components as it scrolls, so a selector may have served another
    // parameter before and is given its id and state anew.
    const auto& entry = parameters[rows[(size_t)row]];
    selector->update (entry.id, entry.assignable ? assignmentOf (entry.id) : std::nullopt);
    return selector;
}

void HostParameters::cellClicked (int row, int columnId, const juce::MouseEvent& event)
{
    // A plain click opens the menu in the input column; a popup click opens it in any column that
    // passes the click to the table.
    if (columnId == 2 || event.mods.isPopupMenu())
        showAssignmentMenu (row, event.getScreenPosition());
}

void HostParameters::returnKeyPressed (int lastRowSelected)
{
    if (lastRowSelected < 0 || lastRowSelected >= (int)rows.size())
        return;
    auto* viewport = table.getViewport();
    const auto rowArea = table.getRowPosition (lastRowSelected, true);
    const juce::Point<int> middle (viewport->getViewWidth() / 2, rowArea.getCentreY());
    showAssignmentMenu (lastRowSelected, viewport->localPointToGlobal (middle));
}

void HostParameters::sortOrderChanged (int, bool)
{
    // The arguments are not needed, since rebuildRows reads the direction from the header.
    rebuildRows();
}

void HostParameters::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (isVisible())
        refreshAssignments();
}

//==============================================================================
// Layout

void HostParameters::parentHierarchyChanged()
{
    // The base call fits the panel to its new parent. The search field is a child of the panel and
    // would otherwise inherit the hosting look; this sets it again whenever the parent changes, so
    // that it does not keep an earlier ancestor's.
    HostPanel::parentHierarchyChanged();
    // The nearest ancestor's look and feel (the framework's default when none has one).
    auto* parent = getParentComponent();
    searchField.setLookAndFeel (parent != nullptr ? &parent->getLookAndFeel()
                                                  : &juce::LookAndFeel::getDefaultLookAndFeel());
}

void HostParameters::resized()
{
    // The base call has to come first, because it gives the body the size read below.
    HostPanel::resized();
    const int width = body.getWidth(), height = body.getHeight();
    // A body of 600 x 292 gives a table of 588 x 272 at (6, 16). The message then covers the 242
    // pixels below the header, where the rows would be.
    table.setBounds (6, 16, std::max (width - 12, 0), std::max (height - 20, 0));
    message.setBounds (table.getX(), table.getY() + headerHeight, table.getWidth(),
                       std::max (table.getHeight() - headerHeight, 0));
}

void HostParameters::TableBody::paint (juce::Graphics& g)
{
    const auto area = table.getBounds();
    // The frame stands 4 pixels outside the table on each side, within the insets that resized
    // leaves around it.
    const juce::Rectangle<float> frame ((float)area.getX() - 4.0f, (float)area.getY() - 4.0f,
                                        (float)(std::max (area.getWidth(), -8) + 8),
                                        (float)(std::max (area.getHeight(), -8) + 8));
    g.setColour (colours::surface);
    g.fillRoundedRectangle (frame, 11.0f);
    g.setColour (colours::outline);
    g.drawRoundedRectangle (frame, 11.0f, 1.0f);
}

//==============================================================================
// Range selector

HostParameters::RangeSelector::RangeSelector (HostParameters& panel)
{
    unipolarButton.setTitle ("Unipolar, 0 to 1");
    unipolarButton.setTooltip ("Unipolar, 0 to 1");
    bipolarButton.setTitle ("Bipolar, -1 to +1");
    bipolarButton.setTooltip ("Bipolar, -1 to +1");
    // The joined edges make drawButtonBackground square off the corners where the two buttons
    // meet.
    unipolarButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    bipolarButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    for (auto* button : {&unipolarButton, &bipolarButton})
    {
        button->setClickingTogglesState (true);
        // A radio group works among the children of one parent, so the same id in each row's
        // selector does not link the rows.
        button->setRadioGroupId (1);
        addAndMakeVisible (*button);
    }
    // The click has already toggled the button; showing the result of the write corrects it when
    // the document could not be changed.
    unipolarButton.action = [this, &panel] { show (panel.setBipolar (parameterId, false)); };
    bipolarButton.action = [this, &panel] { show (panel.setBipolar (parameterId, true)); };
}

void HostParameters::RangeSelector::update (const juce::String& id, const std::optional<HostCvAssignment>& assignment)
{
    // The button actions read this id when they run, so it has to follow the row the selector now
    // stands for.
    parameterId = id;
    show (assignment);
}

void HostParameters::RangeSelector::show (const std::optional<HostCvAssignment>& assignment)
{
    // No assignment leaves both buttons off and the selector disabled. The states are set without
    // notification, so that showing a value does not count as a click and write it back.
    setEnabled (assignment.has_value());
    unipolarButton.setToggleState (assignment.has_value() && !assignment->bipolar, juce::dontSendNotification);
    bipolarButton.setToggleState (assignment.has_value() && assignment->bipolar, juce::dontSendNotification);
}

void HostParameters::RangeSelector::resized()
{
    const int inner = getWidth() > 8 ? getWidth() - 8 : 0;
    // The pair is at most 124 wide and centred, with 5/11 of it for the first button. A cell of
    // 125 gives a pair of 117 at x = 4, split into 53 and 64; one of 200 gives 124 at x = 38,
    // split into 56 and 68. The second button takes the remainder, so rounding leaves no gap.
    const int pair = std::min (inner, 124);
    const int left = (inner - pair) / 2 + 4;
    const int first = (5 * pair) / 11;
    const int height = std::max (getHeight() - 10, 0);
    unipolarButton.setBounds (left, 5, first, height);
    bipolarButton.setBounds (left + first, 5, pair - first, height);
}

void HostParameters::RangeSelector::RangeButton::clicked (const juce::ModifierKeys& modifiers)
{
    // A popup click must not change the range.
    if (modifiers.isPopupMenu())
    {
        // The click already toggled the button: the selector shows the assignment again.
        if (auto* selector = dynamic_cast<RangeSelector*> (getParentComponent()))
            if (auto* panel = selector->findParentComponentOfClass<HostParameters>())
                selector->show (panel->assignmentOf (selector->parameterId));
        return;
    }
    if (action)
        action();
}
} // namespace tessivane
