// Draws the program's own pictures into resources/. Run it once after changing a drawing and
// commit the files it writes:
//   zeptool-artwork <repository>/resources
// In kvrdata/, names ending in _JPG are written as JPEG, the others as Windows bitmaps, because
// the picture cache decodes them by that rule. The menu pictures go to menu/ as PNG, each also
// at double density ("@2x"), which Qt picks on such screens; so do the module dialogs' button
// pictures to buttons/. The program's icon goes to icon/ at several sizes.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <vector>

#include "button_pictures.h"
#include "menu_pictures.h"
#include "module_pictures.h"

namespace {

// Canvas images are RGB32 and have no alpha, so a key colour marks the parts to be cut away
// instead of transparency.
const QColor kKeyColour(255, 0, 255);  // fuchsia: cut away from shaped windows and icons

QImage Canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Keys form an 8 × 4 grid inside a 4-unit border, each inset by 1 unit on every side; for the
// splash's 220 × 80 area, a cell is (220 − 8) / 8 = 26.5 by (80 − 8) / 4 = 18, so a key is 24.5 ×
// 16.
void DrawKeyboard(QPainter& p, const QRectF& area) {
    p.setPen(QPen(QColor(40, 40, 48), 1.5));
    p.setBrush(QColor(210, 214, 222));
    p.drawRoundedRect(area, 4, 4);
    const int columns = 8;
    const int rows = 4;
    const double cellW = (area.width() - 8) / columns;
    const double cellH = (area.height() - 8) / rows;
    p.setBrush(QColor(250, 250, 252));
    p.setPen(QPen(QColor(90, 96, 110), 1));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            p.drawRoundedRect(QRectF(area.left() + 4 + column * cellW + 1,
                                     area.top() + 4 + row * cellH + 1, cellW - 2, cellH - 2),
                              1.5, 1.5);
        }
    }
}

QImage Splash() {
    QImage image = Canvas(320, 240, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(6, 18, 40));
    p.fillRect(image.rect(), sky);
    // save/restore confines the translation and the −8° rotation to the keyboard; its area is
    // centred on the origin, so it turns about (160, 130) while the text that follows stays level.
    p.save();
    p.translate(160, 130);
    p.rotate(-8);
    DrawKeyboard(p, QRectF(-110, -40, 220, 80));
    p.restore();
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(38);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(235, 240, 250));
    p.drawText(QRect(0, 14, 320, 50), Qt::AlignCenter, QStringLiteral("ZEPTOOL"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(12);
    p.setFont(subtitle);
    p.setPen(QColor(170, 195, 230));
    p.drawText(QRect(0, 58, 320, 20), Qt::AlignCenter,
               QStringLiteral("Kovra POS peripherals configurator"));
    return image;
}

QImage Search() {
    QImage image = Canvas(55, 81, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The handle is drawn after the keyboard, so it overlaps the keyboard's top edge, and before
    // the lens, so the lens covers the handle's inner end.
    DrawKeyboard(p, QRectF(3, 44, 49, 30));
    p.setPen(QPen(QColor(60, 60, 70), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(34, 34), QPointF(46, 48));
    p.setPen(QPen(QColor(30, 80, 160), 3));
    p.setBrush(QColor(200, 225, 255, 160));
    p.drawEllipse(QPointF(24, 22), 13, 13);
    return image;
}

QImage Ps2Icon() {
    QImage image = Canvas(16, 16, kKeyColour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 30, 90), 1));
    p.setBrush(QColor(150, 90, 200));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QPointF& pin : {QPointF(5, 6), QPointF(11, 6), QPointF(4, 9.5), QPointF(12, 9.5),
                               QPointF(6, 12), QPointF(10, 12)}) {
        p.drawEllipse(pin, 1.0, 1.0);
    }
    p.drawRect(QRectF(7, 3, 2, 3));
    return image;
}

QImage UsbIcon() {
    QImage image = Canvas(16, 16, kKeyColour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1.4));
    p.drawLine(QPointF(8, 15), QPointF(8, 3));
    p.drawLine(QPointF(8, 11), QPointF(4, 8));
    p.drawLine(QPointF(4, 8), QPointF(4, 6));
    p.drawLine(QPointF(8, 9), QPointF(12, 6));
    p.drawLine(QPointF(12, 6), QPointF(12, 5));
    p.setBrush(QColor(20, 20, 20));
    p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(6, 3.5), QPointF(10, 3.5)}));
    p.drawEllipse(QPointF(4, 5), 1.3, 1.3);
    p.drawRect(QRectF(11, 3.5, 2, 2));
    p.drawEllipse(QPointF(8, 14), 1.6, 1.6);
    return image;
}

