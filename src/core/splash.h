#pragma once

#include <QWidget>

namespace zt {

class TImageManager;

// The start-up picture with the version and the maker's web address. It closes itself
// 2000 ms after it was created; its owner frees it.
class TfrmSplash final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLifetimeMs = 2000;
    static constexpr const char* kVersion = "v2.0.17.7";

    TfrmSplash(TImageManager& images, const QString& webAddress);

    static void RegisterTexts() {}
};

}  // namespace zt
