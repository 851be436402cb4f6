/*
 * Runs the standalone window around a plug-in holder and the processor's editor, and keeps their
 * sizes in step in both directions. When the editor changes size, the content component takes that
 * size and the window follows; when the user drags the window, the constrainer applies the
 * editor's limits and the content passes the result to the editor. The editor must be destroyed
 * before its processor, so both the destructor and the reset stop playback, detach the
 * constrainer, clear the content and only then drop the processor. The settings keep the window
 * position and the plug-in state.
 */
#include "ui/standalone/StandaloneFilterWindow.h"

#include "settings/SettingsFile.h"

namespace velmor
{
namespace
{
// Marks a coordinate as not stored, so a stored -100 on either axis also counts as none.
constexpr int noStoredPosition = -100;

// The border the native frame draws around the window, when the window has a peer that knows it.
juce::BorderSize<int> frameBorderOf (const juce::Component* component)
{
    // The first peer found decides. Without a peer, or with one that does not know its frame size,
    // the border is zero on all sides.
    for (; component != nullptr; component = component->getParentComponent())
        if (auto* peer = component->getPeer())
        {
            if (const auto frame = peer->getFrameSizeIfPresent())
                return *frame;
            break;
        }
    return {};
}

// The options menu's answer; a dismissed menu (0) or a window deleted meanwhile does nothing.
void optionsMenuFinished (int result, VelmorStandaloneFilterWindow* window)
{
    if (window != nullptr && result != 0)
        window->handleMenuResult (result);
}
} // namespace

//==============================================================================
VelmorStandaloneFilterWindow::VelmorStandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                                                            tessivane::SettingsFile* settings,
                                                            VelmorStandalonePluginHolder::Options options)
    : juce::DocumentWindow (title, backgroundColour,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    setConstrainer (&decoratorConstrainer);
    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    // The button is a child of the window, not of the content, so it survives when a reset clears
    // the content.
    Component::addAndMakeVisible (optionsButton);
    optionsButton.addListener (this);
    optionsButton.setTriggeredOnMouseDown (true);

    // The holder comes first because the content's constructor reads the processor and the mute
    // value from it.
    pluginHolder = std::make_unique<VelmorStandalonePluginHolder> (settings, std::move (options));
    installContent();

    // The content has given the window its size by now, which getInitialBounds needs to place it.
    // The four false flags say that no edge is being dragged, so no opposite corner is held in
    // place.
    decoratorConstrainer.setBoundsForComponent (this, getInitialBounds(), false, false, false, false);
    if (auto* processor = pluginHolder->processor.get())
        if (auto* editor = processor->getActiveEditor())
            setResizable (editor->isResizable(), false);
}

VelmorStandaloneFilterWindow::~VelmorStandaloneFilterWindow()
{
    // The position is read while the window still has its content. Without settings it is simply
    // not kept.
    if (auto* settings = pluginHolder->settings)
    {
        settings->setValue ("windowX", getX());
        settings->setValue ("windowY", getY());
    }
    pluginHolder->stopPlaying();
    // The constrainer holds a raw pointer to the content, so it is cleared before the content is
    // deleted. Deleting the content also deletes the editor, which must happen while the holder
    // still has the processor.
    decoratorConstrainer.setMainContentComponent (nullptr);
    clearContentComponent();
    pluginHolder.reset();
}

void VelmorStandaloneFilterWindow::installContent()
{
    auto* content = new MainContentComponent (*this);
    decoratorConstrainer.setMainContentComponent (content);
    // From here the window owns the content and, through the true, resizes itself to fit it.
    setContentOwned (content, true);
}

void VelmorStandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    // The clamp keeps the height from going negative when the title bar is lower than 8 pixels; a
    // native title bar reports 0.
    optionsButton.setBounds (8, 6, 60, std::max (0, getTitleBarHeight() - 8));
}

