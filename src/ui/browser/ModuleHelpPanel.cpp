/*
 * Shows patch help for one module kind: a title, a summary and a scrolling list of suggested
 * connections, each a button drawn with a chip for either end. Showing a kind rebuilds the
 * buttons; choosing one marks it and reports its connection through a callback. The pending state,
 * a status line with confirm and cancel buttons, is set through setPendingConnection, and its
 * outcome goes back through onPendingConnectionFinished. Suggestions the patch already contains
 * are hidden by refreshConnections, not removed. Changes to text or visibility end in layOutParts,
 * which relies on the labels and buttons to measure their own height for a width.
 */
#include "ui/browser/ModuleHelpPanel.h"

#include "browserlibrary/HelpConnections.h"
#include "catalogue/DefinitionLookup.h"
#include "ui/facekit/SignalColours.h"

#include <algorithm>
#include <cmath>

namespace tessivane::ui
{
namespace
{
constexpr juce::uint32 panelColour = 0xff1d232b;
constexpr juce::uint32 accentColour = 0xfff2ce7c;
constexpr juce::uint32 textColour = 0xffece8df;
constexpr juce::uint32 mutedColour = 0xffa2aab3;
constexpr int buttonHeight = 29;
constexpr int chipHeight = 24;
// Chip height plus a gap of 4, the step from one row of chips to the next.
constexpr int chipRow = 28;
constexpr int scrollBarThickness = 8;

// Used both to measure and to draw chip text; the two must agree or the text no longer fits its
// chip.
juce::Font chipFont (bool bold)
{
    return juce::Font (12.0f, bold ? juce::Font::bold : juce::Font::plain);
}

// One end of a connection: the kind's name and the socket's short label (two labels for a pair of
// different sockets); grey with the raw name when the kind has no such socket.
ModuleHelpPanel::EndpointChip makeChip (Kind kind, const char* socket, const char* socket2, bool outputs,
                                        PatchLabelStyle style)
{
    ModuleHelpPanel::EndpointChip chip;
    const auto& definition = findModuleDefinition (kind, 0, false);
    const auto& sockets = outputs ? definition.outputs : definition.inputs;
    // Index of the socket with exactly this name, or -1. A null name is looked up as empty text.
    auto find = [&sockets] (const char* name)
    {
        const auto text = juce::String::fromUTF8 (name != nullptr ? name : "");
        for (size_t i = 0; i < sockets.size(); ++i)
            if (sockets[i].name == text)
                return (int)i;
        return -1;
    };

    chip.moduleText = moduleHelp::title (kind, style);
    const int first = find (socket);
    chip.colour = juce::Colour (mutedColour);
    if (first >= 0)
    {
        chip.socketText = getSocketShortLabel (definition, sockets[(size_t)first], style);
        chip.colour = signalColour (sockets[(size_t)first].type);
    }
    else
        chip.socketText = juce::String::fromUTF8 (socket != nullptr ? socket : "");
    // The second label is added only for a socket that exists and differs from the first, so a
    // pair naming the same socket twice shows one label.
    if (socket2 != nullptr)
        if (const int second = find (socket2); second >= 0 && second != first)
            chip.socketText << " + " << getSocketShortLabel (definition, sockets[(size_t)second], style);

    // Text width rounded up plus the side insets drawChip uses, 7 each for the module and 8 each
    // for the socket. A module name 40.2 wide gives 41 + 14 = 55.
    chip.moduleWidth = (int)std::ceil (chipFont (true).getStringWidthFloat (chip.moduleText)) + 14;
    chip.socketWidth = (int)std::ceil (chipFont (false).getStringWidthFloat (chip.socketText)) + 16;
    return chip;
}

// Draws into the areas layOut has stored in the chip, so layOut must have run for the current
// width.
void drawChip (juce::Graphics& g, const ModuleHelpPanel::EndpointChip& chip)
{
    // When the socket has wrapped to the next row, the outer pill surrounds the module name alone;
    // on one row it surrounds both.
    const bool oneRow = chip.moduleArea.getY() == chip.socketArea.getY() && !chip.socketArea.isEmpty();
    const auto pillArea = (oneRow ? chip.moduleArea.getUnion (chip.socketArea) : chip.moduleArea).toFloat();
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp.
    const juce::Rectangle<float> pill (pillArea.getX() + 0.5f, pillArea.getY() + 0.5f,
                                       std::max (pillArea.getWidth() - 1.0f, 0.0f),
                                       std::max (pillArea.getHeight() - 1.0f, 0.0f));
    g.setColour (juce::Colour (0xff15191f).withAlpha ((juce::uint8)0xa6));
    g.fillRoundedRectangle (pill, pill.getHeight() / 2.0f);
    g.setColour (juce::Colour (accentColour).withAlpha ((juce::uint8)0x80));
    g.drawRoundedRectangle (pill, pill.getHeight() / 2.0f, 1.0f);

    const auto module = chip.moduleArea;
    g.setColour (juce::Colour (accentColour));
    g.setFont (chipFont (true));
    g.drawFittedText (chip.moduleText, module.getX() + 7, module.getY(),
                      module.getWidth() < 15 ? 0 : module.getWidth() - 14, module.getHeight(),
                      juce::Justification::centred, 1);

    const auto socket = chip.socketArea;
    // Inset by 3 and 4 pixels, so the socket's coloured pill lies inside the outer one when both
    // share a row.
    const juce::Rectangle<float> socketPill ((float)socket.getX() + 3.0f, (float)socket.getY() + 4.0f,
                                             std::max ((float)socket.getWidth() - 6.0f, 0.0f),
                                             std::max ((float)socket.getHeight() - 8.0f, 0.0f));
    g.setColour (chip.colour.withAlpha ((juce::uint8)0x38));
    g.fillRoundedRectangle (socketPill, socketPill.getHeight() / 2.0f);
    g.setColour (juce::Colour (textColour).interpolatedWith (chip.colour, 0.52f));
    g.setFont (chipFont (false));
    g.drawFittedText (chip.socketText, socket.getX() + 8, socket.getY(),
                      socket.getWidth() < 17 ? 0 : socket.getWidth() - 16, socket.getHeight(),
                      juce::Justification::centred, 1);
}
} // namespace

//==============================================================================
ModuleHelpPanel::WrappedLabel::WrappedLabel (juce::uint32 colour, bool bold, float fontHeight)
{
    setColour (juce::Label::textColourId, juce::Colour (colour));
    setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, fontHeight), bold ? juce::Font::bold : juce::Font::plain));
    setJustificationType (juce::Justification::topLeft);
    // Presses pass through to the component behind, so the label doesn't take them from the panel.
    setInterceptsMouseClicks (false, false);
}

