/*
 * Adds small patch pictures to the rows of the preset browser. Painting a row looks in a cache
 * and, on a miss, hands one job to a single background thread. The job leaves its image under a
 * lock and triggers an asynchronous update; takeRenderedPreview then files the image in the cache
 * and repaints the list, which lets the next missing row ask. pendingPreview both blocks further
 * requests and remembers which file the image belongs to.
 */
#include "presets/browser/TessivanePresetBrowser.h"

#include "canvas/geometry/HostPanels.h"
#include "catalogue/DefinitionLookup.h"
#include "model/DocumentState.h"
#include "model/ModuleGeometry.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "presets/browser/PresetBrowserLists.h"

namespace tessivane::ui
{
namespace
{
constexpr juce::uint32 previewFill = 0xff15191f, previewOutline = 0xff343f4b, boxFill = 0xff1d232b,
                       bypassedColour = 0xff6e7884;
constexpr int rowPreviewSize = 60;

// The position is taken as it is and only the size is scaled, so the box stays anchored at the
// module's top left corner.
juce::Rectangle<float> previewBox (const Module& module)
{
    const auto size = moduleDisplaySize (module);
    const float scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}
} // namespace

TessivanePresetBrowser::TessivanePresetBrowser()
{
    namespace cols = velmor::presetColumns;
    const int previous = std::exchange (previewSize, rowPreviewSize);
    // Only the difference is added when the column already had room for a preview: a previous size
    // of 40 adds 20, while none adds 66, the picture and a gap of 6.
    columnWidths[cols::name] += previous <= 0 ? rowPreviewSize + 6 : rowPreviewSize - previous;
    presetList->setRowHeight (68);
    // A browser without a size yet is laid out when it gets one; fitting now would squeeze every column.
    if (!getLocalBounds().isEmpty())
        resized();
    repaint();
    tagsWidthLimit = columnWidths[cols::tags] + 49;
    // What the tags column gains the name column loses, so their sum is unchanged. A name column
    // 20 above its minimum gives up 20, not 49.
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
    // Comes after the wait, since a job that was still running could trigger another update.
    resultReady.cancelPendingUpdate();
    previewPool.reset();
}

void TessivanePresetBrowser::paintPresetPreview (juce::Graphics& g, const juce::File& preset,
                                                 long long modificationTime, long long size, juce::Rectangle<int> area)
{
    const auto path = preset.getFullPathName();
    const auto found = std::find_if (previewCache.begin(), previewCache.end(),
                                     [&] (const PreviewCacheEntry& entry) {
                                         // Time and size are part of the key, so a preset saved
                                         // again gets a new picture.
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
        // An invalid image records a preset that could not be drawn: its frame stays empty and no
        // new job is started.
        if (found->image.isValid())
            g.drawImage (found->image, frame, juce::RectanglePlacement::stretchToFit);
        // Moves the entry to the front without copying it, which leaves the least recently painted
        // one at the back to be dropped first.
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
            auto image = renderPresetPreview (path);
            {
                // The drawing is done outside the lock, so the other thread waits for a move at
                // most.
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
    // Null images are stored too; otherwise a preset that fails would be requested again at every
    // repaint.
    previewCache.push_front ({pendingPreview->path, pendingPreview->modificationTime, pendingPreview->size, image});
    pendingPreview.reset();
    // One entry is added per call, so dropping one is enough to hold the limit.
    if ((int)previewCache.size() > maximumCachedPreviews)
        previewCache.pop_back();
    if (presetList != nullptr)
        presetList->repaint();
}

juce::Image TessivanePresetBrowser::renderPresetPreview (const juce::String& path)
{
    // The untrusted-file door checks the type and the size (at most 512 MiB) before reading.
    const auto parsed = parseUntrustedXmlFile (juce::File (path));
    if (parsed.element == nullptr)
        return {};
    DocumentState state;
    // A non-empty result is an error message, and the preset then gets a null image.
    if (readPatchXml (*parsed.element, state, false, juce::File (path).getParentDirectory()).isNotEmpty())
        return {};
    return drawPatchPreview (state.patch, rowPreviewSize);
}

juce::Image TessivanePresetBrowser::drawPatchPreview (const Patch& patch, int size)
{
    if (patch.modules.empty())
        return {};
    juce::Rectangle<float> bounds;
    // Boxes without an area are left out of the bounds, where they would stretch the picture
    // around nothing visible.
    for (const auto& module : patch.modules)
        if (const auto box = previewBox (module); box.getWidth() > 0.0f && box.getHeight() > 0.0f)
            bounds = bounds.isEmpty() ? box : bounds.getUnion (box);

    // The image has twice the pixels in each direction, and the transform below lets the drawing
    // code go on working in units of size.
    juce::Image image (juce::Image::ARGB, 2 * size, 2 * size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));

    float k = 1.0f, dx = 0.0f, dy = 0.0f;
    if (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
    {
        // Fits the bounds into the square with a margin of 5 and centres them. For size 60 and
        // bounds of 100 by 50 at (20, 10), space is 50, k 0.5, dx -5 and dy 12.5, so the drawing
        // spans 5 to 55 across and 17.5 to 42.5 down.
        const float space = std::max ((float)size - 10.0f, 0.0f);
        k = std::min (space / bounds.getWidth(), space / bounds.getHeight());
        dx = (space - bounds.getWidth() * k) / 2.0f + 5.0f - bounds.getX() * k;
        dy = (space - bounds.getHeight() * k) / 2.0f + 5.0f - bounds.getY() * k;
    }
    for (const auto& module : patch.modules)
    {
        const auto raw = previewBox (module);
        const juce::Rectangle<float> box (raw.getX() * k + dx, raw.getY() * k + dy, raw.getWidth() * k,
                                          raw.getHeight() * k);
        const auto colour = module.bypassed ? juce::Colour (bypassedColour)
                                            : juce::Colour (findModuleDefinition (module.kind, 0, false).colour);
        g.setColour (juce::Colour (boxFill).interpolatedWith (colour, 0.25f));
        g.fillRoundedRectangle (box, 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8)0xd9));
        // The title strip is 3 units high, or the whole box when that is lower.
        g.fillRect (box.withHeight (std::max (std::min (box.getHeight(), 3.0f), 0.0f)));
        g.setColour (colour.withAlpha ((juce::uint8)0x99));
        g.drawRoundedRectangle (box, 1.5f, 0.7f);
    }
    return image;
}
} // namespace tessivane::ui
