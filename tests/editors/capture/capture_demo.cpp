// A window with the two capture edits on the program's real captures, to use them by hand
// until the key editors hold them:
//   capture_demo
// starts the program's core (settings from ZEPTOOL_SETTINGS, so its Language counts; serial
// ports also from ZEPTOOL_SERIAL_PORTS) and shows a key macro edit, which captures every key
// while it has the focus (and the PS/2 port where the driver is there), and a character macro
// edit, which "Data from COM port" feeds from a serial port chosen in the port dialog. The
// right button opens each edit's menu.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "comm/placement.h"
#include "core/program.h"
#include "core/qt_ui_services.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/editKeyCapture.h"
#include "editors/editorsUnit.h"
#include "editors/capture/rs232Capture.h"
#include "model/KeyConsts.h"
#include "support/key_sequences.h"

namespace {

using namespace zt;
using namespace zt::testing;

// A macro that shows every kind of key item: modifiers held around keys (with their marks),
// keys held over each other, a pause, a set-1 code and a device command the edit keeps.
TKeySequence KeyMacro() {
    TKeySequence macro;
    Fill(macro, {Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift), Down(kKeyRightCtrl),
                 Down(kKeyLeftAlt), Click(21), Up(kKeyLeftAlt), Up(kKeyRightCtrl), Down(kKeyA),
                 Down(kKeyB), Up(kKeyA), Up(kKeyB), Pause(5), Set1(125), Command(0x1B), Click(7)});
    return macro;
}

// Characters in both alphabets, named keys, raw bytes and a pause.
TKeySequence CharacterMacro() {
    TKeySequence macro;
    Fill(macro, {Char('L'), Char('o'), Char('g'), Char(0x20), Char(0xC2), Char(0xF5), Char(0xEE),
                 Char(0xE4), Char(0x0D), Raw(0x02), Pause(16), Raw(0x1B), Char('~'), Raw(0x98)});
    return macro;
}

QLabel* Caption(Shared text) {
    return new QLabel(SharedCaption(text));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Program::Config config{qEnvironmentVariable("ZEPTOOL_SETTINGS")};
    config.extraSerialPorts =
        SplitPortPaths(qEnvironmentVariable("ZEPTOOL_SERIAL_PORTS").toStdString());
    Program program(config);
    const TEditorsUnit editors(program.Ui(), program.CommManager());

    QWidget window;
    window.setWindowTitle(SharedCaption(Shared::KeyEditor));
    program.QtUi().SetOwnerWindow(&window);
    auto* layout = new QVBoxLayout(&window);

    layout->addWidget(Caption(Shared::OnKeyDown));
    auto* keys = new TKeyCaptureEdit;
    keys->SetAdvancedModeAllowed(true);
    keys->SetOnToggleAdvancedMode([keys] { keys->SetAdvancedMode(!keys->AdvancedMode()); });
    keys->SetSequence(KeyMacro());
    keys->setMinimumHeight(80);
    layout->addWidget(keys);

    layout->addWidget(Caption(Shared::OnKeyDown));
    auto* characters = new TAsciiCaptureEdit;
    characters->SetSequence(CharacterMacro());
    characters->setMinimumHeight(80);
    layout->addWidget(characters);

    auto* fromPort = new QCheckBox(SharedCaption(Shared::DataFromComPort));
    layout->addWidget(fromPort);
    TRS232_Capture& capture = *RS232Capture();
    FeedCaptureIntoFocusedEdit(
        capture, [characters] { return characters->hasFocus() ? characters : nullptr; });
    capture.OnStopped = [fromPort](int) { fromPort->setChecked(false); };
    QObject::connect(fromPort, &QCheckBox::clicked, [&](bool checked) {
        if (!checked) {
            capture.Stop();
            return;
        }
        TRS232DevicePlacement placement;
        int result = RS232CaptureLink()->SelectPlacement(placement);
        if (result == rc::kOk) {
            result = capture.Start(placement);
        }
        ShowErrorMessage(program.Ui(), result);
        fromPort->setChecked(result == rc::kOk);
        characters->setFocus();
    });

    window.resize(560, 300);
    window.show();
    return QApplication::exec();
}
