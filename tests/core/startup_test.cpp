#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "base/languages.h"
#include "base/options.h"
#include "core/mainwindow.h"
#include "core/program.h"

namespace zt {
namespace {

class StartupTest : public ::testing::Test {
protected:
    void WriteSettings(const QByteArray& content) {
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString SettingsPath() const { return dir_.filePath(QStringLiteral("zeptool.ini")); }
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }
    QTemporaryDir dir_;
};

QStringList MenuTitles(const QMainWindow& window) {
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

TEST_F(StartupTest, MainWindowSpeaksTheLanguageOfTheSettings) {
    WriteSettings("Language=1\n");
    Program program(Program::Config{SettingsPath()});
    EXPECT_EQ(Strings().GetLanguage(), StringTable::kRussian);
    TfrmMainWindow window(program);
    EXPECT_EQ(MenuTitles(window),
              (QStringList{QStringLiteral("Файл"), QStringLiteral("Устройство"),
                           QStringLiteral("Окно"), QStringLiteral("?")}));
}

TEST_F(StartupTest, EnglishByDefault) {
    Program program(Program::Config{SettingsPath()});
    EXPECT_EQ(Strings().GetLanguage(), StringTable::kEnglish);
    TfrmMainWindow window(program);
    EXPECT_EQ(MenuTitles(window), (QStringList{QStringLiteral("File"), QStringLiteral("Device"),
                                               QStringLiteral("Windows"), QStringLiteral("?")}));
}

TEST_F(StartupTest, RecentMenuListsNewestFirstOrOffersOpen) {
    Program program(Program::Config{SettingsPath()});
    TfrmMainWindow window(program);
    ASSERT_EQ(window.RecentMenu()->actions().size(), 1);
    EXPECT_EQ(window.RecentMenu()->actions()[0]->text(), QStringLiteral("..."));

    program.Options().PutRecentFirst("/old.kdf");
    program.Options().PutRecentFirst("/new.kdf");
    window.UpdateRecentMenu();
    const QList<QAction*> items = window.RecentMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("/new.kdf"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("/old.kdf"));
}

}  // namespace
}  // namespace zt
