/*
 * Implements the screen-saver grid editor. TGridView paints a TGridMatrix with the layout of
 * grid_edit and toggles the item under a left click. TfrmGridEdit_VFD wraps it with the output and
 * action lists and Select all and Clear, all working on one copy, and every edit sets changed_.
 * done asks before that copy is dropped, unless accept cleared changed_ first. EditGridMatrix
 * copies the working copy back on OK, keeping Source, and marks the project modified.
 */
#include "editors/display/grid_edit_VFD.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "editors/display/displayEditorTexts.h"
#include "editors/display/displaySettingsFields.h"
#include "editors/display/gridEditLayout.h"
#include "picture/formController.h"

namespace zt {
namespace {

using namespace grid_edit;
using Text = DisplayEditorText;

QString SharedTextOf(Shared text) {
    return QString::fromStdString(SharedText(text));
}

QRect BoxAt(const TCellOrigin& origin, const TBox& box) {
    // A box's right and bottom edges lie outside it, so they give the size directly: kBar is 36 x
    // 7 pixels.
    return {origin.x + box.left, origin.y + box.top, box.right - box.left, box.bottom - box.top};
}

// The bar under a cell of the lower line leans, as the display draws it there.
QPolygon SlantedBar(const TCellOrigin& origin) {
    const int lean = 4;
    // A parallelogram: the top edge starts 4 pixels right of the box, the bottom edge ends 4
    // pixels short of it.
    return QPolygon({QPoint(origin.x + kBar.left + lean, origin.y + kBar.top),
                     QPoint(origin.x + kBar.right, origin.y + kBar.top),
                     QPoint(origin.x + kBar.right - lean, origin.y + kBar.bottom),
                     QPoint(origin.x + kBar.left, origin.y + kBar.bottom)});
}

void DrawMarks(QPainter& painter, const TGridMatrix& grid, int cell, int line) {
    const TCellOrigin origin = CellOrigin(cell, line);
    const auto brushOf = [&](TGridPart part) {
        // Set items are filled black, cleared ones white.
        return IsSet(grid, TGridItem{part, cell, line, 0, 0}) ? QBrush(Qt::black)
                                                              : QBrush(Qt::white);
    };
    painter.setPen(Qt::gray);
    painter.setBrush(brushOf(TGridPart::Bar));
    if (line == 0) {
        // With a one-pixel pen a rectangle's outline spans one pixel more than its size, so it is
        // shrunk by one to stay inside the box.
        painter.drawRect(BoxAt(origin, kBar).adjusted(0, 0, -1, -1));
    } else {
        painter.drawPolygon(SlantedBar(origin));
    }
    painter.setBrush(brushOf(TGridPart::Point));
    painter.drawEllipse(BoxAt(origin, kPoint).adjusted(0, 0, -1, -1));
    painter.setBrush(brushOf(TGridPart::Tail));
    const QRect tail = BoxAt(origin, kTail);
    // The tail is a triangle of the box's top-left, top-right and bottom-left corners.
    painter.drawPolygon(
        QPolygon({tail.topLeft(), tail.topRight(), QPoint(tail.left(), tail.bottom())}));
}

QComboBox* ChoiceList(std::initializer_list<Text> texts, int shown) {
    auto* list = new QComboBox;
    for (const Text text : texts) {
        list->addItem(DisplayEditorTextOf(text));
    }
    // Setting the index after the items are added shows the given entry.
    list->setCurrentIndex(shown);
    return list;
}

}  // namespace

TGridView::TGridView(TGridMatrix& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    // The size comes from the layout constants, the same ones GridItemAt tests against.
    setFixedSize(sizeHint());
}

QSize TGridView::sizeHint() const {
    return {kWidth, kHeight};
}

void TGridView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int line = 0; line < kLines; ++line) {
        for (int cell = 0; cell < kCells; ++cell) {
            const TCellOrigin origin = CellOrigin(cell, line);
            for (int column = 0; column < kDotColumns; ++column) {
                for (int row = 0; row < kDotRows; ++row) {
                    const QRect dot(origin.x + column * kDot, origin.y + row * kDot, kDot, kDot);
                    const bool set =
                        IsSet(grid_, TGridItem{TGridPart::Dot, cell, line, column, row});
                    // Each dot is filled, then outlined in light gray over the fill.
                    painter.fillRect(dot, set ? Qt::black : Qt::white);
                    painter.setPen(Qt::lightGray);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(dot.adjusted(0, 0, -1, -1));
                }
            }
            DrawMarks(painter, grid_, cell, line);
        }
    }
}

void TGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<TGridItem> item = GridItemAt(at.x(), at.y());
    // Buttons other than the left one and clicks between items change nothing.
    if (event->button() != Qt::LeftButton || !item) {
        return;
    }
    Toggle(grid_, *item);
    update();
    // Toggled is emitted after the grid has changed and been repainted.
    emit Toggled();
}

TfrmGridEdit_VFD::TfrmGridEdit_VFD(const TGridMatrix& grid, UiServices& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    working_.Assign(grid);
    setWindowTitle(SharedTextOf(Shared::EditScreensaverGrid));

    picture_ = new TGridView(working_);
    // The view holds working_ by reference, so its clicks change the working copy directly.
    connect(picture_, &TGridView::Toggled, this, [this] { changed_ = true; });

    selectAll_ = new QPushButton(SharedTextOf(Shared::SelectAll));
    clear_ = new QPushButton(SharedTextOf(Shared::Clear));
    for (QPushButton* button : {selectAll_, clear_}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] {
            // One handler serves both: Select all sets every dot and mark, Clear clears them.
            SetAll(working_, button == selectAll_);
            picture_->update();
            changed_ = true;
        });
    }

    // A list shows a value it lacks as its fallback, and stores only what the user chooses.
    output_ = ChoiceList({Text::FromTopToBottom, Text::FromCenter},
                         display_fields::ShownIndex(working_.Output, 2, 0));
    connect(output_, &QComboBox::activated, this, [this](int index) {
        // The list index is stored as the value: index 1 of the output list stores 1.
        working_.Output = static_cast<std::uint8_t>(index);
        changed_ = true;
    });
    action_ = ChoiceList({Text::TransferGrid, Text::DontTransferGrid, Text::ClearGridInDevice},
                         display_fields::ShownIndex(working_.Action, 3, TGridMatrix::kActionKeep));
    connect(action_, &QComboBox::activated, this, [this](int index) {
        // Likewise index 2, clear grid in device, stores 2.
        working_.Action = static_cast<std::uint8_t>(index);
        changed_ = true;
    });

    auto* settings = new QGridLayout;
    auto* outputLabel = new QLabel(DisplayEditorTextOf(Text::OutputParameter));
    outputLabel->setBuddy(output_);
    auto* actionLabel = new QLabel(DisplayEditorTextOf(Text::ActionWithGrid));
    actionLabel->setBuddy(action_);
    settings->addWidget(outputLabel, 0, 0);
    settings->addWidget(output_, 0, 1);
    settings->addWidget(actionLabel, 1, 0);
    settings->addWidget(action_, 1, 1);
    settings->setColumnStretch(2, 1);
    settings->addWidget(selectAll_, 0, 3);
    settings->addWidget(clear_, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(DisplayEditorTextOf(Text::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(SharedTextOf(Shared::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addLayout(settings);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Clearing changed_ first lets done close without asking on OK, unlike the font editor.
void TfrmGridEdit_VFD::accept() {
    changed_ = false;
    QDialog::accept();
}

void TfrmGridEdit_VFD::done(int result) {
    // Cancel or closing with changes asks; anything but Yes keeps the editor open.
    if (changed_ &&
        ui_.ShowMessage(SharedText(Shared::WarningTitle), SharedText(Shared::ChangesWillBeLost),
                        MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    changed_ = false;
    QDialog::done(result);
}

bool EditGridMatrix(TGridMatrix& grid, TAbstractFormController* project, UiServices& ui) {
    TfrmGridEdit_VFD form(grid, ui, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The working copy is not where the project's part came from: its origin stays as it was.
    const DataId source = grid.Source;
    // Assign replaces Source with the working copy's, so it is put back right after.
    grid.Assign(form.Working());
    grid.Source = source;
    // project may be null; the grid is still updated.
    if (project != nullptr) {
        project->SetModified();
    }
    return true;
}

}  // namespace zt