void VelmorStandaloneFilterWindow::closeButtonPressed()
{
    // The state is taken before the quit starts, while the processor exists. If there are no
    // settings or no processor, the quit goes ahead without it.
    if (pluginHolder->settings != nullptr && pluginHolder->processor != nullptr)
    {
        juce::MemoryBlock state;
        pluginHolder->processor->getStateInformation (state);
        pluginHolder->settings->setValue ("filterState", state.toBase64Encoding());
    }
    // Calling an empty std::function would throw, so an unset one is skipped.
    if (quitApplication)
        quitApplication();
}

juce::Rectangle<int> VelmorStandaloneFilterWindow::getInitialBounds() const
{
    int x = noStoredPosition, y = noStoredPosition;
    if (auto* settings = pluginHolder->settings)
    {
        x = settings->getIntValue ("windowX", noStoredPosition);
        y = settings->getIntValue ("windowY", noStoredPosition);
    }
    return placeWindow (x, y, getWidth(), getHeight(), juce::Desktop::getInstance().getDisplays().displays);
}

juce::Rectangle<int> VelmorStandaloneFilterWindow::placeWindow (int x, int y, int width, int height,
                                                                const juce::Array<juce::Displays::Display>& displays)
{
    // With no display there is nothing to clamp to or centre on; each coordinate that is not
    // stored becomes 0 by itself.
    if (displays.isEmpty())
        return {x == noStoredPosition ? 0 : x, y == noStoredPosition ? 0 : y, width, height};

    // Both coordinates are needed: if one is missing, the other is ignored and the window is
    // centred.
    if (x != noStoredPosition && y != noStoredPosition)
    {
        const juce::Rectangle<int> wanted (x, y, width, height);
        const juce::Displays::Display* best = nullptr;
        // Starting below zero lets even a display with no overlap win, so `best` is never null
        // after the loop. A position off every display ends on the last one.
        juce::int64 bestOverlap = -1;
        for (const auto& display : displays)
        {
            const auto overlap = display.totalArea.getIntersection (wanted);
            const auto area = (juce::int64)overlap.getWidth() * overlap.getHeight();
            if (area >= bestOverlap) // a tie goes to the later display
            {
                best = &display;
                bestOverlap = area;
            }
        }
        // The display is chosen by its total area, but the window is held inside the user area,
        // which leaves out task bars and the like.
        const auto user = best->userArea;
        // For a user area from 0 to 1920 and a width of 560, a stored x of 1800 becomes 1360. If
        // the window is wider than the area, std::max makes both limits the left edge, so the
        // range stays valid and the left side stays visible.
        x = juce::jlimit (user.getX(), std::max (user.getX(), user.getRight() - width), x);
        y = juce::jlimit (user.getY(), std::max (user.getY(), user.getBottom() - height), y);
        return {x, y, width, height};
    }

    // Centred on the main display; the first display when none says it is the main one.
    const auto* main = &displays.getReference (0);
    for (const auto& display : displays)
        if (display.isMain)
        {
            main = &display;
            break;
        }
    const auto user = main->userArea;
    // In a user area 1920 wide starting at 0, a window 560 wide starts at 960 - 280 = 680.
    return {user.getX() + user.getWidth() / 2 - width / 2, user.getY() + user.getHeight() / 2 - height / 2, width,
            height};
}

juce::PopupMenu VelmorStandaloneFilterWindow::createOptionsMenu() const
{
    // The ids are the cases in handleMenuResult, so the two must change together; 0 is taken by a
    // dismissed menu.
    juce::PopupMenu menu;
    menu.addItem (1, "Audio/MIDI Settings...");
    menu.addSeparator();
    menu.addItem (2, "Save current state...");
    menu.addItem (3, "Load a saved state...");
    menu.addSeparator();
    menu.addItem (4, "Reset to default state");
    return menu;
}

void VelmorStandaloneFilterWindow::buttonClicked (juce::Button*)
{
    createOptionsMenu().showMenuAsync (juce::PopupMenu::Options(),
                                       juce::ModalCallbackFunction::forComponent (optionsMenuFinished, this));
}

void VelmorStandaloneFilterWindow::handleMenuResult (int result)
{
    switch (result)
    {
        case 1:
            pluginHolder->showAudioSettingsDialog();
            break;
        case 2:
            pluginHolder->askUserToSaveState();
            break;
        case 3:
            pluginHolder->askUserToLoadState();
            break;
        case 4:
            resetToDefaultState();
            break;
        default:
            break;
    }
}

