#pragma once

#include <QDialog>
#include <vector>

#include "base/ui_services.h"

class QCheckBox;
class QComboBox;

namespace zt {

// The serial port dialog: port, baud rate (with "Autodetection" when the caller allows it),
// parity and whether the device takes its power from the RTS and DTR lines.
class TfrmSelectComm final : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectComm(QWidget* parent = nullptr);

    static void RegisterTexts();

    // Fills the lists for one showing. A value that no item has selects the first item.
    void Load(const SerialPortChoice& choice, bool allowAutodetection,
              const std::vector<PortListEntry>& ports);
    // The values chosen; valid after Ok.
    const SerialPortChoice& Choice() const { return choice_; }

    // Ok: stores the values and closes.
    void accept() override;

    QComboBox* PortBox() const { return port_; }
    QComboBox* BaudBox() const { return baud_; }
    QComboBox* ParityBox() const { return parity_; }
    QCheckBox* PoweredBox() const { return powered_; }

  private:
    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* parity_;
    QCheckBox* powered_;
    SerialPortChoice choice_;
};

}  // namespace zt
