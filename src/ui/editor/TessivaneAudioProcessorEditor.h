#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>

class EmbeddedKeyboardFocus;
class EmbeddedSizeLimits;
class TessivaneAudioProcessor;
class TessivanePluginWindow;

// The editor both programs show: one TessivanePluginWindow scaled uniformly to whatever size the host
// or the user gives the editor, a rounded resize corner, and the stored size. The standalone program
// also gets F11 for full screen, a window clear of the screen's unsafe edges, and its title-bar buttons.
class TessivaneAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit TessivaneAudioProcessorEditor (TessivaneAudioProcessor& processor);
    ~TessivaneAudioProcessorEditor() override;

    void mouseUp (const juce::MouseEvent&) override;
    // The pointer over the editor, a paint of it or its showing again brings a resting window back
    // once the editor is on the screen (TessivanePluginWindow::returnOnScreen).
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // Sets the size limits and the editor's size from the stored window scale or host size.
    void resizeHostWindow();

    // Whether the editor belongs to the standalone program (its processor's edition).
    const bool standalone;

    TessivanePluginWindow& getWindow() const noexcept { return *window; }
    juce::Component& getResizeGrip() const noexcept { return *resizeGrip; }
    // The scale the last layout gave the window.
    float getWindowScale() const noexcept { return windowScale; }

private:
    // The first enclosing document window (the standalone's main window), if any.
    juce::DocumentWindow* findDocumentWindow() const;
    void fitPatchIfAsked();
    void askWindowBack();
    void fitFirstOpenToScreen();
    void applySizeLimits();

    bool titleBarConfigured = false;
    bool closing = false;
    TessivaneAudioProcessor& processor;
    std::unique_ptr<TessivanePluginWindow> window;
    std::unique_ptr<juce::ResizableCornerComponent> resizeGrip;
    std::unique_ptr<juce::OpenGLContext> openGLContext;
    // Keyboard input and size limits where a plug-in host embeds the editor in its own window (the
    // effect edition).
    std::unique_ptr<EmbeddedKeyboardFocus> embeddedKeyboardFocus;
    std::unique_ptr<EmbeddedSizeLimits> embeddedSizeLimits;
    float windowScale = 1.0f;
    bool shownFullScreen = false;      // the last layout was full screen (standalone)
    bool fullScreenFitPending = false; // full screen, but the window manager has not given the whole display yet

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessivaneAudioProcessorEditor)
};
