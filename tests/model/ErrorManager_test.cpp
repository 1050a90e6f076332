/*
 * Tests the message list: which kinds count as errors and warnings, that an item returned by
 * AddMessage keeps its address as more are added, and how ShowMessages chooses between the view's
 * show and hide calls.
 */
#include "model/ErrorManager.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Stands in for the list view and counts each call, so a test can see where ShowMessages went.
class RecordingView final : public MessageListView {
public:
    int shown = 0;
    int hidden = 0;
    void ShowMessageList() override { ++shown; }
    void HideMessages() override { ++hidden; }
};

TEST(ErrorManagerTest, CountsErrorsAndWarningsButNotHintsOrPlainLines) {
    TErrorManager messages;
    const DataId key = DataId::New();
    messages.AddMessage(MessageKind::Hint, "hint");
    messages.AddMessage(MessageKind::Error, "error", key);
    messages.AddMessage(MessageKind::Warning, "warning");
    messages.AddMessage(MessageKind::Plain, "plain");
    messages.AddMessage(MessageKind::Error, "error 2");
    EXPECT_EQ(messages.ErrorCount(), 2);
    EXPECT_EQ(messages.WarningCount(), 1);
    ASSERT_EQ(messages.Count(), 5u);
    EXPECT_EQ(messages.GetItem(1).Text, "error");
    EXPECT_EQ(messages.GetItem(1).Data, key);
    messages.Clear();
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(ErrorManagerTest, AnAddedItemStaysValidWhileMoreMessagesFollow) {
    TErrorManager messages;
    const TErrorManagerItem& first = messages.AddMessage(MessageKind::Error, "first");
    for (int i = 0; i < 1000; ++i) {
        messages.AddMessage(MessageKind::Hint, "more");
    }
    // Comparing addresses, not just text, shows the first item was not moved while a thousand more
    // were added.
    EXPECT_EQ(&first, &messages.GetItem(0));
    EXPECT_EQ(first.Text, "first");
}

TEST(ErrorManagerTest, ShowsAListWithMessagesAndHidesAnEmptyOne) {
    TErrorManager messages;
    messages.ShowMessages();  // without a view nothing happens
    RecordingView view;
    messages.Owner = &view;
    messages.AddMessage(MessageKind::Hint, "only a hint");
    messages.ShowMessages();
    messages.Clear();
    messages.ShowMessages();
    // A hint alone makes the list non-empty, so it was shown once; the call after Clear hid it,
    // and the call made before Owner was set reached no view.
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.hidden, 1);
}

}  // namespace
}  // namespace zt
