#pragma once

#include <QDialog>
#include <string>

class QTreeWidget;

namespace zt {

class TDeviceInfo;
class TDeviceInfoList;
class TProjectRegistry;

// "2.05", "2.12": the minor number with two digits.
std::string DeviceVersionText(int major, int minor);
// The model of a detected device: its catalogue row's caption, or the unrecognised mark with
// the protocol and the device type id in upper-case hexadecimal of at least three digits.
std::string DeviceModelText(const TProjectRegistry& registry, const TDeviceInfo& device);
// The device's type id as the information and the device list show it ("0A3").
std::string DeviceTypeIdText(int deviceTypeId);

// The device choice when a search found several devices: one row per device with its model,
// serial number and firmware version; the first row is selected. Ok or a double click takes
// the selected device.
class TfrmSelectDevice final : public QDialog {
    Q_OBJECT
  public:
    static void RegisterTexts();

    TfrmSelectDevice(const TProjectRegistry& registry, const TDeviceInfoList& devices,
                     QWidget* parent = nullptr);

    // The device of the selected row; none without a selection.
    TDeviceInfo* SelectedDevice() const;
    QTreeWidget& List() const { return *list_; }

  private:
    void TakeSelection();

    const TDeviceInfoList& devices_;
    QTreeWidget* list_;
};

}  // namespace zt
