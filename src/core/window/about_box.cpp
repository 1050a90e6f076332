/*
 * Builds the modal about box as one column: the cached start-up picture when it loads, a text
 * block with the name, version, web address and support mail, and an OK button that accepts the
 * dialog.
 */
#include "about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "base/options.h"
#include "img_manager.h"
#include "splash.h"

namespace zt {

TfrmAboutBox::TfrmAboutBox(TImageManager& images, const TOptionsBatch& options, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("ZEPTOOL"));
    auto* layout = new QVBoxLayout(this);
    // The cache keeps the picture, so it is never freed here; a missing picture leaves its row
    // out.
    if (const QImage* image = images.GetImage(QStringLiteral("splashlogo_jpg"))) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(*image));
        layout->addWidget(picture);
    }
    auto* text = new QLabel;
    // Plain text, so the addresses from the options are shown as typed and never read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setText(QStringLiteral("Kovra ZEPTOOL %1\n%2\n%3")
                      .arg(QString::fromLatin1(TfrmSplash::kVersion),
                           QString::fromStdString(options.WebAddress),
                           QString::fromStdString(options.SupportMail)));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace zt
