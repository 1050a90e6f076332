#pragma once

#include <QDialog>
#include <vector>

#include "project_tree.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zt {

class TProjectInfo;

// The new-project dialog: the catalogue as a tree of families, groups and models. Ok takes
// the selected model; a double click or Enter only opens and closes branches, and opening one
// branch closes every other except the one it lies in.
class TfrmSelectProject final : public QDialog {
    Q_OBJECT
  public:
    static void RegisterTexts();
    // The dialog's size when every caption fits it.
    static constexpr int kWidth = 412;
    static constexpr int kHeight = 308;

    TfrmSelectProject(const std::vector<ProjectTreeNode>& tree, QWidget* parent = nullptr);

    // The model of the selected leaf; none while a heading or nothing is selected.
    TProjectInfo* SelectedRow() const;
    QTreeWidget& Tree() const { return *tree_; }
    QPushButton& OkButton() const { return *ok_; }

  private:
    void FitWidestCaption();
    void AddNodes(QTreeWidgetItem* parent, const std::vector<ProjectTreeNode>& nodes);
    void CollapseOtherBranches(QTreeWidgetItem* expanded);

    QTreeWidget* tree_;
    QPushButton* ok_;
};

}  // namespace zt
