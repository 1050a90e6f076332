/*
 * Tests the window that lists compiler messages and the dock that hosts it. TfrmErrorList fills a
 * read-only tree from a TErrorManager, one row per message with a kind prefix and icon. When a
 * selected row is double-clicked, it reports that row's DataId through the callback set by
 * SetOnActivate. TErrorListDock shows or hides a dock widget by whether the manager has messages
 * when ShowMessages runs, makes the form on demand and drops it once the form is closed and
 * deleted. The last test checks that Program start-up alone registers the texts.
 */
#include "core/project/ErrorList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "base/languages.h"
#include "compilers/abstractcompiler.h"
#include "core/program.h"

namespace zt {
namespace {

class ErrorListTest : public ::testing::Test {
protected:
    // Texts are registered once per suite; TearDown resets the language because one test switches
    // to Russian.
    static void SetUpTestSuite() { TfrmErrorList::RegisterTexts(); }
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }
};

void FreeClosedWindows() {
    // A closed window's deletion is deferred; delivering pending DeferredDelete events destroys it
    // now, so the dock no longer holds it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Double-clicks a row as the user does: the click selects it first.
void DoubleClickRow(TfrmErrorList& form, int row) {
    QTreeWidgetItem* item = form.List()->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    form.List()->setCurrentItem(item);
    emit form.List()->itemDoubleClicked(item, 0);
}

TEST_F(ErrorListTest, EachKindHasItsIconAndPrefixInTheLanguageOfTheRun) {
    TErrorManager messages;
    messages.AddMessage(MessageKind::Warning, "w");
    messages.AddMessage(MessageKind::Error, "e");
    messages.AddMessage(MessageKind::Hint, "h");
    messages.AddMessage(MessageKind::Plain, "p");
    struct Language {
        int id;
        QString caption;
        QStringList rows;
    };
    const Language languages[] = {
        {StringTable::kEnglish, "Messages", {"[warning] w", "[error] e", "[hint] h", "p"}},
        {StringTable::kRussian,
         "Сообщения",
         {"[предупреждение] w", "[ошибка] e", "[подсказка] h", "p"}},
    };
    // Plain messages carry no icon, marked here as -1.
    const int icons[] = {TfrmErrorList::kWarningIcon, TfrmErrorList::kErrorIcon,
                         TfrmErrorList::kHintIcon, -1};
    for (const Language& language : languages) {
        Strings().SetLanguage(language.id);
        TfrmErrorList form;
        form.ShowMessages(messages);
        EXPECT_EQ(form.List()->headerItem()->text(0), language.caption);
        // Three different pictures, so a swapped icon shows.
        const qint64 errorIcon = form.ImageListIcon(TfrmErrorList::kErrorIcon).cacheKey();
        const qint64 warningIcon = form.ImageListIcon(TfrmErrorList::kWarningIcon).cacheKey();
        const qint64 hintIcon = form.ImageListIcon(TfrmErrorList::kHintIcon).cacheKey();
        EXPECT_FALSE(form.ImageListIcon(TfrmErrorList::kErrorIcon).isNull());
        EXPECT_NE(errorIcon, warningIcon);
        EXPECT_NE(warningIcon, hintIcon);
        EXPECT_NE(errorIcon, hintIcon);
        ASSERT_EQ(form.List()->topLevelItemCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const QTreeWidgetItem* item = form.List()->topLevelItem(row);
            // Rows follow the order in which messages were added.
            EXPECT_EQ(item->text(0), language.rows[row]);
            if (icons[row] < 0) {
                EXPECT_TRUE(item->icon(0).isNull()) << row;
            } else {
                EXPECT_EQ(item->icon(0).cacheKey(), form.ImageListIcon(icons[row]).cacheKey())
                    << row;
            }
        }
    }
}

TEST_F(ErrorListTest, ShowingAgainReplacesTheRowsAndTheListIsReadOnly) {
    TErrorManager messages;
    messages.AddMessage(MessageKind::Error, "first");
    TfrmErrorList form;
    form.ShowMessages(messages);
    // The second ShowMessages replaces the first row rather than appending after it.
    messages.Clear();
    messages.AddMessage(MessageKind::Hint, "second");
    form.ShowMessages(messages);
    ASSERT_EQ(form.List()->topLevelItemCount(), 1);
    EXPECT_EQ(form.List()->topLevelItem(0)->text(0), "[hint] second");
    EXPECT_EQ(form.List()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(form.List()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ErrorListTest, ADoubleClickHandsOverTheDataItemOfItsMessageOnly) {
    TErrorManager messages;
    const DataId key = DataId::New();
    messages.AddMessage(MessageKind::Warning, "about a key", key);
    messages.AddMessage(MessageKind::Hint, "about the project");
    TfrmErrorList form;
    std::vector<DataId> activated;
    form.SetOnActivate([&](DataId data) { activated.push_back(data); });
    form.ShowMessages(messages);

    // No row is current yet, so this double-click must report nothing.
    emit form.List()->itemDoubleClicked(form.List()->topLevelItem(0), 0);  // nothing selected
    // The hint carries no data item, so its row reports nothing; only the warning's key may
    // appear.
    ASSERT_NO_FATAL_FAILURE(DoubleClickRow(form, 1));
    DoubleClickRow(form, 0);
    EXPECT_EQ(activated, std::vector<DataId>{key});
}

TEST_F(ErrorListTest, RowsKeepTheirItemsAfterTheMessagesAreCleared) {
    TErrorManager messages;
    const DataId key = DataId::New();
    messages.AddMessage(MessageKind::Error, "e", key);
    TfrmErrorList form;
    std::vector<DataId> activated;
    form.SetOnActivate([&](DataId data) { activated.push_back(data); });
    form.ShowMessages(messages);
    messages.Clear();  // the next compile starts; the rows still show the last one
    // The row keeps its own DataId, so it is still reported after the manager is cleared.
    ASSERT_NO_FATAL_FAILURE(DoubleClickRow(form, 0));
    EXPECT_EQ(activated, std::vector<DataId>{key});
}

class ErrorListDockTest : public ErrorListTest {
protected:
    // view_ is declared after dock_ and messages_, so both exist when it is built. The dock starts
    // hidden, and pointing the manager at the view lets the manager's ShowMessages reach the dock.
    ErrorListDockTest() : dock_(new QWidget(&window_)), view_(*dock_, messages_, {}) {
        dock_->hide();
        messages_.Owner = &view_;
    }
    QWidget window_;
    QWidget* dock_;
    TErrorManager messages_;
    TErrorListDock view_;
};

TEST_F(ErrorListDockTest, OnlyHintsShowTheDockAndNoMessagesHideIt) {
    messages_.AddMessage(MessageKind::Hint, "Layer0 is empty");
    messages_.ShowMessages();
    // Even a lone hint is enough to show the dock.
    EXPECT_FALSE(dock_->isHidden());
    ASSERT_NE(view_.MessageForm(), nullptr);
    EXPECT_EQ(view_.MessageForm()->parentWidget(), dock_);
    EXPECT_EQ(view_.MessageForm()->List()->topLevelItemCount(), 1);

    TfrmErrorList* form = view_.MessageForm();
    messages_.Clear();
    messages_.ShowMessages();
    EXPECT_TRUE(dock_->isHidden());
    EXPECT_EQ(view_.MessageForm(), form);  // the window survives hiding
}

TEST_F(ErrorListDockTest, ClosingTheWindowHidesTheDockAndTheNextCompileCreatesItAgain) {
    messages_.AddMessage(MessageKind::Error, "e");
    messages_.ShowMessages();
    ASSERT_NE(view_.MessageForm(), nullptr);

    // The close button hides the dock, but the form is gone only after deferred deletes run.
    view_.MessageForm()->CloseButton()->click();
    EXPECT_TRUE(dock_->isHidden());
    FreeClosedWindows();
    EXPECT_EQ(view_.MessageForm(), nullptr);

    // The manager still holds the error, so showing again makes a new form with one row, and the
    // dock's layout holds only that one widget.
    messages_.ShowMessages();
    EXPECT_FALSE(dock_->isHidden());
    ASSERT_NE(view_.MessageForm(), nullptr);
    EXPECT_EQ(view_.MessageForm()->List()->topLevelItemCount(), 1);
    EXPECT_EQ(dock_->layout()->count(), 1);
}

// Each test runs in a process of its own, so only start-up can have registered these texts.
TEST(ErrorListStartUpTest, StartUpRegistersTheMessageWindowAndCompileTexts) {
    QTemporaryDir dir;
    // This test registers no texts itself, so the English texts below can come only from building
    // the Program.
    Program program(Program::Config{dir.filePath(QStringLiteral("zeptool.ini"))});
    TfrmErrorList form;
    EXPECT_EQ(form.List()->headerItem()->text(0), QStringLiteral("Messages"));
    EXPECT_EQ(CompileTextOf(CompileText::LayerEmpty), "is empty");
    EXPECT_EQ(CompileTextOf(CompileText::TouchPasswordTooLong),
              ") password's lenght exceed max value");
}

}  // namespace
}  // namespace zt
