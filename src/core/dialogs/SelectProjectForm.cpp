#include "SelectProjectForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/languages.h"
#include "base/sharedstrings.h"

namespace zt {
namespace {

int captionText = -1;

constexpr int kRowRole = Qt::UserRole;

// The items from the top of the tree down to this one's parent.
bool IsAncestorOf(const QTreeWidgetItem* candidate, const QTreeWidgetItem* item) {
    for (const QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) {
        if (up == candidate) {
            return true;
        }
    }
    return false;
}

// The width the item and the items under it need, each at its depth in the tree.
int WidestCaption(const QTreeWidgetItem& item, const QFontMetrics& font, int indent, int depth) {
    int widest = indent * (depth + 1) + font.horizontalAdvance(item.text(0));
    for (int i = 0; i < item.childCount(); ++i) {
        widest = std::max(widest, WidestCaption(*item.child(i), font, indent, depth + 1));
    }
    return widest;
}

void CollapseWithChildren(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        CollapseWithChildren(item->child(i));
    }
    item->setExpanded(false);
}

}  // namespace

void TfrmSelectProject::RegisterTexts() {
    captionText = RegisterText("Create new project", "Создание нового проекта");
}

TfrmSelectProject::TfrmSelectProject(const std::vector<ProjectTreeNode>& tree, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget), ok_(new QPushButton(QStringLiteral("&Ok"))) {
    setWindowTitle(QString::fromStdString(Text(captionText)));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddNodes(nullptr, tree);
    FitWidestCaption();

    auto* cancel = new QPushButton(QString::fromStdString("&" + SharedText(Shared::Cancel)));
    // Enter in the tree must not choose a model: no button is the default.
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, [this] {
        if (SelectedRow() != nullptr) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this] { ok_->setEnabled(SelectedRow() != nullptr); });
    connect(tree_, &QTreeWidget::itemExpanded, this, &TfrmSelectProject::CollapseOtherBranches);
    ok_->setEnabled(false);
}

void TfrmSelectProject::AddNodes(QTreeWidgetItem* parent, const std::vector<ProjectTreeNode>& nodes) {
    for (const ProjectTreeNode& node : nodes) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, QString::fromStdString(node.caption));
        if (node.row != nullptr) {
            item->setData(0, kRowRole, QVariant::fromValue(static_cast<void*>(node.row)));
        }
        AddNodes(item, node.children);
    }
}

void TfrmSelectProject::FitWidestCaption() {
    // The dialog grows to show the longest model caption whole (the Russian ones are long),
    // within the screen; where the screen is too narrow, the tree scrolls sideways.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    int widest = 0;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        widest = std::max(widest, WidestCaption(*tree_->topLevelItem(i), tree_->fontMetrics(),
                                                tree_->indentation(), 0));
    }
    // The tree's frame, the item margins, the vertical scroll bar and the dialog's margins.
    const int wanted = widest + 2 * tree_->frameWidth() + 16 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : wanted;
    resize(std::clamp(wanted, kWidth, std::max(kWidth, room)), kHeight);
}

TProjectInfo* TfrmSelectProject::SelectedRow() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr || item->childCount() > 0) {
        return nullptr;
    }
    return static_cast<TProjectInfo*>(item->data(0, kRowRole).value<void*>());
}

void TfrmSelectProject::CollapseOtherBranches(QTreeWidgetItem* expanded) {
    // Collapsing sends no expansion signal, so this does not recurse.
    const QSignalBlocker quiet(tree_);
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        if (top == expanded || IsAncestorOf(top, expanded)) {
            for (int j = 0; j < top->childCount(); ++j) {
                QTreeWidgetItem* child = top->child(j);
                if (child != expanded && !IsAncestorOf(child, expanded)) {
                    CollapseWithChildren(child);
                }
            }
            continue;
        }
        CollapseWithChildren(top);
    }
}

}  // namespace zt
