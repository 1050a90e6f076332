#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QListWidget;

namespace zt {

// One line of a pick list and the number it stands for.
struct PickLine {
    QString Text;
    int Object = 0;
};

// The pick list of the capture edits' Insert menu: a list of lines in a small stay-on-top
// dialog; double-clicking a line (or Enter on it) chooses it.
class TfrmSelectionList final : public QDialog {
    Q_OBJECT
  public:
    TfrmSelectionList(const std::vector<PickLine>& lines, QWidget* parent = nullptr);

    // The object number of the chosen line, or -1 when the dialog was closed otherwise.
    int Chosen() const { return chosen_; }

  private:
    QListWidget* list_;
    int chosen_ = -1;
};

// Shows the pick list modally over parent's window and answers the chosen object number, or
// -1 when nothing was chosen.
int ShowSelectionList(const std::vector<PickLine>& lines, QWidget* parent);

// How an edit asks the user to pick a line; tests answer in its place.
using SelectionPicker = std::function<int(const std::vector<PickLine>& lines)>;

}  // namespace zt
