#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <cstdint>

#include "comm/testsManager.h"
#include "diagnostics/rs485Leds.h"

class QLabel;
class QTabWidget;

namespace zt {

class DeviceBusy;
class ProjectDialogs;
class TAbstractLinkLayer;
class TAbstractProtocolLayer;
class TCommManager;
class TDeviceInfoList;
class TLedGrid;
class TProjectRegistry;
class TTestAsciiEdit;
class TTestMemo;
class UiServices;

// What the RS485 LED keyboard test works with.
struct LedTestServices {
    TCommManager& comm;
    TAbstractLinkLayer& rs485;
    const TProjectRegistry& catalogue;
    ProjectDialogs& dialogs;
    UiServices& ui;
};

// The RS485 LED keyboard test: the LEDs under the keys of the RS485 keyboards with lights
// (models 0x650 with 129 LEDs and 0x651 with 65), their modes read from the keyboard and set by
// the user or by an automatic pattern, and the characters typed on the keyboard.
class TRS485LedsTestDialog final : public TAbstractTestDialog {
  public:
    explicit TRS485LedsTestDialog(const LedTestServices& services);

    // Its caption and status texts, in both languages (at start-up).
    static void RegisterTexts();

    // A device on the RS485 bus is tested at once; otherwise the bus is searched and the user
    // chooses among the LED keyboards found. A failure is shown in the error box.
    void Execute(const TDeviceInfo* device) override;
    // As Execute, without showing the result.
    int Run(const TDeviceInfo* device);

  private:
    // The LED keyboards among the devices, copied.
    void KeepLedKeyboards(const TDeviceInfoList& found, TDeviceInfoList& keyboards) const;

    LedTestServices services_;
};

// The test's window, on a keyboard whose protocol layer is open. Every 500 ms it polls the
// keys (and, with the automatic pattern on, writes the pattern's next step first); the status
// bar says "Online" while the keyboard answers and "Offline" when it does not. Each command
// is tried once, so a silent keyboard holds the window no longer than one exchange's time-out.
class TfrmRS485LedsTest final : public QDialog {
    Q_OBJECT
  public:
    enum Page { kDecPage, kHexPage, kNotepadPage };
    static constexpr int kTimerMs = 500;

    TfrmRS485LedsTest(TAbstractProtocolLayer& protocol, std::int32_t deviceTypeId,
                      QWidget* parent = nullptr);
    ~TfrmRS485LedsTest() override;

    // Reads every LED's mode from the keyboard (those it does not answer stay 0).
    void ReadModes();

    // One tick of the timer, as it runs every 500 ms.
    void Tick();
    // Switches the automatic pattern on or off (Ctrl+T).
    void ToggleAutomatic();
    // Gives the selected LEDs a mode and writes every mode to the keyboard.
    void SetSelectedMode(int mode);

    const LedModes& Modes() const { return modes_; }
    TLedGrid& Grid() { return *dgLeds_; }
    QString Status() const;
    bool Automatic() const { return automatic_; }
    QTabWidget& Pages() { return *pages_; }
    TTestAsciiEdit& Edit(Page page) { return *edits_[page]; }
    TTestMemo& Memo() { return *mmTest_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int Exchange(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length);
    bool WriteModes();
    void ShowTyped(const std::vector<std::uint8_t>& characters);
    void ShowModes();

    TAbstractProtocolLayer& protocol_;
    LedModes modes_{};
    std::uint8_t pollByte_ = 0;
    bool automatic_ = false;
    TLedPattern pattern_;
    // An exchange is under way (events are let through while it waits); a mode chosen
    // meanwhile is written once it ends.
    bool exchanging_ = false;
    bool writePending_ = false;

    TLedGrid* dgLeds_;
    QLabel* status_;
    QTabWidget* pages_;
    std::array<TTestAsciiEdit*, 2> edits_{};
    TTestMemo* mmTest_;
    QTimer tmrLeds_;
};

}  // namespace zt
