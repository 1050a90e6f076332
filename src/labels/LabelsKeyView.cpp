/*
 * Builds the modal label-sheet dialog of a key matrix and finds the resolution at which labels
 * appear at true size on screen. The dialog owns a TLabelSheet and shows it in a TLabelSheetBox
 * under a toolbar. Each toolbar button runs a command the caller supplied, handing it the matrix,
 * the project and the dialog. ShowLabelsKeyView measures the resolution once, from the owner's
 * screen. It gives that same value to the sheet and to every key-label editor it opens, so both
 * measure glyphs alike.
 */
#include "labels/LabelsKeyView.h"

#include <QApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/sharedstrings.h"
#include "labels/LabelsKeyEdit.h"
#include "labels/labelSheetBox.h"
#include "labels/labelTexts.h"
#include "model/dataKeyMatrix.h"
#include "picture/formController.h"

namespace zt {
namespace {

// The dialog's starting size in pixels, before it is centred on a screen.
constexpr int kFormWidth = 736;
constexpr int kFormHeight = 489;
// Screens that report a physical resolution outside this range report no real one (virtual
// displays, projectors, wrong monitor data).
constexpr double kBelievableDpiLow = 50;
// A screen reporting, say, 30 or 1200 physical dots per inch falls back to its logical resolution,
// while one reporting 110 keeps 110.
constexpr double kBelievableDpiHigh = 600;

// QString::fromStdString reads the shared text as UTF-8.
QString SharedQ(Shared text) {
    return QString::fromStdString(SharedText(text));
}

}  // namespace

// With no widget the primary screen is asked; the bounds are inclusive, so exactly 50 or 600 is
// believed.
double LabelScreenDotsPerInch(const QWidget* near) {
    const QScreen* screen = near != nullptr ? near->screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        // No screen to ask at all: a fixed 96 dots per inch.
        return 96;
    }
    const double physical = screen->physicalDotsPerInchX();
    if (physical >= kBelievableDpiLow && physical <= kBelievableDpiHigh) {
        return physical;
    }
    return screen->logicalDotsPerInchX();
}

TfrmLabelsKeyView::TfrmLabelsKeyView(TKeyMatrixData& matrix, TAbstractFormController& project,
                                     double dotsPerInch, TLabelSheetCommands commands,
                                     TLabelEditorEntry editor, QWidget* parent)
    : QDialog(parent),
      sheet_(matrix, project, dotsPerInch, std::move(editor)),
      commands_(std::move(commands)) {
    setObjectName(QStringLiteral("frmLabelsKeyView"));
    setWindowTitle(SharedQ(Shared::KeyLabelEditor));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbTools"));
    layout->addWidget(toolbar);

    // An empty command leaves its button doing nothing rather than failing.
    const auto run = [this](const TLabelSheetCommands::Command& command) {
        if (command) {
            command(sheet_.Matrix(), sheet_.Project(), this);
        }
    };
    connect(AddButton(*toolbar, "tbPrint", LabelToolIcon::Print, SharedQ(Shared::Print)),
            &QToolButton::clicked, this, [this, run] { run(commands_.print); });
    connect(
        AddButton(*toolbar, "tbPrintSetup", LabelToolIcon::PrintSetup, SharedQ(Shared::PrintSetup)),
        &QToolButton::clicked, this, [this, run] { run(commands_.printSetup); });
    connect(AddButton(*toolbar, "tbPrintPreview", LabelToolIcon::Preview,
                      SharedQ(Shared::PreviewBeforePrinting)),
            &QToolButton::clicked, this, [this, run] { run(commands_.preview); });
    toolbar->addSeparator();
    QToolButton* params = AddButton(*toolbar, "tbLabelParams", LabelToolIcon::LabelParams,
                                    LabelTextOf(LabelText::LabelParams));
    // Only protected keys have labels of a shape to set.
    params->setEnabled(matrix.Protected);
    connect(params, &QToolButton::clicked, this, [this] { EditLabelParams(); });

    // The sheet is built before the box is made on it, and the box is told SheetChanged only after
    // that, the same order EditLabelParams keeps after a change.
    sheet_.Build();
    box_ = new TLabelSheetBox(sheet_, this);
    box_->setObjectName(QStringLiteral("sbPrimitive"));
    layout->addWidget(box_, 1);
    box_->SheetChanged();

    resize(kFormWidth, kFormHeight);
    // Centres on the available area of the parent's screen, else the primary one; with no screen,
    // the dialog stays where Qt places it.
    if (const QScreen* shown =
            parent != nullptr ? parent->screen() : QApplication::primaryScreen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
}

TfrmLabelsKeyView::~TfrmLabelsKeyView() = default;

QToolButton* TfrmLabelsKeyView::AddButton(QToolBar& toolbar, const char* name, LabelToolIcon icon,
                                          const QString& hint) {
    auto* button = new QToolButton(&toolbar);
    button->setObjectName(QLatin1StringView(name));
    button->setAutoRaise(true);
    button->setIcon(LabelToolPicture(icon));
    button->setToolTip(hint);
    toolbar.addWidget(button);
    return button;
}

void TfrmLabelsKeyView::EditLabelParams() {
    // Only a command that exists and returns true counts as a change: then the project is marked
    // modified, and the sheet is rebuilt and shown again. False leaves everything as it was.
    if (commands_.labelParams && commands_.labelParams(sheet_.Matrix(), sheet_.Project(), this)) {
        sheet_.Project().SetModified();
        sheet_.Build();
        box_->SheetChanged();
    }
}

void ShowLabelsKeyView(TKeyMatrixData& matrix, TAbstractFormController& project,
                       const TLabelSheetCommands& commands, QWidget* parent) {
    // With no parent, the window active now owns the dialog, and its screen gives the resolution.
    QWidget* owner = parent != nullptr ? parent : QApplication::activeWindow();
    const double dotsPerInch = LabelScreenDotsPerInch(owner);
    TfrmLabelsKeyView sheet(
        matrix, project, dotsPerInch, commands,
        [dotsPerInch](std::string& label, double width, double height) {
            return EditKeyLabel(label, width, height, dotsPerInch, QApplication::activeWindow());
        },
        owner);
    // exec blocks until the dialog closes; the dialog lives on the stack and is destroyed on
    // return.
    sheet.exec();
}

}  // namespace zt
