#pragma once

#include <QDialog>
#include <vector>

#include "base/ui_services.h"

class QComboBox;

namespace zt {

// The RS485 port dialog: the serial port that the bus converter sits on.
class TfrmSelectComm485 final : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectComm485(QWidget* parent = nullptr);

    static void RegisterTexts();

    // Lists the ports and selects portIndex (out of range: the first).
    void Load(int portIndex, const std::vector<PortListEntry>& ports);
    // The port chosen; valid after Ok.
    int PortIndex() const { return portIndex_; }

    void accept() override;

    QComboBox* PortBox() const { return port_; }

  private:
    QComboBox* port_;
    int portIndex_ = 0;
};

}  // namespace zt