// Wraps the text at this width and returns its height rounded up. The last layout is kept and
// reused while width and text stay the same. Font, colour and justification are not part of that
// check, so set them before the first measurement.
int ModuleHelpPanel::WrappedLabel::heightForWidth (int width) const
{
    if (width == layoutWidth && getText() == layoutText)
        return (int)std::ceil (layout.getHeight());
    juce::AttributedString text;
    text.append (getText(), getFont(), findColour (juce::Label::textColourId));
    text.setJustification (getJustificationType());
    text.setWordWrap (juce::AttributedString::byWord);
    // The huge height keeps long text from being cut; the caller decides how much of it to show.
    layout.createLayout (text, (float)std::max (width, 1), 10000000.0f);
    layoutText = getText();
    layoutWidth = width;
    return (int)std::ceil (layout.getHeight());
}

void ModuleHelpPanel::WrappedLabel::paint (juce::Graphics& g)
{
    // The layout may have been made for another width, since layOutParts can try two, so it is
    // brought back to the label's real width before drawing.
    heightForWidth (getWidth());
    layout.draw (g, getLocalBounds().toFloat());
}

//==============================================================================
ModuleHelpPanel::ConnectionButton::ConnectionButton (const moduleHelp::Suggestion& suggestion, PatchLabelStyle style)
    : juce::Button (suggestion.title)
    , connection (suggestion.connection)
{
    // The source socket is looked up among the outputs of its kind, the destination among the
    // inputs.
    source = makeChip (connection.fromKind, connection.fromSocket, connection.fromSocket2, true, style);
    destination = makeChip (connection.toKind, connection.toSocket, connection.toSocket2, false, style);

    // Puts the whole connection in words for assistive tools, since the chips are merely painted:
    // title, then module and socket of either end.
    setTitle (suggestion.title + ". " + source.moduleText + juce::String::fromUTF8 (" \xc2\xb7 ") + source.socketText +
              " to " + destination.moduleText + juce::String::fromUTF8 (" \xc2\xb7 ") + destination.socketText);
    setDescription (suggestion.explanation + (connection.completeVoice ? " Select to preview the complete voice."
                                                                       : " Select to preview this connection."));
    setTooltip (connection.completeVoice ? "Preview the complete voice" : "Preview this connection");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setMouseClickGrabsKeyboardFocus (false);
    onClick = [this]
    {
        if (onChosen)
            onChosen();
    };
}

