#pragma once

#include "ui/displays/FaceGesture.h"

namespace tessivane::test
{
// A face gesture's host answered by nothing: no module, face points as given, zoom 1 at 48 kHz, and
// every action dropped. A test derives from it, gives the document and overrides only what it looks at.
struct NullFaceGestureHost : FaceGestureHost
{
    const Module* moduleNow (int) const override { return nullptr; }
    juce::Point<float> facePoint (const Module&, juce::Point<float> position) const override { return position; }
    float zoom() const override { return 1.0f; }
    double sampleRate() const override { return 48000.0; }
    double now() const override { return 0.0; }
    void openUndoStep() override {}
    void refresh() override {}
    void repaintFace (const Module&, juce::Rectangle<float>) override {}
    void showStatus (const juce::String&) override {}
    void showCurveValue (int, int) override {}
    void flashParameter (int, int) override {}
    bool controlLive (const Module&, int) const override { return false; }
    void holdControl (int) override {}
    void setCursor (juce::MouseCursor::StandardCursorType) override {}
    void seek (int, float, std::uint64_t) override {}
    void chooseSample (int) override {}
    void showWavetableBrowser (int) override {}
    void showSnapshots() override {}
    void recallSnapshot (int, int, std::uint64_t) override {}
    void selectModule (int) override {}
    void followDocument() override {}
    void togglePlay (int, std::uint64_t) override {}
    bool sendModuleGesture (int, std::uint64_t, const ModuleGesture&) override { return false; }
    int moduleUnder (juce::Point<float>) const override { return 0; }
    bool mpeEnabled() const override { return true; }
    void enableMpe() override {}
    void hit (int, bool, std::uint64_t) override {}
    void excite (int, int, float, std::uint64_t) override {}
};
} // namespace tessivane::test
