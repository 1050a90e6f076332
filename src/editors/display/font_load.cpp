/*
 * Builds the font upload window and the two entry points that show it modally, for the RS232 or
 * the USB link. Load file asks for a path and passes it, with the stored services and link, to
 * LoadFontTables, which shows every outcome itself; the window stays open for further loads.
 */
#include "editors/display/font_load.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "editors/display/displayEditorTexts.h"

namespace zt {

TfrmFontLoad::TfrmFontLoad(const TFontUploadServices& services, TFontUploadLink link,
                           QWidget* parent)
    : QDialog(parent), services_(services), link_(link) {
    setWindowTitle(QString::fromStdString(SharedText(Shared::LoadKatakanaSlavonic)));
    load_ = new QPushButton(QString::fromStdString(SharedText(Shared::LoadFile)));
    ok_ = new QPushButton(DisplayEditorTextOf(DisplayEditorText::Ok));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(load_);
    layout->addStretch();
    layout->addWidget(ok_);
    // A small fixed window, wide enough for its whole title beside the title bar's buttons.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 120;
    setFixedSize(std::max(sizeHint().width(), titleWidth), sizeHint().height());
    connect(load_, &QPushButton::clicked, this, &TfrmFontLoad::LoadFile);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmFontLoad::LoadFile() {
    const std::string path = services_.ui.AskOpenFileName(
        SharedText(Shared::LoadFile),
        {DisplayEditorTextOf(DisplayEditorText::TextFile).toStdString(), "txt"});
    if (!path.empty()) {
        // The result is not used here; LoadFontTables has already shown it.
        LoadFontTables(services_, link_, path);
    }
}

namespace {

void ShowWindow(const TFontUploadServices& services, TFontUploadLink link) {
    // The window lives on the stack: exec blocks until it closes and it is destroyed on return.
    TfrmFontLoad window(services, link, QApplication::activeWindow());
    window.exec();
}

}  // namespace

void ShowFontLoad(const TFontUploadServices& services) {
    ShowWindow(services, TFontUploadLink::Rs232);
}

void ShowFontLoadUSB(const TFontUploadServices& services) {
    ShowWindow(services, TFontUploadLink::Usb);
}

}  // namespace zt