void ModuleHelpPanel::ConnectionButton::mouseUp (const juce::MouseEvent& e)
{
    // Only a plain left click chooses: a drag, a right click or a Ctrl click just lets go.
    if (e.mouseWasDraggedSinceMouseDown() || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
    {
        // Button::mouseUp still has to run so that the button leaves its pressed state. With
        // onClick taken out, a click it sends chooses nothing; the callback is put back
        // afterwards.
        const auto action = std::move (onClick);
        onClick = nullptr;
        juce::Button::mouseUp (e);
        onClick = action;
        return;
    }
    juce::Button::mouseUp (e);
}

// Works out the wrapped title, the chip areas and the total height for a width, and keeps them
// until another width is asked for. Width is the whole check, because title and chips don't change
// after construction; a new label style gets new buttons from rebuild.
void ModuleHelpPanel::ConnectionButton::layOut (int width) const
{
    if (width == layoutWidth)
        return;
    layoutWidth = width;
    // Leaves 11 pixels on either side and never falls below 1.
    const int inner = width < 24 ? 1 : width - 22;

    juce::AttributedString text;
    text.append (getName(), juce::Font (15.0f, juce::Font::bold), juce::Colour (textColour));
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    titleLayout.createLayout (text, (float)inner);

    auto& from = source;
    auto& to = destination;
    // Chip areas are relative to the top left of the chip block; paintButton moves the block below
    // the title.
    from.moduleArea = {0, 0, std::max (1, std::min (inner, from.moduleWidth)), chipHeight};
    juce::Point<int> socketAt (from.moduleArea.getWidth(), 0);
    // The socket drops to the next row when it doesn't fit beside its module. With widths 80 and
    // 60, an inner width of 140 keeps one row and 139 wraps.
    if (inner < from.moduleArea.getWidth() + from.socketWidth)
        socketAt = {0, chipRow};
    from.socketArea = {socketAt.x, socketAt.y, std::max (1, std::min (inner - socketAt.x, from.socketWidth)),
                       chipHeight};

    // The 24 is the arrow's 14 pixels with 5 on either side. Chip widths 80, 60, 70 and 50 need
    // 260 + 24 = 284 for a single line.
    const bool oneLine = inner >= from.moduleWidth + from.socketWidth + to.moduleWidth + to.socketWidth + 24;
    // If one line is too narrow, the arrow opens a new row below the source's last chip and the
    // destination follows it there.
    arrowBox = oneLine ? juce::Rectangle<int> (from.socketArea.getRight() + 5, 0, 14, chipHeight)
                       : juce::Rectangle<int> (0, from.socketArea.getY() + chipRow, 14, chipHeight);

    const int moduleX = arrowBox.getX() + 19;
    to.moduleArea = {moduleX, arrowBox.getY(), std::max (1, std::min (inner - moduleX, to.moduleWidth)), chipHeight};
    juce::Point<int> destinationSocketAt (to.moduleArea.getRight(), to.moduleArea.getY());
    // The destination's socket wraps under its own module, not under the arrow.
    if (inner < destinationSocketAt.x + to.socketWidth)
        destinationSocketAt = {to.moduleArea.getX(), to.moduleArea.getY() + chipRow};
    to.socketArea = {destinationSocketAt.x, destinationSocketAt.y,
                     std::max (1, std::min (inner - destinationSocketAt.x, to.socketWidth)), chipHeight};

    // Top margin 11, title, gap 7, chips down to the last row, bottom margin 11. A title 18 high
    // with one row of chips gives 11 + 18 + 7 + 24 + 11 = 71. paintButton repeats these distances,
    // so change them together.
    laidOutHeight = 11 + (int)std::ceil (titleLayout.getHeight()) + 7 + to.socketArea.getY() + chipHeight + 11;
}

int ModuleHelpPanel::ConnectionButton::heightForWidth (int width) const
{
    layOut (width);
    return laidOutHeight;
}

void ModuleHelpPanel::ConnectionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Measuring for another width may have replaced the stored layout, so it is renewed for the
    // real width before its parts are drawn.
    layOut (getWidth());
    const juce::Rectangle<float> area (0.5f, 0.5f, std::max ((float)getWidth() - 1.0f, 0.0f),
                                       std::max ((float)getHeight() - 1.0f, 0.0f));
    const bool on = getToggleState();
    const auto fill = on ? juce::Colour (panelColour).interpolatedWith (juce::Colour (accentColour), 0.09f)
                         : juce::Colour (panelColour).brighter (highlighted || down ? 0.14f : 0.065f);
    g.setColour (fill);
    g.fillRoundedRectangle (area, 6.0f);
    const auto outline = on || hasKeyboardFocus (false) ? juce::Colour (accentColour)
                         : highlighted                  ? juce::Colour (mutedColour)
                                                        : juce::Colour (0xff343f4b);
    g.setColour (outline);
    g.drawRoundedRectangle (area, 6.0f, on ? 1.5f : 1.0f);

    // In a button lower than its measured height the title is limited to the room between the
    // margins, and the gap below it shrinks from 7 towards 0.
    const int room = std::max (0, getHeight() - 22);
    const float titleHeight = std::min (titleLayout.getHeight(), (float)room);
    titleLayout.draw (g, {11.0f, 11.0f, (float)std::max (0, getWidth() - 22), titleHeight});

    const float chipsY = (float)juce::roundToInt (11.0f + titleHeight + std::min ((float)room - titleHeight, 7.0f));
    juce::Graphics::ScopedSaveState saved (g);
    // The chips and the arrow are drawn in the block's own coordinates; the saved state takes the
    // shift back on return.
    g.addTransform (juce::AffineTransform::translation (11.0f, chipsY));
    drawChip (g, source);
    g.setColour (juce::Colour (mutedColour));
    const auto a = arrowBox.toFloat();
    g.drawArrow ({a.getX() + 1.0f, a.getY() + 12.0f, a.getX() + 13.0f, a.getY() + 12.0f}, 1.2f, 5.0f, 4.0f);
    drawChip (g, destination);
}

