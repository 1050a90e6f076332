/*
 * Returns the shared picture colours for a colour depth: the lighter set above 15 bits per pixel,
 * the darker set otherwise.
 */
#include "picture/colours.h"

namespace zt {

TPictureColours ChoosePictureColours(int bitsPerPixel) {
    // A depth of 16 bits already takes the first set, while 15 or 8 take the second.
    if (bitsPerPixel > 15) {
        return {QColor(176, 176, 176), QColor(208, 208, 208), QColor(240, 240, 240),
                QColor(0, 0, 255), QColor(224, 224, 255)};
    }
    return {QColor(128, 128, 128), QColor(192, 192, 192), QColor(255, 255, 255), QColor(0, 0, 255),
            QColor(255, 255, 0)};
}

}  // namespace zt
