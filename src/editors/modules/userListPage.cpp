/*
 * Lays out the users' list beside a column of Add, Edit and Remove, and passes each button to the
 * dialog's action, changing the list only as the action's answer says. Edit and Remove act on the
 * one selected line and do nothing without one. Edit and Remove are enabled whenever the list has
 * lines, whether or not a line is selected, and disabled when it is empty.
 */
#include "userListPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "editors/capture/captureTexts.h"

namespace zt {

TUserListPage::TUserListPage(Actions actions, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      list_(new QListWidget(this)),
      add_(new QPushButton(SharedCaption(Shared::Add), this)),
      edit_(new QPushButton(SharedCaption(Shared::Edit), this)),
      remove_(new QPushButton(SharedCaption(Shared::Remove), this)) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(add_, &QPushButton::clicked, this, [this] { Add(); });
    connect(edit_, &QPushButton::clicked, this, [this] { Edit(); });
    connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
    EnableButtons();
}

void TUserListPage::ShowUsers(const QStringList& names) {
    list_->clear();
    list_->addItems(names);
    if (list_->count() > 0) {
        // The first line is selected so that Edit works at once.
        list_->setCurrentRow(0);
    }
    EnableButtons();
}

int TUserListPage::SelectedLine() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // With single selection there is at most one selected item.
    return selected.isEmpty() ? -1 : list_->row(selected.constFirst());
}

void TUserListPage::Add() {
    if (const std::optional<QString> name = actions_.add()) {
        // Appended at the end, where the dialog holds the new user, so each line's row stays its
        // user's index.
        list_->addItem(*name);
        EnableButtons();
    }
}

void TUserListPage::Edit() {
    const int line = SelectedLine();
    if (line < 0) {
        return;
    }
    if (const std::optional<QString> name = actions_.edit(line)) {
        list_->item(line)->setText(*name);
    }
}

void TUserListPage::Remove() {
    const int line = SelectedLine();
    if (line < 0) {
        return;
    }
    // The user is removed first, and then its line at the same row, keeping rows and indexes in
    // step.
    actions_.remove(line);
    // takeItem hands the item to the caller; the unique_ptr deletes it.
    const std::unique_ptr<QListWidgetItem> removed(list_->takeItem(line));
    // The next line must be chosen on purpose before Edit or Remove act again.
    list_->clearSelection();
    list_->setCurrentRow(-1);
    EnableButtons();
}

void TUserListPage::EnableButtons() {
    const bool users = list_->count() > 0;
    edit_->setEnabled(users);
    remove_->setEnabled(users);
}

}  // namespace zt
