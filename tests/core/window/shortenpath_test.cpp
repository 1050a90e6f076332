/*
 * Checks ShortenPath against a bound of 40 characters. Paths of up to 40 stay as they are; longer
 * ones lose whole folder levels, which are replaced by "..". When even "/../" plus the file name
 * is too long, the name is cut and ends in "...".
 */
#include "core/window/shortenpath.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ShortenPathTest, KeepsShortPathsAndDropsWholeFolderLevels) {
    struct Row {
        QString path;
        QString shortened;
    };
    // Row 4 keeps its first folder: "/aaaaaaaaa/../a_long_file_name_12345.kdf" is exactly 40. In
    // row 5 that folder has ten letters, which would make 41, so it goes too. The last row's 37
    // characters plus "..." make 40.
    const Row rows[] = {
        {QStringLiteral("/home/user/projects/keyboards/abc.kdf"),  // 38: unchanged
         QStringLiteral("/home/user/projects/keyboards/abc.kdf")},
        {QStringLiteral("/home/user/projects/keyboards/abcd1.kdf"),  // exactly 40
         QStringLiteral("/home/user/projects/keyboards/abcd1.kdf")},
        {QStringLiteral("/home/user/projects/keyboards/abcdef1.kdf"),  // 41: one level goes
         QStringLiteral("/home/user/projects/../abcdef1.kdf")},
        {QStringLiteral("/aaaaaaaaa/bbbbbbbbb/ccccccccc/a_long_file_name_12345.kdf"),
         QStringLiteral("/aaaaaaaaa/../a_long_file_name_12345.kdf")},
        {QStringLiteral("/aaaaaaaaaa/bbbbbbbbb/cccccccc/a_long_file_name_12345.kdf"),
         QStringLiteral("/../a_long_file_name_12345.kdf")},
        {QStringLiteral("/x/a_very_long_file_name_that_never_fits_anyway.kdf"),
         QStringLiteral("/../a_very_long_file_name_that_never_...")},
    };
    for (const Row& row : rows) {
        const QString result = ShortenPath(row.path);
        EXPECT_EQ(result.toStdString(), row.shortened.toStdString());
        // Whatever the path, the result never passes the bound.
        EXPECT_LE(result.size(), 40);
    }
}

}  // namespace
}  // namespace zt
