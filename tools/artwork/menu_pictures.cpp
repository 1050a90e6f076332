/*
 * Paints the menu command pictures and the program icon in code with QPainter. Each drawing
 * function paints one picture in a 16 x 16 unit space from the shared palette, some through the
 * sheet, spark and floppy helpers. MenuPictures pairs each function with its file name, and
 * RenderMenuPicture scales the painter so the same strokes fill a transparent image 16 times the
 * scale across. RenderProgramIcon works the same way in 64 units scaled to any size.
 */
#include "menu_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Edge of each menu picture in drawing units; RenderMenuPicture multiplies it by the scale, so
// scale 2 yields 32 x 32 pixels.
constexpr int kSize = 16;

// The palette is shared: kPaper, for one, fills the sheet, the floppy label, the folder's page,
// the key top and the grid, so changing a colour changes every picture that uses it.
const QColor kOutline(58, 62, 72);
const QColor kPaper(252, 252, 250);
const QColor kFold(206, 210, 218);
const QColor kSpark(246, 176, 30);
const QColor kFolderBack(214, 160, 46);
const QColor kFolderFront(250, 208, 96);
const QColor kFolderEdge(138, 96, 22);
const QColor kDisk(46, 88, 168);
const QColor kDiskEdge(22, 42, 96);
const QColor kShutter(206, 212, 222);
const QColor kKeyBody(186, 192, 204);
const QColor kLabelInk(30, 80, 170);
const QColor kPlug(84, 86, 96);
const QColor kPin(214, 178, 72);
const QColor kScreen(26, 34, 40);
const QColor kGlow(96, 236, 170);
const QColor kDimDot(46, 56, 62);
const QColor kGridLine(176, 184, 198);
const QColor kGridCell(60, 120, 210);
const QColor kArrow(40, 150, 70);
const QColor kArrowEdge(20, 90, 40);

void DrawSheet(QPainter& p) {
    // Outlines 1 unit wide lie on .5 coordinates so that at scale 1 each covers exactly one pixel
    // column or row, and at scale 2 exactly two.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    // The page's top-right corner is cut from (9.5, 1.5) to (13.5, 5.5); the fold triangle drawn
    // next lies inside the page along that cut and shares its two ends.
    p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(9.5, 1.5), QPointF(13.5, 5.5),
                             QPointF(13.5, 14.5), QPointF(3.5, 14.5)}));
    p.setBrush(kFold);
    p.drawPolygon(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 5.5), QPointF(13.5, 5.5)}));
}

// A four-pointed spark: something new.
void DrawSpark(QPainter& p, QPointF centre) {
    p.setPen(QPen(kSpark.darker(140), 0.6));
    p.setBrush(kSpark);
    // Tips lie 3.5 units out on the axes and the inner points at (±1, ±1), so the spark is 7 units
    // across.
    p.drawPolygon(
        QPolygonF({centre + QPointF(0, -3.5), centre + QPointF(1, -1), centre + QPointF(3.5, 0),
                   centre + QPointF(1, 1), centre + QPointF(0, 3.5), centre + QPointF(-1, 1),
                   centre + QPointF(-3.5, 0), centre + QPointF(-1, -1)}));
}

