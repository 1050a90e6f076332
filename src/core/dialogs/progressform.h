#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace zt {

// The small "Please wait" window of project operations: a 0..100 bar and a Cancel button.
// It never closes itself on Cancel; the running operation sees the flag at its next
// progress report and stops.
class TfrmProgressForm final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgressForm(QWidget* parent = nullptr);

    static void RegisterTexts();

    void SetPercent(int percent);
    bool Cancelled() const { return cancelled_; }
    // Clears the Cancel flag and resets the bar; callers show the window afterwards.
    void Reset();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

}  // namespace zt