void VelmorStandaloneFilterWindow::resetToDefaultState()
{
    // The content goes before deletePlugin because its destructor still tells the processor that
    // the editor is being deleted. The stored state goes before createPlugin, so a read of the
    // settings from then on finds no old state. Playback resumes only once the new processor and
    // its editor are in place.
    pluginHolder->stopPlaying();
    decoratorConstrainer.setMainContentComponent (nullptr);
    clearContentComponent();
    pluginHolder->deletePlugin();
    if (auto* settings = pluginHolder->settings)
        settings->removeValue ("filterState");
    pluginHolder->createPlugin();
    installContent();
    pluginHolder->startPlaying();
}

//==============================================================================
void VelmorStandaloneFilterWindow::DecoratorConstrainer::checkBounds (juce::Rectangle<int>& bounds,
                                                                      const juce::Rectangle<int>& previous,
                                                                      const juce::Rectangle<int>& limits,
                                                                      bool isStretchingTop, bool isStretchingLeft,
                                                                      bool isStretchingBottom, bool isStretchingRight)
{
    auto* editor = contentComponent != nullptr ? contentComponent->getEditor() : nullptr;
    auto* editorConstrainer = editor != nullptr ? editor->getConstrainer() : nullptr;
    // Without content, an editor or an editor's constrainer, the plain rules of the base class
    // apply to the whole window.
    if (editorConstrainer == nullptr)
    {
        juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, isStretchingTop, isStretchingLeft,
                                                       isStretchingBottom, isStretchingRight);
        return;
    }

    // Adds up everything between the window's outer edge and the editor: the native frame and the
    // window's own border around its content.
    auto border = frameBorderOf (contentComponent);
    if (auto* window = contentComponent->findParentComponentOfClass<juce::ResizableWindow>())
    {
        const auto content = window->getContentComponentBorder();
        border = {border.getTop() + content.getTop(), border.getLeft() + content.getLeft(),
                  border.getBottom() + content.getBottom(), border.getRight() + content.getRight()};
    }

    const auto requested = bounds;
    // The editor's rules are meant for its own size, so the border is taken off, the rules applied
    // and the border put back. With 10 pixels left and right, a requested width of 520 gives 500
    // inside; an editor minimum of 600 then makes the window 620 wide. Only the size is taken from
    // the result, as the position returns to the requested one.
    auto inner = border.subtractedFrom (bounds);
    editorConstrainer->checkBounds (inner, border.subtractedFrom (previous), limits, isStretchingTop, isStretchingLeft,
                                    isStretchingBottom, isStretchingRight);
    bounds = border.addedTo (inner).withPosition (requested.getPosition());

    // The corner opposite the dragged edges stays where it was.
    if (isStretchingTop && !isStretchingBottom)
        bounds.setY (previous.getBottom() - bounds.getHeight());
    else if (isStretchingBottom && !isStretchingTop)
        bounds.setY (previous.getY());
    // If the left edge is dragged, the previous right edge is 900 and the rules give a width of
    // 620, x becomes 280. Without this the right edge would drift once a limit is reached.
    if (isStretchingLeft && !isStretchingRight)
        bounds.setX (previous.getRight() - bounds.getWidth());
    else if (isStretchingRight && !isStretchingLeft)
        bounds.setX (previous.getX());
}

//==============================================================================
VelmorStandaloneFilterWindow::MainContentComponent::MainContentComponent (VelmorStandaloneFilterWindow& ownerWindow)
    : owner (ownerWindow)
{
    auto& holder = *owner.pluginHolder;
    if (holder.processor != nullptr)
        editor.reset (holder.processor->createEditorIfNeeded());
    inputMutedValue.referTo (holder.shouldMuteInput);

    if (editor != nullptr)
    {
        editor->addComponentListener (this);
        // Called by hand so that the content has the editor's size before setContentOwned fits the
        // window to it.
        componentMovedOrResized (*editor, false, true);
        addAndMakeVisible (*editor);
    }

    bool muted = false;
    // Other processors get no listener and count as not muted, so the question never appears for
    // them.
    if (holder.processorHasPotentialFeedbackLoop)
    {
        inputMutedValue.addListener (this);
        muted = (bool)inputMutedValue.getValue();
    }
    inputMutedChanged (muted);
}

