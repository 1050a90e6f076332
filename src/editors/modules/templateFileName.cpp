#include "templateFileName.h"

namespace zt {
namespace {

constexpr QChar kReplacement = QLatin1Char('_');

bool Unsafe(QChar c) {
    return c == QLatin1Char('/') || c.category() == QChar::Other_Control ||
           c.category() == QChar::Other_Format || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

}  // namespace

QString ProposedTemplateFileName(const QString& userName) {
    QString name = userName;
    for (QChar& c : name) {
        if (Unsafe(c)) {
            c = kReplacement;
        }
    }
    // A leading dot would hide the file, and "." or ".." would name a folder.
    for (QChar& c : name) {
        if (c != QLatin1Char('.')) {
            break;
        }
        c = kReplacement;
    }
    if (name.isEmpty()) {
        return {};
    }
    return name + QStringLiteral(".ft");
}

}  // namespace zt
