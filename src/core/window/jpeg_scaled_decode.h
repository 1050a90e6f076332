#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace zt {

// A JPEG decoded straight at the given size: libjpeg scales while it decodes (by eighths), the
// rest is a smooth scale of the already small picture. Needs no Qt plug-in and no application
// object, so it may run on any thread. A null image when the bytes are not a JPEG it can read.
QImage DecodeJpegAtSize(const QByteArray& bytes, const QSize& size);

}  // namespace zt