VelmorStandaloneFilterWindow::MainContentComponent::~MainContentComponent()
{
    if (editor != nullptr)
    {
        // The listener goes first so that the teardown cannot resize the content. The processor
        // must be told while the editor still exists, and the editor is deleted last.
        editor->removeComponentListener (this);
        if (auto* processor = owner.pluginHolder->processor.get())
            processor->editorBeingDeleted (editor.get());
        editor = nullptr;
    }
}

void VelmorStandaloneFilterWindow::MainContentComponent::resized()
{
    if (editor == nullptr)
        return;
    // The editor's transform applies after its position, so the content's origin is mapped back
    // through the inverse. A transform that shifts by 10 to the right needs a position of -10.
    const auto position = juce::Point<float>().transformedBy (editor->getTransform().inverted());
    // The editor itself caused this resize, so only its position is set; setting its size here
    // would feed the change back to it.
    if (preventResizingEditor)
    {
        editor->setTopLeftPosition (position.roundToInt());
        return;
    }
    // Converts the content's size into the editor's own units: at a scale of 2, a content of 1000
    // by 800 becomes an editor of 500 by 400.
    const auto area = editor->getLocalArea (this, getLocalBounds().toFloat()).withPosition (position);
    editor->setBoundsConstrained (area.toNearestInt());
}

void VelmorStandaloneFilterWindow::MainContentComponent::componentMovedOrResized (juce::Component&, bool, bool)
{
    // setSize calls resized while the flag is set, and the setter restores the old value on every
    // way out.
    const juce::ScopedValueSetter<bool> moving (preventResizingEditor, true);
    if (editor == nullptr)
        return;
    // The reverse conversion: an editor of 500 by 400 at a scale of 2 makes the content 1000 by
    // 800.
    const auto area = getLocalArea (editor.get(), editor->getLocalBounds());
    setSize (area.getWidth(), area.getHeight());
}

void VelmorStandaloneFilterWindow::MainContentComponent::valueChanged (juce::Value& value)
{
    inputMutedChanged ((bool)value.getValue());
}

void VelmorStandaloneFilterWindow::MainContentComponent::buttonClicked (juce::Button*)
{
    owner.pluginHolder->showAudioSettingsDialog();
}

void VelmorStandaloneFilterWindow::MainContentComponent::inputMutedChanged (bool muted)
{
    if (editor == nullptr || !muted || !owner.pluginHolder->processorHasPotentialFeedbackLoop || alertShown)
        return;
    // Set before the box opens, so a further mute change cannot open a second one. OK leaves it
    // set and this content asks no more; Cancel clears it, and a later change to muted asks again.
    // A reset builds new content, which starts with the flag clear.
    alertShown = true;
    // The answer arrives later, when a reset or a closed window may have deleted the content; the
    // safe pointer is null then.
    juce::Component::SafePointer<MainContentComponent> self (this);
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, "Feedback Loop Prevention",
                                        "Audio input is muted to avoid feedback loop.\n"
                                        "Do you want to change your Audio Settings?",
                                        "OK", "Cancel", nullptr,
                                        juce::ModalCallbackFunction::create (
                                            [self] (int result)
                                            {
                                                if (self == nullptr)
                                                    return;
                                                if (result != 0)
                                                    self->owner.pluginHolder->showAudioSettingsDialog();
                                                else
                                                    self->alertShown = false;
                                            }));
}

//==============================================================================
void showStandaloneAudioSettings()
{
    if (!standalonePluginCreated)
        return;
    auto& desktop = juce::Desktop::getInstance();
    // The search ends at the first standalone window, whether or not that window still has a
    // holder.
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        if (auto* window = dynamic_cast<VelmorStandaloneFilterWindow*> (desktop.getComponent (index)))
        {
            if (auto* holder = window->getPluginHolder())
                holder->showAudioSettingsDialog();
            return;
        }
}
} // namespace velmor
