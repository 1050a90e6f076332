#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "labels/labelRenderer.h"
#include "labels/labelSheetPrimitives.h"
#include "picture/editorContext.h"
#include "picture/editorServices.h"
#include "picture/geometry.h"
#include "picture/pictureTypes.h"

namespace zt {

class TAbstractFormController;
class TContainerAbstractKey;
class TKeyMatrixData;

// Edits one label of width x height sheet pixels; true when the user confirmed a change, which
// the label then holds.
using TLabelEditorEntry = std::function<bool(std::string& label, double width, double height)>;

// The labels of one key matrix laid out at true size, as they will be cut from paper: one
// white bitmap with every label drawn in its box (a merged key's label over all its cells, a
// cell without a key as a silver outline), and a selectable primitive per label. A double
// click on a label edits it; a confirmed change is written into the key and marks the project
// modified.
//
// The sheet keeps its own selection and mouse state: choosing labels leaves the selection of
// keys in the project windows alone.
class TLabelSheet {
  public:
    TLabelSheet(TKeyMatrixData& matrix, TAbstractFormController& project, double dotsPerInch,
                TLabelEditorEntry editor);
    ~TLabelSheet();
    TLabelSheet(const TLabelSheet&) = delete;
    TLabelSheet& operator=(const TLabelSheet&) = delete;

    // Lays the sheet out anew from the matrix and draws every label.
    void Build();

    TKeyMatrixData& Matrix() const { return *matrix_; }
    TAbstractFormController& Project() const { return *project_; }
    double DotsPerInch() const { return renderer_.DotsPerInch(); }
    // The sheet's size in pixels.
    TSize Size() const { return {root_->Width(), root_->Height()}; }
    const QImage& Image();
    const std::vector<std::unique_ptr<TKeyLabelPrimitive>>& Labels() const { return labels_; }
    TLabelController& Controller() { return controller_; }

    // The mouse, in sheet pixels.
    void Press(TMouseButton button, TShiftState shift, TPoint point);
    void Move(TShiftState shift, TPoint point);
    void Release(TMouseButton button, TShiftState shift, TPoint point);
    void DoubleClick(TPoint point);

    // Edits the label of a primitive and draws it again.
    void EditLabel(TKeyLabelPrimitive& label);

  private:
    struct NoActiveProject final : TActiveProjectSource {
        TAbstractFormController* ActiveProject() override { return nullptr; }
    };
    struct NoSelectionNews final : TSelectionObserver {
        void SelectionChanged() override {}
    };
    struct NoCursors final : TCursorSink {
        void SetCursor(int) override {}
    };

    void DrawLabel(TKeyLabelPrimitive& label);
    void DrawEmptyCell(const TRect& box);

    TKeyMatrixData* matrix_;
    TAbstractFormController* project_;
    TLabelEditorEntry editor_;
    NoActiveProject noActiveProject_;
    NoSelectionNews noSelectionNews_;
    NoCursors noCursors_;
    TEditorContext context_;
    std::unique_ptr<TLabelSheetRoot> root_;
    TLabelController controller_;
    std::vector<std::unique_ptr<TKeyLabelPrimitive>> labels_;
    TLabelRenderer renderer_;
};

}  // namespace zt
