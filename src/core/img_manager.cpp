#include "core/img_manager.h"

namespace zt {

TImageManager::TImageManager(QString resourcePrefix) : prefix_(std::move(resourcePrefix)) {}

const QImage* TImageManager::GetImage(const QString& name) {
    const QString key = name.toUpper();
    if (key.size() <= 4) {
        return nullptr;
    }
    if (const auto found = cache_.find(key); found != cache_.end()) {
        return found->second.get();
    }
    // The format follows the name, never the content, as the resources were made that way.
    const char* format = key.endsWith(QStringLiteral("_JPG")) ? "JPG" : "BMP";
    auto image = std::make_unique<QImage>();
    if (!image->load(prefix_ + key, format) || image->isNull()) {
        return nullptr;
    }
    return cache_.emplace(key, std::move(image)).first->second.get();
}

}  // namespace zt
