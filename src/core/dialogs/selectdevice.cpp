/*
 * Builds the device choice dialog and the texts it shows for each detected device. Each row holds
 * the model caption found in the registry (or an unrecognised-device text), the serial text and
 * the firmware version, and keeps the device's list index in its data. Ok and a double click both
 * go through TakeSelection, which closes the dialog only when SelectedDevice finds a selected row.
 * The dialog keeps the device list and reads it again when the selection is taken.
 */
#include "selectdevice.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "base/cp1251.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/proj_registry.h"
#include "dialog_parts.h"

namespace zt {
namespace {

struct SelectDeviceTexts {
    int caption, model, serial, version;
};
SelectDeviceTexts texts{-1, -1, -1, -1};

QString T(int id) {
    return QString::fromStdString(Text(id));
}

}  // namespace

std::string DeviceVersionText(int major, int minor) {
    // Minor numbers below 10 get a leading zero: (2, 5) gives "2.05" and (2, 12) gives "2.12".
    return std::to_string(major) + (minor > 9 ? "." : ".0") + std::to_string(minor);
}

std::string DeviceTypeIdText(int deviceTypeId) {
    char text[16];
    // Three hex digits at least, zero-padded and upper case: 42 gives "02A". The 16-byte buffer
    // holds the eight digits of any unsigned value.
    std::snprintf(text, sizeof text, "%03X", static_cast<unsigned>(deviceTypeId));
    return text;
}

std::string DeviceModelText(const TProjectRegistry& registry, const TDeviceInfo& device) {
    if (const TProjectInfo* row = registry.FindByProtocol(device.ProtocolLayer, device.DeviceTypeId)) {
        return row->ModelCaption;
    }
    // With no protocol layer, the protocol part of the text is empty.
    const std::string protocol = device.ProtocolLayer != nullptr ? device.ProtocolLayer->Name : "";
    return SharedText(Shared::UnrecognizedDevice) + "(" + protocol + "," +
           SharedText(Shared::InfoModelNo) + DeviceTypeIdText(device.DeviceTypeId) + ")";
}

void TfrmSelectDevice::RegisterTexts() {
    texts.caption = RegisterText("Please select device", "Выберите устрйоство из списка");
    texts.model = RegisterText("Model", "Модель");
    texts.serial = RegisterText("Serial No", "Серийный номер");
    texts.version = RegisterText("Version", "Версия ПО");
}

TfrmSelectDevice::TfrmSelectDevice(const TProjectRegistry& registry, const TDeviceInfoList& devices,
                                   QWidget* parent)
    : QDialog(parent), devices_(devices), list_(new QTreeWidget) {
    setWindowTitle(T(texts.caption));
    resize(464, 189);
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels({T(texts.model), T(texts.serial), T(texts.version)});
    list_->setColumnWidth(0, 300);
    list_->setColumnWidth(1, 75);
    list_->setColumnWidth(2, 75);
    for (std::size_t i = 0; i < devices.Count(); ++i) {
        const TDeviceInfo& device = devices.GetItem(i);
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdString(DeviceModelText(registry, device)));
        // The device's own texts are Windows-1251 bytes.
        item->setText(1, QString::fromStdString(
                             Cp1251ToUtf8(device.ModelLetters + device.ModelNumber)));
        item->setText(2, QString::fromStdString(
                             DeviceVersionText(device.FirmwareMajor, device.FirmwareMinor)));
        // Each row keeps its device's index in the list, so the selection maps back to the device
        // without relying on row order.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    }
    if (list_->topLevelItemCount() > 0) {
        // The first device starts out selected, so Ok works without a click.
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    // Ok closes only with a device selected.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSelectDevice::TakeSelection);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectDevice::TakeSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

TDeviceInfo* TfrmSelectDevice::SelectedDevice() const {
    const QTreeWidgetItem* item = list_->currentItem();
    // A current row that is not selected, for example one the user deselected, counts as no
    // choice.
    if (item == nullptr || !item->isSelected()) {
        return nullptr;
    }
    return &devices_.GetItem(item->data(0, Qt::UserRole).toULongLong());
}

void TfrmSelectDevice::TakeSelection() {
    // With nothing selected, Ok and a double click leave the dialog open.
    if (SelectedDevice() != nullptr) {
        accept();
    }
}

}  // namespace zt
