#pragma once

#include <QObject>
#include <QPoint>

class QCheckBox;
class QWidget;

namespace zt {

class TCustomAsciiCaptureEdit;
class TRS232_Capture;
class TRS232_LinkLayer;
class UiServices;

// The "Data from COM port" check box of the character editors: checking it lets the user
// choose a serial port and starts the program's character capture on it, whose bytes go into
// whichever of the form's edits has the focus; unchecking it, or the form going away, stops
// the capture. The box shows whether the capture runs: a port that cannot be chosen or
// opened, or a capture that stops by itself, leaves it unchecked. An edit that typing or its
// menu finds full tells the user the same as a capture that fills it.
class TPortCaptureSwitch final : public QObject {
    Q_OBJECT
  public:
    // Puts the box on the form at a place. capture and link: none when the program has no
    // character capture (the box is then disabled). The bytes go into whichever of the two
    // edits has the focus.
    TPortCaptureSwitch(QWidget& form, QPoint place, TRS232_Capture* capture, TRS232_LinkLayer* link,
                       UiServices& ui, TCustomAsciiCaptureEdit& first,
                       TCustomAsciiCaptureEdit& second);

    QCheckBox& Box() const { return box_; }
    ~TPortCaptureSwitch() override;

    // Stops a capture that this form started and unchecks the box (the form is hidden).
    void Stop();

  private:
    void Toggled(bool checked);
    // Whether the running capture is this form's.
    bool Owns() const;

    QCheckBox& box_;  // owned by the form
    TRS232_Capture* capture_;
    TRS232_LinkLayer* link_;
    UiServices& ui_;
    TCustomAsciiCaptureEdit& first_;
    TCustomAsciiCaptureEdit& second_;
    bool started_ = false;
    // The capture's callbacks were last set by this switch.
    bool bound_ = false;
};

}  // namespace zt
