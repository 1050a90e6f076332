#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "comm/links/rs232_ports.h"
#include "comm/testsManager.h"

class QComboBox;
class QTabWidget;

namespace zt {

class TRS232DevicePlacement;
class TRS232_Capture;
class TRS232_LinkLayer;
class TTestAsciiEdit;
class TTestMemo;

// The RS232 terminal test: a receive-only serial terminal on a port, baud rate and parity the
// user picks, showing every byte that arrives in decimal, in hexadecimal or as text. After an
// upload it opens on the port of the device and at the rate and parity the upload has just
// given it.
class TAsciiTestDialog final : public TAbstractTestDialog {
  public:
    TAsciiTestDialog(TRS232_Capture& capture, TRS232_LinkLayer& link);

    // Its caption, in both languages (at start-up).
    static void RegisterTexts();

    // A device on a serial port sets the port, rate and parity the window starts with.
    void Execute(const TDeviceInfo* device) override;

  private:
    TRS232_Capture& capture_;
    TRS232_LinkLayer& link_;
};

// The terminal's window. It listens (through the program's character capture) while it is
// the active window: the three lists turn green when the port opened and red when it did not;
// any change of port, rate or parity listens anew at once.
class TfrmRS232Test final : public QDialog {
    Q_OBJECT
  public:
    enum Page { kDecPage, kHexPage, kNotepadPage };
    static constexpr int kMinWidth = 380;

    // device: where the device the window is opened for sits; none from the menu.
    TfrmRS232Test(TRS232_Capture& capture, TRS232_LinkLayer& link,
                  const TRS232DevicePlacement* device, QWidget* parent = nullptr);
    ~TfrmRS232Test() override;

    QComboBox& PortList() { return *cbPort_; }
    QComboBox& BaudList() { return *cbBaud_; }
    QComboBox& ParityList() { return *cbParity_; }
    QTabWidget& Pages() { return *pcAsciiTest_; }
    TTestAsciiEdit& Edit(Page page) { return *edits_[page]; }
    TTestMemo& Memo() { return *mmTest_; }
    bool Connected() const { return connected_; }

  protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* MakeTopPanel();
    void FillLists(const TRS232DevicePlacement* device);
    // Listens on the chosen port, rate and parity while the window is active.
    void Reconnect();
    void Connect();
    void Disconnect();
    void ShowState(bool connected);
    // A byte that arrived, on the current page; the notepad's text waits for the poll's end.
    void ShowByte(std::uint8_t byte);
    // What the poll brought for the notepad, inserted at its caret as one edit.
    void ShowNotepadText();

    TRS232_Capture& capture_;
    TRS232_LinkLayer& link_;
    TRS232PortList ports_;
    QComboBox* cbPort_;
    QComboBox* cbBaud_;
    QComboBox* cbParity_;
    QTabWidget* pcAsciiTest_;
    std::array<TTestAsciiEdit*, 2> edits_{};
    TTestMemo* mmTest_;
    // The notepad's text of the poll under way.
    std::string notepadText_;
    bool connected_ = false;
    // The capture's callbacks are this window's (set by Connect, taken back by Disconnect).
    bool ownsCallbacks_ = false;
};

}  // namespace zt
