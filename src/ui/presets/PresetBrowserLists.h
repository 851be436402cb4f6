#pragma once

#include "ui/presets/PresetBrowser.h"

// The preset browser's three lists: the bank list (rows of different heights, laid out here), and the
// framework list boxes of categories and presets, with the models that connect them to the library.
namespace velmor
{
class PresetBrowserBankList : public juce::Component
{
public:
    PresetBrowserBankList();
    ~PresetBrowserBankList() override;

    std::function<int (int row)> rowHeight;
    std::function<void (int row)> onRowSelected;
    juce::ListBoxModel* model = nullptr;

    void updateContent();
    void layoutRows();
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    int getSelectedRow() const noexcept { return selectedRow; }
    void setSelectedRow (int row);
    int getNumRows() const noexcept { return rows.size(); }
    juce::Component* getRowComponent (int row) const;
    juce::Viewport& getViewport() noexcept { return viewport; }
    const juce::Viewport& getViewport() const noexcept { return viewport; }

    class Row;
    class BankViewport;

    int defaultRowHeight = 30;

private:
    void scrollToShow (int row);

    juce::Component content;
    juce::OwnedArray<Row> rows;
    int selectedRow = -1;
    bool layingOut = false;
    std::unique_ptr<BankViewport> viewportHolder;
    juce::Viewport& viewport;
};

class PresetBrowser::BankModel : public juce::ListBoxModel
{
public:
    explicit BankModel (PresetBrowser& b)
        : browser (b)
    {
    }
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    juce::String getNameForRow (int row) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void listWasScrolled() override;

private:
    PresetBrowser& browser;
};

class PresetBrowser::CategoryModel : public juce::ListBoxModel
{
public:
    explicit CategoryModel (PresetBrowser& b)
        : browser (b)
    {
    }
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void listWasScrolled() override;

private:
    PresetBrowser& browser;
};

class PresetBrowser::PresetModel : public juce::ListBoxModel
{
public:
    explicit PresetModel (PresetBrowser& b)
        : browser (b)
    {
    }
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

private:
    PresetBrowser& browser;
};

// The preset list: moving the selection with the keys loads each preset in turn.
class PresetBrowser::PresetListBox : public juce::ListBox
{
public:
    PresetListBox (PresetBrowser& b, PresetModel& model)
        : juce::ListBox ({}, &model)
        , browser (b)
    {
    }
    bool keyPressed (const juce::KeyPress&) override;

private:
    PresetBrowser& browser;
};

// A bank or category row: presses go to the browser's sidebar handlers.
class PresetBrowser::SidebarRow : public juce::Component
{
public:
    SidebarRow (PresetBrowser& b, bool bank)
        : browser (b)
        , isBank (bank)
    {
    }
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    int row = -1;

private:
    PresetBrowser& browser;
    const bool isBank;
};

// Covers a preset row but takes the pointer only inside the RATING column, for clicks and drags on the
// rating dots; elsewhere the list gets the clicks.
class PresetBrowser::PresetRatingHitComponent : public juce::Component
{
public:
    explicit PresetRatingHitComponent (PresetBrowser& b)
        : browser (b)
    {
        setPaintingIsUnclipped (true);
    }
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    int row = -1;

private:
    PresetBrowser& browser;
};
} // namespace velmor
