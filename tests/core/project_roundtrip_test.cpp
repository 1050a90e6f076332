// The whole program against simulated VANT-II keyboards: a project made from the catalogue,
// uploaded over RS232 and USB and read back, also when the user cancels or the cable is
// pulled half-way.

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>

#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/proj_registry.h"
#include "core/catalogue_project.h"
#include "core/mainwindow.h"
#include "core/mdi_logo_area.h"
#include "core/program.h"
#include "core/project_operations_fixture.h"
#include "model/projectDataSets.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_link_backends.h"
#include "sim/vant2_device.h"
#include "support/key_sequences.h"

namespace zt::testing {
namespace {

constexpr std::int32_t kUsb64 = 0x672;
constexpr std::int32_t kRs232_32 = 0x640;

sim::FrameIdentity KeyboardOf(std::int32_t typeId) {
    sim::FrameIdentity identity;
    identity.deviceTypeId = static_cast<std::uint16_t>(typeId);
    return identity;
}

// Every key's layers as text, to compare two projects' keys at a glance.
std::string KeysOf(const TAbstractProject& project) {
    const auto& data = dynamic_cast<const TVANT2ProjectData&>(project.Data());
    std::string text;
    const TKeyMatrixData& matrix = *data.KeyMatrix();
    for (std::size_t key = 0; key < matrix.Keys.Count(); ++key) {
        const TContainerAbstractKey& container = *matrix.GetKey(key);
        for (std::size_t layer = 0; layer < container.Layers.size(); ++layer) {
            for (const TKeySeqElement& element : container.Layers[layer].Down) {
                text += std::to_string(key) + "/" + std::to_string(layer) + ":" +
                        std::to_string(static_cast<int>(element.Kind)) + "." +
                        std::to_string(element.Value) + " ";
            }
        }
    }
    return text;
}

class ProjectRoundTripTest : public ::testing::Test {
  protected:
    ProjectRoundTripTest() {
        for (auto* wire : {&usbWire.timing, &serialWire.timing}) {
            wire->delayMs = 0;
        }
        hid.AddDevice(0x0121, "", &usbWire);
        serialLine = &serial.AddPort("ttyS0", &serialWire);
        Program::Config config{dir.filePath(QStringLiteral("zeptool.ini")), &backends};
        config.ui = &ui;
        config.projectDialogs = &dialogs;
        config.clock = &clock;
        program = std::make_unique<Program>(config);
        AddCatalogueProjects(program->Catalogue().ProjectClasses(), program->ProjectEnvironment(),
                             {"TVANT2_USB_Project", "TVANT2_RS232_Project"});
        window = std::make_unique<TfrmMainWindow>(*program);
    }

    TProjectInfo& Row(std::int32_t typeId, const char* protocol) {
        TProjectInfo* row = program->Projects().FindByProtocol(
            program->CommManager().ProtocolLayers.FindByName(protocol), typeId);
        EXPECT_NE(row, nullptr);
        return *row;
    }
    // New project from the catalogue, as the user picks the row in the tree.
    TAbstractProject& NewProject(TProjectInfo& row) {
        dialogs.projectAnswer = &row;
        window->FileMenu()->actions()[0]->trigger();
        TAbstractProject* project = window->ActiveProject();
        EXPECT_NE(project, nullptr);
        EXPECT_EQ(&project->ProjectInfo(), &row);
        return *project;
    }
    // Puts a macro on two keys: key codes on a USB keyboard, characters on an RS232 one.
    static void ChangeKeys(TAbstractProject& project, bool characters) {
        auto& data = dynamic_cast<TVANT2ProjectData&>(project.Data());
        TKeyMatrixData& matrix = *data.KeyMatrix();
        if (characters) {
            Fill(matrix.GetKey(0)->Layers[0].Down, {Char('a')});
            Fill(matrix.GetKey(3)->Layers[0].Down, {Char('O'), Char('K')});
        } else {
            Fill(matrix.GetKey(0)->Layers[0].Down, {Click(kKeyA)});
            Fill(matrix.GetKey(3)->Layers[0].Down, {Down(kKeyB), Up(kKeyB)});
        }
        project.SetModified();
    }
    void Upload() { window->UploadAction()->trigger(); }
    // Download over the link of the Download submenu; the new project is the active one.
    TAbstractProject* Download(const char* link) {
        const qsizetype before = window->Mdi()->subWindowList().size();
        for (QAction* item : window->DownloadMenu()->actions()) {
            if (item->text() == QString::fromLatin1(link)) {
                item->trigger();
            }
        }
        return window->Mdi()->subWindowList().size() > before ? window->ActiveProject() : nullptr;
    }

    QTemporaryDir dir;
    VirtualClock clock;
    sim::Vant2Device usbKeyboard{KeyboardOf(kUsb64)};
    sim::Vant2Device serialKeyboard{KeyboardOf(kRs232_32)};
    sim::UsbFrameEndpoint usbWire{usbKeyboard};
    sim::SerialFrameEndpoint serialWire{serialKeyboard};
    sim::SimulatedKeyboardPort keyboardPort{clock, nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts serial{clock};
    sim::SimulatedSerialLine* serialLine = nullptr;
    sim::SimulatedLinkBackends backends{keyboardPort, hid, serial};
    FakeUi ui;
    ScriptedDialogs dialogs;
    std::unique_ptr<Program> program;
    std::unique_ptr<TfrmMainWindow> window;
};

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

}  // namespace
}  // namespace zt::testing
