/*
 * Tests ConfirmCompileResult, which turns the messages in a TErrorManager into a return code and
 * the boxes shown through a FakeUi. Errors give one error box and rc::kCompileErrors without
 * asking. Warnings alone ask a Yes/No question whose answer picks rc::kOk or rc::kCancelled. Hints
 * and plain lines pass silently.
 */
#include "compilers/compile_checks_confirm.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "compilers/compile_test_support.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

class ConfirmCompileResultTest : public testing::CompilerTextsTest {};

struct ConfirmCase {
    const char* name;
    std::vector<MessageKind> messages;
    std::vector<MessageAnswer> answers;
    int result;
    std::vector<std::string> boxes;  // "<title>|<text>" of each box shown
};

TEST_F(ConfirmCompileResultTest, ErrorsBlockWarningsAskAndHintsPass) {
    const std::string critical = "Error!|Project has critical errors. Upload imposible!";
    const std::string question = "Warning!|Warnings were found while compiling. Continue anyway?";
    const ConfirmCase cases[] = {
        {"no messages", {}, {}, rc::kOk, {}},
        {"only hints and plain lines", {MessageKind::Hint, MessageKind::Plain}, {}, rc::kOk, {}},
        {"warnings, the user goes on",
         {MessageKind::Warning},
         {MessageAnswer::Yes},
         rc::kOk,
         {question}},
        {"warnings, the user declines",
         {MessageKind::Hint, MessageKind::Warning},
         {MessageAnswer::No},
         rc::kCancelled,
         {question}},
        {"errors block without a question",
         {MessageKind::Warning, MessageKind::Error},
         {},
         rc::kCompileErrors,
         {critical}},
    };
    // Each case gets its own manager and FakeUi, so boxes and queued answers never carry over
    // between cases.
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.name);
        TErrorManager errors;
        for (const MessageKind kind : c.messages) {
            errors.AddMessage(kind, "m");
        }
        testing::FakeUi ui;
        ui.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(ConfirmCompileResult(errors, ui), c.result);
        std::vector<std::string> boxes;
        for (const auto& box : ui.messages) {
            boxes.push_back(box.title + "|" + box.text);
        }
        // Comparing the whole list also proves that no box appears in the silent cases and exactly
        // one in the others.
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(ConfirmCompileResultTest, TheBlockIsAnErrorBoxAndTheQuestionAWarningYesNo) {
    TErrorManager errors;
    errors.AddMessage(MessageKind::Error, "e");
    testing::FakeUi ui;
    ConfirmCompileResult(errors, ui);
    // Clearing the same manager between the calls leaves the shared FakeUi with one box from each
    // call, in call order.
    errors.Clear();
    errors.AddMessage(MessageKind::Warning, "w");
    ConfirmCompileResult(errors, ui);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.messages[1].buttons, MessageButtons::YesNo);
}

TEST_F(ConfirmCompileResultTest, TheBlockingCodeShowsNoSecondBoxOnTheFailurePath) {
    RegisterErrorTexts();
    testing::FakeUi ui;
    // rc::kCompileErrors is the code ConfirmCompileResult returns after it has already shown its
    // critical box, so passing it on here must not show a second one.
    ShowErrorMessage(ui, rc::kCompileErrors);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace zt
