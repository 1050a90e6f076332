#pragma once

#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/proj_registry.h"
#include "core/program.h"
#include "core/project/project_operations_fixture.h"
#include "core/window/mainwindow.h"
#include "core/window/mdi_logo_area.h"
#include "model/projectDataSets.h"
#include "projects/projectClassesUnit.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_link_backends.h"
#include "sim/vant2_device.h"
#include "support/key_sequences.h"

namespace zt::testing {

inline constexpr std::int32_t kUsb64 = 0x672;
inline constexpr std::int32_t kRs232_32 = 0x640;

inline sim::FrameIdentity KeyboardOf(std::int32_t typeId) {
    sim::FrameIdentity identity;
    identity.deviceTypeId = static_cast<std::uint16_t>(typeId);
    return identity;
}

// Every key's layers as text, to compare two projects' keys at a glance.
inline std::string KeysOf(const TAbstractProject& project) {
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

// The whole program with its main window, its user scripted, on a simulated machine with a
// VANT-II keyboard on USB and one on the serial port ttyS0, in virtual time.
class ProgramFixture : public ::testing::Test {
  protected:
    // startUnits: the start-up of the units above the core that the test needs, run as the
    // program's entry point runs them, before the main window (whose menus list what they
    // registered) is made.
    explicit ProgramFixture(const std::function<void(Program&)>& startUnits = {}) {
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
        RegisterProjectClasses(program->Catalogue().ProjectClasses(), program->ProjectEnvironment());
        if (startUnits) {
            startUnits(*program);
        }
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
        // The keys the picture shows; a project file keeps only those.
        matrix.GetKey(0)->Used = true;
        matrix.GetKey(3)->Used = true;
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

}  // namespace zt::testing
