// The title rule on dialogs whose layout fixes their size: such a layout sets the dialog's size
// from its contents every time it lays them out, so the rule has to reach the layout.

#include "core/dialogs/dialog_title_fit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace zt {
namespace {

// A dialog with two short labels under a long title, laid out by the layout made for it.
std::unique_ptr<QDialog> ShortDialog(const std::function<QLayout*(QDialog&)>& makeLayout) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QStringLiteral("A title much wider than anything the dialog holds"));
    QLayout* layout = makeLayout(*dialog);
    layout->addWidget(new QLabel(QStringLiteral("Rate")));
    layout->addWidget(new QLabel(QStringLiteral("Delay")));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return dialog;
}

TEST(DialogTitleFitTest, ADialogOfFixedSizeGrowsToItsTitleAndStaysSoAndAsHigh) {
    struct Case {
        const char* name;
        std::function<QLayout*(QDialog&)> makeLayout;
    };
    const Case cases[] = {
        {"a column", [](QDialog& dialog) { return new QVBoxLayout(&dialog); }},
        {"a grid", [](QDialog& dialog) { return new QGridLayout(&dialog); }},
    };
    TDialogTitleFit fit;
    QCoreApplication::instance()->installEventFilter(&fit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = ShortDialog(c.makeLayout);
        dialog->adjustSize();
        const QSize contents = dialog->size();
        ASSERT_LT(contents.width(), TitleBarWidth(*dialog));

        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_GE(dialog->width(), TitleBarWidth(*dialog));
        EXPECT_EQ(dialog->height(), contents.height());
        // A text that changes lays the dialog out again.
        dialog->findChild<QLabel*>()->setText(QStringLiteral("Period"));
        QCoreApplication::processEvents();
        EXPECT_GE(dialog->width(), TitleBarWidth(*dialog));
        // Shown again, it neither shrinks nor grows.
        const int width = dialog->width();
        dialog->hide();
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->width(), width);
    }
    QCoreApplication::instance()->removeEventFilter(&fit);
}

}  // namespace
}  // namespace zt
