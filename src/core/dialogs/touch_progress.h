#pragma once

#include "fp_progress.h"

namespace zt {

// The touch-memory reader's progress window: the search progress window's twin (the same
// picture, comment, bar and tall Cancel button at the same places, the same shape), with an
// instance and a Cancel flag of its own and its own caption.
class TfrmTouchProgress final : public TfrmFPProgress {
    Q_OBJECT
  public:
    explicit TfrmTouchProgress(const QImage& background, QWidget* parent = nullptr);

    static void RegisterTexts();
};

}  // namespace zt
