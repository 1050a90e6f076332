#pragma once

#include <QDialog>
#include <array>

#include "comm/testsManager.h"

class QTabWidget;

namespace zt {

class TPS2_Capture;
class TTestKeyEdit;
class TTestMemo;

// The keyboard test: what a PS/2 or USB keyboard sends, as the bytes the keyboard port
// delivers (decimal or hexadecimal) or as keys going down and up, with a notepad for ordinary
// typing. The catalogue rows of the PS/2 and USB keyboards and readers name it, so it also
// opens after an upload.
class TKeyTestDialog final : public TAbstractTestDialog {
  public:
    explicit TKeyTestDialog(TPS2_Capture& capture);

    // Its caption and page titles, in both languages (at start-up, before the first test).
    static void RegisterTexts();

    // The device is not needed: every key and byte that arrives is shown.
    void Execute(const TDeviceInfo* device) override;

  private:
    TPS2_Capture& capture_;
};

// The keyboard test's window. The key capture runs exactly while the window is active and a
// page other than the notepad is shown; then every key goes to the test (Escape and the
// shortcuts included: the window is left with the mouse), and elsewhere the keyboard works as
// usual.
class TfrmKeysTest final : public QDialog {
    Q_OBJECT
  public:
    enum Page { kDecPage, kHexPage, kKeysPage, kNotepadPage };

    TfrmKeysTest(TPS2_Capture& capture, QWidget* parent = nullptr);
    ~TfrmKeysTest() override;

    QTabWidget& Pages() { return *pcTestModes_; }
    TTestKeyEdit& Edit(Page page) { return *edits_[page]; }
    TTestMemo& Memo() { return *mmTest_; }
    bool Capturing() const { return capturing_; }

  protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // Starts or stops the capture as the window's state asks, then focuses the page's edit.
    void UpdateCapture();
    void StartCapture();
    void StopCapture();

    TPS2_Capture& capture_;
    QTabWidget* pcTestModes_;
    std::array<TTestKeyEdit*, 3> edits_{};
    TTestMemo* mmTest_;
    bool capturing_ = false;
};

}  // namespace zt
