#pragma once

// The whole program as src/app/main.cpp starts it (the editors, the display's editors and the
// device tests included), its user scripted, on a simulated machine with one customer display
// on the serial port ttyS0 or on USB, in virtual time.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/proj_registry.h"
#include "core/program.h"
#include "core/project/abstractProject.h"
#include "core/project/project_operations_fixture.h"
#include "core/window/mainwindow.h"
#include "diagnostics/diagnosticsUnit.h"
#include "editors/display/displayEditors.h"
#include "editors/editorsUnit.h"
#include "editors/interfaces/interfaceDialogs.h"
#include "editors/keys/contentEditorsUnit.h"
#include "picture/editorContext.h"
#include "projects/projectClassesUnit.h"
#include "sim/display_device.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_link_backends.h"

namespace zt::testing {

// The customer display models of the catalogue, by the type id each reports.
enum class DisplayKind : std::uint16_t {
    Rs232 = sim::DisplayDevice::kRs232Model,
    Usb = sim::DisplayDevice::kUsbModel,
    UsbVirtualCom = sim::DisplayDevice::kUsbComModel,
};

inline const char* KindName(DisplayKind kind) {
    switch (kind) {
        case DisplayKind::Rs232:
            return "RS232";
        case DisplayKind::Usb:
            return "USB";
        case DisplayKind::UsbVirtualCom:
            return "USB virtual COM port";
    }
    return "?";
}

class DisplayProgram {
  public:
    explicit DisplayProgram(DisplayKind kind)
        : kind_(kind), display(static_cast<std::uint16_t>(kind)) {
        for (auto* timing : {&usbWire.timing, &serialWire.timing}) {
            timing->delayMs = 0;
        }
        // The raw sequences reach what the display shows.
        usbWire.loose = &display.Screen();
        serialWire.loose = &display.Screen();
        if (OnRs232()) {
            serialLine = &serial.AddPort("ttyS0", &serialWire);
        } else {
            hidDevice = &hid.AddDevice(0x0121, "", &usbWire);
        }
        Program::Config config{dir.filePath(QStringLiteral("zeptool.ini")), &backends};
        config.ui = &ui;
        config.projectDialogs = &dialogs;
        config.clock = &clock;
        program = std::make_unique<Program>(config);
        editors = std::make_unique<TEditorsUnit>(program->Ui(), program->CommManager());
        contentEditors = std::make_unique<TContentEditorsUnit>(*program);
        RegisterInterfaceDialogs(program->Editor().Dialogs());
        RegisterDisplayEditors(*program);
        RegisterDeviceTests(*program);
        RegisterProjectClasses(program->Catalogue().ProjectClasses(),
                               program->ProjectEnvironment());
        window = std::make_unique<TfrmMainWindow>(*program);
    }

    bool OnRs232() const { return kind_ == DisplayKind::Rs232; }
    DisplayKind Kind() const { return kind_; }
    const sim::DisplayScreen& Screen() const { return display.Screen(); }

    // The catalogue row of the model.
    TProjectInfo& Row() {
        const char* protocol =
            OnRs232() ? kRs232DisplayProtocol.data() : kUsbDisplayProtocol.data();
        TProjectInfo* row = program->Projects().FindByProtocol(
            program->CommManager().ProtocolLayers.FindByName(protocol),
            static_cast<std::int32_t>(kind_));
        EXPECT_NE(row, nullptr);
        return *row;
    }

    // A new project of the model, as the user picks it in the new-project tree.
    TAbstractProject& NewProject() {
        dialogs.projectAnswer = &Row();
        window->FileMenu()->actions()[0]->trigger();
        TAbstractProject* project = window->ActiveProject();
        EXPECT_NE(project, nullptr);
        return *project;
    }

    // The cable: every operation fails from now on, or works again.
    void PullCable(bool pulled) {
        const std::int64_t at = pulled ? clock.NowMs() : -1;
        if (OnRs232()) {
            serialLine->pulledAt = at;
        } else {
            hidDevice->pulledAt = at;
        }
    }

  private:
    DisplayKind kind_;

  public:
    QTemporaryDir dir;
    VirtualClock clock;
    sim::DisplayDevice display;
    sim::UsbFrameEndpoint usbWire{display, sim::wire::kDisplayPrefix};
    sim::SerialFrameEndpoint serialWire{display, sim::wire::kDisplayPrefix};
    sim::SimulatedKeyboardPort keyboardPort{clock, nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts serial{clock};
    sim::SimulatedSerialLine* serialLine = nullptr;
    sim::SimulatedHidDevice* hidDevice = nullptr;
    sim::SimulatedLinkBackends backends{keyboardPort, hid, serial};
    FakeUi ui;
    ScriptedDialogs dialogs;
    std::unique_ptr<Program> program;
    std::unique_ptr<TEditorsUnit> editors;
    std::unique_ptr<TContentEditorsUnit> contentEditors;
    std::unique_ptr<TfrmMainWindow> window;
};

// Replaces the edit's text by typing, key by key, as a user does; characters beyond ASCII
// arrive as key events that carry their text.
inline void TypeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(&edit, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

// The visible top-level window of a class; none when none is shown.
template <typename Window>
Window* ShownDisplayWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget);
            window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Calls open, which shows a window of the class modally, and drives the window from inside its
// loop: drive(window) acts and returns true, or returns false when the window is not ready yet
// (it is asked again from the loop). A window the driving leaves open is rejected. Returns
// whether one was driven.
template <typename Window>
bool DriveModalUntilReady(const std::function<void()>& open,
                          const std::function<bool(Window&)>& drive) {
    constexpr int kMaxAttempts = 10000;
    bool driven = false;
    int attempts = 0;
    // Timers still pending when this returns die with it.
    QObject scope;
    std::function<void()> attempt;
    attempt = [&] {
        Window* window = ShownDisplayWindow<Window>();
        if (window == nullptr || !drive(*window)) {
            if (++attempts < kMaxAttempts) {
                QTimer::singleShot(1, &scope, attempt);
            }
            return;
        }
        driven = true;
        if (window->isVisible()) {
            window->reject();
        }
    };
    QTimer::singleShot(0, &scope, attempt);
    open();
    return driven;
}

}  // namespace zt::testing
