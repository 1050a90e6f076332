#include "SelectProjectForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    resize(412, 308);
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddNodes(nullptr, tree);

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
