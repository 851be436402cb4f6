/*
 * Opens a wavetable browser inside a plain parent component and records what it asks of its
 * surroundings, so tests can drive it without real dialogs. A test may first fill a folder through
 * addToLibrary, then calls open, which must come before the control accessors because they search
 * the live browser. Boxes, revealed files and close notifications are collected in members that
 * the test inspects. Free helpers make the sine tables and modules used as input.
 */
#pragma once

#include "catalogue/Kinds.h"
#include "model/Module.h"
#include "support/TestEnvironment.h"
#include "support/WavetableBrowserProbe.h"
#include "ui/wavetables/WavetableBrowser.h"
#include "ui/wavetables/WavetableBrowserParts.h"
#include "wavetables/WavetableExport.h"
#include "wavetables/WavetableLibraryFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tessivane::test
{
// A table of `frames` frames whose frame f is a sine of harmonic f + 1 (scaled to stay within ±1).
inline WavetablePtr sineTable (const juce::String& name, int frames)
{
    // Frame f passes through f + 1 full cycles, so frames can be told apart by their harmonic.
    // Frame 0 first reaches 0.8 a quarter of the way through, frame 1 an eighth of the way.
    std::vector<float> samples ((size_t)(frames * Wavetable::frameLength));
    for (int f = 0; f < frames; ++f)
        for (int n = 0; n < Wavetable::frameLength; ++n)
            samples[(size_t)(f * Wavetable::frameLength + n)] =
                0.8f * (float)std::sin (6.283185307179586 * (f + 1) * n / Wavetable::frameLength);
    return makeWavetable (name, std::move (samples));
}

// Writes a table into a bank folder under its library name and returns the file.
inline juce::File addToLibrary (const juce::File& folder, const Wavetable& table)
{
    folder.createDirectory();
    const auto file = wavetableLibraryFile (folder, table);
    // An empty string is the expected result of a successful write. The check is non-fatal because
    // the function returns a value, which GoogleTest's fatal assertions do not allow, so the file
    // is returned either way.
    EXPECT_EQ (writeWavetableWav (file, table), juce::String());
    return file;
}

inline Module wavetableModule (float position, WavetableBank bank = WavetableBank::basic, WavetablePtr imported = {})
{
    Module module;
    // The same number that open() passes as the browser's first argument.
    module.id = 7;
    module.kind = kinds::wavetableOscillator;
    module.parameters[0] = position;
    module.builtInWavetable = bank;
    module.importedWavetable = std::move (imported);
    return module;
}

// The component with the id anywhere below `root`.
template <typename Type>
Type& childWithId (juce::Component& root, const juce::String& id)
{
    // Depth first: a child is compared before its own children, and its whole subtree before the
    // next sibling. The root itself is not compared. The lambda is held in a std::function so that
    // it can call itself by name.
    std::function<juce::Component*(juce::Component&)> find = [&] (juce::Component& component) -> juce::Component*
    {
        for (auto* child : component.getChildren())
        {
            if (child->getComponentID() == id)
                return child;
            if (auto* found = find (*child))
                return found;
        }
        return nullptr;
    };
    // The cast gives null both when nothing matched and when the first match has another type, so
    // either case ends in the exception below. GoogleTest reports that as a failed test, where a
    // null reference would be undefined behaviour.
    auto* found = dynamic_cast<Type*> (find (root));
    if (found == nullptr)
        throw std::runtime_error (("no child " + id).toStdString());
    return *found;
}

// One recorded dialog. Its action does not run by itself: a test accepts the box by calling it,
// and declines by leaving it alone.
struct Box
{
    juce::String title, message;
    std::function<void()> action;
};

// A browser of 1200 × 800 over a parent component, its boxes and file manager answered by the test.
class WavetableBrowserTest : public ::testing::Test
{
protected:
    void open (const juce::File& folder)
    {
        browser = std::make_unique<ui::WavetableBrowser> (7, 42, folder);
        browser->showOkCancelBox = [this] (juce::Component&, const juce::String& title, const juce::String& message,
                                           std::function<void()> action) {
            questions.push_back ({title, message, action});
        };
        browser->showWarningBox = [this] (juce::Component&, const juce::String& title, const juce::String& message,
                                          std::function<void()> action) {
            warnings.push_back ({title, message, action});
        };
        browser->revealFile = [this] (const juce::File& file) { revealed.push_back (file); };
        browser->onClosed = [this] { ++closed; };
        parent.setSize (1200, 800);
        // Added hidden and shown on the next line, so the change to visible happens once the
        // callbacks are set and the parent has its size.
        parent.addChildComponent (*browser);
        browser->setVisible (true);
    }

    void TearDown() override
    {
        // A test that never called open has no browser to detach.
        if (browser != nullptr)
            parent.removeChildComponent (browser.get());
    }

    // These accessors search again on each call, and throw if the component is absent or of
    // another type.
    juce::ListBox& wavetableList() { return childWithId<juce::ListBox> (*browser, "wavetableBrowserList"); }
    juce::ListBox& bankList() { return childWithId<juce::ListBox> (*browser, "wavetableBankList"); }
    juce::Slider& slider() { return childWithId<juce::Slider> (*browser, "wavetableBrowserPosition"); }
    juce::TextEditor& searchField() { return childWithId<juce::TextEditor> (*browser, "wavetableBrowserSearch"); }
    // Text changes reach their listeners through the message loop, as typing does.
    static void setTextAndNotify (juce::TextEditor& field, const juce::String& text)
    {
        field.setText (text, true);
        // Runs the message loop for about 5 ms, so the change can be handled before the caller
        // checks its effect.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    void search (const juce::String& text) { setTextAndNotify (searchField(), text); }
    juce::Button& button (const juce::String& id) { return childWithId<juce::Button> (*browser, id); }

    // The list row showing an item, or -1.
    int rowOf (int item) const
    {
        const auto& items = probe (*browser).listedItems();
        const auto found = std::find (items.begin(), items.end(), item);
        return found == items.end() ? -1 : (int)(found - items.begin());
    }

    // Members are destroyed in reverse order, so the folder overrides declared here outlast the
    // browser, as does the parent.
    ScopedUserFolders data{"browser-data"};
    ScopedConfigFolder config{"browser-config"};
    juce::File root = makeTemporaryFolder ("browser-root");
    juce::Component parent;
    std::unique_ptr<ui::WavetableBrowser> browser;
    std::vector<Box> questions, warnings;
    std::vector<juce::File> revealed;
    int closed = 0;
};
} // namespace tessivane::test
