#pragma once

#include <QColor>

namespace zt {

// The five colours every picture shares, chosen once by the colour depth of the screen:
// soft greys and a pale blue hover on a true-colour screen, the plain VGA palette with a
// yellow hover on a screen of 15 bits per pixel or fewer.
struct TPictureColours {
    QColor Dark;
    QColor Mid;
    QColor Face;
    QColor Selected;
    QColor Hot;
};

TPictureColours ChoosePictureColours(int bitsPerPixel);

}  // namespace zt
