/*
 * Builds the device information dialog from a TValueStringList. Each entry becomes a bold
 * top-level item with its value as its single child, and the tree is expanded so every value
 * shows. Ok is the only button.
 */
#include "infoex.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/languages.h"
#include "comm/dc_template.h"

namespace zt {
namespace {

int captionText = -1;

}  // namespace

void TfrmInfoEx::RegisterTexts() {
    captionText = RegisterText("Device's information", "Информация об устройстве");
}

TfrmInfoEx::TfrmInfoEx(const TValueStringList& lines, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget) {
    setWindowTitle(QString::fromStdString(Text(captionText)));
    // Adds a maximize button, so long values can be given more room than the 461x315 start size.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(461, 315);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each name and value are read at the same index; the entries appear in the list's order.
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        auto* name = new QTreeWidgetItem(tree_, {QString::fromStdString(lines.GetName(i))});
        QFont bold = name->font(0);
        bold.setBold(true);
        name->setFont(0, bold);
        new QTreeWidgetItem(name, {QString::fromStdString(lines.GetValue(i))});
    }
    tree_->expandAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // The button text is set to "Ok" in every language, instead of the label the platform would
    // supply.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
}

}  // namespace zt
