#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

namespace zt {

// The users tab of the fingerprint and touch-memory dialogs: the list of the users' names with
// Add, Edit and Remove. The dialog owns the users; the page asks it through its actions and
// keeps the list in step with what they answer.
class TUserListPage final : public QWidget {
  public:
    struct Actions {
        // Makes a user and edits it: its name when the user confirmed it (the dialog then
        // holds it at the end of its list), none when the user was dropped.
        std::function<std::optional<QString>()> add;
        // Edits the user at the index: its name when confirmed, none when left as it was.
        std::function<std::optional<QString>(int index)> edit;
        std::function<void(int index)> remove;
    };

    explicit TUserListPage(Actions actions, QWidget* parent = nullptr);

    // Shows the names, the first one selected.
    void ShowUsers(const QStringList& names);

    QListWidget& List() const { return *list_; }
    QPushButton& AddButton() const { return *add_; }
    QPushButton& EditButton() const { return *edit_; }
    QPushButton& RemoveButton() const { return *remove_; }

  private:
    // The line chosen, or -1 when no line is selected.
    int SelectedLine() const;
    void Add();
    void Edit();
    void Remove();
    void EnableButtons();

    Actions actions_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* remove_;
};

}  // namespace zt
