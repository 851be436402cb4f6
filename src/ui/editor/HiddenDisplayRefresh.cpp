#include "ui/editor/HiddenDisplayRefresh.h"

#include "ui/hosting/NativeWindowX11.h"

#include <algorithm>

namespace tessivane::editor
{
namespace
{
juce::Array<juce::Displays::Display>& displays()
{
    return const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays()).displays;
}
} // namespace

void HiddenDisplayRefresh::editorShown (juce::Component& editor)
{
    forget (editor);
    editors.emplace_back (&editor);
    if (showing++ == 0)
        restore();
}

void HiddenDisplayRefresh::editorHidden (juce::Component& editor)
{
    if (std::find (editors.begin(), editors.end(), &editor) == editors.end())
        editors.emplace_back (&editor);
    if (showing > 0 && --showing == 0)
        slowDown();
}

void HiddenDisplayRefresh::editorGone (juce::Component& editor, bool wasShowing)
{
    forget (editor);
    if (wasShowing && showing > 0)
        --showing;
    if (editors.empty())
        restore();
    else if (showing == 0)
        slowDown();
}

void HiddenDisplayRefresh::forget (juce::Component& editor)
{
    std::erase_if (editors, [&editor] (const auto& known) { return known == nullptr || known == &editor; });
}

bool HiddenDisplayRefresh::isSlowed()
{
    return slowed;
}

void HiddenDisplayRefresh::slowDown()
{
    if (slowed)
        return;
    savedRates.clear();
    for (auto& display : displays())
    {
        savedRates.push_back (display.verticalFrequencyHz);
        display.verticalFrequencyHz = hiddenRateHz;
    }
    slowed = true;
    tellWindows();
}

void HiddenDisplayRefresh::restore()
{
    if (!slowed)
        return;
    slowed = false;
    // The framework may have read the displays again meanwhile: only rates still ours go back.
    auto& current = displays();
    if (current.size() == (int)savedRates.size())
        for (int i = 0; i < current.size(); ++i)
            if (current.getReference (i).verticalFrequencyHz == std::optional<double> (hiddenRateHz))
                current.getReference (i).verticalFrequencyHz = savedRates[(size_t)i];
    savedRates.clear();
    tellWindows();
}

void HiddenDisplayRefresh::tellWindows()
{
    tellWindowsNow();
    // The framework reads its connection's events when the connection has something to read: a notice
    // that arrives while it waits for a reply to a request of its own stays in its queue until the next
    // event comes, which for a hidden window may be never. The notice goes once more a moment later.
    const auto wasSlowed = slowed;
    juce::Timer::callAfterDelay (repeatDelayMs,
                                 [wasSlowed]
                                 {
                                     if (slowed == wasSlowed)
                                         tellWindowsNow();
                                 });
}

void HiddenDisplayRefresh::tellWindowsNow()
{
    for (const auto& editor : editors)
        if (editor != nullptr)
            if (auto* peer = editor->getPeer())
                hostNative::x11::tellWindowItsGeometry (
                    (unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle());
}
} // namespace tessivane::editor
