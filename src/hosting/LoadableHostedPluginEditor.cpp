// What an editor of the hosted plug-in needs of it: the running instance, the editor size it
// reported, and the status when no editor could be opened.

#include "hosting/LoadableHostedPlugin.h"

namespace tessivane
{
std::shared_ptr<juce::AudioPluginInstance> LoadableHostedPlugin::instanceForEditor() const
{
    const std::lock_guard<std::mutex> guard (lock);
    if (audioInstance.load (std::memory_order_acquire) == nullptr || instance == nullptr ||
        instance->getActiveEditor() != nullptr)
        return {};
    return instance;
}

bool LoadableHostedPlugin::storeEditorSize (juce::Point<int> size, bool flag) noexcept
{
    const bool widthChanged = editorWidth.exchange (size.x) != size.x;
    const bool heightChanged = editorHeight.exchange (size.y) != size.y;
    const bool flagChanged = editorFlag.exchange (flag) != flag;
    return widthChanged || heightChanged || flagChanged;
}

juce::Point<int> LoadableHostedPlugin::editorSize() const noexcept
{
    return {editorWidth.load(), editorHeight.load()};
}

void LoadableHostedPlugin::setEditorProblem (const juce::String& text)
{
    const std::lock_guard<std::mutex> guard (lock);
    editorProblem = text;
}

juce::String LoadableHostedPlugin::statusText() const
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (editorProblem.isNotEmpty())
            return editorProblem;
    }
    return HostedPlugin::statusText();
}
} // namespace tessivane
