#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>

#include "comm/testsManager.h"
#include "diagnostics/msrHidReader.h"

class QLabel;

namespace zt {

class DeviceBusy;
class HidInputDevices;
class UiServices;

// The USB magnetic stripe reader test in HID mode: it waits for a reader to be plugged in and
// shows the three tracks of every card swiped, green when a track was read and red when the
// reader could not read it. Offered from the test menu only; it reads the reader's input
// reports itself, not through a link layer.
class TMSRHidTestDialog final : public TAbstractTestDialog {
  public:
    TMSRHidTestDialog(std::unique_ptr<HidInputDevices> devices, DeviceBusy& busy, UiServices& ui);
    ~TMSRHidTestDialog() override;

    // Its captions and directives, in both languages (at start-up).
    static void RegisterTexts();

    // The device is not needed: any reader plugged in is tested.
    void Execute(const TDeviceInfo* device) override;

  private:
    std::unique_ptr<HidInputDevices> devices_;
    DeviceBusy& busy_;
    UiServices& ui_;
};

// The reader test's window. Every 200 ms it looks for a reader while there is none and takes
// the reader's next report when there is one; a reader pulled out is looked for again.
class TfrmMSRHID final : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kTimerMs = 200;

    explicit TfrmMSRHID(HidInputDevices& devices, QWidget* parent = nullptr);
    ~TfrmMSRHID() override;

    // One tick of the timer.
    void Tick();

    QString Directive() const;
    QLabel& Track(std::size_t track) { return *tracks_[track]; }
    bool ReaderConnected() const { return reader_.Connected(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowSwipe(const SwipeReading& swipe);
    void PaintTrack(std::size_t track, const QColor& colour, const QString& text);

    TMsrHidReader reader_;
    std::array<QLabel*, 3> tracks_{};
    QLabel* directive_;
    QTimer tmrHID_;
};

}  // namespace zt
