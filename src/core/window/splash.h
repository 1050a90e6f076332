#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace zt {

// The start-up picture with the version and the maker's web address. It closes itself
// 2000 ms after it was created; its owner frees it.
class TfrmSplash final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLifetimeMs = 2000;
    static constexpr const char* kVersion = "v2.0.17.7";
    static constexpr QSize kSize{320, 240};
    static constexpr const char* kPictureName = "splashlogo_jpg";

    // `picture` is the picture of that name from the picture cache decoded at kSize (see
    // TImageManager::DecodeAtSize); it is made before the window so that start-up can decode
    // it on a thread of its own. A null picture leaves the window without it.
    TfrmSplash(const QImage& picture, const QString& webAddress);

    static void RegisterTexts() {}
};

}  // namespace zt
