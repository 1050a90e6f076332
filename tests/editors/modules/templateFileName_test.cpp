// The file name proposed for a user's template: never a path, whatever the name holds.

#include "editors/modules/templateFileName.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Leading dots, slashes, control characters, DEL and U+200E each become '_'. "../../" thus gives
// "___.._", because only the dots at the very start are replaced. Other dots and Cyrillic letters
// stay, ".ft" is appended, and an empty name proposes an empty name, not ".ft".
TEST(TemplateFileNameTest, ANameNeverTurnsIntoAPath) {
    const struct {
        QString name;
        QString proposed;
    } cases[] = {
        {QStringLiteral("Ivanov"), QStringLiteral("Ivanov.ft")},
        {QStringLiteral("Иванов И.И."), QStringLiteral("Иванов И.И..ft")},
        {QStringLiteral("cashier/2"), QStringLiteral("cashier_2.ft")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("___.._etc_passwd.ft")},
        {QStringLiteral(".hidden"), QStringLiteral("_hidden.ft")},
        {QStringLiteral(".."), QStringLiteral("__.ft")},
        {QStringLiteral("tab\there\nnew\x7f"), QStringLiteral("tab_here_new_.ft")},
        {QStringLiteral("a\u200Eb"), QStringLiteral("a_b.ft")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProposedTemplateFileName(c.name).toStdString(), c.proposed.toStdString());
    }
}

}  // namespace
}  // namespace zt