//==============================================================================
ModuleHelpPanel::ModuleHelpPanel (Edition editionToUse)
    : edition (editionToUse)
{
    setComponentID ("moduleHelp");
    setTitle ("Patch help");
    setAlwaysOnTop (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    title.setComponentID ("moduleHelpTitle");
    title.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (title);

    closeButton.setComponentID ("closeModuleHelp");
    closeButton.setTitle ("Close patch help");
    closeButton.hoverColour = juce::Colour (0x3862bfdc);
    closeButton.crossColour = juce::Colour (0x7affffff);
    closeButton.crossDownColour = juce::Colour (0xdbffffff);
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    status.setComponentID ("moduleHelpStatus");
    status.setJustificationType (juce::Justification::centredLeft);
    addChildComponent (status);

    // Both footer buttons end in the same callback: true applies the pending connection, false
    // drops it. They start hidden and appear through setPendingConnection.
    auto setUpButton = [this] (juce::TextButton& button, const char* id, juce::uint32 colour, bool apply)
    {
        button.setComponentID (id);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (colour));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff15191f));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff15191f));
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button.onClick = [this, apply]
        {
            if (onPendingConnectionFinished)
                onPendingConnectionFinished (apply);
        };
        addChildComponent (button);
    };
    setUpButton (confirmButton, "confirmModuleHelpConnection", accentColour, true);
    setUpButton (cancelButton, "cancelModuleHelpConnection", 0xffe8a7aa, false);

    summary.setComponentID ("moduleHelpSummary");
    content.addAndMakeVisible (summary);
    // The content is a member, so the viewport must not delete it; false keeps ownership here.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (scrollBarThickness);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff6e7884));
    addAndMakeVisible (viewport);

    setVisible (false);
}

ModuleHelpPanel::~ModuleHelpPanel()
{
    // Detaches the content while both it and the viewport still exist.
    viewport.setViewedComponent (nullptr, false);
}

