#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "comm/device_busy.h"

namespace zt {

class TAbstractDevicePlacement;
class TAbstractLinkLayer;
class UiServices;

// The program's character capture: the bytes that arrive on a serial port, read through the
// RS232 link every kPollIntervalMs while it runs, go to OnByte in order. The character edits'
// forms start it on a port the user chose and stop it when they are done.
//
// A port that fails while the capture reads it (an adapter pulled out) stops the capture and
// its failure is shown; a receiver that can take no more bytes stops it too. Either way what
// was received before stays where it went, and OnStopped tells the form.
//
// The capture holds the link while it runs. A device operation stops it first (OnStopped is
// told, nothing is shown), and while an operation holds the device it does not start.
class TRS232_Capture final : public QObject, public LinkHolder {
    Q_OBJECT
  public:
    static constexpr int kPollIntervalMs = 100;
    // What one read asks for; the link itself delivers at most 128 bytes per read.
    static constexpr std::size_t kReadSize = 256;
    // A poll reads until the port has nothing more, at most this many times (8 KiB a tick
    // from the link, far above 115200 baud).
    static constexpr int kMaxReadsPerPoll = 64;

    TRS232_Capture(TAbstractLinkLayer& link, DeviceBusy& busy, UiServices& ui);
    ~TRS232_Capture() override;
    TRS232_Capture(const TRS232_Capture&) = delete;
    TRS232_Capture& operator=(const TRS232_Capture&) = delete;

    // A byte arrived. The receiver answers false when it can take no more.
    std::function<bool(std::uint8_t byte)> OnByte;
    // A poll that brought bytes has handed them all to OnByte (before a failure it met is
    // shown): a receiver that gathers what a poll brings shows it now, in one step.
    std::function<void()> OnPollEnd;
    // The capture stopped by itself or for a device operation: the link's result code of the
    // failure, kStoppedFull, or 4 for a device operation. A failure has been shown already.
    std::function<void(int result)> OnStopped;
    static constexpr int kStoppedFull = -1;

    // Opens the link on the placement and, when that succeeds, starts reading. Answers the
    // link's result; 4 while a device operation holds the device.
    int Start(const TAbstractDevicePlacement& placement);
    // Stops reading and closes the link; the link's result. Stopping a capture that does not
    // run changes nothing.
    int Stop();
    bool Running() const { return running_; }

    // One poll, as the timer runs it.
    void Poll();

    // Stops the capture for a device operation.
    void ReleaseLinks() override;

  private:
    // Hands what the port holds to OnByte; the failure met (a link's result code, or
    // kStoppedFull), else kOk. received tells whether any byte came.
    int ReadAvailable(bool& received);
    // Stops, tells the form and shows what went wrong (a link's result code, or kStoppedFull).
    void Fail(int result);

    TAbstractLinkLayer& link_;
    DeviceBusy& busy_;
    UiServices& ui_;
    QTimer timer_;
    bool running_ = false;
};

}  // namespace zt
