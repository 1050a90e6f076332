// A window with the two kinds of demo edit, to look at the element edit control:
//   edit_demo            shows the window until it is closed
// The macro edit holds a macro as read from a damaged file (a device command and a key number
// out of range, shown read-only); the text edit holds paragraphs in every alignment on a page.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "demo_edit.h"

using zt::ElementKind;
using zt::ParagraphAlignment;
using zt::TKeySequence;
using zt::edit_test::DemoEdit;

namespace {

TKeySequence DamagedMacro() {
    TKeySequence macro;
    for (const char character : std::string("Login: admin")) {
        macro.Add(ElementKind::Character, static_cast<unsigned char>(character));
    }
    macro.Add(ElementKind::DeviceCommand, 0x1B);
    macro.Add(ElementKind::Pause, 5);
    for (const char character : std::string("pass word")) {
        macro.Add(ElementKind::Character, static_cast<unsigned char>(character));
    }
    macro.Add(ElementKind::KeyDown, 300);
    macro.Add(ElementKind::Character, '\r');
    return macro;
}

void FillText(DemoEdit& edit) {
    QFont body = edit.font();
    body.setPointSize(11);
    QFont title = body;
    title.setPointSize(16);
    title.setBold(true);
    edit.BeginUpdate();
    edit.AddText(QStringLiteral("Key labels\r"), title, Qt::darkBlue);
    edit.AddText(QStringLiteral("Every paragraph has its own alignment and every character its own "
                                "font.\r"),
                 body, Qt::black);
    edit.AddText(QStringLiteral("This one is justified: the gaps between its words grow until the "
                                "line fills the page, except on its last line.\r"),
                 body, Qt::black);
    edit.AddText(QStringLiteral("Right aligned"), body, Qt::darkRed);
    edit.EndUpdate();
    edit.SetCaretPos(0);
    edit.SetAlignment(ParagraphAlignment::Centre);
    edit.SetCaretPos(edit.GetElementCount() - 40);
    edit.SetAlignment(ParagraphAlignment::Justify);
    edit.SetCaretPos(edit.GetElementCount() - 2);
    edit.SetAlignment(ParagraphAlignment::Right);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Element edit"));
    auto* layout = new QVBoxLayout(&window);

    layout->addWidget(new QLabel(QStringLiteral("Macro (Shift+arrows select, Ctrl+X/C/V):")));
    auto* macro = new DemoEdit(DemoEdit::Typing::MacroBoxes);
    macro->SetScrollBars(2);
    macro->SetMacro(DamagedMacro());
    layout->addWidget(macro);

    layout->addWidget(new QLabel(QStringLiteral("Text on a page 320 pixels wide:")));
    auto* text = new DemoEdit(DemoEdit::Typing::Glyphs);
    text->SetScrollBars(3);
    text->SetPageWidth(320);
    text->SetPageHeight(170);
    text->SetSecondColor(QColor(0xD0, 0xD0, 0xD0));
    FillText(*text);
    layout->addWidget(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QWidget::close);
    layout->addWidget(buttons);

    window.resize(460, 420);
    window.show();
    macro->setFocus();
    return QApplication::exec();
}
