#include "jpeg_scaled_decode.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace zt {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// into the decoding function instead.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr /*info*/) {}

// The largest eighth-step reduction that still gives at least the asked size, so that the
// final scale only ever shrinks.
unsigned ScaleNumerator(const jpeg_decompress_struct& info, const QSize& size) {
    for (unsigned numerator = 1; numerator < 8; ++numerator) {
        if (info.image_width * numerator >= 8U * static_cast<unsigned>(size.width()) &&
            info.image_height * numerator >= 8U * static_cast<unsigned>(size.height())) {
            return numerator;
        }
    }
    return 8;
}

// Decodes into `image` (made here at the scaled size). Holds nothing with a destructor, as a
// long jump out of libjpeg skips them; `image` lives in the caller.
bool Decode(const QByteArray& bytes, const QSize& size, QImage& image) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.output_message = IgnoreMessage;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.scale_num = ScaleNumerator(info, size);
    info.scale_denom = 8;
    // Four bytes a pixel in the order QImage::Format_RGB32 keeps them in memory.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QImage DecodeJpegAtSize(const QByteArray& bytes, const QSize& size) {
    if (bytes.isEmpty() || size.isEmpty()) {
        return {};
    }
    QImage image;
    if (!Decode(bytes, size, image)) {
        return {};
    }
    if (image.size() == size) {
        return image;
    }
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace zt
