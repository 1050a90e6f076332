/*
 * Tests QtSettingsStore as TOptionsBatch sees it: options written in one session and read back in
 * another, defaults kept for a damaged file, a path that is no regular file, or values past their
 * length bound, and the Maker section read apart from the rest.
 */
#include "core/qt_settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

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
    // Each PutRecentFirst puts its path at the front, so the later b comes before a.
    EXPECT_EQ(options.Recent, (std::vector<std::string>{"/projects/b.kdf", "/projects/a.kdf"}));
}

TEST_F(SettingsStoreTest, DamagedFileKeepsDefaultsAndDoesNotStopTheProgram) {
    static constexpr char kDamaged[] = "\x00\x01garbage[[[\n=\nLanguage=zz\nVerifyData\n";
    // An explicit length keeps the embedded zero bytes; `sizeof - 1` drops only the terminating
    // zero.
    WriteIni(QByteArray(kDamaged, sizeof kDamaged - 1));
    QtSettingsStore store(IniPath());
    const TOptionsBatch options(store);
    EXPECT_EQ(options.Language, 0);
    EXPECT_TRUE(options.VerifyData);
    EXPECT_TRUE(options.Recent.empty());
}

TEST_F(SettingsStoreTest, MakerSettingsAreReadFromTheirSection) {
    // Only one Maker key is in the file, so the other one must keep its default.
    WriteIni("[Maker]\nUsbManufacturer=www.example.org\n");
    QtSettingsStore store(IniPath());
    const TOptionsBatch options(store);
    EXPECT_EQ(options.UsbManufacturer, "www.example.org");
    EXPECT_EQ(options.SupportMail, "support@kovra.example");
}

TEST_F(SettingsStoreTest, APathThatIsNoRegularFileIsNeverOpened) {
    // Reading a FIFO would wait for a writer, and a device like /dev/zero never ends: start-up
    // keeps its defaults instead and writes nothing there.
    const QString fifo = dir_.filePath(QStringLiteral("zeptool.fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        QtSettingsStore store(path);
        EXPECT_FALSE(store.IsAvailable());
        TOptionsBatch options(store);
        EXPECT_TRUE(options.VerifyData);
        options.PutRecentFirst("/projects/a.kdf");
        // Even after a change, nothing can be read back from a store that is not available.
        EXPECT_FALSE(store.Value("LastFile1").has_value());
    }
    // The FIFO is still there as a FIFO: no regular file was made in its place.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(SettingsStoreTest, ValuesFarLongerThanAnyRealOneKeepTheDefaults) {
    // 1 + 4096 = 4097 bytes, one more than `pathThatFits`, which has 1 + 4095 = 4096 bytes.
    const QByteArray longPath = "/" + QByteArray(4096, 'p');  // 4097 bytes
    const QByteArray pathThatFits = "/" + QByteArray(4095, 'q');
    WriteIni("LastFile1=" + longPath + "\nLastFile2=" + pathThatFits +
             "\n[Maker]\nUsbManufacturer=" + QByteArray(257, 'm') +
             "\nSupportMail=" + QByteArray(256, 's') + "\n");
    QtSettingsStore store(IniPath());
    const TOptionsBatch options(store);
    // A store with nothing in it gives the default values to compare with.
    NullSettingsStore nothing;
    const TOptionsBatch defaults(nothing);
    // The overlong first entry is dropped rather than cut short, so the 4096-byte path is the only
    // entry left and comes first.
    EXPECT_EQ(options.Recent, (std::vector<std::string>{pathThatFits.toStdString()}));
    EXPECT_EQ(options.UsbManufacturer, defaults.UsbManufacturer);
    // A SupportMail value of 256 bytes is kept, while the 257-byte UsbManufacturer falls back to
    // its default.
    EXPECT_EQ(options.SupportMail, std::string(256, 's'));
}

}  // namespace
}  // namespace zt
