// What the key-label editor's boxes offer.

#include "labels/labelEditorValues.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace zt::testing {
namespace {

TEST(LabelEditorValuesTest, OnlyFontsALabelCanNameAreOffered) {
    const QString longest(255, QLatin1Char('N'));
    const QStringList families = {
        QStringLiteral("DejaVu Sans"),
        QString::fromUtf8("Шрифт Кириллица"),  // Windows-1251 holds Cyrillic
        QString::fromUtf8("文泉驿正黑"),       // no Windows-1251 form
        QString::fromUtf8("Font ★"),           // nor has this star
        longest,                               // 255 bytes: the most a length byte carries
        longest + QLatin1Char('N'),
    };
    EXPECT_EQ(OfferedLabelFontNames(families), (QStringList{families[0], families[1], longest}));
}

TEST(LabelEditorValuesTest, FamiliesOfSeveralFoundriesAreOfferedOnceByTheirPlainName) {
    const QStringList families = {
        QStringLiteral("Nimbus Roman [UKWN]"),
        QStringLiteral("Nimbus Roman [urw]"),
        QStringLiteral("P052 [urw]"),
        QStringLiteral("P052"),
        QStringLiteral("Font [Beta] Sans"),  // brackets inside a name are the name's own
        QStringLiteral("[Square]"),
    };
    EXPECT_EQ(OfferedLabelFontNames(families).join(QLatin1Char('|')).toStdString(),
              "Nimbus Roman|P052|Font [Beta] Sans|[Square]");
}

TEST(LabelEditorValuesTest, ThePaletteHoldsWindowsColourValues) {
    EXPECT_EQ(PaletteColour(2), 0x0000FFu);   // RGB FF0000, red
    EXPECT_EQ(PaletteColour(26), 0xFF0000u);  // RGB 0000FF, blue
    EXPECT_EQ(PaletteColour(9), 0x99CCFFu);   // RGB FFCC99
    EXPECT_EQ(PaletteColour(39), 0xFFFFFFu);
}

}  // namespace
}  // namespace zt::testing