QImage SerialIcon() {
    QImage image = Canvas(16, 16, kKeyColour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(170, 175, 185));
    // The trapezoid outlines the connector shell, with five pins in the upper row and four in the
    // lower row, offset by half a pitch.
    p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(15, 4), QPointF(13, 12), QPointF(3, 12)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(3.5 + i * 2.25, 6.5), 0.8, 0.8);
    }
    for (int i = 0; i < 4; ++i) {
        p.drawEllipse(QPointF(4.6 + i * 2.25, 9.5), 0.8, 0.8);
    }
    return image;
}

// The search window's background: a rounded panel on the key colour, which the window cuts
// away, so that the window takes the panel's outline.
QImage SearchWindowBackground() {
    QImage image = Canvas(186, 120, kKeyColour);
    QPainter p(&image);
    // Without antialiasing, the panel's outline pixels are either the key colour or the panel's
    // own colours, with no blends of the two.
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient panel(0, 0, 186, 120);
    panel.setColorAt(0, QColor(228, 234, 244));
    panel.setColorAt(1, QColor(176, 190, 214));
    p.setBrush(panel);
    p.setPen(QPen(QColor(70, 90, 130), 2));
    p.drawRoundedRect(QRectF(1, 1, 184, 118), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRect(5, 19, 57, 83));
    return image;
}

bool WriteProgramPictures(const QDir& folder) {
    // Each name's suffix decides the file format below; the file itself is written under that name
    // with no extension added.
    std::vector<NamedPicture> pictures = {
        {"SPLASHLOGO_JPG", Splash}, {"SEARCH_JPG", Search},  {"PS2_BMP", Ps2Icon},
        {"USB_BMP", UsbIcon},       {"RS485_BMP", SerialIcon}, {"FPBACK_BMP", SearchWindowBackground},
    };
    // The module pictures are moved out of the returned temporary vector and appended after the
    // program's own.
    for (NamedPicture& picture : ModulePictures()) {
        pictures.push_back(std::move(picture));
    }
    for (const NamedPicture& picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        // For example, "SEARCH_JPG" is saved as JPEG and "PS2_BMP" as a bitmap. The first failed
        // save stops the loop, so the pictures after it are not written.
        const char* format = name.endsWith(QStringLiteral("_JPG")) ? "JPG" : "BMP";
        if (!picture.draw().save(folder.filePath(name), format, 92)) {
            std::fprintf(stderr, "cannot write %s\n", picture.name);
            return false;
        }
    }
    return true;
}

bool WritePictureList(const QDir& folder, const std::vector<MenuPicture>& list) {
    for (const MenuPicture& picture : list) {
        const QString name = QString::fromLatin1(picture.fileName);
        if (!RenderMenuPicture(picture, 1).save(folder.filePath(name + QStringLiteral(".png"))) ||
            !RenderMenuPicture(picture, 2).save(folder.filePath(name + QStringLiteral("@2x.png")))) {
            std::fprintf(stderr, "cannot write %s\n", picture.fileName);
            return false;
        }
    }
    return true;
}

// The program's icon at the sizes desktops ask for.
bool WriteProgramIcons(const QDir& folder) {
    // For example, size 48 gives zeptool-48.png.
    for (const int size : {16, 32, 48, 64, 128}) {
        const QString name = QStringLiteral("zeptool-%1.png").arg(size);
        if (!RenderProgramIcon(size).save(folder.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object is created, since that is when the platform is chosen;
    // unlike the tests' main, this overrides any platform already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeptool-artwork <resources folder>\n");
        return 2;
    }
    // No folders are created here; if a subfolder is missing, the first save into it fails and
    // main returns 1.
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QDir kvrdata(resources.filePath(QStringLiteral("kvrdata")));
    const QDir menu(resources.filePath(QStringLiteral("menu")));
    const QDir buttons(resources.filePath(QStringLiteral("buttons")));
    const QDir icon(resources.filePath(QStringLiteral("icon")));
    // && short-circuits, so once one group fails, the groups after it are not written.
    return WriteProgramPictures(kvrdata) && WritePictureList(menu, MenuPictures()) &&
                   WritePictureList(buttons, ButtonPictures()) && WriteProgramIcons(icon)
               ? 0
               : 1;
}