void DrawFloppy(QPainter& p) {
    p.setPen(QPen(kDiskEdge, 1));
    p.setBrush(kDisk);
    p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(12.5, 1.5), QPointF(14.5, 3.5),
                             QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
    p.setBrush(kShutter);
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kDiskEdge);
    p.drawRect(QRectF(9, 2.5, 1.5, 2.5));
    p.setPen(QPen(kDiskEdge, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(QPen(kFold, 1));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

void New(QPainter& p) {
    DrawSheet(p);
    // Drawn after the sheet so it lies over its top-left corner: with centre (4, 4.5) the tips
    // reach x 0.5 to 7.5 and y 1 to 8.
    DrawSpark(p, QPointF(4, 4.5));
}

void Open(QPainter& p) {
    p.setPen(QPen(kFolderEdge, 1));
    p.setBrush(kFolderBack);
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(6, 2.5), QPointF(7.5, 4.5),
                             QPointF(13.5, 4.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 5.5, 8, 5));
    // The front is drawn last and covers most of the page below y 7.5, so only about its top 2
    // units show; its upper edge reaches x 15.5, past the back's 13.5.
    p.setBrush(kFolderFront);
    p.drawPolygon(
        QPolygonF({QPointF(4, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

void Save(QPainter& p) {
    DrawFloppy(p);
}

void SaveAs(QPainter& p) {
    DrawFloppy(p);
    // A pencil across the label's corner: the same disk, written under another name.
    p.save();
    p.translate(12, 11);
    // Positive angles turn clockwise on screen, so the point (local +y) ends down-left of (12,
    // 11), near (9.7, 13.3) on the label, while the body runs up and to the right.
    p.rotate(45);
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kFolderFront);
    p.drawRect(QRectF(-1.6, -7, 3.2, 7));
    p.setBrush(kFold);
    p.drawPolygon(QPolygonF({QPointF(-1.6, 0), QPointF(1.6, 0), QPointF(0, 3.2)}));
    p.restore();
}

void KeyLabels(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kKeyBody);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(3.5, 2.5, 9, 9), 1, 1);
    // The letter on the key's top, drawn in strokes so that it needs no font.
    p.setPen(QPen(kLabelInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(5.5, 10), QPointF(8, 4), QPointF(10.5, 10)}));
    p.drawLine(QPointF(6.5, 8), QPointF(9.5, 8));
}

void Interface(QPainter& p) {
    p.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable(QPointF(8, 11));
    cable.cubicTo(QPointF(8, 15), QPointF(12, 13), QPointF(14.5, 15));
    p.drawPath(cable);
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kPin);
    p.drawRect(QRectF(5, 0.5, 1.6, 3));
    p.drawRect(QRectF(9.4, 0.5, 1.6, 3));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPlug);
    p.drawRoundedRect(QRectF(3.5, 3.5, 9, 5), 1, 1);
    p.drawPolygon(
        QPolygonF({QPointF(4.5, 8.5), QPointF(11.5, 8.5), QPointF(9.5, 11.5), QPointF(6.5, 11.5)}));
}

void Display(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kKeyBody);
    p.drawRect(QRectF(7, 10.5, 2, 3));
    p.drawRoundedRect(QRectF(3.5, 13.5, 9, 2), 1, 1);
    p.setBrush(kScreen);
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 8), 1.5, 1.5);
    // Two lines of glowing characters, as a customer display shows them; whole pixels, so
    // that they stay sharp at 16 x 16.
    p.setPen(Qt::NoPen);
    p.setBrush(kGlow);
    for (int column = 0; column < 4; ++column) {
        // Squares 2 wide at a pitch of 3 leave 1-unit gaps: x 2, 5, 8 and 11 in the upper row, 2
        // and 5 in the lower.
        p.drawRect(QRectF(2 + column * 3, 4, 2, 2));
    }
    for (int column = 0; column < 2; ++column) {
        p.drawRect(QRectF(2 + column * 3, 7, 2, 2));
    }
}

void Characters(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kScreen);
    p.drawRoundedRect(QRectF(1.5, 0.5, 12, 15), 1, 1);
    // A letter on a 5 x 7 dot matrix, lit dots and dark ones, one pixel each at 16 x 16.
    static constexpr const char* kLetter[] = {".###.", "#...#", "#...#", "#####",
                                              "#...#", "#...#", "#...#"};
    p.setPen(Qt::NoPen);
    // Dots are 1 unit at a pitch of 2, so the columns span x 3 to 12 and the rows y 2 to 15; each
    // row string needs at least five characters, and any character but '#' gives a dark dot.
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            p.setBrush(kLetter[row][column] == '#' ? kGlow : kDimDot);
            p.drawRect(QRectF(3 + column * 2, 2 + row * 2, 1, 1));
        }
    }
}