//==============================================================================
void ModuleHelpPanel::rebuild()
{
    // The selection is remembered by position, because the buttons are about to be replaced. With
    // nothing selected it is -1, which matches no new button.
    const int selectedIndex =
        selectedButton != nullptr ? connectionButtons.indexOf (selectedButton.getComponent()) : -1;
    title.setText (moduleHelp::title (kind, labelStyle), juce::dontSendNotification);
    // Cleared before the buttons go, so that it doesn't refer to one being removed.
    selectedButton = nullptr;
    for (int i = connectionButtons.size(); --i >= 0;)
        connectionButtons.remove (i);
    summary.setText (moduleHelp::summary (kind), juce::dontSendNotification);

    for (const auto& suggestion : moduleHelp::suggestions (kind, edition))
    {
        auto* button = new ConnectionButton (suggestion, labelStyle);
        const int index = connectionButtons.size();
        button->setComponentID ("moduleHelpConnection" + juce::String (index));
        button->onChosen = [this, button] { select (*button); };
        if (index == selectedIndex)
        {
            selectedButton = button;
            button->setToggleState (true, juce::dontSendNotification);
        }
        connectionButtons.add (button);
        // A new button is visible even if its connection is already in the patch;
        // refreshConnections has to run afterwards to hide it.
        content.addAndMakeVisible (button);
    }
    hasVisibleSuggestions = !connectionButtons.isEmpty();
    // The new layout can move the view, so the scroll position is put back after it.
    const auto scroll = viewport.getViewPosition();
    layOutParts();
    viewport.setViewPosition (scroll);
}

// Choosing a suggestion replaces the selected one; choosing the selected one again drops it and
// reports false, as the cancel button does.
void ModuleHelpPanel::select (ConnectionButton& button)
{
    if (!button.isVisible())
        return;
    // Taken before clearPendingConnection, which empties selectedButton; read later, the second
    // click on the same button would go unnoticed.
    const auto* previous = selectedButton.getComponent();
    clearPendingConnection();
    if (previous == &button)
    {
        if (onPendingConnectionFinished)
            onPendingConnectionFinished (false);
        return;
    }
    selectedButton = &button;
    button.setToggleState (true, juce::dontSendNotification);
    // Called last, when the new selection is in place, so the callback can already read it and set
    // the pending state.
    if (onConnectionSelected)
        onConnectionSelected (button.connection);
}

// Drops the selection, the status line and the footer buttons. It doesn't call
// onPendingConnectionFinished; a caller that wants to report a cancel does so itself.
void ModuleHelpPanel::clearPendingConnection()
{
    if (selectedButton != nullptr)
        selectedButton->setToggleState (false, juce::dontSendNotification);
    selectedButton = nullptr;
    setPendingConnection ({}, {});
}

// An empty confirm label hides both footer buttons and leaves at most the status line.
void ModuleHelpPanel::setPendingConnection (const juce::String& statusText, const juce::String& confirmLabel)
{
    const bool showButtons = confirmLabel.isNotEmpty();
    // Nothing would change, so there is no new layout and no onLayoutChanged; repeated calls with
    // the same text cost little. A hidden confirm button's old label doesn't matter here.
    if (status.getText() == statusText && confirmButton.isVisible() == showButtons &&
        (!showButtons || confirmButton.getButtonText() == confirmLabel))
        return;
    status.setText (statusText, juce::dontSendNotification);
    if (showButtons && confirmButton.getButtonText() != confirmLabel)
        confirmButton.setButtonText (confirmLabel);
    confirmButton.setVisible (showButtons);
    cancelButton.setVisible (showButtons);
    layOutParts();
    if (onLayoutChanged)
        onLayoutChanged();
}

// Hides suggestions whose connection isMade reports and shows the rest. Returns true only when the
// selected suggestion has become hidden, in which case the selection and its pending state are
// already cleared.
bool ModuleHelpPanel::refreshConnections (const std::function<bool (HelpConnection)>& isMade)
{
    bool changed = false, anyVisible = false;
    for (auto* button : connectionButtons)
    {
        const bool visible = !isMade (button->connection);
        // Compared before setVisible overwrites the old value. isVisible is the button's own flag,
        // so this also works while the panel itself is hidden.
        changed = changed || button->isVisible() != visible;
        button->setVisible (visible);
        anyVisible = anyVisible || visible;
    }
    if (selectedButton != nullptr)
    {
        hasVisibleSuggestions = anyVisible;
        if (!selectedButton->isVisible())
        {
            clearPendingConnection();
            // clearPendingConnection lays out again only if the status or the footer changed, so
            // the newly hidden rows need their own pass.
            if (changed)
                layOutParts();
            return true;
        }
    }
    else
    {
        // With nothing selected, a status line may still be showing. It is cleared when the list
        // turns empty or stops being empty, unless the footer buttons are up.
        if (anyVisible != hasVisibleSuggestions && !confirmButton.isVisible())
            clearPendingConnection();
        hasVisibleSuggestions = anyVisible;
    }
    if (changed)
        layOutParts();
    return false;
}

