#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "model/ContentEditors.h"

class QWidget;

namespace zt {

class TCustomTrackEditor;
class TEditorContext;
class TfrmPSUSB_KeyEditor;
class TfrmPS_MSR_Editor;
class TfrmRS_KeyEditor;
class TfrmRS_MSR_Editor;
class TPS2_Capture;
class TRS232_Capture;
class TRS232_LinkLayer;
class UiServices;

// What the editor windows work with.
struct TContentEditorServices {
    TEditorContext& context;  // the selection the key editors edit
    UiServices& ui;
    TPS2_Capture* keyCapture = nullptr;          // none: the key macro edits capture nothing
    TRS232_Capture* characterCapture = nullptr;  // none: no "Data from COM port"
    TRS232_LinkLayer* characterLink = nullptr;
};

// The key and track editors that the content managers open: each created on first use and
// kept for the run; and the display dialogs they open, each for one use. The one editor window shown for the content of the active project (the
// editor tool window) gives its place to the next one opened.
class TContentEditorWindows final : public QObject, public TContentEditors {
    Q_OBJECT
  public:
    explicit TContentEditorWindows(const TContentEditorServices& services);
    ~TContentEditorWindows() override;

    void EditKey(const TAbstractContentManager& manager) override;
    void EditMSR(const TAbstractContentManager& manager, TMSRData& reader,
                 const std::function<void()>& markModified) override;
    // The customer display's settings editor and interface dialog: modal dialogs of their
    // own, not tool windows.
    void EditVFDProperties(const TAbstractContentManager& manager, TVFDData& display,
                           const std::function<void()>& markModified) override;
    void EditVFDInterface(const TAbstractContentManager& manager, TVFDData& display,
                          const std::function<void()>& markModified) override;
    void UpdateContentEditor(const TAbstractContentManager& manager) override;
    void CloseEditorToolWindow() override;

    // The selection of primitives changed, or the project window whose selection they show:
    // the key editors that are shown reload.
    void SelectionChanged();

    // The editor tool window, none before the first editor opened.
    QWidget* EditorToolWindow() const { return toolWindow_; }
    // The forms, created on first use.
    TfrmPSUSB_KeyEditor& PsUsbKeyEditor();
    TfrmRS_KeyEditor& RsKeyEditor();
    TfrmPS_MSR_Editor& PsTrackEditor();
    TfrmRS_MSR_Editor& RsTrackEditor();

  private:
    // Shows the window in place of a visible tool window of another kind, at its position.
    void TakeToolWindowPlace(QWidget& window);

    TContentEditorServices services_;
    std::unique_ptr<TfrmPSUSB_KeyEditor> psUsbKeyEditor_;
    std::unique_ptr<TfrmRS_KeyEditor> rsKeyEditor_;
    std::unique_ptr<TfrmPS_MSR_Editor> psTrackEditor_;
    std::unique_ptr<TfrmRS_MSR_Editor> rsTrackEditor_;
    QPointer<QWidget> toolWindow_;
};

}  // namespace zt
