#pragma once

#include <QDialog>

#include "editors/display/fontUpload.h"

class QPushButton;

namespace zt {

// "Load Katakana and Slavonic fonts": one window for the RS232 and the USB displays, told
// apart by the link it serves. "Load file" asks for a font text file and loads it into a
// display found over that link; OK closes the window.
class TfrmFontLoad final : public QDialog {
    Q_OBJECT
  public:
    TfrmFontLoad(const TFontUploadServices& services, TFontUploadLink link,
                 QWidget* parent = nullptr);

    TFontUploadLink Link() const { return link_; }
    QPushButton& LoadButton() const { return *load_; }
    QPushButton& OkButton() const { return *ok_; }

  private:
    void LoadFile();

    TFontUploadServices services_;
    TFontUploadLink link_;
    QPushButton* load_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The window for the RS232 displays and for the USB displays, modal, destroyed when it closes.
void ShowFontLoad(const TFontUploadServices& services);
void ShowFontLoadUSB(const TFontUploadServices& services);

}  // namespace zt
