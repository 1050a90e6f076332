// The whole program against simulated VANT-II keyboards: a project made from the catalogue,
// uploaded over RS232 and USB and read back, also when the user cancels or the cable is
// pulled half-way; saved as an XML file and opened again, and refused in every format when a
// key holds more than a project file may; an earlier loader's file imported.

#include <gtest/gtest.h>

#include <QFile>

#include "base/errorbox.h"
#include "core/program_fixture.h"
#include "files/keyBounds.h"
#include "model/ContentManagement.h"
#include "model/keyshapes.h"
#include "support/hex_fixture.h"

namespace zt::testing {
namespace {

using ProjectRoundTripTest = ProgramFixture;

TEST_F(ProjectRoundTripTest, AProjectUploadedAndDownloadedKeepsItsKeys) {
    const struct {
        std::int32_t typeId;
        const char* protocol;
        const char* link;
        bool characters;
    } interfaces[] = {{kRs232_32, "[PR]ZEPT RS232", "RS232", true},
                      {kUsb64, "[PR]ZEPT USB", "USB", false}};
    for (const auto& via : interfaces) {
        SCOPED_TRACE(via.link);
        ui.messages.clear();
        TAbstractProject& project = NewProject(Row(via.typeId, via.protocol));
        ChangeKeys(project, via.characters);
        const std::string keys = KeysOf(project);

        Upload();
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
        TAbstractProject* downloaded = Download(via.link);
        ASSERT_NE(downloaded, nullptr);
        EXPECT_NE(downloaded, &project);
        EXPECT_EQ(KeysOf(*downloaded), keys);
        EXPECT_TRUE(downloaded->FileName().empty());
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(ProjectRoundTripTest, CancelHalfWayOrAPulledCableLeavesTheProjectAndTheLinkUsable) {
    TAbstractProject& project = NewProject(Row(kRs232_32, "[PR]ZEPT RS232"));
    ChangeKeys(project, true);
    const std::string keys = KeysOf(project);
    // A whole upload, to know how long one takes on the wire.
    std::int64_t started = clock.NowMs();
    Upload();
    const std::int64_t uploadMs = clock.NowMs() - started;
    const std::size_t uploadBytes = serialLine->written.size();
    ASSERT_TRUE(ui.messages.empty());

    // Cancel in the progress window after a few steps: nothing shown, the rest not sent.
    ui.cancelProgressAfterChecks = 3;
    Upload();
    ui.cancelProgressAfterChecks = -1;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_LT(serialLine->written.size() - uploadBytes, uploadBytes);
    EXPECT_EQ(KeysOf(project), keys);
    EXPECT_TRUE(project.Modified());
    EXPECT_FALSE(ui.progressVisible);

    // The cable pulled in the middle of the transfer: a message, nothing lost.
    started = clock.NowMs();
    serialLine->pulledAt = started + uploadMs / 2;
    Upload();
    EXPECT_GT(clock.NowMs(), serialLine->pulledAt);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Error!");
    EXPECT_EQ(KeysOf(project), keys);
    EXPECT_FALSE(ui.progressVisible);

    // Plugged in again, the same link uploads and reads back the whole project.
    serialLine->pulledAt = -1;
    ui.messages.clear();
    Upload();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    TAbstractProject* downloaded = Download("RS232");
    ASSERT_NE(downloaded, nullptr);
    EXPECT_EQ(KeysOf(*downloaded), keys);

    // A download cancelled half-way opens no project.
    ui.cancelProgressAfterChecks = 2;
    EXPECT_EQ(Download("RS232"), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProjectRoundTripTest, AProjectSavedAsXMLAsksWhatItLosesAndOpensAgainWithItsKeys) {
    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    ChangeKeys(project, false);
    dynamic_cast<TVANT2ProjectData&>(project.Data()).USB()->Mode = TUSB_Interface_Data::kModeHid;
    const std::string keys = KeysOf(project);
    const std::string path = dir.filePath(QStringLiteral("keys.xml")).toStdString();

    // The reader's USB mode has no place in the file: No, the default answer, saves nothing.
    EXPECT_FALSE(project.SaveToFile(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("the reader's mode"), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_TRUE(project.Modified());

    ui.messages.clear();
    ui.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(project.SaveToFile(path));
    EXPECT_FALSE(project.Modified());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(R"(<?xml version="1.0" encoding="windows-1251"?>)"));

    ASSERT_TRUE(program->ProjectManager().OpenProject(path));
    TAbstractProject* opened = window->ActiveProject();
    ASSERT_NE(opened, &project);
    EXPECT_EQ(&opened->ProjectInfo(), &project.ProjectInfo());
    EXPECT_EQ(KeysOf(*opened), keys);
    EXPECT_EQ(opened->FileName(), path);
    EXPECT_FALSE(opened->Modified());
    EXPECT_EQ(ui.messages.size(), 1u);  // only the question
}

TEST_F(ProjectRoundTripTest, AKeyBeyondWhatAProjectFileHoldsIsWrittenInNoFormat) {
    const auto atMost = [](std::size_t extra) {
        return std::string(kMaxKeyStringBytes + extra, '\xC6');  // Ж
    };
    const auto clicks = [](std::size_t extra) {
        return ElementList(kMaxKeySequenceLength + extra, Click(kKeyA));
    };
    struct Case {
        const char* name;
        std::function<void(TContainerAbstractKey&, std::size_t extra)> fill;
    };
    const Case cases[] = {
        {"caption",
         [&](TContainerAbstractKey& key, std::size_t extra) { key.Caption = atMost(extra); }},
        {"label",
         [&](TContainerAbstractKey& key, std::size_t extra) { key.Label = atMost(extra); }},
        {"down macro", [&](TContainerAbstractKey& key,
                           std::size_t extra) { Fill(key.Layers[0].Down, clicks(extra)); }},
        {"up macro of the last layer",
         [&](TContainerAbstractKey& key, std::size_t extra) {
             Fill(key.Layers[kLayerCount - 1].Up, clicks(extra));
         }},
    };
    const QByteArray before("the file as it was");
    for (const char* format : {"kdf", "xml"}) {
        for (const Case& field : cases) {
            SCOPED_TRACE(std::string(format) + ", " + field.name);
            TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
            ChangeKeys(project, false);
            TContainerAbstractKey& key =
                *dynamic_cast<TVANT2ProjectData&>(project.Data()).KeyMatrix()->GetKey(0);
            const QString path = dir.filePath(QStringLiteral("keys.") + QLatin1StringView(format));
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(before);
            old.close();
            ui.messages.clear();

            // At the bound the file is written and opens again.
            field.fill(key, 0);
            ASSERT_TRUE(project.SaveToFile(path.toStdString()));
            ASSERT_TRUE(program->ProjectManager().OpenProject(path.toStdString()));
            EXPECT_TRUE(ui.messages.empty());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(before);
            old.close();

            // One more is refused with the write error: nothing is written.
            field.fill(key, 1);
            project.SetModified();
            EXPECT_FALSE(project.SaveToFile(path.toStdString()));
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(rc::kFileWrite));
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), before);
            old.close();
            EXPECT_TRUE(project.Modified());
        }
    }
}

TEST_F(ProjectRoundTripTest, AnEarlierLoadersProjectIsImportedIntoTheModelTheUserPicks) {
    const auto write = [this](const char* name, const HexBytes& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return file.fileName().toStdString();
    };
    bool ok = false;
    HexBytes fixture = ReadHexFixture("zpj/keys.zpj.hex", ok);
    ASSERT_TRUE(ok);
    TProjectInfo& keyboard = *program->Projects().FindByFamily(6, 0x612);  // VANT-II PS/2 64
    dialogs.projectAnswer = &keyboard;
    // Esc once more on the cell that the merged Enter covers, after the merge, on layer 0 where
    // the Enter is sent: nothing in the picture shows it and the keyboard never sends it, so
    // neither the project nor its file keeps it.
    HexBytes hidden = fixture;
    hidden.insert(hidden.end(), {0x40, 0x03, 0x02, 0x24, 0x00, 0x90, 0x03, 0x76, 0xF0, 0x76, 0x01});
    ASSERT_TRUE(program->ProjectManager().OpenProject(write("OLD.ZPJ", hidden)));
    EXPECT_EQ(dialogs.shownKeyCount, 32);
    EXPECT_TRUE(dialogs.shownFilter(*keyboard.ContentManager));
    EXPECT_FALSE(dialogs.shownFilter(USBKeysContentManager()));
    EXPECT_FALSE(dialogs.shownFilter(AsciiContentManager()));
    TAbstractProject* imported = window->ActiveProject();
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(&imported->ProjectInfo(), &keyboard);
    EXPECT_TRUE(imported->FileName().empty());
    EXPECT_TRUE(imported->Modified());
    const auto checkKeys = [](const TAbstractProject& project) {
        const TKeyMatrixData& matrix =
            *dynamic_cast<const TVANT2ProjectData&>(project.Data()).KeyMatrix();
        EXPECT_EQ(ElementsOf(matrix.KeyAt(0, 0)->Layers[0].Down), ElementList{Click(kKeyA)});
        EXPECT_EQ(ElementsOf(matrix.KeyAt(0, 1)->Layers[0].Down), ElementList{Click(kKeyEnter)});
        EXPECT_EQ(matrix.KeyAt(0, 1)->Shape, goRight);
        EXPECT_TRUE(matrix.KeyAt(1, 1)->IsEmpty());
        EXPECT_TRUE(matrix.KeyAt(1, 1)->Caption.empty());
    };
    checkKeys(*imported);
    EXPECT_TRUE(ui.messages.empty());

    const std::string saved = dir.filePath(QStringLiteral("imported.kdf")).toStdString();
    ASSERT_TRUE(imported->SaveToFile(saved));
    ASSERT_TRUE(program->ProjectManager().OpenProject(saved));
    TAbstractProject* reopened = window->ActiveProject();
    ASSERT_NE(reopened, imported);
    checkKeys(*reopened);
    EXPECT_TRUE(ui.messages.empty());

    // A scrambled file is refused with its reason before any model is asked for.
    dialogs.shownKeyCount = -1;
    fixture.insert(fixture.end(), {0x95, 0x02, 0x12, 0x34});
    EXPECT_FALSE(program->ProjectManager().OpenProject(write("scrambled.zpj", fixture)));
    EXPECT_EQ(dialogs.shownKeyCount, -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(rc::kFileScrambled));
    EXPECT_EQ(window->ActiveProject(), reopened);
}

}  // namespace
}  // namespace zt::testing
