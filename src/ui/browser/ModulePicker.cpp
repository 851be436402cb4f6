/*
 * Opens a module browser as a modal call-out over a canvas and keeps it tied to that canvas until
 * it closes. showPicker converts the clicked point to the parent's coordinates, prepares the
 * browser, hands it to a popup, places that popup and only then makes it modal. From then on the
 * popup listens to the target: a move or resize pushes it back inside, while hiding, reparenting
 * or deleting the target dismisses it. Deletion is left to the modal state, so nothing here
 * deletes the popup.
 */
#include "browserlibrary/ModuleBrowserLayout.h"
#include "ui/browser/ModuleBrowser.h"

namespace tessivane
{
namespace ui
{
// The look of the add-module call-out: a dark card with a soft shadow and no arrow.
class PickerCallOutLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g, const juce::Path& path, juce::Image&) override
    {
        // Drawn first so that the card's fill covers the part of the shadow inside the outline.
        juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8)0x80), 12, {0, 3}).drawForPath (g, path);
        g.setColour (juce::Colour (0xFF1D232B));
        g.fillPath (path);
        g.setColour (juce::Colour (0xFFECE8DF).withAlpha ((juce::uint8)0x26));
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return pickerCallOutBorder; }
    float getCallOutBoxCornerSize (const juce::CallOutBox&) override { return 14.0f; }
};

PickerCallOutLookAndFeel& pickerCallOutLookAndFeel()
{
    // Shared by the popups and built on first use; it has to outlive each component that points to
    // it.
    static PickerCallOutLookAndFeel lookAndFeel;
    return lookAndFeel;
}
} // namespace ui

namespace
{
// The add-module call-out: owns its browser, follows the canvas it was opened from and closes when that
// canvas goes away, hides or moves to another parent.
class ModulePickerPopup : public juce::CallOutBox, private juce::ComponentListener
{
public:
    // The base is initialised first and takes a reference to the browser; moving the unique_ptr
    // afterwards leaves the browser itself where it was.
    ModulePickerPopup (std::unique_ptr<ModuleBrowser> content, juce::Rectangle<int> pointArea, juce::Component* parent,
                       juce::Component& targetComponent)
        : juce::CallOutBox (*content, pointArea, parent)
        , browser (std::move (content))
        , target (&targetComponent)
        , area (pointArea)
    {
        setName ("modulePickerPopup");
        setAlwaysOnTop (true);
        setArrowSize (0.0f);
        setDismissalMouseClicksAreAlwaysConsumed (true);
        target->addComponentListener (this);
        setLookAndFeel (&ui::pickerCallOutLookAndFeel());
    }

    ~ModulePickerPopup() override
    {
        if (target != nullptr)
            target->removeComponentListener (this);
        // Cleared before the teardown below, so a callback it sets off finds no target and moves
        // nothing.
        target = nullptr;
        setLookAndFeel (nullptr);
        browser.reset();
    }

    juce::Rectangle<int> targetArea() const
    {
        if (target == nullptr || getParentComponent() == nullptr)
            return {};
        // A component's bounds are in its parent's coordinates, so when the target is itself the
        // parent its local bounds are the right area.
        if (target.getComponent() == getParentComponent())
            return getParentComponent()->getLocalBounds();
        return getParentComponent()->getLocalArea (target->getParentComponent(), target->getBounds());
    }

    void place()
    {
        updatePosition (area, targetArea());
        keepWithinTarget();
    }

    void keepWithinTarget()
    {
        // Setting the bounds can shift the content and come back here through childBoundsChanged;
        // the flag stops that nested call.
        if (keeping || getParentComponent() == nullptr || target == nullptr)
            return;
        const juce::ScopedValueSetter<bool> guard (keeping, true);
        setBounds (keepInside (getBounds(), targetArea()));
    }

    void visibilityChanged() override
    {
        juce::CallOutBox::visibilityChanged();
        if (isCurrentlyModal() && !isShowing())
            dismiss();
    }
    void parentHierarchyChanged() override
    {
        juce::CallOutBox::parentHierarchyChanged();
        if (getParentComponent() == nullptr && isCurrentlyModal())
            dismiss();
    }
    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key.getKeyCode() == juce::KeyPress::escapeKey)
        {
            // Escape takes the same route as a click outside the box.
            inputAttemptWhenModal();
            return true;
        }
        // A command shortcut closes the picker at once but returns false, so the key still counts
        // as unhandled.
        if (runningEdition() == Edition::effect && key.getModifiers().isCommandDown() &&
            juce::Component::getCurrentlyModalComponent() == this)
        {
            exitModalState (0);
            setVisible (false);
        }
        return false;
    }
    void childBoundsChanged (juce::Component*) override
    {
        // updatePosition fits the box to the content's new size but may also move it. Restoring
        // the corner keeps a box at (100, 80) there while its lower edge moves, unless it must
        // shift to stay inside the target.
        const auto topLeft = getPosition();
        updatePosition (area, targetArea());
        setTopLeftPosition (topLeft);
        keepWithinTarget();
    }

    ModuleBrowser& getBrowser() { return *browser; }

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override { keepWithinTarget(); }
    void componentVisibilityChanged (juce::Component&) override
    {
        if (target != nullptr && !target->isShowing())
            dismiss();
    }
    void componentParentHierarchyChanged (juce::Component&) override
    {
        // The target may be the popup's parent or its sibling; any other relation means it has
        // moved away.
        auto* parent = getParentComponent();
        if (parent != nullptr && target != nullptr && target.getComponent() != parent &&
            target->getParentComponent() != parent)
            dismiss();
    }
    void componentBeingDeleted (juce::Component& component) override
    {
        component.removeComponentListener (this);
        target = nullptr;
        dismiss();
    }

    std::unique_ptr<ModuleBrowser> browser;
    juce::Component::SafePointer<juce::Component> target;
    juce::Rectangle<int> area;
    bool keeping = false;
};
} // namespace

void ModuleBrowser::showPicker (juce::Component& target, juce::Point<int> point, std::function<void (Kind)> choose,
                                PatchLabelStyle style)
{
    auto* parent = target.getParentComponent() != nullptr ? target.getParentComponent() : &target;
    // With an untransformed target at (40, 60), point (10, 5) becomes (50, 65).
    const auto local = parent == &target ? point : parent->getLocalPoint (&target, point);
    const juce::Rectangle<int> pointArea (local.x, local.y, 1, 1);

    auto browser = std::make_unique<ModuleBrowser> (Presentation::picker);
    browser->onModuleChosen = std::move (choose);
    browser->setPatchLabelStyle (style);
    browser->pickerTarget = &target;
    const auto size = pickerSizeFor (target.getWidth(), target.getHeight());
    browser->maximumHeight = size.maximumHeight;
    browser->setSize (size.width, size.maximumHeight);
    // The unique_ptr is empty after the move below, and the popup may be gone when the queued
    // callback runs, so focus goes through a pointer that turns null with the browser.
    juce::Component::SafePointer<ModuleBrowser> searchable (browser.get());

    auto* popup = new ModulePickerPopup (std::move (browser), pointArea, parent, target);
    popup->place();
    // The last argument makes the modal state delete the popup when it ends.
    popup->enterModalState (true, nullptr, true);
    if (searchable != nullptr && searchable->isShowing())
        searchable->searchField.grabKeyboardFocus();
    juce::MessageManager::callAsync (
        [searchable]
        {
            if (searchable != nullptr && searchable->isShowing())
                searchable->searchField.grabKeyboardFocus();
        });
}
} // namespace tessivane
