/*
 * Paints a cached picture for a preset row, or queues one render on a worker when no entry matches
 * the file's path, time and size. The worker hands its image over under a lock and triggers an
 * async update; the callback on the message thread files it in the cache and repaints the rows.
 * That repaint lets the next row without a picture ask for its own. The cache and the pending
 * request stay on the message thread, so just the handed-over image needs the lock.
 */
#include "ui/presets/TessivanePresetBrowser.h"

#include "model/DocumentState.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "ui/facekit/PatchPreview.h"
#include "ui/presets/PresetBrowserLists.h"

namespace tessivane::ui
{
namespace
{
constexpr juce::uint32 previewFill = 0xff15191f, previewOutline = 0xff343f4b;
constexpr int rowPreviewSize = 60;
} // namespace

TessivanePresetBrowser::TessivanePresetBrowser()
{
    namespace cols = velmor::presetColumns;
    const int previous = std::exchange (previewSize, rowPreviewSize);
    // Widens the name column by what the picture adds: 66 pixels when there was none before, 20
    // when the earlier size was 40.
    columnWidths[cols::name] += previous <= 0 ? rowPreviewSize + 6 : rowPreviewSize - previous;
    presetRows()->setRowHeight (68);
    // A browser without a size yet is laid out when it gets one; fitting now would squeeze every column.
    if (!getLocalBounds().isEmpty())
        resized();
    repaint();
    tagsWidthLimit = columnWidths[cols::tags] + 49;
    // Takes up to 49 pixels from the name column, stopping at its minimum: a name column 30 above
    // its minimum gives 30, and the tags column ends 19 below its limit. The total width stays the
    // same.
    const int moved = std::min (49, columnWidths[cols::name] - minimumColumnWidths[cols::name]);
    columnWidths[cols::name] -= moved;
    columnWidths[cols::tags] += moved;
    repaint();
    resultReady.onResult = [this] { takeRenderedPreview(); };
}

TessivanePresetBrowser::~TessivanePresetBrowser()
{
    // A running picture finishes first: the job points at this browser.
    if (previewPool != nullptr)
        previewPool->removeAllJobs (true, -1);
    // Comes after the wait, since a finishing job may just have triggered an update that would
    // call into a destroyed browser.
    resultReady.cancelPendingUpdate();
    previewPool.reset();
}

void TessivanePresetBrowser::paintPresetPreview (juce::Graphics& g, const juce::File& preset,
                                                 long long modificationTime, long long size, juce::Rectangle<int> area)
{
    const auto path = preset.getFullPathName();
    const auto found = std::find_if (previewCache.begin(), previewCache.end(),
                                     [&] (const PreviewCacheEntry& entry) {
                                         return entry.path.equalsIgnoreCase (path) &&
                                                entry.modificationTime == modificationTime && entry.size == size;
                                     });

    const auto frame = area.toFloat();
    g.setColour (juce::Colour (previewFill));
    g.fillRoundedRectangle (frame, 5.0f);
    g.setColour (juce::Colour (previewOutline));
    g.drawRoundedRectangle (frame.reduced (0.5f), 4.5f, 1.0f);

    if (found != previewCache.end())
    {
        if (found->image.isValid())
            g.drawImage (found->image, frame, juce::RectanglePlacement::stretchToFit);
        // Moves the entry to the front without copying it, so the back stays the one painted
        // longest ago, which takeRenderedPreview drops.
        previewCache.splice (previewCache.begin(), previewCache, found);
        return;
    }
    // One picture at a time: the other rows ask again when the list repaints after it arrives.
    if (pendingPreview.has_value())
        return;
    pendingPreview = PendingPreview{path, modificationTime, size};
    ++previewRequests;
    if (previewPool == nullptr)
        previewPool = std::make_unique<juce::ThreadPool> (1);
    previewPool->addJob (
        [this, path]
        {
            // Drawn before the lock is taken, so the message thread never waits on it for a whole
            // render.
            auto image = renderPresetPreview (path);
            {
                const juce::ScopedLock lock (previewLock);
                renderedPreview = std::move (image);
            }
            resultReady.triggerAsyncUpdate();
        });
}

void TessivanePresetBrowser::takeRenderedPreview()
{
    juce::Image image;
    {
        const juce::ScopedLock lock (previewLock);
        std::swap (image, renderedPreview);
    }
    if (!pendingPreview.has_value())
        return;
    previewCache.push_front ({pendingPreview->path, pendingPreview->modificationTime, pendingPreview->size, image});
    pendingPreview.reset();
    if ((int)previewCache.size() > maximumCachedPreviews)
        previewCache.pop_back();
    if (auto* rows = presetRows())
        rows->repaint();
}

juce::Image TessivanePresetBrowser::renderPresetPreview (const juce::String& path)
{
    // The untrusted-file door checks the type and the size (at most 512 MiB) before reading.
    const auto parsed = parseUntrustedXmlFile (juce::File (path));
    if (parsed.element == nullptr)
        return {};
    DocumentState state;
    // A non-empty result means failure; the null image returned then is cached like a picture.
    if (readPatchXml (*parsed.element, state, false, juce::File (path).getParentDirectory()).isNotEmpty())
        return {};
    return drawPatchPreview (state.patch, rowPreviewSize);
}
} // namespace tessivane::ui
