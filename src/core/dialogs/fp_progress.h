#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace zt {

// The small borderless search progress window: a picture, a comment, a thin bar and a
// tall Cancel button. The caller keeps control: it updates the window, pumps events and
// reads the Cancel flag.
class TfrmFPProgress : public QWidget {
    Q_OBJECT
public:
    // background: the window's picture; its top-left pixel's colour is cut away from the
    // window's shape. An empty image gives a plain rectangular window.
    explicit TfrmFPProgress(const QImage& background, QWidget* parent = nullptr);

    static void RegisterTexts();

    // Shows the window with a cleared Cancel flag, comment and picture.
    void ShowProgress();
    void SetPicture(const QImage* picture);
    void ClearPicture();
    void SetComment(const QString& comment);
    void SetProgress(int position, int maximum);
    bool Cancelled() const { return cancelled_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BelongToModalDialog();

    QLabel* background_;
    QLabel* picture_;
    QLabel* comment_;
    QProgressBar* bar_;
    QToolButton* cancel_;
    bool cancelled_ = false;
};

// The window's outline: every horizontal run of pixels that have exactly the colour of the
// top-left pixel is cut from the picture's rectangle.
QRegion ShapeFromKeyColour(const QImage& picture);

}  // namespace zt