void ScreenSaverGrid(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // A picture on the grid's 3-pixel cells: a diagonal band.
    p.setBrush(kGridCell);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Lights the diagonal and the cell to its right; row 3 has no column 4, so seven of
            // the sixteen cells are filled.
            if (column == row || column == row + 1) {
                p.drawRect(QRectF(2 + column * 3, 2 + row * 3, 3, 3));
            }
        }
    }
    p.setPen(QPen(kGridLine, 1));
    for (int line = 1; line < 4; ++line) {
        // Lines at 5.5, 8.5 and 11.5 cover the first pixel column and row of cells 1 to 3, drawn
        // over the cells because they come after them.
        const double at = 2.5 + line * 3;
        p.drawLine(QPointF(at, 2), QPointF(at, 14));
        p.drawLine(QPointF(2, at), QPointF(14, at));
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
}

void FontUpload(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(
        {QPointF(1.5, 11.5), QPointF(1.5, 14.5), QPointF(14.5, 14.5), QPointF(14.5, 11.5)}));
    p.setPen(QPen(kArrowEdge, 1));
    p.setBrush(kArrow);
    // The tip at (8, 12.5) reaches past the tray's open top at y 11.5, so the arrow enters the
    // tray.
    p.drawPolygon(
        QPolygonF({QPointF(6, 0.5), QPointF(10, 0.5), QPointF(10, 6.5), QPointF(13.5, 6.5),
                   QPointF(8, 12.5), QPointF(2.5, 6.5), QPointF(6, 6.5)}));
}

// The project's data going down into the keyboard.
void Upload(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kKeyBody);
    p.drawRoundedRect(QRectF(0.5, 9.5, 15, 6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    for (int column = 0; column < 4; ++column) {
        p.drawRect(QRectF(2 + column * 3.25, 11, 2.25, 1.5));
        p.drawRect(QRectF(2 + column * 3.25, 13, 2.25, 1.5));
    }
    p.setPen(QPen(kArrowEdge, 1));
    p.setBrush(kArrow);
    p.drawPolygon(
        QPolygonF({QPointF(6, 0.5), QPointF(10, 0.5), QPointF(10, 4.5), QPointF(13, 4.5),
                   QPointF(8, 9), QPointF(3, 4.5), QPointF(6, 4.5)}));
}

}  // namespace

std::vector<MenuPicture> MenuPictures() {
    return {{"new", New},
            {"open", Open},
            {"save", Save},
            {"save_as", SaveAs},
            {"key_labels", KeyLabels},
            {"interface", Interface},
            {"display", Display},
            {"characters", Characters},
            {"screen_saver", ScreenSaverGrid},
            {"font_upload", FontUpload},
            {"upload", Upload}};
}

QImage RenderMenuPicture(const MenuPicture& picture, int scale) {
    // The scale sets both the image size and the painter's transform, so pen widths grow too: at 2
    // the 1-unit outlines become 2 pixels wide.
    QImage image(kSize * scale, kSize * scale, QImage::Format_ARGB32);
    // A new QImage holds uninitialised data, so the ground is cleared to transparent before
    // drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    picture.draw(painter);
    painter.end();
    return image;
}

QImage RenderProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in 64 units.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient ground(0, 0, 0, 64);
    ground.setColorAt(0, QColor(34, 84, 160));
    ground.setColorAt(1, QColor(14, 40, 92));
    p.setPen(QPen(QColor(10, 28, 66), 1.5));
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 11, 11);
    // The logo's tiles: cell (i, j) at 54 i, 54 j, each the outline (0,0) (50,0) (43,43) (0,50),
    // turned by -13 degrees about the grid's middle.
    p.translate(32, 32);
    p.rotate(-13);
    p.scale(0.27, 0.27);
    p.translate(-80, -80);
    p.setPen(QPen(QColor(14, 40, 92), 3));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QPointF corner(54 * i, 54 * j);
            // Only the middle tile takes the spark orange used in the menu pictures.
            p.setBrush(i == 1 && j == 1 ? QColor(246, 176, 30) : QColor(236, 242, 252));
            p.drawPolygon(QPolygonF({corner, corner + QPointF(50, 0), corner + QPointF(43, 43),
                                     corner + QPointF(0, 50)}));
        }
    }
    p.end();
    return image;
}
