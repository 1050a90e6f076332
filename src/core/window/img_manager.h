#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <memory>

namespace zt {

// The cache of the pictures the program carries in its resources (":/kvrdata/<NAME>").
// A name ending in "_JPG" is decoded as JPEG, any other as a Windows bitmap. Pictures stay
// owned by the cache for the whole run: callers draw or copy them, never free them.
class TImageManager {
public:
    // Resources are looked up under prefix + upper-case name; tests point it elsewhere.
    explicit TImageManager(QString resourcePrefix = QStringLiteral(":/kvrdata/"));

    // The picture of that name (case does not matter), or nullptr when the name has four
    // characters or fewer, or the resource is missing or cannot be decoded. A failure is
    // not cached, and nothing is shown to the user.
    const QImage* GetImage(const QString& name);

    // The picture of that name decoded straight at the given size, not cached: for a picture
    // shown once at a size of its own. A null image where GetImage gives nullptr. Safe on any
    // thread once the application object exists.
    QImage DecodeAtSize(const QString& name, const QSize& size) const;

private:
    QString prefix_;
    std::map<QString, std::unique_ptr<QImage>> cache_;
};

}  // namespace zt
