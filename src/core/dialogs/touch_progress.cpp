/*
 * Registers the touch-memory progress window's caption once and gives each such window, otherwise
 * built as the search progress window, that caption.
 */
#include "touch_progress.h"

#include "base/languages.h"

namespace zt {
namespace {

int captionId = -1;

}  // namespace

void TfrmTouchProgress::RegisterTexts() {
    captionId = RegisterText("Working....", "Выполняется...");
}

TfrmTouchProgress::TfrmTouchProgress(const QImage& background, QWidget* parent)
    : TfrmFPProgress(background, parent) {
    setWindowTitle(QString::fromStdString(Text(captionId)));
}

}  // namespace zt
