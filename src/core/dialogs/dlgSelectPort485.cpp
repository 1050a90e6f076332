/*
 * Builds the RS485 port dialog, which holds only a port list. Load stores the starting index and
 * fills the list through FillPortBox; accept replaces the index with the current row and then
 * closes.
 */
#include "dlgSelectPort485.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "dialog_parts.h"

namespace zt {
namespace {

int captionText = -1;

QString SharedQ(Shared text) {
    return QString::fromStdString(SharedText(text));
}

}  // namespace

void TfrmSelectComm485::RegisterTexts() {
    // The constructor reads this id for the caption, so RegisterTexts has to run first.
    captionText = RegisterText("Select COM port", "Выбор COM-порта");
}

TfrmSelectComm485::TfrmSelectComm485(QWidget* parent) : QDialog(parent), port_(new QComboBox) {
    setWindowTitle(QString::fromStdString(Text(captionText)));
    auto* fields = new QFormLayout;
    fields->addRow(SharedQ(Shared::ComPort), port_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MakeOkCancelButtons(*this));
}

void TfrmSelectComm485::Load(int portIndex, const std::vector<PortListEntry>& ports) {
    // Stored here as well, so a dialog closed with Cancel reports the index it was loaded with.
    portIndex_ = portIndex;
    FillPortBox(*port_, ports, portIndex);
}

void TfrmSelectComm485::accept() {
    // The current row of the port box, counted in the order FillPortBox listed the ports.
    portIndex_ = port_->currentIndex();
    QDialog::accept();
}

}  // namespace zt
