#include "core/qt_settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/options.h"

namespace zt {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString IniPath() const { return dir_.filePath(QStringLiteral("zeptool.ini")); }
    void WriteIni(const QByteArray& content) {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, OptionsSurviveARoundTripThroughTheFile) {
    {
        QtSettingsStore store(IniPath());
        TOptionsBatch options(store);
        options.NoteBookMode = true;
        options.Language = 1;
        options.PutRecentFirst("/projects/a.kdf");
        options.PutRecentFirst("/projects/b.kdf");
    }
    QtSettingsStore store(IniPath());
    const TOptionsBatch options(store);
    EXPECT_TRUE(options.NoteBookMode);
    EXPECT_EQ(options.Language, 1);
    EXPECT_EQ(options.Recent, (std::vector<std::string>{"/projects/b.kdf", "/projects/a.kdf"}));
}

TEST_F(SettingsStoreTest, DamagedFileKeepsDefaultsAndDoesNotStopTheProgram) {
    static constexpr char kDamaged[] = "\x00\x01garbage[[[\n=\nLanguage=zz\nVerifyData\n";
    WriteIni(QByteArray(kDamaged, sizeof kDamaged - 1));
    QtSettingsStore store(IniPath());
    const TOptionsBatch options(store);
    EXPECT_EQ(options.Language, 0);
    EXPECT_TRUE(options.VerifyData);
    EXPECT_TRUE(options.Recent.empty());
}

TEST_F(SettingsStoreTest, MakerSettingsAreReadFromTheirSection) {
    WriteIni("[Maker]\nUsbManufacturer=www.example.org\n");
    QtSettingsStore store(IniPath());
    const TOptionsBatch options(store);
    EXPECT_EQ(options.UsbManufacturer, "www.example.org");
    EXPECT_EQ(options.SupportMail, "support@kovra.example");
}

}  // namespace
}  // namespace zt
