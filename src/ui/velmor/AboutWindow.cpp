/*
 * Lays out, draws and closes the About card and counts the clicks on its logo. show computes the
 * layout anew, resets the counters and fades the window in; resized derives the card's height from
 * the credits, and paint and the click test use the position it stores. Labels let clicks through,
 * so mouseDown of this class decides what a click means. The bubble reports its clicks here as
 * well, through a mouse listener.
 */
#include "ui/velmor/AboutWindow.h"

#include "settings/ProductVersion.h"

namespace
{
// Also the time the whole window takes to fade out when it is closed.
constexpr int bubbleFadeMs = 300;
constexpr int windowFadeMs = 35;

void setUpLabel (juce::Label& label, juce::Rectangle<int> bounds, const juce::Font& font, const juce::String& text)
{
    label.setJustificationType (juce::Justification::centred);
    label.setBounds (bounds);
    label.setFont (font);
    label.setText (text, juce::dontSendNotification);
    // Without this the labels would swallow clicks, and a click on the text would not close the
    // window.
    label.setInterceptsMouseClicks (false, false);
    label.setVisible (true);
}
} // namespace

AboutWindow::AboutWindow (const juce::String& edition)
    : editionName (edition)
{
    setAlwaysOnTop (true);
    for (auto* label : {&titleLabel, &versionLabel, &noticeLabel})
        addChildComponent (label);
    noticeLabel.setText ("Made by Orvanta.\nAll rights reserved.", juce::dontSendNotification);
    addChildComponent (bubble);
    bubble.font = juce::Font (14.0f);
    // The second argument includes the bubble's children, so clicks on them arrive in mouseDown
    // too.
    bubble.addMouseListener (this, true);
}

AboutWindow::~AboutWindow()
{
    bubble.removeMouseListener (this);
}

void AboutWindow::addCreditSection (const juce::String& title, const juce::String* names, int numNames)
{
    // The names are copied, so the caller's array may go away afterwards. A negative count gives a
    // section with a title and no names. The section appears at the next layout, which show
    // triggers.
    credits.add ({title, juce::StringArray (names, juce::jmax (0, numNames))});
}

void AboutWindow::show()
{
    resized();
    velmor::fadeComponentIn (animator, *this, windowFadeMs);
    outsideClicks = 0;
    // With the count at 0 and the limit at 1, the first click outside the logo and the bubble
    // closes the window.
    clicksToClose = 1;
    logoClicks = 0;
    bubble.dismiss (bubbleFadeMs);
    // This is the text the fourth logo click reveals; later clicks overwrite it, so it has to be
    // put back for each showing.
    bubble.text = "You are uncommonly curious!";
    bubble.repaint();
}

void AboutWindow::resized()
{
    // A section takes 18 for its title and 18 per name, with 12 between sections. Two sections of
    // 2 and 3 names give 191 + 54 + 72 + 12 = 329.
    panelHeight = 191;
    for (const auto& section : credits)
        panelHeight += 18 + 18 * section.names.size();
    panelHeight += 12 * juce::jmax (0, credits.size() - 1);
    panelX = (getWidth() - cardWidth) / 2;
    panelY = (getHeight() - panelHeight) / 2;

    // Deleting the old labels also takes them out of the window, so repeated layouts do not pile
    // up copies.
    creditLabels.clear();
    if (logo != nullptr)
    {
        addAndMakeVisible (*logo);
        logo->setTransformToFit (getLogoArea().toFloat(), juce::RectanglePlacement::centred);
        logo->replaceColour (juce::Colours::black, findColour (juce::Label::textColourId));
    }

    setUpLabel (titleLabel, {panelX, panelY + 73, cardWidth, 20}, juce::Font (16.0f, juce::Font::bold), editionName);
    setUpLabel (versionLabel, {panelX, panelY + 93, cardWidth, 20}, juce::Font (12.0f),
                juce::String ("Version ") + velmor::productVersion + " (build " + velmor::buildIdentifier + ")");

    int y = panelY + 125;
    for (const auto& section : credits)
    {
        // y is captured by reference, so each label lands on the row the loop has reached.
        auto addCredit = [this, &y] (const juce::String& text, int style)
        {
            auto* label = creditLabels.add (new juce::Label());
            addChildComponent (label);
            setUpLabel (*label, {panelX, y, cardWidth, 18}, juce::Font (14.0f, style), text);
        };
        addCredit (section.title, juce::Font::bold);
        for (const auto& name : section.names)
        {
            y += 18;
            addCredit (name, juce::Font::plain);
        }
        // 18 for the row just written plus the gap of 12 counted in panelHeight; the two must
        // change together.
        y += 30;
    }

    setUpLabel (noticeLabel, {panelX, panelY + panelHeight - 52, cardWidth, 38}, juce::Font (14.0f),
                noticeLabel.getText());
    bubble.setBounds (panelX + 15, panelY + 78, 210, 38);
    // The credit labels were just added above the bubble, so it is raised again, without taking
    // the keyboard focus.
    bubble.toFront (false);
}

void AboutWindow::paint (juce::Graphics& g)
{
    // Drawn one pixel inside the card so that the outline is not cut off at its edge.
    const juce::Rectangle<float> card ((float)panelX + 1.0f, (float)panelY + 1.0f, (float)cardWidth - 2.0f,
                                       (float)panelHeight - 2.0f);
    g.setColour (juce::Colour (0xf2d2d2d2));
    g.fillRoundedRectangle (card, 9.0f);
    g.setColour (juce::Colour (0x73969696));
    g.drawRoundedRectangle (card, 9.0f, 1.0f);
}

void AboutWindow::logoClicked()
{
    ++logoClicks;
    const auto say = [this] (const char* text)
    {
        bubble.text = text;
        bubble.repaint();
    };
    // Click 4 makes the bubble visible and the later cases just change its text; at counts in
    // between, the last text stays.
    switch (logoClicks)
    {
        case 4:
            bubble.fadeIn (bubbleFadeMs);
            bubble.sendChangeMessage();
            break;
        case 6:
            say ("Look behind you,\na Three-Headed Monkey!");
            break;
        case 8:
            say ("Banana Hammock.");
            break;
        case 10:
            say ("What happens if you\nclick it 42 times?");
            break;
        case 38:
            say ("The answer is...");
            break;
        case 42:
            say ("42");
            break;
        default:
            break;
    }
}

void AboutWindow::mouseDown (const juce::MouseEvent& event)
{
    // A click on the bubble comes in the bubble's coordinates and must be converted before it is
    // compared with the card.
    const auto e = event.getEventRelativeTo (this);
    const auto x = e.position.x, y = e.position.y;
    // The same strip as getLogoArea, from 11 to 59 below the card's top, tested whether or not a
    // logo is set.
    if (x >= (float)panelX && x <= (float)(panelX + cardWidth) && y >= (float)(panelY + 11) &&
        y <= (float)(panelY + 59))
    {
        logoClicked();
        return;
    }
    if (event.eventComponent == &bubble)
    {
        // The bubble has already hidden itself on this click; this only makes sure of it.
        bubble.dismiss (bubbleFadeMs);
        return;
    }
    // A click while the window is fully transparent is counted but starts no second fade.
    if (++outsideClicks < clicksToClose || getAlpha() <= 0.0f)
        return;
    velmor::fadeComponentOut (animator, *this, bubbleFadeMs);
}