bool ModuleHelpPanel::refreshConnections (const Patch& patch)
{
    // Names the module this help belongs to, so that connections are checked for that one and not
    // merely for its kind.
    const HelpTarget target{moduleId, instanceToken, documentVersion};
    return refreshConnections ([&patch, &target] (HelpConnection connection)
                               { return isHelpConnectionMade (patch, target, connection); });
}

void ModuleHelpPanel::showKind (Kind kindToShow, PatchLabelStyle style, bool toTop)
{
    kind = kindToShow;
    labelStyle = style;
    rebuild();
    // rebuild keeps the old scroll position, so going to the top has to come after it.
    if (toTop)
        viewport.setViewPosition (0, 0);
}

std::optional<HelpConnection> ModuleHelpPanel::selectedConnection() const
{
    if (selectedButton == nullptr || !selectedButton->isVisible())
        return std::nullopt;
    return selectedButton->connection;
}

bool ModuleHelpPanel::isPreviewing() const
{
    // A selection alone isn't enough: the confirm button must have been shown through
    // setPendingConnection.
    return selectedButton != nullptr && confirmButton.isVisible();
}

//==============================================================================
int ModuleHelpPanel::titleHeightForWidth (int width) const
{
    return title.heightForWidth (width);
}

int ModuleHelpPanel::summaryHeightForWidth (int width) const
{
    return summary.heightForWidth (width);
}

// Heights of the visible suggestions from top to bottom, without the gaps layOutParts puts between
// them.
std::vector<int> ModuleHelpPanel::suggestionRowHeightsForWidth (int width) const
{
    std::vector<int> heights;
    for (auto* button : connectionButtons)
        if (button->isVisible())
            heights.push_back (button->heightForWidth (width));
    return heights;
}

int ModuleHelpPanel::connectionAreaHeightForWidth (int width) const
{
    // The status line takes no room in a panel without suggestions, the same condition layOutParts
    // uses. The 8 pixels of padding are added there.
    if (connectionButtons.isEmpty() || status.getText().isEmpty())
        return 0;
    return status.heightForWidth (width);
}

int ModuleHelpPanel::buttonWidth (juce::TextButton& button) const
{
    return button.getBestWidthForHeight (buttonHeight);
}

bool ModuleHelpPanel::footerButtonsFitSideBySide (int width) const
{
    auto& self = const_cast<ModuleHelpPanel&> (*this);
    // The same test as stacked in layOutParts, including the gap of 6: buttons 80 and 60 wide need
    // 146, and at 145 they are stacked.
    return width >= self.buttonWidth (self.confirmButton) + self.buttonWidth (self.cancelButton) + 6;
}

