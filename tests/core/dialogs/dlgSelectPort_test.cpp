/*
 * Drives the serial port dialog and the RS-485 port dialog, both directly and through
 * QtUiServices. Load fills the boxes from a SerialPortChoice (or a port index), a flag that allows
 * autodetection, and the port list. The tests then read the boxes through the dialogs' accessors,
 * change them, and accept so that Choice or PortIndex holds the result. The service tests answer
 * the real modal dialog from a queued timer, because SelectCommPort does not return until the
 * dialog closes.
 */
#include "core/dialogs/dlgSelectPort.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "core/dialogs/dialog_title_fit.h"
#include "core/dialogs/dlgSelectPort485.h"
#include "core/window/img_manager.h"
#include "core/qt_ui_services.h"

namespace zt {
namespace {

// Texts of every item in list order, so a whole box can be compared in one expectation.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

class PortDialogTest : public ::testing::Test {
  protected:
    // Texts are registered once for the suite, before any dialog is built, so titles and items
    // resolve to real strings.
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        TfrmSelectComm::RegisterTexts();
        TfrmSelectComm485::RegisterTexts();
    }
    // One test switches to Russian; restoring English after each test keeps the English title
    // checks in the other tests true.
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }

    // The first port has no description, so its item still ends in a colon and a space ("ttyS0:
    // ").
    const std::vector<PortListEntry> ports_{{"ttyS0", ""}, {"ttyUSB0", "FT232R USB UART"}};
};

TEST_F(PortDialogTest, AutodetectionIsOfferedOnlyWhenAllowedEvenAfterAShowingWithIt) {
    TfrmSelectComm dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select COM port and parameters"));
    // With autodetection allowed, that entry heads the baud list, and a baud rate of 0 selects it.
    dialog.Load(SerialPortChoice{1, 0, 0, false}, true, ports_);
    EXPECT_EQ(Items(dialog.BaudBox()),
              (QStringList{"Autodetection", "115200", "57600", "38400", "19200", "9600", "4800",
                           "2400", "1200", "600", "300"}));
    EXPECT_EQ(dialog.BaudBox()->currentIndex(), 0);
    EXPECT_EQ(Items(dialog.PortBox()), (QStringList{"ttyS0: ", "ttyUSB0: FT232R USB UART"}));
    EXPECT_EQ(Items(dialog.ParityBox()), (QStringList{"NONE", "MARK", "SPACE", "EVEN", "ODD"}));

    // Loading again without autodetection must rebuild the list without that entry, leaving 10
    // rates.
    dialog.Load(SerialPortChoice{1, 0, 0, false}, false, ports_);
    EXPECT_EQ(dialog.BaudBox()->count(), 10);
    EXPECT_EQ(dialog.BaudBox()->currentText(), QStringLiteral("115200"));  // 0 is not listed
}

