/*
 * Checks when the callbacks behind confirm and message boxes run the caller's function. No box is
 * opened: each test makes a callback, owns it through a unique_ptr and plays the framework by
 * calling modalStateFinished with an answer. The owner lives on the heap so that a test can delete
 * it between those two steps.
 */
#include "ui/velmor/Dialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivane::test::dialogs
{
namespace
{
using Callback = std::unique_ptr<juce::ModalComponentManager::Callback>;

// The box's answer as the framework delivers it: 1 for OK, 0 for Cancel or closing.
struct DialogsTest : ::testing::Test
{
    std::unique_ptr<juce::Component> owner = std::make_unique<juce::Component>();
    int runs = 0;
    std::function<void()> count = [this] { ++runs; };
};

TEST_F (DialogsTest, ConfirmRunsOnlyOnOk)
{
    Callback cancelled (velmor::Dialogs::makeConfirmCallback (*owner, count));
    cancelled->modalStateFinished (0);
    EXPECT_EQ (runs, 0);

    Callback accepted (velmor::Dialogs::makeConfirmCallback (*owner, count));
    EXPECT_EQ (runs, 0); // nothing before the answer
    accepted->modalStateFinished (1);
    EXPECT_EQ (runs, 1);
}

TEST_F (DialogsTest, MessageRunsOnceWhateverTheAnswer)
{
    Callback closed (velmor::Dialogs::makeMessageCallback (*owner, count));
    EXPECT_EQ (runs, 0);
    closed->modalStateFinished (0);
    EXPECT_EQ (runs, 1);
}

TEST_F (DialogsTest, AnOwnerDeletedMeanwhileRunsNothing)
{
    Callback question (velmor::Dialogs::makeConfirmCallback (*owner, count));
    Callback message (velmor::Dialogs::makeMessageCallback (*owner, count));
    // The deletion comes after both callbacks are made, since the factories take a reference to
    // the owner. With a live owner the two answers of 1 would give runs == 2.
    owner.reset();
    question->modalStateFinished (1);
    message->modalStateFinished (1);
    EXPECT_EQ (runs, 0);
}

TEST_F (DialogsTest, EmptyFunctionsAreAllowed)
{
    // Calling an empty std::function throws, so getting through both answers means that the
    // callbacks skip it.
    Callback question (velmor::Dialogs::makeConfirmCallback (*owner, {}));
    Callback message (velmor::Dialogs::makeMessageCallback (*owner, {}));
    question->modalStateFinished (1);
    message->modalStateFinished (1);
    SUCCEED();
}

TEST_F (DialogsTest, TwoBoxesKeepTheirOwnOwnerAndFunction)
{
    auto second = std::make_unique<juce::Component>();
    int secondRuns = 0;
    Callback first (velmor::Dialogs::makeConfirmCallback (*owner, count));
    Callback other (velmor::Dialogs::makeConfirmCallback (*second, [&secondRuns] { ++secondRuns; }));
    // Only the first box loses its owner; state shared between the boxes would break one of the
    // two counts.
    owner.reset();
    first->modalStateFinished (1);
    other->modalStateFinished (1);
    EXPECT_EQ (runs, 0);
    EXPECT_EQ (secondRuns, 1);
}
} // namespace
} // namespace tessivane::test::dialogs
