// A face row's control looks fit the controls they describe: a selector or option look on a control without
// choices, a wave switch without shapes or a band switched off by a control that is no switch would draw
// the wrong widget.

#include "ui/displays/ControlLook.h"

#include "catalogue/ModuleCatalogue.h"
#include "ui/faces/FaceRows.h"

#include <gtest/gtest.h>

namespace tessivane::test::control_look
{
TEST (ControlLook, EveryLookNamesAControlOfItsKindWithTheChoicesItDraws)
{
    int looks = 0;
    for (const auto& definition : moduleCatalogue())
    {
        const auto& row = faceRows()[definition.kind];
        for (int control = 0; control < (int)definition.parameters.size(); ++control)
        {
            const auto look = controlLookOf (row, control);
            const auto& parameter = definition.parameters[(size_t)control];
            SCOPED_TRACE (definition.name + " control " + juce::String (control) + " " + parameter.name);
            const auto drawsChoices = look.selector != ControlLook::Selector::ordinary ||
                                      look.selectorText != nullptr || look.options != ControlLook::Options::ordinary ||
                                      look.optionLabelsNamed;
            if (drawsChoices)
            {
                ++looks;
                EXPECT_FALSE (parameter.choices.isEmpty());
            }
            if (look.widget == ControlLook::Widget::glyphToggle)
            {
                EXPECT_EQ (parameter.choices.size(), 2);
            }
            if (look.options == ControlLook::Options::waveShapes)
            {
                ASSERT_NE (look.waveShapeOf, nullptr);
                for (int option = 0; option < parameter.choices.size(); ++option)
                {
                    EXPECT_GE (look.waveShapeOf (option), 0);
                }
            }
            if (look.bandOffParameter >= 0)
            {
                ASSERT_LT (look.bandOffParameter, (int)definition.parameters.size());
                EXPECT_EQ (definition.parameters[(size_t)look.bandOffParameter].choices.size(), 2);
            }
        }
    }
    EXPECT_GT (looks, 0);
}
} // namespace tessivane::test::control_look
