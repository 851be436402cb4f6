#pragma once

#include "ui/velmor/VelmorBubble.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The editor's About panel: a 240 px wide card centred over the whole editor with the logo, the
// edition, the version, the credits by section and the maker's notice. A click anywhere but on the
// logo or the bubble closes it; clicking the logo again and again makes a bubble say things.
class AboutWindow : public juce::Component
{
public:
    struct CreditSection
    {
        juce::String title;
        juce::StringArray names;
    };

    explicit AboutWindow (const juce::String& editionName);
    ~AboutWindow() override;

    void addCreditSection (const juce::String& title, const juce::String* names, int numNames);
    // Lays the window out, fades it in and starts the logo sequence from the beginning.
    void show();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int getPanelHeight() const noexcept { return panelHeight; }
    juce::Rectangle<int> getCardBounds() const noexcept { return {panelX, panelY, cardWidth, panelHeight}; }
    juce::Rectangle<int> getLogoArea() const noexcept { return {panelX, panelY + 11, cardWidth, 48}; }
    int getLogoClicks() const noexcept { return logoClicks; }

    static constexpr int cardWidth = 240;

    std::unique_ptr<juce::Drawable> logo;
    juce::Label titleLabel, versionLabel, noticeLabel;
    velmor::VelmorBubble bubble;
    juce::ComponentAnimator animator;

private:
    void logoClicked();

    const juce::String editionName;
    juce::Array<CreditSection> credits;
    juce::OwnedArray<juce::Label> creditLabels;
    int panelHeight = 191;
    int panelX = 0, panelY = 0;
    int outsideClicks = 0, clicksToClose = 1, logoClicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};
