#pragma once

#include <QDialog>
#include <deque>

#include "diagnostics/vario8Session.h"

class QListWidget;
class QListWidgetItem;
class QStatusBar;
class QTimer;

namespace zt {

// The power module test window: one line per channel, green while the channel is on, which a
// double click switches over; the status line says whether the keyboard answered the last
// poll, which runs half a second after the one before. A link that fails closes the window
// with its result code.
//
// Exchanges let events through while they wait, so a double click or a close can arrive in
// the middle of one: switches wait their turn behind the exchange that runs, and nothing
// more is sent once the window is closing.
class TfrmVario8Test final : public QDialog {
  public:
    static constexpr int kPollIntervalMs = 500;

    explicit TfrmVario8Test(TVario8Session& session, QWidget* parent = nullptr);
    ~TfrmVario8Test() override;

    // 0, or the result code of the link that failed and closed the window.
    int Result() const { return linkResult_; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillChannelList();
    void RequestSwitch(const QListWidgetItem* item);
    void PollDue();
    // Runs the exchanges asked for, one after another, until none is left.
    void RunExchanges();
    bool Handle(TVario8Session::Outcome outcome);
    void ShowStates();

    TVario8Session& session_;
    QListWidget* channels_ = nullptr;
    QStatusBar* status_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    std::deque<std::size_t> switches_;
    bool pollDue_ = false;
    bool exchanging_ = false;
    bool closing_ = false;
    bool shown_ = false;
    int linkResult_ = 0;
};

}  // namespace zt
