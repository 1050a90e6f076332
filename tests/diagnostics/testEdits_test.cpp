// The device tests' notepad under a device that never stops sending, fed as the terminal test
// feeds it (at the caret) and as the LED keyboard test does (at the end): its text keeps within
// its bound by dropping whole oldest lines, but not those the user selected, it keeps no undo
// history, and the view follows what arrives.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <string_view>

#include "diagnostics/testEdits.h"

namespace zt {
namespace {

enum class Feed { AtCaret, AtEnd };

// A line of zeptool-sim's terminal device as the notepad gets it (the carriage return made a
// line break), two Windows-1251 letters included.
std::string DeviceLine(int number) {
    return "Line " + std::to_string(number) + ": Kovra 0123456789 \xC6\xE6\n";
}

QString ShownLine(int number) {
    return QStringLiteral("Line %1: Kovra 0123456789 Жж").arg(number);
}

class TestMemoTest : public ::testing::TestWithParam<Feed> {
  protected:
    void Give(std::string_view text) {
        if (GetParam() == Feed::AtCaret) {
            memo_.InsertDeviceText(text);
        } else {
            memo_.AppendDeviceText(text);
        }
    }

    // Lines numbered from 1 until the device has sent the given number of characters.
    int GiveLines(int characters) {
        int number = 0;
        for (int sent = 0; sent < characters;) {
            const std::string line = DeviceLine(++number);
            Give(line);
            sent += static_cast<int>(line.size());
        }
        return number;
    }

    TTestMemo memo_;
};

TEST_P(TestMemoTest, FarPastItsBoundTheTextKeepsTheNewestWholeLinesAndNoUndoHistory) {
    const int last = GiveLines(TTestMemo::kMaxCharacters * 5 / 2);
    const QString text = memo_.toPlainText();
    const int lineLength = static_cast<int>(ShownLine(last).size()) + 1;
    EXPECT_LT(text.size(), TTestMemo::kMaxCharacters);
    EXPECT_GT(text.size(), TTestMemo::kMaxCharacters - 2 * lineLength);  // no more goes than must

    // Every line left is whole, and they run without a gap up to the newest.
    QStringList lines = text.split('\n');
    ASSERT_TRUE(lines.back().isEmpty());
    lines.removeLast();
    const int first = last - static_cast<int>(lines.size()) + 1;
    for (int i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], ShownLine(first + i)) << i;
    }

    EXPECT_FALSE(memo_.document()->isUndoAvailable());
    EXPECT_EQ(memo_.document()->availableUndoSteps(), 0);
}

TEST_P(TestMemoTest, ADeviceThatNeverEndsItsLineFillsLinesUpToTheirBoundAndOnlyWholeOnesGo) {
    constexpr int kSent = TTestMemo::kMaxCharacters + 1000;
    Give(std::string(kSent, 'x'));
    Give("yyy");
    const QString text = memo_.toPlainText();
    EXPECT_LT(text.size(), TTestMemo::kMaxCharacters);
    EXPECT_GT(text.size(), TTestMemo::kMaxCharacters - 2 * (TTestMemo::kMaxLineLength + 1));
    QStringList lines = text.split('\n');
    EXPECT_EQ(lines.takeLast(),
              QString(kSent % TTestMemo::kMaxLineLength, 'x') + QStringLiteral("yyy"));
    for (int i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], QString(TTestMemo::kMaxLineLength, 'x')) << i;
    }
    EXPECT_EQ(memo_.document()->availableUndoSteps(), 0);
}

TEST_P(TestMemoTest, TextTheUserSelectedStaysSelectedAndWholeWhileTheDeviceGoesOnPastTheBound) {
    GiveLines(TTestMemo::kMaxCharacters);
    // The second line, selected to be copied.
    const QTextBlock second = memo_.document()->firstBlock().next();
    QTextCursor selection(memo_.document());
    selection.setPosition(second.position());
    selection.setPosition(second.position() + second.length() - 1, QTextCursor::KeepAnchor);
    memo_.setTextCursor(selection);
    const QString selected = selection.selectedText();
    ASSERT_FALSE(selected.isEmpty());

    const int last = GiveLines(TTestMemo::kMaxCharacters * 3 / 2);
    EXPECT_EQ(memo_.textCursor().selectedText(), selected);
    const QString text = memo_.toPlainText();
    EXPECT_LT(text.size(), TTestMemo::kMaxCharacters);
    EXPECT_TRUE(text.contains(ShownLine(last) + u'\n'));
}

// The end of the text, where the newest line is, lies within the view.
bool ShowsTheEnd(const TTestMemo& memo) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    return memo.viewport()->rect().contains(memo.cursorRect(end));
}

TEST_P(TestMemoTest, TheViewFollowsWhatArrives) {
    memo_.resize(300, 200);
    memo_.show();
    GiveLines(200 * 30);
    QApplication::processEvents();
    ASSERT_GT(memo_.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(ShowsTheEnd(memo_));
    // Past the bound too, where the oldest lines go at the top.
    GiveLines(TTestMemo::kMaxCharacters + 5000);
    QApplication::processEvents();
    EXPECT_TRUE(ShowsTheEnd(memo_));
}

INSTANTIATE_TEST_SUITE_P(BothFeeds, TestMemoTest, ::testing::Values(Feed::AtCaret, Feed::AtEnd),
                         [](const ::testing::TestParamInfo<Feed>& feed) {
                             return feed.param == Feed::AtCaret ? "AtTheCaret" : "AtTheEnd";
                         });

}  // namespace
}  // namespace zt
