/*
 * Puts the user-interface services on Qt: message boxes, the progress windows for transfers,
 * device searches and touch steps, the port choice dialogs, the wait cursor and file dialogs. The
 * progress, search, touch and port windows are created on first use and kept, so later calls reuse
 * the same window. Every modal window closes the splash first. Message boxes are owned by
 * whichever progress window is visible, so they stand above it. The progress form blocks the
 * commands while it is shown and unblocks them when it is hidden.
 */
#include "core/qt_ui_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "core/dialogs/dlgSelectPort.h"
#include "core/dialogs/dlgSelectPort485.h"
#include "core/dialogs/fp_progress.h"
#include "core/dialogs/progressform.h"
#include "core/dialogs/touch_progress.h"
#include "core/window/file_filters.h"
#include "core/window/img_manager.h"

namespace zt {
namespace {

// Every CR LF pair becomes a single LF, so "a\r\nb" shows as the two lines "a" and "b".
QString DisplayText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// None, and any value outside the switch, gives a box without an icon.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// YesNoDefaultNo has the same buttons as YesNo; only ShowMessage treats it differently. Ok, and
// any unknown value, gives a single Ok button.
QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// Any result other than Yes, No or Ok, Cancel included, is read as Cancel.
MessageAnswer FromQtButton(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            return MessageAnswer::Cancel;
    }
}

}  // namespace

QtUiServices::QtUiServices(TImageManager& images) : images_(images) {}

// The destructor is defined here, where the included dialog headers make the window types held by
// the unique_ptrs complete.
QtUiServices::~QtUiServices() = default;

