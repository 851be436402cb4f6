#pragma once

#include "CanvasFixture.h"
#include "MenuWalk.h"

#include "model/SocketLookup.h"

namespace tessivane::test
{
// The index of a socket by name on a kind's default definition.
inline int socketIndex (Kind kind, const char* name, bool output)
{
    const auto module = makeCatalogueModule (1, kind, 0, 0);
    const auto& sockets = output ? definitionOf (module).outputs : definitionOf (module).inputs;
    for (size_t i = 0; i < sockets.size(); ++i)
        if (sockets[i].name == name)
            return (int)i;
    ADD_FAILURE() << "kind " << kind << " has no socket " << name;
    return -1;
}

// A canvas whose clipboard is a string, whose status messages are collected and whose menus are
// kept for the test instead of being shown.
class CanvasCommands : public CanvasTest
{
public:
    struct ShownMenu
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void (int)> onResult;
    };

    CanvasCommands()
    {
        dialogs.onStatusMessage = [this] (juce::String message) { messages.add (message); };
        dialogs.onMenu = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                 std::function<void (int)> onResult) {
            shown.push_back ({menu, options, std::move (onResult)});
        };
    }

    using CanvasTest::canvas;
    using CanvasTest::document;
    using CanvasTest::install;
    using CanvasTest::liveModule;

    juce::String& clipboard = dialogs.clipboard;
    juce::StringArray messages;
    std::vector<ShownMenu> shown;
};
} // namespace tessivane::test
