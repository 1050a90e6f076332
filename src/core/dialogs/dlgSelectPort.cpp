/*
 * Builds the serial port dialog and moves values between its widgets and a SerialPortChoice. Load
 * fills the baud list (with an Autodetection item whose data is 0 when allowed), the port list and
 * the current values; accept copies the widgets back into the stored choice and then closes.
 * RegisterTexts has to run before the constructor, which reads the text ids it stores for the
 * caption and the check box.
 */
#include "dlgSelectPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "comm/links/ll_rs232.h"
#include "comm/placement.h"
#include "dialog_parts.h"

namespace zt {
namespace {

// Text ids set by RegisterTexts; they stay -1 until it runs.
struct SelectCommTexts {
    int caption, autodetection, powered;
};
SelectCommTexts texts{-1, -1, -1};

QString T(int id) {
    return QString::fromStdString(Text(id));
}
QString SharedQ(Shared text) {
    return QString::fromStdString(SharedText(text));
}

struct ParityItem {
    const char* text;
    SerialParity value;
};
// The dialog's order.
constexpr ParityItem kParityItems[] = {{"NONE", SerialParity::None},
                                       {"MARK", SerialParity::Mark},
                                       {"SPACE", SerialParity::Space},
                                       {"EVEN", SerialParity::Even},
                                       {"ODD", SerialParity::Odd}};

// Selects the item whose data equals value, else the first.
void SelectByValue(QComboBox* box, int value) {
    const int index = box->findData(value);
    // findData gives -1 when no item carries the value. For example, a stored baud rate of 0 with
    // no Autodetection item selects the first listed rate.
    box->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

void TfrmSelectComm::RegisterTexts() {
    texts.caption = RegisterText("Select COM port and parameters", "Выбор COM-порта и параметров");
    texts.autodetection = RegisterText("Autodetection", "Автоопределение");
    texts.powered = RegisterText("RTS/DTR powered device", "Питание устройства от RTS/DTR");
}

TfrmSelectComm::TfrmSelectComm(QWidget* parent)
    : QDialog(parent),
      port_(new QComboBox),
      baud_(new QComboBox),
      parity_(new QComboBox),
      powered_(new QCheckBox(T(texts.powered))) {
    setWindowTitle(T(texts.caption));
    for (const ParityItem& item : kParityItems) {
        // Each item carries the enum's int value, so SelectByValue and accept both work with
        // choice.parity as a plain int.
        parity_->addItem(QString::fromLatin1(item.text), static_cast<int>(item.value));
    }

    auto* fields = new QFormLayout;
    fields->addRow(SharedQ(Shared::ComPort), port_);
    fields->addRow(SharedQ(Shared::Baudrate), baud_);
    fields->addRow(SharedQ(Shared::Parity), parity_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(powered_);
    layout->addWidget(MakeOkCancelButtons(*this));
}

void TfrmSelectComm::Load(const SerialPortChoice& choice, bool allowAutodetection,
                          const std::vector<PortListEntry>& ports) {
    choice_ = choice;
    // Load may run once per showing; without the clear, the rates would be appended a second time.
    baud_->clear();
    if (allowAutodetection) {
        baud_->addItem(T(texts.autodetection), 0);
    }
    for (const std::int32_t rate : TRS232_LinkLayer::kBaudRates) {
        baud_->addItem(QString::number(rate), static_cast<int>(rate));
    }
    SelectByValue(baud_, choice.baudRate);

    // The port box is filled last among the lists and preselects choice.portIndex.
    FillPortBox(*port_, ports, choice.portIndex);
    SelectByValue(parity_, choice.parity);
    powered_->setChecked(choice.powered);
}

void TfrmSelectComm::accept() {
    // The stored port index is the row of the port box, in the order FillPortBox listed the ports.
    choice_.portIndex = port_->currentIndex();
    // The Autodetection item stores 0 as the baud rate.
    choice_.baudRate = baud_->currentData().toInt();
    choice_.parity = parity_->currentData().toInt();
    choice_.powered = powered_->isChecked();
    QDialog::accept();
}

}  // namespace zt