MessageAnswer QtUiServices::ShowMessage(const std::string& title, const std::string& text,
                                        MessageIcon icon, MessageButtons buttons) {
    CloseSplash();
    QMessageBox box(ToQtIcon(icon), DisplayText(title), DisplayText(text), ToQtButtons(buttons),
                    MessageOwner());
    // Texts may come from files and devices: never let Qt guess that they are markup.
    box.setTextFormat(Qt::PlainText);
    // Enter and Escape then both answer No, so the user has to pick Yes explicitly.
    if (buttons == MessageButtons::YesNoDefaultNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    return FromQtButton(box.exec());
}

QWidget* QtUiServices::MessageOwner() const {
    // The progress windows stay on top of every other window: a box owned by the main window
    // opens beneath the one that is up, unreadable, while a box owned by it stands above it. A
    // search or touch window that comes up during a transfer is above the transfer's progress
    // window, so it comes first.
    for (QWidget* window :
         {static_cast<QWidget*>(touch_.get()), static_cast<QWidget*>(search_.get()),
          static_cast<QWidget*>(progress_.get())}) {
        // The first visible window in the order touch, search, progress wins. When none is up, the
        // main window owns the box.
        if (window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return owner_.data();
}

void QtUiServices::CloseSplash() {
    if (splash_) {
        splash_->close();
    }
}

void QtUiServices::RunDriverInstaller() {
    if (installer_) {
        installer_();
    }
}

void QtUiServices::ShowProgressForm() {
    // The form is reset on every show, because the same window serves every transfer.
    if (!progress_) {
        progress_ = std::make_unique<TfrmProgressForm>();
    }
    progress_->Reset();
    // The flag keeps Block and Unblock paired. A second show without a hide does not block twice,
    // and a hide without a show does not unblock.
    if (!progressBlocks_) {
        progressBlocks_ = true;
        commands_.Block();
    }
    progress_->show();
    progress_->repaint();
}

// The form is closed rather than deleted, so the next transfer reuses it.
void QtUiServices::HideProgressForm() {
    if (progress_) {
        progress_->close();
    }
    if (progressBlocks_) {
        progressBlocks_ = false;
        commands_.Unblock();
    }
}

void QtUiServices::SetProgressPercent(int percent) {
    if (progress_) {
        progress_->SetPercent(percent);
    }
}

// False before the form has ever been created.
bool QtUiServices::ProgressCancelled() { return progress_ && progress_->Cancelled(); }

TfrmFPProgress& QtUiServices::SearchWindow() {
    if (!search_) {
        // If the background image is missing, an empty image is used instead of dereferencing
        // null.
        const QImage* background = images_.GetImage(QStringLiteral("fpback_bmp"));
        search_ = std::make_unique<TfrmFPProgress>(background ? *background : QImage());
    }
    return *search_;
}

void QtUiServices::ShowSearchProgress() { SearchWindow().ShowProgress(); }

void QtUiServices::HideSearchProgress() {
    if (search_) {
        search_->hide();
    }
}

bool QtUiServices::SearchProgressVisible() { return search_ && search_->isVisible(); }

// An empty name passes null to the window rather than looking up an image.
void QtUiServices::SetSearchPicture(const std::string& pictureName) {
    SearchWindow().SetPicture(pictureName.empty()
                                  ? nullptr
                                  : images_.GetImage(QString::fromStdString(pictureName)));
}

void QtUiServices::SetSearchComment(const std::string& comment) {
    SearchWindow().SetComment(QString::fromStdString(comment));
}

void QtUiServices::SetSearchProgress(int position, int maximum) {
    SearchWindow().SetProgress(position, maximum);
}

// False while no search window has been created.
bool QtUiServices::SearchCancelled() { return search_ && search_->Cancelled(); }

void QtUiServices::SetSearchCaption(const std::string& caption) {
    SearchWindow().setWindowTitle(QString::fromStdString(caption));
}

TfrmTouchProgress& QtUiServices::TouchWindow() {
    if (!touch_) {
        const QImage* background = images_.GetImage(QStringLiteral("fpback_bmp"));
        touch_ = std::make_unique<TfrmTouchProgress>(background ? *background : QImage());
    }
    return *touch_;
}

void QtUiServices::ShowTouchProgress() { TouchWindow().ShowProgress(); }

void QtUiServices::HideTouchProgress() {
    if (touch_) {
        touch_->hide();
    }
}

void QtUiServices::SetTouchPicture(const std::string& pictureName) {
    TouchWindow().SetPicture(pictureName.empty()
                                 ? nullptr
                                 : images_.GetImage(QString::fromStdString(pictureName)));
}

void QtUiServices::SetTouchComment(const std::string& comment) {
    TouchWindow().SetComment(QString::fromStdString(comment));
}

void QtUiServices::SetTouchProgress(int position, int maximum) {
    TouchWindow().SetProgress(position, maximum);
}

bool QtUiServices::TouchCancelled() { return touch_ && touch_->Cancelled(); }

// The dialog is kept between calls and reloaded from choice each time. choice changes only when
// the user accepts.
bool QtUiServices::SelectCommPort(SerialPortChoice& choice, bool allowAutodetection,
                                  const std::vector<PortListEntry>& ports) {
    CloseSplash();
    if (!selectComm_) {
        selectComm_ = std::make_unique<TfrmSelectComm>();
    }
    selectComm_->Load(choice, allowAutodetection, ports);
    if (selectComm_->exec() != QDialog::Accepted) {
        return false;
    }
    choice = selectComm_->Choice();
    return true;
}

// As with the serial port dialog, portIndex is written only when the user accepts.
bool QtUiServices::SelectCommPort485(int& portIndex, const std::vector<PortListEntry>& ports) {
    CloseSplash();
    if (!selectComm485_) {
        selectComm485_ = std::make_unique<TfrmSelectComm485>();
    }
    selectComm485_->Load(portIndex, ports);
    if (selectComm485_->exec() != QDialog::Accepted) {
        return false;
    }
    portIndex = selectComm485_->PortIndex();
    return true;
}

// Qt stacks override cursors, so every ShowWaitCursor needs its own HideWaitCursor.
void QtUiServices::ShowWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiServices::HideWaitCursor() {
    QApplication::restoreOverrideCursor();
}

std::string QtUiServices::AskOpenFileName(const std::string& title,
                                          const FileDialogFilter& filter) {
    return AskFileName(title, filter, QFileDialog::AcceptOpen);
}

std::string QtUiServices::AskSaveFileName(const std::string& title,
                                          const FileDialogFilter& filter) {
    return AskFileName(title, filter, QFileDialog::AcceptSave);
}

// acceptMode must be one of QFileDialog's accept modes. Open mode accepts only an existing file;
// save mode accepts any name.
std::string QtUiServices::AskFileName(const std::string& title, const FileDialogFilter& filter,
                                      int acceptMode) {
    CloseSplash();
    QFileDialog dialog(owner_, QString::fromStdString(title));
    const auto mode = static_cast<QFileDialog::AcceptMode>(acceptMode);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QString extension = QString::fromStdString(filter.extension);
    // The pattern is built from the dotted extension, and its details are hidden from the user.
    // setDefaultSuffix adds the extension to a name typed without one.
    dialog.setNameFilter(QStringLiteral("%1 (%2)")
                             .arg(QString::fromStdString(filter.description),
                                  BothCasePatterns(QLatin1Char('.') + extension)));
    dialog.setDefaultSuffix(extension);
    // Cancel, or a dialog with no selected file, answers an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

// Handles all pending events once, so long device work keeps the windows responsive and their
// Cancel buttons can be pressed.
void QtPump::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace zt
