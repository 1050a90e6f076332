#pragma once

#include <QDialog>

#include "labels/labelShape.h"

class QLabel;
class QSlider;

namespace zt {

class TKeyMatrixData;

// The shape of the labels of protected keys: corner radius, label size within the key cell
// and border thickness, each on a slider with its value beside it and a picture of the
// result. It edits a copy of the shape; OK stores it (the values shown, brought into range
// when the dialog opened), Cancel changes nothing.
class TfrmProtectedLabelsParams final : public QDialog {
  public:
    TfrmProtectedLabelsParams(const TLabelShape& shape, double dotsPerInch,
                              QWidget* parent = nullptr);

    const TLabelShape& Shape() const { return shape_; }

  private:
    QSlider* AddSlider(int row, const QString& caption, int maximum, const char* name,
                       QLabel*& value);
    void TakeSliders();
    void DrawPreview();

    TLabelShape shape_;
    double dotsPerInch_;
    QSlider* tbRadius_ = nullptr;
    QSlider* tbScale_ = nullptr;
    QSlider* tbThickness_ = nullptr;
    QLabel* lbRadiusValue_ = nullptr;
    QLabel* lbScaleValue_ = nullptr;
    QLabel* lbThicknessValue_ = nullptr;
    QLabel* imgPreview_ = nullptr;
};

// Shows the dialog modally on the matrix's label shape and destroys it when it closes; on OK
// the shape is stored into the matrix and true returned.
bool EditLabelParams(TKeyMatrixData& matrix, double dotsPerInch, QWidget* parent);

}  // namespace zt
