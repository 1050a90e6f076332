#include "img_manager.h"

#include <QFile>
#include <QImageReader>

#include "jpeg_scaled_decode.h"

namespace zt {
namespace {

// The format follows the name, never the content, as the resources were made that way.
bool IsJpegName(const QString& key) {
    return key.endsWith(QStringLiteral("_JPG"));
}

const char* FormatOfName(const QString& key) {
    return IsJpegName(key) ? "JPG" : "BMP";
}

bool IsPictureName(const QString& key) {
    return key.size() > 4;
}

}  // namespace

TImageManager::TImageManager(QString resourcePrefix) : prefix_(std::move(resourcePrefix)) {}

const QImage* TImageManager::GetImage(const QString& name) {
    const QString key = name.toUpper();
    if (!IsPictureName(key)) {
        return nullptr;
    }
    if (const auto found = cache_.find(key); found != cache_.end()) {
        return found->second.get();
    }
    auto image = std::make_unique<QImage>();
    if (!image->load(prefix_ + key, FormatOfName(key)) || image->isNull()) {
        return nullptr;
    }
    return cache_.emplace(key, std::move(image)).first->second.get();
}

QImage TImageManager::DecodeAtSize(const QString& name, const QSize& size) const {
    const QString key = name.toUpper();
    if (!IsPictureName(key)) {
        return {};
    }
    if (IsJpegName(key)) {
        // libjpeg scales while it decodes, which costs less than decoding in full and scaling
        // afterwards, and needs no plug-in: the splash's picture is decoded this way while
        // the program's units start.
        QFile file(prefix_ + key);
        return file.open(QIODevice::ReadOnly) ? DecodeJpegAtSize(file.readAll(), size) : QImage();
    }
    QImageReader reader(prefix_ + key, FormatOfName(key));
    reader.setScaledSize(size);
    return reader.read();
}

}  // namespace zt
