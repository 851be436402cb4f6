#pragma once

#include "catalogue/SocketLabels.h"
#include "hosting/HostedParameters.h"
#include "model/PatchDocument.h"
#include "ui/hosting/HostPanel.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"

#include <map>
#include <memory>
#include <vector>

namespace tessivane
{
// The parameters of the plug-in a Host module runs, listed for the module's eight control inputs:
// each assignable parameter can be driven by one input, unipolar (0 to 1) or bipolar (-1 to +1). The
// assignments live in the patch; the panel reads them from the document and changes them only through
// PatchDocument::setHostCvAssignment, so every change is an undoable edit. The parameter list is the
// one the plug-in had when the panel opened. The panel closes itself when its module goes, or the
// module's plug-in is replaced or unloaded.
class HostParameters : public HostPanel, public juce::TableListBoxModel, public juce::ChangeListener
{
public:
    HostParameters (PatchDocument& document, int moduleId, const std::shared_ptr<HostedPluginHandle>& plugin,
                    std::vector<HostedParameterInfo> parameters, PatchLabelStyle labelStyle);
    ~HostParameters() override;

    // Applies the search text and the sort order to the rows.
    void rebuildRows();
    // Re-reads the module's assignments; closes the visible panel when its module or plug-in is gone.
    void refreshAssignments();
    // Changes the range of an existing assignment (read from the document); the assignment as it now
    // stands, or nothing when there was none.
    [[nodiscard]] std::optional<HostCvAssignment> setBipolar (const juce::String& parameterId, bool bipolar);
    // The assignment menu of a row, at a screen position.
    void showAssignmentMenu (int row, juce::Point<int> screenPosition);
    // What the assignment menu's result does (1 "None", 2 + k input k).
    void applyMenuResult (const juce::String& parameterId, int result);

    // The name of an input as the panel's label style shows it.
    juce::String inputLabel (int input) const;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void parentHierarchyChanged() override;
    void resized() override;

    const std::vector<HostedParameterInfo>& parameterEntries() const noexcept { return parameters; }
    const std::vector<size_t>& visibleRows() const noexcept { return rows; }

    // The rounded surface behind the table.
    class TableBody : public juce::Component
    {
    public:
        explicit TableBody (juce::TableListBox& shownTable)
            : table (shownTable)
        {
        }
        void paint (juce::Graphics&) override;

    private:
        juce::TableListBox& table;
    };

    // The third column: two connected buttons choosing the range of an assignment.
    class RangeSelector : public juce::Component
    {
    public:
        explicit RangeSelector (HostParameters& panel);
        void update (const juce::String& parameterId, const std::optional<HostCvAssignment>& assignment);
        void resized() override;

        // A popup-menu click (right button or control key) on a range button does nothing.
        class RangeButton : public juce::TextButton
        {
        public:
            using juce::TextButton::TextButton;
            std::function<void()> action;

            void clicked (const juce::ModifierKeys& modifiers) override;
        };

        juce::String parameterId;
        RangeButton unipolarButton{"0 to 1"}, bipolarButton{"-1 to +1"};

    private:
        void show (const std::optional<HostCvAssignment>& assignment);
    };

    velmor::PresetBrowserMetadataEditor searchField;
    juce::TableListBox table;
    TableBody body{table};
    juce::Label message;

private:
    // The module as the document holds it now, when it still runs this panel's plug-in.
    const Module* findOwnModule (const Patch& patch) const;
    [[nodiscard]] std::optional<HostCvAssignment> assignmentOf (const juce::String& parameterId) const;

    PatchDocument& document;
    const int moduleId;
    const PatchLabelStyle labelStyle;
    std::weak_ptr<HostedPluginHandle> plugin;
    const HostedPluginHandle* pluginAddress;
    std::vector<HostedParameterInfo> parameters;
    std::map<juce::String, HostCvAssignment> assignments;
    std::vector<size_t> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameters)
};

// The parameters a loaded plug-in lists for the panel; empty while no instance runs.
std::vector<HostedParameterInfo> hostedParameterList (const HostedPluginHandle& plugin);

// The panel for a Host module's plug-in, filling the component it is added to.
std::unique_ptr<juce::Component> createHostParameters (PatchDocument& document, int moduleId,
                                                       const std::shared_ptr<HostedPluginHandle>& plugin,
                                                       PatchLabelStyle labelStyle);
} // namespace tessivane