TEST_F(PortDialogTest, ValuesSelectTheirItemsAndUnknownValuesSelectTheFirst) {
    TfrmSelectComm dialog;
    // Parity values are not list positions: 4 selects SPACE at index 2, 0 is NONE, and the Ok test
    // below stores MARK at index 1 as 3.
    dialog.Load(SerialPortChoice{1, 9600, 4, true}, true, ports_);
    EXPECT_EQ(dialog.PortBox()->currentIndex(), 1);
    EXPECT_EQ(dialog.BaudBox()->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(dialog.ParityBox()->currentText(), QStringLiteral("SPACE"));
    EXPECT_TRUE(dialog.PoweredBox()->isChecked());

    // Port 7 is past the two ports, and baud 12345 and parity 9 are not listed, so each box falls
    // back to its first item.
    dialog.Load(SerialPortChoice{7, 12345, 9, false}, true, ports_);
    EXPECT_EQ(dialog.PortBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.BaudBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.ParityBox()->currentText(), QStringLiteral("NONE"));
    EXPECT_FALSE(dialog.PoweredBox()->isChecked());
}

TEST_F(PortDialogTest, OkStoresTheChosenValues) {
    TfrmSelectComm dialog;
    // Autodetection is allowed here, so it takes index 0 and 57600 sits at index 2.
    dialog.Load(SerialPortChoice{0, 9600, 0, false}, true, ports_);
    dialog.PortBox()->setCurrentIndex(1);
    dialog.BaudBox()->setCurrentIndex(2);    // 57600
    dialog.ParityBox()->setCurrentIndex(1);  // MARK
    dialog.PoweredBox()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SerialPortChoice& choice = dialog.Choice();
    EXPECT_EQ(choice.portIndex, 1);
    EXPECT_EQ(choice.baudRate, 57600);
    EXPECT_EQ(choice.parity, 3);
    EXPECT_TRUE(choice.powered);
}

TEST_F(PortDialogTest, TheRs485DialogSelectsTheGivenPortOrTheFirst) {
    TfrmSelectComm485 dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select COM port"));
    dialog.Load(1, ports_);
    EXPECT_EQ(Items(dialog.PortBox()), (QStringList{"ttyS0: ", "ttyUSB0: FT232R USB UART"}));
    EXPECT_EQ(dialog.PortBox()->currentIndex(), 1);
    // -1 names no port, so the first one is selected.
    dialog.Load(-1, ports_);
    EXPECT_EQ(dialog.PortBox()->currentIndex(), 0);
    dialog.PortBox()->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(dialog.PortIndex(), 1);
}

TEST_F(PortDialogTest, TheDialogsSpeakRussian) {
    Strings().SetLanguage(StringTable::kRussian);
    TfrmSelectComm dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Выбор COM-порта и параметров"));
    EXPECT_EQ(dialog.PoweredBox()->text(), QStringLiteral("Питание устройства от RTS/DTR"));
    dialog.Load(SerialPortChoice{}, true, ports_);
    EXPECT_EQ(dialog.BaudBox()->itemText(0), QStringLiteral("Автоопределение"));
    EXPECT_EQ(TfrmSelectComm485().windowTitle(), QStringLiteral("Выбор COM-порта"));
}

TEST_F(PortDialogTest, BothDialogsAreWideEnoughForTheirTitlesInBothLanguages) {
    // The filter acts only while it is installed on the application; it is removed at the end so
    // later tests run without it.
    TDialogTitleFit fit;
    QCoreApplication::instance()->installEventFilter(&fit);
    // Both dialogs are built inside the loop, after the language is set, so they carry that
    // language's titles.
    for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
        Strings().SetLanguage(language);
        TfrmSelectComm comm;
        TfrmSelectComm485 rs485;
        // The lists alone would make the serial port dialog narrower than its title.
        EXPECT_LT(comm.sizeHint().width(), TitleBarWidth(comm)) << language;
        for (QDialog* dialog : std::initializer_list<QDialog*>{&comm, &rs485}) {
            SCOPED_TRACE(dialog->windowTitle().toStdString());
            dialog->show();
            EXPECT_GE(dialog->width(), TitleBarWidth(*dialog));
            dialog->hide();
        }
    }
    QCoreApplication::instance()->removeEventFilter(&fit);
}

// Closes the modal dialog that is about to run, with Ok or Cancel, once it has come up.
void AnswerNextDialog(bool ok, int triesLeft = 100) {
    // A zero timeout runs the lambda once the event loop turns, which is inside the modal loop the
    // caller then starts. Until a modal dialog is active, the lambda re-arms itself up to 100
    // times and then reports a failure.
    QTimer::singleShot(0, [ok, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (triesLeft > 0) {
                AnswerNextDialog(ok, triesLeft - 1);
            } else {
                ADD_FAILURE() << "no dialog came up to be answered";
            }
            return;
        }
        if (ok) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// Each AnswerNextDialog call comes before the service call, because the service call blocks until
// the dialog is answered.
TEST_F(PortDialogTest, TheUserInterfaceServicesChangeTheChoiceOnlyOnOk) {
    TImageManager images;
    QtUiServices ui(images);
    SerialPortChoice choice{1, 19200, 2, false};
    AnswerNextDialog(false);
    // Cancel returns false and leaves the choice as it was.
    EXPECT_FALSE(ui.SelectCommPort(choice, true, ports_));
    EXPECT_EQ(choice.baudRate, 19200);

    AnswerNextDialog(true);
    choice.parity = 9;  // not a listed parity: the dialog offers NONE
    EXPECT_TRUE(ui.SelectCommPort(choice, true, ports_));
    EXPECT_EQ(choice.portIndex, 1);
    EXPECT_EQ(choice.baudRate, 19200);
    // What the dialog showed comes back on Ok: the unlisted parity 9 returns as 0 (NONE), while
    // port and baud keep their listed values.
    EXPECT_EQ(choice.parity, 0);

    int index = 5;
    AnswerNextDialog(true);
    EXPECT_TRUE(ui.SelectCommPort485(index, ports_));
    // Index 5 is past both ports, so the dialog showed the first port and Ok stored 0.
    EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace zt
