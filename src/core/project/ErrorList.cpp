/*
 * Builds the compile-message window and the wrapper that places it in a project window's dock
 * panel. TErrorListDock creates a TfrmErrorList in the panel on its first show, gives it the
 * double-click and close callbacks, and refills it from the TErrorManager on every show. The form
 * keeps a vector of each row's DataId in row order, so a double-clicked row's index picks its
 * item. Closing the form hides the dock, and the form then frees itself, so the next show builds a
 * new one.
 */
#include "ErrorList.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/languages.h"

namespace zt {
namespace {

// Indices of the registered texts, -1 until RegisterTexts runs; it must run before any form is
// built, since the constructor and ShowMessages read them.
struct ErrorListTexts {
    int caption = -1;
    int errorPrefix = -1;
    int warningPrefix = -1;
    int hintPrefix = -1;
};
ErrorListTexts texts;

QString Qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

void TfrmErrorList::RegisterTexts() {
    texts.caption = RegisterText("Messages", "Сообщения");
    texts.errorPrefix = RegisterText("[error] ", "[ошибка] ");
    texts.warningPrefix = RegisterText("[warning] ", "[предупреждение] ");
    texts.hintPrefix = RegisterText("[hint] ", "[подсказка] ");
}

TfrmErrorList::TfrmErrorList(QWidget* parent)
    : QWidget(parent), lvErrors_(new QTreeWidget(this)), close_(new QToolButton(this)) {
    // Closing frees the form; the dock's QPointer to it then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = Qs(Text(texts.caption));
    setWindowTitle(caption);

    icons_[kErrorIcon] = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    icons_[kWarningIcon] = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    icons_[kHintIcon] = style()->standardIcon(QStyle::SP_MessageBoxInformation);

    lvErrors_->setColumnCount(1);
    lvErrors_->setHeaderLabels({caption});
    lvErrors_->setRootIsDecorated(false);
    lvErrors_->setUniformRowHeights(true);
    lvErrors_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvErrors_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvErrors_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvErrors_->setIconSize(QSize(16, 16));
    // The column is as wide as its longest message and never narrower than the list.
    lvErrors_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lvErrors_->header()->setStretchLastSection(true);

    // The close button sits in a narrow strip beside the list, so the short dock keeps its
    // height for messages.
    close_->setAutoRaise(true);
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setToolTip(caption);
    // The stretch below the button keeps it at the top of the strip.
    auto* strip = new QVBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(close_);
    strip->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Stretch factor 1 gives the list all the width the close strip does not need.
    layout->addWidget(lvErrors_, 1);
    layout->addLayout(strip);

    connect(close_, &QToolButton::clicked, this, &QWidget::close);
    // The lambda ignores the clicked item and acts on the current selection instead.
    connect(lvErrors_, &QTreeWidget::itemDoubleClicked, this, [this] { ActivateSelectedRow(); });
}

void TfrmErrorList::ShowMessages(const TErrorManager& messages) {
    // Both are cleared together so that a row's index stays the index of its DataId in rowData_.
    lvErrors_->clear();
    rowData_.clear();
    const QString errorPrefix = Qs(Text(texts.errorPrefix));
    const QString warningPrefix = Qs(Text(texts.warningPrefix));
    const QString hintPrefix = Qs(Text(texts.hintPrefix));
    QList<QTreeWidgetItem*> rows;
    for (std::size_t i = 0; i < messages.Count(); ++i) {
        const TErrorManagerItem& message = messages.GetItem(i);
        const QString text = Qs(message.Text);
        auto* row = new QTreeWidgetItem;
        // Plain messages get neither icon nor prefix; a warning with text "x" shows "[warning] x".
        switch (message.Kind) {
            case MessageKind::Warning:
                row->setIcon(0, icons_[kWarningIcon]);
                row->setText(0, warningPrefix + text);
                break;
            case MessageKind::Error:
                row->setIcon(0, icons_[kErrorIcon]);
                row->setText(0, errorPrefix + text);
                break;
            case MessageKind::Hint:
                row->setIcon(0, icons_[kHintIcon]);
                row->setText(0, hintPrefix + text);
                break;
            case MessageKind::Plain:
                row->setText(0, text);
                break;
        }
        rows.append(row);
        // Every row gets an entry, even one with no item, so the two stay aligned.
        rowData_.push_back(message.Data);
    }
    lvErrors_->addTopLevelItems(rows);
}

void TfrmErrorList::ActivateSelectedRow() {
    const QList<QTreeWidgetItem*> selected = lvErrors_->selectedItems();
    if (selected.isEmpty() || !onActivate_) {
        return;
    }
    // indexOfTopLevelItem gives -1 for an item that is not top-level; the bounds test also covers
    // rows added to the list outside ShowMessages.
    const int row = lvErrors_->indexOfTopLevelItem(selected.first());
    if (row < 0 || static_cast<std::size_t>(row) >= rowData_.size()) {
        return;
    }
    const DataId item = rowData_[static_cast<std::size_t>(row)];
    if (!item.IsNone()) {
        onActivate_(item);
    }
}

void TfrmErrorList::closeEvent(QCloseEvent* event) {
    // The callback runs only when the close was accepted, after the base handling.
    QWidget::closeEvent(event);
    if (event->isAccepted() && onClose_) {
        onClose_();
    }
}

TErrorListDock::TErrorListDock(QWidget& dock, const TErrorManager& messages,
                               std::function<void(DataId)> onActivate)
    : dock_(&dock), messages_(messages), onActivate_(std::move(onActivate)) {}

void TErrorListDock::ShowMessageList() {
    // dock_ is a QPointer, so it reads null once the panel is destroyed.
    if (dock_ == nullptr) {
        return;
    }
    // Null both before the first show and after the user closed the form.
    if (messageForm_ == nullptr) {
        // A margin-free layout is added only when the panel has none, so the form fills it.
        if (dock_->layout() == nullptr) {
            auto* layout = new QVBoxLayout(dock_);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        messageForm_ = new TfrmErrorList(dock_);
        dock_->layout()->addWidget(messageForm_);
        messageForm_->SetOnActivate(onActivate_);
        messageForm_->SetOnClose([this] { HideMessages(); });
        messageForm_->show();
    }
    // Runs on every call, so the rows always follow the current message list.
    messageForm_->ShowMessages(messages_);
    dock_->show();
}

void TErrorListDock::HideMessages() {
    if (dock_ != nullptr) {
        dock_->hide();
    }
}

}  // namespace zt
