#pragma once

#include "ui/presets/PresetBrowser.h"

#include <list>
#include <optional>

namespace tessivane
{
struct Patch;
}

namespace tessivane::ui
{
// The product's preset browser: the framework browser with a small picture of each preset's patch in
// its row. Pictures are drawn one at a time on a worker thread from the preset file and the most
// recently painted 128 are kept; a file whose time or size changed gets a new one.
class TessivanePresetBrowser : public velmor::PresetBrowser
{
public:
    TessivanePresetBrowser();
    ~TessivanePresetBrowser() override;

    int getPreferredWidth() const override { return 920; }
    void paintPresetPreview (juce::Graphics&, const juce::File& preset, long long modificationTime, long long size,
                             juce::Rectangle<int> area) override;

    // The picture of a preset file (what the worker draws): null when the file is too large, not a
    // patch, or holds no modules.
    static juce::Image renderPresetPreview (const juce::String& path);

    struct PreviewCacheEntry
    {
        juce::String path;
        long long modificationTime = 0;
        long long size = 0;
        juce::Image image; // null: nothing to show, not drawn again
    };
    static constexpr int maximumCachedPreviews = 128;
    const std::list<PreviewCacheEntry>& getPreviewCache() const noexcept { return previewCache; }
    bool isRenderingPreview() const noexcept { return pendingPreview.has_value(); }
    // Counts the pictures asked of the worker, for tests.
    int previewRequests = 0;

private:
    struct PendingPreview
    {
        juce::String path;
        long long modificationTime = 0;
        long long size = 0;
    };

    void takeRenderedPreview();

    std::list<PreviewCacheEntry> previewCache;
    std::optional<PendingPreview> pendingPreview;
    juce::CriticalSection previewLock;
    juce::Image renderedPreview;
    struct ResultReady : juce::AsyncUpdater
    {
        std::function<void()> onResult;
        void handleAsyncUpdate() override { onResult(); }
    } resultReady;
    std::unique_ptr<juce::ThreadPool> previewPool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessivanePresetBrowser)
};
} // namespace tessivane::ui
