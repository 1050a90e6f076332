// The element edit control holding 2,000 macro boxes: laying it out, repainting its view and
// painting the whole document, and the cost of one typed element. Goal: a full repaint (layout
// of every paragraph and a repaint of the view) under 5 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "demo_edit.h"
#include "edit_fixtures.h"

namespace zt {
namespace {

using edit_test::DemoEdit;

constexpr int kElements = 2000;

// A shown edit of 800 by 600 pixels holding kElements boxes in the given number of paragraphs,
// every tenth a pause and one in fifty read-only, with the caret shown and a selection. Plain
// boxes are filled rectangles of the same size: what the control itself costs.
std::unique_ptr<DemoEdit> MakeFullEdit(int paragraphs, bool plainBoxes = false) {
    auto edit = std::make_unique<DemoEdit>(DemoEdit::Typing::MacroBoxes);
    edit->SetScrollBars(2);
    edit->resize(800, 600);
    edit->show();
    const auto factory = edit->Factory();
    edit->BeginUpdate();
    const int perParagraph = kElements / paragraphs;
    for (int i = 0; i < kElements; ++i) {
        if (i > 0 && i % perParagraph == 0) {
            edit->SplitParagraph();
        }
        TKeySeqElement element{ElementKind::Character, 'a' + i % 26};
        if (i % 10 == 9) {
            element = {ElementKind::Pause, i % 16};
        } else if (i % 50 == 49) {
            element = {ElementKind::DeviceCommand, i % 256};
        }
        std::unique_ptr<TAbstractEditElement> box = factory(element);
        if (plainBoxes) {
            box = std::make_unique<edit_test::BoxElement>('x', box->Width, box->Height);
        }
        edit->InsertElement(std::move(box));
    }
    edit->EndUpdate();
    edit->setFocus();
    edit->SetCaretPos(500);
    edit->SetSelLength(40);
    QApplication::processEvents();
    return edit;
}

void BM_LayoutEveryParagraph(benchmark::State& state) {
    const auto edit = MakeFullEdit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        edit->RecalcExtent();
    }
    state.counters["elements"] = edit->GetElementCount();
    state.counters["extent_height"] = edit->ExtentHeight();
}
BENCHMARK(BM_LayoutEveryParagraph)
    ->ArgName("paragraphs")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// What the user waits for after a resize: every paragraph laid out and the view painted.
void BM_FullRepaint(benchmark::State& state) {
    const auto edit = MakeFullEdit(static_cast<int>(state.range(0)));
    QImage view(edit->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        edit->RecalcExtent();
        edit->viewport()->render(&view);
    }
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_FullRepaint)->ArgName("paragraphs")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RepaintView(benchmark::State& state) {
    const auto edit = MakeFullEdit(1, state.range(0) != 0);
    QImage view(edit->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        edit->viewport()->render(&view);
    }
}
BENCHMARK(BM_RepaintView)->ArgName("plain_boxes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Printing and previews: every element painted onto another canvas.
void BM_PaintWholeDocument(benchmark::State& state) {
    const auto edit = MakeFullEdit(1);
    QImage page(edit->ExtentWidth(), edit->ExtentHeight(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&page);
        edit->PaintTo(painter, EditRect{0, 0, page.width(), page.height()}, 1.0);
    }
    state.counters["page_height"] = page.height();
}
BENCHMARK(BM_PaintWholeDocument)->Unit(benchmark::kMillisecond);

// One element typed and taken back in a paragraph of 2,000: two updates, each laying out the
// paragraph, with the repaint of what they invalidated.
void BM_TypeAndDeleteOneElement(benchmark::State& state) {
    const auto edit = MakeFullEdit(1);
    edit->SetSelLength(0);
    const auto factory = edit->Factory();
    for (auto _ : state) {
        edit->InsertElement(factory({ElementKind::Character, 'x'}));
        edit->DeleteBack();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TypeAndDeleteOneElement)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zt
