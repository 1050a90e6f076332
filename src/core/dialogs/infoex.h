#pragma once

#include <QDialog>

class QTreeWidget;

namespace zt {

class TValueStringList;

// The device information window: each name in bold with its value beneath it, every branch
// open.
class TfrmInfoEx final : public QDialog {
    Q_OBJECT
  public:
    static void RegisterTexts();

    explicit TfrmInfoEx(const TValueStringList& lines, QWidget* parent = nullptr);

    QTreeWidget& Tree() const { return *tree_; }

  private:
    QTreeWidget* tree_;
};

}  // namespace zt
