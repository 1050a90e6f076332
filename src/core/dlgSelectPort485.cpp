/*
 * A modal dialog for choosing one COM port from a combo box, with Ok and Cancel buttons.
 * RegisterTexts must run before the constructor, because the caption is looked up through an id
 * that stays -1 until then. The caller fills the list with Load, which also records the starting
 * index, and reads the choice from portIndex_ after the dialog closes.
 */
#include "core/dlgSelectPort485.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "core/dlgSelectPort.h"

namespace zt {
namespace {

int captionText = -1;

QString SharedQ(Shared text) {
    return QString::fromStdString(SharedText(text));
}

}  // namespace

void TfrmSelectComm485::RegisterTexts() {
    captionText = RegisterText("Select COM port", "Выбор COM-порта");
}

TfrmSelectComm485::TfrmSelectComm485(QWidget* parent) : QDialog(parent), port_(new QComboBox) {
    setWindowTitle(QString::fromStdString(Text(captionText)));
    auto* fields = new QFormLayout;
    fields->addRow(SharedQ(Shared::ComPort), port_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The Ok caption is a fixed literal; only Cancel and the port label come from the shared text
    // table.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(SharedQ(Shared::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void TfrmSelectComm485::Load(int portIndex, const std::vector<PortListEntry>& ports) {
    portIndex_ = portIndex;
    port_->clear();
    for (const PortListEntry& port : ports) {
        port_->addItem(PortItemText(port));
    }
    // An index outside the list falls back to the first entry: with three ports, -1 or 5 both
    // select entry 0. With no ports the box stays empty and its current index is -1.
    port_->setCurrentIndex(portIndex >= 0 && portIndex < port_->count() ? portIndex : 0);
}

void TfrmSelectComm485::accept() {
    // Read only on Ok. On Cancel, portIndex_ keeps exactly the value given to Load, even when that
    // value was out of range.
    portIndex_ = port_->currentIndex();
    QDialog::accept();
}

}  // namespace zt
