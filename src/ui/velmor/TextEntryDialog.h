#pragma once

#include "ui/velmor/DraggableDialog.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"

#include <functional>

namespace tessivane::ui
{
// A one-line text prompt on a light, modal dialog card: the title, a field with a grey hint and the
// buttons "Save" (result 1, also Return while it is enabled) and "Cancel" (result 0, also Escape). A
// validator keeps Save disabled while it rejects the text. The owner keeps the dialog, reads getText
// in its result callback and deletes it there.
class TextEntryDialog : public DraggableDialog
{
public:
    using Validator = std::function<bool (const juce::String&)>;

    TextEntryDialog (const juce::String& idPrefix, const juce::String& title, const juce::String& message,
                     const juce::String& initialText, int maximumLength, Validator validator);
    ~TextEntryDialog() override;

    // Covers parent and enters the modal state; onResult gets 1 (Save) or 0 (Cancel).
    void showModalOver (juce::Component& parent, std::function<void (int)> onResult);
    juce::String getText() const { return editor.getText(); }

    void layoutContent (juce::Rectangle<int> content) override;

    velmor::PresetBrowserMetadataEditor editor;
    ActionButton saveButton{"Save", true, false};
    ActionButton cancelButton{"Cancel", false, false};

private:
    void finish (int result);

    Validator validator;
    float fontScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextEntryDialog)
};
} // namespace tessivane::ui
