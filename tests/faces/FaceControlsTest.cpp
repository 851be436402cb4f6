// The hand-placed controls every family gives its kinds: each lies on its kind's panel, and a kind
// without a placer keeps the knob grid in parameter order. The families' other control rules speak of
// controls the kind has.

#include "faces/FaceControls.h"
#include "faces/FaceGrid.h"

#include "catalogue/DefinitionLookup.h"
#include "model/Module.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane::face_controls_test
{
namespace
{
// The parameters of a default instance of the kind: two inputs, four buttons, sixteen steps.
constexpr ControlSlot defaultShape{.parameter1Rounded = 16, .buttons = 4, .inputCount = 2};

juce::Rectangle<float> panelOf (Kind kind)
{
    Module module;
    module.kind = kind;
    const auto box = moduleBoxSize (module);
    return {0.0f, 0.0f, box.width, box.height};
}

TEST (HandPlacedControls, EveryControlOfEveryKindLiesOnItsPanelOrIsNotOnIt)
{
    int placedKinds = 0;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto placer = handPlacedControlsOf (kind);
        const auto* record = findKindRecord (kind);
        if (placer == nullptr || record == nullptr)
            continue;
        ++placedKinds;
        for (int control = 0; control < (int)record->parameters.size(); ++control)
        {
            auto slot = defaultShape;
            slot.kind = kind;
            slot.control = control;
            const auto rect = placer (slot);
            if (rect.isEmpty())
                continue;
            EXPECT_TRUE (panelOf (kind).contains (rect)) << "kind " << kind << ", control " << control << ": "
                                                         << rect.toString() << " off " << panelOf (kind).toString();
        }
    }
    EXPECT_GT (placedKinds, 0);
}

TEST (HandPlacedControls, AKindWithoutAPlacerKeepsTheGridInParameterOrder)
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        if (handPlacedControlsOf (kind) != nullptr)
            continue;
        for (const int control : {0, 1, 3})
            EXPECT_EQ (controlBoundsForKind (kind, control, 16, 4, 2), controlGridCellOnPanel (kind, control))
                << "kind " << kind << ", control " << control;
    }
}

TEST (HandPlacedControls, NoKindOutsideTheCatalogueAndNoNegativeControlIsPlaced)
{
    EXPECT_EQ (handPlacedControlsOf (-1), nullptr);
    EXPECT_EQ (handPlacedControlsOf (kinds::count), nullptr);
    for (Kind kind = 0; kind < kinds::count; ++kind)
        EXPECT_TRUE (controlBoundsForKind (kind, -1, 16, 4, 2).isEmpty()) << kind;
}
// A record's widget questions answer yes only for controls among the kind's parameters: a rule that names
// a control the kind does not have is a typo that would draw another control wrongly.
TEST (ControlFaces, EveryControlARuleTypesIsAParameterOfItsKind)
{
    int typed = 0;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto* record = findKindRecord (kind);
        if (record == nullptr)
            continue;
        const auto& face = controlFaceOf (kind);
        const auto count = (int)record->parameters.size();
        const auto says = [] (ControlQuestion question, int control)
        { return question != nullptr && question (control); };
        const auto answers = [] (ControlRule rule, int control)
        { return rule != nullptr && rule (control) == FaceRule::yes; };
        for (int control = -4; control < maxParametersPerModule + 4; ++control)
        {
            const auto yes = answers (face.switchRule, control) || answers (face.optionRule, control) ||
                             says (face.segmented, control) || says (face.button, control) ||
                             says (face.selector, control);
            if (!yes)
                continue;
            ++typed;
            EXPECT_TRUE (control >= 0 && control < count)
                << "kind " << kind << " types control " << control << " of " << count << " parameters";
        }
    }
    EXPECT_GT (typed, 50);
}

// A kind's own value menu offers each value once and only values its parameter takes: a menu entry out
// of range would set a value the engine clamps to another one.
TEST (ControlFaces, AKindsOwnValueMenuOffersEachValueOfItsParameterOnce)
{
    int menus = 0;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto* record = findKindRecord (kind);
        const auto menu = controlFaceOf (kind).text.valueMenu;
        if (record == nullptr || menu == nullptr)
            continue;
        for (int control = 0; control < (int)record->parameters.size(); ++control)
        {
            const auto& parameter = record->parameters[(size_t)control];
            const auto choices = menu (control, parameter.choices);
            if (choices.empty())
                continue;
            ++menus;
            std::set<int> values;
            for (const auto& choice : choices)
            {
                EXPECT_TRUE (values.insert (choice.value).second)
                    << "kind " << kind << " offers " << choice.value << " twice";
                EXPECT_TRUE ((float)choice.value >= parameter.minimum && (float)choice.value <= parameter.maximum)
                    << "kind " << kind << " control " << control << " offers " << choice.value;
                EXPECT_FALSE (choice.text.isEmpty());
            }
            if (!parameter.choices.isEmpty())
                EXPECT_EQ (values.size(), (size_t)parameter.choices.size()) << "kind " << kind << " hides a choice";
        }
    }
    EXPECT_GE (menus, 2);
}

// The header's randomise button says what it randomises wherever a kind has one.
TEST (ControlFaces, EveryHeaderRandomiseButtonHasItsHint)
{
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto& panel = controlFaceOf (kind).panel;
        EXPECT_EQ (panel.headerDice, panel.diceHint != nullptr && *panel.diceHint != 0) << kind;
    }
}
} // namespace
} // namespace tessivane::face_controls_test
