/*
 * Supplies the test doubles that the picture tests drive: a services bundle, plain modules, a grid
 * of keys on a body, glyphs on a master module, a pointer that turns gestures into input calls,
 * and string summaries of keys and selection. Each TestMatrixController owns one TestBody and one
 * TestKey per data key, laid out on 66-pixel cells in the body's unscaled coordinates. Keys append
 * their mouse events to a log vector held by the project, which tests compare against expected
 * sequences. SetShape keeps the keys' visibility, Used flags and frames in step with the key data,
 * and the controller's data methods route through it.
 */
#include "picture_fixture.h"

#include <QString>
#include <algorithm>
#include <sstream>

#include "model/keyshapes.h"

namespace zt::testing {
namespace {

// Each key takes a 66 x 66 square at x = 10 + 66 * column and y = 32 + 66 * row; key (1,0), for
// example, spans x 76..142 and y 32..98.
constexpr int kCell = 66;
constexpr int kCellLeft = 10;
constexpr int kCellTop = 32;

// Gives "column,row", the form the tests expect in log entries such as "Click 2,1".
std::string CellName(const TContainerAbstractKey& key) {
    return std::to_string(key.Col) + "," + std::to_string(key.Row);
}

}  // namespace

PictureServices::PictureServices()
    : context(TEditorServices{clock, active, selection, cursors, ui, clipboard}) {
    // The clock starts at 10000 ms, so tests that aim at an absolute tick subtract these 10000 ms
    // from their advance.
    clock.Advance(10000);
}

TestModule::TestModule(TEditorContext& context, int width, int height, double scale)
    : TAbstractGraphicalPrimitive(context) {
    SetWidth(width);
    SetHeight(height);
    SetScale(scale);
    IsModule = true;
    AllocateBitmap();
}

TestProject::~TestProject() {
    // The keys the primitives show are freed with this project: the picture goes first.
    ClosePicture();
}

TestMatrixController& TestProject::AddMatrix(int columns, int rows) {
    // The data sits behind unique_ptr so its address stays fixed when the vector grows, since the
    // controller keeps a reference to it.
    auto& matrix = *matrices.emplace_back(std::make_unique<TKeyMatrixData>());
    matrix.SetSize(columns, rows);
    return AddController<TestMatrixController>(matrix, log);
}

TestMasterController& TestProject::AddMaster() {
    return AddController<TestMasterController>();
}

TestKey::TestKey(TAbstractGraphicalPrimitive& body, TContainerAbstractKey& key,
                 std::vector<std::string>& log)
    : TAbstractGraphicalPrimitive(TChildOf{body}), log_(log) {
    Data = &key;
    SetLeft(key.Col * kCell + kCellLeft);
    SetTop(key.Row * kCell + kCellTop);
    SetWidth(kCell);
    SetHeight(kCell);
}

TRect TestKey::LocalCell() const {
    const int left = Key().Col * kCell + kCellLeft;
    const int top = Key().Row * kCell + kCellTop;
    return {left, top, left + kCell, top + kCell};
}

// Scales the key's own cell and rounds half-even; at scale 1.5, key (1,0) gives {114, 48, 213,
// 147}. The rectangle is always the anchor cell, even after SetShape has widened the key's frame.
TRect TestKey::GetHitRect() const {
    const TRect cell = LocalCell();
    const int left = RoundHalfEven(cell.Left * Scale());
    const int top = RoundHalfEven(cell.Top * Scale());
    return {left, top, left + RoundHalfEven(kCell * Scale()), top + RoundHalfEven(kCell * Scale())};
}

std::string TestKey::Name() const {
    return CellName(Key());
}

// Compares the cells covered by the old and new shape: cells only the old shape covered are freed,
// cells of the new shape are hidden and marked used, and the key's frame becomes the union of its
// cell and those cells. Shape is written last, so callers that first reset it to goCenter skip the
// erase step and only release the cells goCenter covers.
void TestKey::SetShape(std::uint8_t shape) {
    auto* controller = static_cast<TestMatrixController*>(Controller);
    const TShapeCells before = CellsOfShape(Key().Shape, Key().Col, Key().Row);
    const TShapeCells after = CellsOfShape(shape, Key().Col, Key().Row);
    const auto holds = [](const TShapeCells& cells, TCell cell) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    // Wiping needs a parent and a bitmap; a key with the goCenter shape has nothing wider to wipe.
    if (Key().Shape != goCenter && Parent() != nullptr && Bitmap() != nullptr) {
        // The old, larger key is wiped.
        Parent()->EraseChild(*this);
        Invalidate();
    }
    for (const TCell& cell : before.Covered()) {
        TestKey* released = controller->KeyAt(cell.Col, cell.Row);
        // A cell that the new shape also covers stays hidden, so only cells truly given up are
        // shown again.
        if (released != nullptr && !holds(after, cell)) {
            released->SetVisible(true);
            released->Key().Used = false;
            released->Repaint();
            released->Invalidate();
        }
    }
    TRect bounds = LocalCell();
    for (const TCell& cell : after.Covered()) {
        // Cells outside the matrix give no key and do not widen the bounds.
        if (TestKey* absorbed = controller->KeyAt(cell.Col, cell.Row)) {
            absorbed->SetVisible(false);
            absorbed->Key().Used = true;
            bounds = bounds.United(absorbed->LocalCell());
        }
    }
    SetLeft(bounds.Left);
    SetTop(bounds.Top);
    SetWidth(bounds.Width());
    SetHeight(bounds.Height());
    Key().Shape = shape;
}

// Hover entries start with "Enter" or "Leave"; MouseTest::Heard filters them out by that prefix.
void TestKey::MouseEnter() {
    log_.push_back("Enter " + Name());
    Draw();
    Invalidate();
}

void TestKey::MouseLeave() {
    log_.push_back("Leave " + Name());
    Draw();
    Invalidate();
}

void TestKey::MouseUp(TMouseButton button, TShiftState /*shift*/, std::int32_t /*x*/,
                      std::int32_t /*y*/) {
    // A release that does not count as a click shows up here, as "Up 1,1" in the tests.
    log_.push_back(std::string(button == TMouseButton::Right ? "RightUp " : "Up ") + Name());
}

void TestKey::Click(std::int32_t /*x*/, std::int32_t /*y*/) {
    log_.push_back("Click " + Name());
}

void TestKey::DblClick(std::int32_t /*x*/, std::int32_t /*y*/) {
    // The controller's Edit logs "Edit" after this entry and marks an empty key used, which is how
    // a double click on an empty place makes a key.
    log_.push_back("DblClick " + Name());
    Controller->Edit(*this);
}

void TestKey::Draw() {
    // The counter grows on every call, including calls on hidden keys that then draw nothing.
    ++draws;
    if (!Visible()) {
        return;
    }
    const TPictureColours& colours = Context().Colours();
    const int w = Width();
    const int h = Height();
    GetBrush() = {Color(), TBrushStyle::Solid};
    FillRectangle(0, 0, w, h);
    if (Key().Used) {
        GetPen() = {Selected() ? colours.Selected : QColor(Qt::black), 1, TPenStyle::Solid};
        GetBrush().Color = Hot() ? colours.Hot : colours.Face;
        DrawRoundRect(1, 1, w - 1, h - 1, 10, 10);
        GetBrush().Style = TBrushStyle::Clear;
        GetFont().Name = QStringLiteral("DejaVu Sans Mono");
        SetFontSize(10);
        const QString caption = QString::fromStdString(Key().Caption);
        // A caption wider than the inner width at the current scale is word-wrapped; at width 66
        // and scale 1 the limit is 60 pixels.
        const unsigned flags = TextWidth(caption) > RoundHalfEven((w - 6) * Scale())
                                   ? kTextWordBreak
                                   : kTextCenter | kTextVCenter | kTextSingleLine;
        DrawText(caption, {3, 3, w - 3, h - 3}, flags);
        return;
    }
    // An empty position: a socket with a plus sign.
    GetBrush() = {Hot() ? colours.Hot : colours.Dark, TBrushStyle::Solid};
    // At 66 x 66 the socket spans 13..52, the face 19..46, and the plus bars 27..38 by 31..34 and
    // 31..34 by 27..38.
    FillRectangle(w / 5, h / 5, w * 4 / 5, h * 4 / 5);
    GetBrush().Color = colours.Face;
    FillRectangle(w * 3 / 10, h * 3 / 10, w * 7 / 10, h * 7 / 10);
    GetBrush().Color = colours.Dark;
    FillRectangle(w * 42 / 100, h * 48 / 100, w * 58 / 100, h * 52 / 100);
    FillRectangle(w * 48 / 100, h * 42 / 100, w * 52 / 100, h * 58 / 100);
}

// Selection changes only redraw; the frame colour in Draw shows the state.
void TestKey::DoSelect() {
    Repaint();
    Invalidate();
}

void TestKey::DoDeselect() {
    Repaint();
    Invalidate();
}

TestBody::TestBody(TEditorContext& context, int columns, int rows)
    : TAbstractGraphicalPrimitive(context) {
    // A 2 x 2 matrix gives 152 x 194, the size the painter test relies on.
    SetWidth(columns * kCell + 2 * kCellLeft);
    SetHeight(rows * kCell + kCellTop + 30);
    SetColor(Qt::white);
    IsModule = true;
}

void TestBody::Draw() {
    GetBrush() = {Qt::white, TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
    // The frame takes the selected colour while the body is selected, which is how a focused
    // module shows.
    GetPen() = {Selected() ? Context().Colours().Selected : QColor(Qt::black), 1, TPenStyle::Solid};
    GetBrush().Style = TBrushStyle::Clear;
    DrawRectangle(2, 2, Width() - 2, Height() - 3);
}

TestMatrixController::TestMatrixController(TAbstractFormController& project, TKeyMatrixData& data,
                                           std::vector<std::string>& log)
    : TAbstractPrimitiveConroller(project, nullptr, &data), matrix_(data), log_(log) {
    Columns = data.Cols;
    Rows = data.Rows;
    // The body gets its scale and bitmap before the keys are created as its children.
    TestBody& body = MakePrimitive<TestBody>(project.Context(), data.Cols, data.Rows);
    body.SetScale(project.GetScale());
    body.AllocateBitmap();
    // KeyAt indexes keys_ by a key's Position, so keys are added in the data's index order.
    for (std::size_t index = 0; index < data.KeyCount(); ++index) {
        auto& key = *keys_.emplace_back(std::make_unique<TestKey>(body, *data.GetKey(index), log));
        key.Controller = this;
    }
}

TestMatrixController::~TestMatrixController() {
    // The keys go before the body that holds them.
    keys_.clear();
}

TestKey* TestMatrixController::KeyAt(int column, int row) const {
    const TContainerAbstractKey* key = matrix_.KeyAt(column, row);
    // Cells outside the matrix give null; keys_.at throws if a Position lies past the keys made.
    return key != nullptr ? keys_.at(static_cast<std::size_t>(key->Position)).get() : nullptr;
}

TestKey& TestMatrixController::PlaceKey(int column, int row, const std::string& caption,
                                        std::uint8_t shape) {
    // The cell must exist in the matrix, since the result of KeyAt is dereferenced directly.
    TestKey& key = *KeyAt(column, row);
    key.Key().Caption = caption;
    key.Key().Used = true;
    key.Key().KeyType = kKeyTypeStepUp;  // not empty
    key.SetShape(shape);
    key.Repaint();
    return key;
}

// Marking an empty key used makes it count as a key; a double-clicked empty place then reads
// "@2,1" in SelectionOf.
void TestMatrixController::Edit(TAbstractGraphicalPrimitive& primitive) {
    auto& key = static_cast<TestKey&>(primitive);
    log_.push_back("Edit " + key.Name());
    if (!key.Key().Used) {
        key.Key().Used = true;
        key.Repaint();
    }
}

void TestMatrixController::ClearData(TAbstractGraphicalPrimitive& primitive) {
    auto& key = static_cast<TestKey&>(primitive);
    // The shape is reset before the data is cleared, so any cells the key had absorbed are freed
    // first.
    key.SetShape(goCenter);
    key.Key().Clear();
    key.Key().Used = false;
    key.Repaint();
    key.Invalidate();
}

bool TestMatrixController::CanDrop(std::int32_t column, std::int32_t row,
                                   const TAbstractDataContainer& data) {
    return CanPlaceAt(column, row, data);
}

// Positions outside the matrix are ignored. After Assign, the shape is reset to goCenter and
// applied again, so SetShape absorbs the neighbours the dropped shape needs.
void TestMatrixController::DropData(bool select, std::int32_t column, std::int32_t row,
                                    const TAbstractDataContainer& data) {
    TestKey* key = KeyAt(column, row);
    if (key == nullptr) {
        return;
    }
    key->Key().Assign(data);
    key->Key().Used = true;
    const std::uint8_t shape = key->Key().Shape;
    key->Key().Shape = goCenter;
    key->SetShape(shape);
    key->Repaint();
    key->Invalidate();
    if (select) {
        Project()->Context().Selection().Add(*key);
    }
}

TAbstractGraphicalPrimitive* TestMatrixController::FindPrimitiveAtCell(std::int32_t column,
                                                                       std::int32_t row) {
    return KeyAt(column, row);
}

// Data that is not a key is refused; otherwise each cell of the shape placed at column, row must
// exist and be unused, so a shape reaching past the matrix's edge or onto a used key fails.
bool TestMatrixController::CanPlaceAt(std::int32_t column, std::int32_t row,
                                      const TAbstractDataContainer& data) {
    const auto* key = dynamic_cast<const TContainerAbstractKey*>(&data);
    if (key == nullptr) {
        return false;
    }
    for (const TCell& cell : CellsOfShape(key->Shape, column, row)) {
        const TestKey* target = KeyAt(cell.Col, cell.Row);
        if (target == nullptr || target->Key().Used) {
            return false;
        }
    }
    return true;
}

// Moves a key's anchor one step to another of its own cells and turns the shape to point back. If
// a key at (1,0) covers (1,0) and (2,0), dx = 1 makes (2,0) the anchor; cell (1,0) sets towardsX
// to -1, giving DirectionToShape(-1, 0).
void TestMatrixController::ShiftData(TAbstractDataContainer& data, std::int32_t dx,
                                     std::int32_t dy) {
    auto* key = dynamic_cast<TContainerAbstractKey*>(&data);
    if (key == nullptr) {
        return;
    }
    dx = std::clamp(dx, -1, 1);
    dy = std::clamp(dy, -1, 1);
    const TShapeCells cells = CellsOfShape(key->Shape, key->Col, key->Row);
    const TCell anchor{key->Col + dx, key->Row + dy};
    // A zero step, or a step to a cell outside the key's shape, leaves the key as it is.
    if ((dx == 0 && dy == 0) || std::find(cells.begin(), cells.end(), anchor) == cells.end()) {
        return;
    }
    // The key's cells seen from the new anchor.
    std::int32_t towardsX = 0;
    std::int32_t towardsY = 0;
    // For each axis the last cell that differs from the anchor sets the direction.
    for (const TCell& cell : cells) {
        towardsX = cell.Col != anchor.Col ? cell.Col - anchor.Col : towardsX;
        towardsY = cell.Row != anchor.Row ? cell.Row - anchor.Row : towardsY;
    }
    key->Shape = DirectionToShape(towardsX, towardsY);
    key->Col = anchor.Col;
    key->Row = anchor.Row;
}

// Refreshes the keys after their data changed: keys with content become used (Used is never
// cleared here), and each shape is reapplied from goCenter so hidden neighbours and frames match
// the data.
void TestMatrixController::UpdateFromData() {
    for (const auto& key : keys_) {
        key->Key().Used = key->Key().Used || !key->Key().IsEmpty();
        const std::uint8_t shape = key->Key().Shape;
        key->Key().Shape = goCenter;
        key->SetShape(shape);
    }
}

void TestGlyph::Draw() {
    GetBrush() = {Selected() ? Context().Colours().Selected : Context().Colours().Dark,
                  TBrushStyle::Solid};
    FillRectangle(0, 0, Width(), Height());
}

TestMasterController::TestMasterController(TAbstractFormController& project)
    : TAbstractPrimitiveConroller(project, nullptr, nullptr) {
    // One 85 x 590 glyph acts as the module, the size the painter test relies on.
    auto& glyph = MakePrimitive<TestGlyph>(project.Context());
    glyph.SetWidth(85);
    glyph.SetHeight(590);
    glyph.IsModule = true;
    glyph.SetScale(project.GetScale());
    glyph.AllocateBitmap();
}

TestGlyph& TestGlyphController::PlaceGlyph(TAbstractGraphicalPrimitive& parent, int x, int y) {
    auto glyph = std::make_unique<TestGlyph>(TChildOf{parent});
    glyph->SetLeft(x);
    glyph->SetTop(y);
    glyph->SetWidth(50);
    glyph->SetHeight(70);
    // The reference is taken before ownership moves to the controller, since the unique_ptr is
    // empty after the move.
    TestGlyph& placed = *glyph;
    AdoptPrimitive(std::move(glyph));
    return placed;
}

// Works in absolute coordinates and truncates; a 152 x 194 area at (0,0) with fractions 0.5 and
// 0.02 gives (76, 3), on the body's frame above the first row of keys.
TPoint PointIn(const TAbstractGraphicalPrimitive& primitive, double fx, double fy) {
    const TRect area = primitive.LocalToAbsolute({0, 0, primitive.Width(), primitive.Height()});
    return {area.Left + static_cast<int>(area.Width() * fx),
            area.Top + static_cast<int>(area.Height() * fy)};
}

TPoint CentreOf(const TAbstractGraphicalPrimitive& primitive) {
    return PointIn(primitive, 0.5, 0.5);
}

void Pointer::Hover(TPoint point, TShiftState shift) {
    Tick();
    input_.Move(shift, point);
}

void Pointer::Press(TPoint point, TShiftState shift) {
    // The move comes first, so hover entries and the pointer position are updated before the press
    // arrives.
    Hover(point, shift);
    Tick();
    // Press and drag carry the Left flag because the button is held; Release passes shift as
    // given.
    input_.Press(TMouseButton::Left, shift.With(TShiftFlag::Left), point);
}

void Pointer::DragTo(TPoint point, TShiftState shift) {
    Tick();
    input_.Move(shift.With(TShiftFlag::Left), point);
}

void Pointer::Release(TPoint point, TShiftState shift) {
    Tick();
    input_.Release(TMouseButton::Left, shift, point);
}

// Press and release at the same point with no move in between, so the release is within the click
// distance.
void Pointer::Click(TPoint point, TShiftState shift) {
    Press(point, shift);
    Release(point, shift);
}

void Pointer::Drag(TPoint from, TPoint to, TShiftState shift) {
    Press(from, shift);
    DragTo(to, shift);
    Release(to, shift);
}

ProjectWindow::ProjectWindow(PictureServices& services, int columns, int rows)
    : project(services.context),
      matrix(project.AddMatrix(columns, rows)),
      input(project),
      mouse(input, services.clock) {
    project.Relayout();
}

// The centre of the key's current frame in absolute coordinates, used as the press point in tests.
TPoint ProjectWindow::At(int column, int row) const {
    return CentreOf(*matrix.KeyAt(column, row));
}

// Lists used, visible keys in row-major order as "caption@column,row", adding "/shape" when the
// shape is not goCenter; hidden, absorbed keys are skipped. tellp avoids a leading space, giving
// strings such as "a@0,0 b@1,0".
std::string KeysOf(const TestMatrixController& matrix) {
    std::ostringstream out;
    for (int row = 0; row < matrix.Matrix().Rows; ++row) {
        for (int column = 0; column < matrix.Matrix().Cols; ++column) {
            const TestKey* key = matrix.KeyAt(column, row);
            if (key == nullptr || !key->Visible() || !key->Key().Used) {
                continue;
            }
            if (out.tellp() > 0) {
                out << ' ';
            }
            out << key->Key().Caption << '@' << column << ',' << row;
            if (key->Key().Shape != goCenter) {
                out << '/' << int{key->Key().Shape};
            }
        }
    }
    return out.str();
}

// Follows the selection's own order; keys give "caption@column,row" and any other member gives
// "glyph", and an empty selection gives "".
std::string SelectionOf(TEditorContext& context) {
    std::string names;
    for (const TAbstractGraphicalPrimitive* member : context.Selection()) {
        if (!names.empty()) {
            names += ' ';
        }
        const auto* key = dynamic_cast<const TestKey*>(member);
        names += key != nullptr ? key->Key().Caption + "@" + key->Name() : "glyph";
    }
    return names;
}

}  // namespace zt::testing
