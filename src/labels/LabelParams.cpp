/*
 * Edits a label shape with three sliders (corner radius, size within the key cell, border
 * thickness), each with its value beside it, and a small picture of the result. The constructor
 * brings the given shape into range and builds the rows. It sets the sliders from that shape
 * before connecting them, so the initial positions do not rewrite shape_. Each later slider move
 * goes through TakeSliders, which rebuilds shape_ from all three positions and has DrawPreview
 * refresh the value texts and the picture. EditLabelParams runs the dialog modally and stores the
 * shape into the matrix only on OK.
 */
#include "labels/LabelParams.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "base/sharedstrings.h"
#include "labels/labelPrintTexts.h"
#include "labels/labelTexts.h"
#include "model/dataKeyMatrix.h"

namespace zt {
namespace {

// Pixel size of the preview: the QLabel is fixed to it, the image is drawn at it, and
// LabelShapePictureOf lays the cell and frame out within it.
constexpr int kPreviewWidth = 119;
constexpr int kPreviewHeight = 111;
// A key cell in the picture is outlined in lime, as on the label sheet.
const QColor kCellColour(0x00, 0xFF, 0x00);

// A QRect built from two points includes both corners, and a stroked rectangle covers one pixel
// more than its size. So for Left 0, Right 10 the rectangle spans 0..8, and its outline reaches
// pixel 9, the last one inside the box.
QRect OutlineOf(const TLabelShapePicture::Box& box) {
    // The box's right and bottom edges lie outside it.
    return QRect(QPoint(box.Left, box.Top), QPoint(box.Right - 2, box.Bottom - 2));
}

// Formats a length held in tenths of a millimetre, followed by the millimetre unit text.
QString Millimetres(std::int32_t tenths) {
    return QString::fromStdString(TenthsAsMillimetres(tenths)) +
           LabelPrintTextOf(LabelPrintText::Millimetres);
}

}  // namespace

TfrmProtectedLabelsParams::TfrmProtectedLabelsParams(const TLabelShape& shape, double dotsPerInch,
                                                     QWidget* parent)
    : QDialog(parent), shape_(InRange(shape)), dotsPerInch_(dotsPerInch) {
    setWindowTitle(LabelTextOf(LabelText::LabelParams));
    // This grid becomes the dialog's layout, and AddSlider finds it through layout(), so it must
    // exist before the first AddSlider call.
    auto* grid = new QGridLayout(this);
    tbRadius_ = AddSlider(0, LabelPrintTextOf(LabelPrintText::BevelRadius), kRadiusSliderMax,
                          "tbRadius", lbRadiusValue_);
    // Only the radius slider shows ticks, one every two steps.
    tbRadius_->setTickInterval(2);
    tbRadius_->setTickPosition(QSlider::TicksBothSides);
    tbScale_ = AddSlider(1, LabelPrintTextOf(LabelPrintText::KeysScale), kScaleSliderMax, "tbScale",
                         lbScaleValue_);
    tbThickness_ = AddSlider(2, LabelPrintTextOf(LabelPrintText::BorderThickness),
                             kThicknessSliderMax, "tbThickness", lbThicknessValue_);

    auto* preview = new QVBoxLayout;
    preview->addWidget(new QLabel(LabelPrintTextOf(LabelPrintText::Preview)));
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    imgPreview_ = new QLabel;
    imgPreview_->setObjectName(QStringLiteral("imgPreview"));
    imgPreview_->setFixedSize(kPreviewWidth, kPreviewHeight);
    panelLayout->addWidget(imgPreview_);
    preview->addWidget(panel);
    preview->addStretch();
    // The preview takes column 3 over rows 0 to 3, beside the three slider rows; empty row 3 takes
    // the stretch, so any spare height goes below the sliders.
    grid->addLayout(preview, 0, 3, 4, 1);
    grid->setRowStretch(3, 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(LabelTextOf(LabelText::Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons
        ->addButton(QString::fromStdString(SharedText(Shared::Cancel)),
                    QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 4, 0, 1, 4);
    // The dialog is held at its layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Set before the signals are connected, so that these calls do not run TakeSliders and replace
    // shape_ while the dialog is built.
    const TLabelShapeSliders positions = SlidersOf(shape_);
    tbRadius_->setValue(positions.Radius);
    tbScale_->setValue(positions.Scale);
    tbThickness_->setValue(positions.Thickness);
    for (QSlider* slider : {tbRadius_, tbScale_, tbThickness_}) {
        // Any one slider's change rebuilds the whole shape from all three current positions.
        connect(slider, &QSlider::valueChanged, this, [this] { TakeSliders(); });
    }
    DrawPreview();
}

QSlider* TfrmProtectedLabelsParams::AddSlider(int row, const QString& caption, int maximum,
                                              const char* name, QLabel*& value) {
    // Relies on the constructor having installed a QGridLayout as this dialog's layout.
    auto& grid = static_cast<QGridLayout&>(*layout());
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, maximum);
    slider->setPageStep(5);
    slider->setMinimumWidth(150);
    auto* label = new QLabel(caption);
    label->setBuddy(slider);
    value = new QLabel;
    // Replaces the two-letter prefix and appends a suffix, for example "tbRadius" becomes
    // "lbRadiusValue".
    value->setObjectName(QString::fromLatin1(name).replace(0, 2, QStringLiteral("lb")) +
                         QStringLiteral("Value"));
    // Wide enough for the longest value, so that the slider does not move as it changes.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(Millimetres(50)) + 4);
    grid.addWidget(label, row, 0);
    grid.addWidget(slider, row, 1);
    grid.addWidget(value, row, 2);
    return slider;
}

void TfrmProtectedLabelsParams::TakeSliders() {
    // The sliders are never set back from the new shape; they keep the positions the user chose.
    shape_ = ShapeOfSliders({tbRadius_->value(), tbScale_->value(), tbThickness_->value()});
    DrawPreview();
}

void TfrmProtectedLabelsParams::DrawPreview() {
    lbRadiusValue_->setText(Millimetres(shape_.Radius));
    lbThicknessValue_->setText(Millimetres(shape_.Thickness));
    lbScaleValue_->setText(QString::number(shape_.Scale) + QLatin1Char('%'));

    const TLabelShapePicture picture =
        LabelShapePictureOf(kPreviewWidth, kPreviewHeight, shape_, dotsPerInch_);
    QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Width 0 is Qt's cosmetic pen, a one-pixel line whatever the painter's scale.
    painter.setPen(QPen(kCellColour, 0));
    painter.drawRect(OutlineOf(picture.Cell));
    // A width of 1 or less is drawn as the cosmetic one-pixel line; anything wider keeps its
    // width.
    painter.setPen(QPen(Qt::black, picture.PenWidth <= 1 ? 0 : picture.PenWidth));
    painter.setBrush(Qt::NoBrush);
    // drawRoundedRect takes corner radii, so the picture's diameter is halved, for example 9 gives
    // 4.5.
    const double radius = picture.CornerDiameter / 2.0;
    painter.drawRoundedRect(OutlineOf(picture.Frame), radius, radius);
    // The painter must be finished with the image before it becomes the pixmap.
    painter.end();
    imgPreview_->setPixmap(QPixmap::fromImage(image));
}

bool EditLabelParams(TKeyMatrixData& matrix, double dotsPerInch, QWidget* parent) {
    // The dialog lives on the stack and is destroyed on return; on Cancel the matrix is left
    // untouched.
    TfrmProtectedLabelsParams dialog(LabelShapeOf(matrix), dotsPerInch, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    StoreLabelShape(matrix, dialog.Shape());
    return true;
}

}  // namespace zt
