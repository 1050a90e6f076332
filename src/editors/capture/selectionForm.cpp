/*
 * Builds a modal pick list: a margin-free list holds the given lines, each keeping its number as
 * item data, and activating one stores that number and accepts the dialog. ShowSelectionList
 * centres the dialog on the primary screen and answers the number, or -1 when nothing was chosen.
 */
#include "selectionForm.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include "captureTexts.h"

namespace zt {
namespace {

constexpr int kClientWidth = 192;
constexpr int kClientHeight = 261;

}  // namespace

TfrmSelectionList::TfrmSelectionList(const std::vector<PickLine>& lines, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(CaptureTextOf(CaptureText::SelectItem));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    for (const PickLine& line : lines) {
        auto* item = new QListWidgetItem(line.Text, list_);
        item->setData(Qt::UserRole, line.Object);
    }
    // An empty list gets no current row, and no line can be activated.
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
    }
    // A double click, or Enter on a line, chooses it.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        chosen_ = item->data(Qt::UserRole).toInt();
        accept();
    });
    resize(kClientWidth, kClientHeight);
}

int ShowSelectionList(const std::vector<PickLine>& lines, QWidget* parent) {
    TfrmSelectionList dialog(lines, parent);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    // An accepted dialog answers the activated line's number; a rejected one (Escape, or closing)
    // answers -1.
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
}

}  // namespace zt