//==============================================================================
void ModuleHelpPanel::layOutParts()
{
    const int innerWidth = getWidth() - 2 * margin;
    const int innerHeight = getHeight() - 2 * margin;
    // Too small for even one pixel of content; the parts keep the bounds they had.
    if (innerWidth < 29 || innerHeight <= 16)
        return;
    const int available = innerHeight - 16;
    const int contentWidth = innerWidth - 28;
    const int left = margin + 14;
    const int top = margin + 8;

    // This is the width the title gets below: 28 for the side insets, 22 for the close button and
    // 8 between them.
    const int titleHeight = title.heightForWidth (innerWidth - 58);
    // At least 34 high, otherwise the title plus 6, and never more than the panel has: a title 28
    // high gives 34, one of 40 gives 46.
    const int header = std::min (titleHeight < 29 ? 34 : titleHeight + 6, available);

    const int close = std::min (contentWidth, 22);
    closeButton.setBounds (margin + innerWidth - 14 - close - (22 - close) / 2, margin + 8 + (header - 22) / 2, 22, 22);
    title.setBounds (left, top, contentWidth - close < 9 ? 0 : contentWidth - close - 8, header);

    int remaining = available - header;
    if (confirmButton.isVisible())
    {
        const int confirmWidth = buttonWidth (confirmButton);
        const int cancelWidth = buttonWidth (cancelButton);
        const bool stacked = contentWidth < confirmWidth + cancelWidth + 6;
        // One row is 6 pixels of gap plus the 29-pixel button, so 35, and two rows are 70.
        const int areaHeight = stacked ? 70 : 35;
        // Aligned to the bottom: with 200 left and an area of 35 the footer starts 165 below the
        // header. If less is left than it needs, it starts right below the header.
        const int y = top + header + (remaining - std::min (remaining, areaHeight));
        if (stacked)
        {
            cancelButton.setBounds (left, y + 6, contentWidth, buttonHeight);
            confirmButton.setBounds (left, y + 41, contentWidth, buttonHeight);
        }
        else
        {
            cancelButton.setBounds (left + contentWidth - confirmWidth - cancelWidth - 6, y + 6, cancelWidth,
                                    buttonHeight);
            confirmButton.setBounds (left + contentWidth - confirmWidth, y + 6, confirmWidth, buttonHeight);
        }
        remaining = std::max (remaining - areaHeight, 0);
    }

    const int statusHeight =
        !connectionButtons.isEmpty() && status.getText().isNotEmpty() ? status.heightForWidth (contentWidth) + 8 : 0;
    status.setVisible (statusHeight > 0);
    if (statusHeight > 0)
    {
        // The status line gets no more than what is left, and sits directly above the footer.
        const int taken = std::min (remaining, statusHeight);
        status.setBounds (left, top + header + remaining - taken, contentWidth, taken);
        remaining -= taken;
    }

    viewport.setBounds (left, top + header, contentWidth, remaining);

    // Adds up the same distances as the placing loop below: 3 around the summary, 10 before the
    // first suggestion, 6 between the others. If the two differ, the choice of width no longer
    // fits the real height.
    auto neededHeight = [this] (int width)
    {
        int needed = summary.heightForWidth (width) + 3;
        bool first = true;
        for (auto* button : connectionButtons)
            if (button->isVisible())
            {
                needed += (first ? 10 : 6) + button->heightForWidth (width);
                first = false;
            }
        return needed;
    };
    // If the list is too high at full width, it is laid out narrower to leave 8 pixels for the
    // scroll bar and 3 of gap: 300 becomes 289. Text can wrap differently then, so the heights are
    // measured again.
    const int width =
        neededHeight (contentWidth) > remaining ? std::max (1, contentWidth - scrollBarThickness - 3) : contentWidth;
    const int summaryHeight = summary.heightForWidth (width);
    summary.setBounds (0, 1, width, summaryHeight + 2);
    int y = summaryHeight + 3;
    bool first = true;
    for (auto* button : connectionButtons)
    {
        if (!button->isVisible())
            continue;
        // Hidden suggestions are skipped before this point, so the wider first gap goes to the
        // first visible one.
        y += first ? 10 : 6;
        first = false;
        const int height = button->heightForWidth (width);
        button->setBounds (0, y, width, height);
        y += height;
    }
    content.setSize (width, y);
}

void ModuleHelpPanel::resized()
{
    // The parts are placed before the callback runs, so a listener that reads them finds the new
    // layout.
    layOutParts();
    if (onBoundsChanged)
        onBoundsChanged();
}

void ModuleHelpPanel::moved()
{
    if (onBoundsChanged)
        onBoundsChanged();
}

// The panel can be dragged by its title or by a band 6 pixels wide along the inside edge of its
// body: a point 3 pixels in counts, one 10 pixels in counts only on the title.
bool ModuleHelpPanel::isInDragArea (juce::Point<float> position) const
{
    if (title.getBounds().toFloat().contains (position))
        return true;
    const auto body = getBody().toFloat();
    return body.contains (position) && !body.reduced (6.0f).contains (position);
}

bool ModuleHelpPanel::keyPressed (const juce::KeyPress& key)
{
    // Escape with a modifier is left to others; returning false lets the key travel on.
    if (key.getKeyCode() != juce::KeyPress::escapeKey ||
        key.getModifiers().testFlags (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier |
                                      juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier))
        return false;
    if (!onClose)
        return false;
    // While the confirm button shows, Escape cancels the pending connection and leaves the panel
    // open; otherwise it closes the panel.
    if (confirmButton.isVisible() && onPendingConnectionFinished)
        onPendingConnectionFinished (false);
    else
        onClose();
    return true;
}
} // namespace tessivane::ui
