#pragma once

// Test doubles for the device pictures: fake services, a fresh editor context per test, a
// project without a window, and small modules built like the real ones (a key matrix of
// 66-pixel cells on a body, an interface module without cells, a glyph placed on it).

#include <memory>
#include <string>
#include <vector>

#include "base/virtual_clock.h"
#include "model/clipTemplate.h"
#include "model/dataKeyMatrix.h"
#include "model/keyshapes.h"
#include "picture/contrTemplate.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/formView.h"
#include "picture/pictureInput.h"
#include "picture/primTemplate.h"
#include "support/fake_ui.h"

namespace zt::testing {

class FakeActiveProject final : public TActiveProjectSource {
  public:
    TAbstractFormController* active = nullptr;
    TAbstractFormController* ActiveProject() override { return active; }
};

class SelectionSpy final : public TSelectionObserver {
  public:
    int changes = 0;
    void SelectionChanged() override { ++changes; }
};

class CursorSpy final : public TCursorSink {
  public:
    std::vector<int> cursors;
    void SetCursor(int cursorId) override { cursors.push_back(cursorId); }
};

// The services and a fresh context; the clock stands at 10 s.
struct PictureServices {
    PictureServices();

    VirtualClock clock;
    FakeActiveProject active;
    SelectionSpy selection;
    CursorSpy cursors;
    FakeUi ui;
    ClipboardHolder clipboard;
    TEditorContext context;
};

// A window as the project sees it: records what it was asked to repaint.
class RecordingView final : public TFormView {
  public:
    std::vector<TRect> invalidated;
    int invalidatedAll = 0;
    TSize content;
    TPoint scroll;
    TSize client{800, 600};

    void InvalidateArea(const TRect& contentRect) override { invalidated.push_back(contentRect); }
    void InvalidateAll() override { ++invalidatedAll; }
    void ContentResized(TSize size) override { content = size; }
    TPoint ScrollPosition() const override { return scroll; }
    TSize ClientSize() const override { return client; }
    void ScrollTo(TPoint position) override { scroll = position; }
};

// A module's top-level primitive drawn as the placeholder, with a white bitmap of its own.
class TestModule final : public TAbstractGraphicalPrimitive {
  public:
    TestModule(TEditorContext& context, int width, int height, double scale = 1.0);
};

class TestMatrixController;
class TestMasterController;

// A project without a window: it owns the key matrices its modules show and frees them after
// its picture, as real projects do.
class TestProject final : public TAbstractFormController {
  public:
    explicit TestProject(TEditorContext& context) : TAbstractFormController(context) {}
    ~TestProject() override;

    // A key matrix module of columns x rows keys, appended to the row of modules.
    TestMatrixController& AddMatrix(int columns, int rows);
    // An interface module (no cells), optionally with a glyph placed on it.
    TestMasterController& AddMaster();

    void SetModified() override {
        TAbstractFormController::SetModified();
        ++modifiedCalls;
    }

    int modifiedCalls = 0;
    // What the primitives heard, in order ("Click 1,2", "Enter 0,0", "Edit 3,1", ...).
    std::vector<std::string> log;
    std::vector<std::unique_ptr<TKeyMatrixData>> matrices;
};

// One key cell: selectable when a key is present, draggable, drawn like a keyboard key; it
// writes what it hears into the project's log.
class TestKey final : public TAbstractGraphicalPrimitive {
  public:
    TestKey(TAbstractGraphicalPrimitive& body, TContainerAbstractKey& key,
            std::vector<std::string>& log);

    TContainerAbstractKey& Key() const { return *static_cast<TContainerAbstractKey*>(Data); }
    std::string Name() const;
    // Takes the shape: cells it covers are hidden (and hold a key), cells it gives up show
    // empty positions again, and the key grows over its cells.
    void SetShape(std::uint8_t shape);

    // The key's own cell in the body's logical units, whatever its shape.
    TRect LocalCell() const;
    TRect GetHitRect() const override;
    bool CanSelect() const override { return Key().Used; }
    bool CanDrag() const override { return true; }
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseUp(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y) override;
    void Click(std::int32_t x, std::int32_t y) override;
    void DblClick(std::int32_t x, std::int32_t y) override;
    void Draw() override;
    void DoSelect() override;
    void DoDeselect() override;

    int draws = 0;

  private:
    std::vector<std::string>& log_;
};

// The body of a key matrix: a module drawn as a frame.
class TestBody final : public TAbstractGraphicalPrimitive {
  public:
    TestBody(TEditorContext& context, int columns, int rows);
    void Draw() override;
    void DoSelect() override { Repaint(); }
    void DoDeselect() override { Repaint(); }
};

class TestMatrixController final : public TAbstractPrimitiveConroller {
  public:
    TestMatrixController(TAbstractFormController& project, TKeyMatrixData& data,
                         std::vector<std::string>& log);
    ~TestMatrixController() override;

    TKeyMatrixData& Matrix() const { return matrix_; }
    TestBody& Body() const { return *static_cast<TestBody*>(Primitive()); }
    TestKey* KeyAt(int column, int row) const;
    // Puts a key with a caption into the cell (and the cells of its shape).
    TestKey& PlaceKey(int column, int row, const std::string& caption, std::uint8_t shape = 0);

    void Edit(TAbstractGraphicalPrimitive& primitive) override;
    void ClearData(TAbstractGraphicalPrimitive& primitive) override;
    bool CanDrop(std::int32_t column, std::int32_t row,
                 const TAbstractDataContainer& data) override;
    void DropData(bool select, std::int32_t column, std::int32_t row,
                  const TAbstractDataContainer& data) override;
    TAbstractGraphicalPrimitive* FindPrimitiveAtCell(std::int32_t column,
                                                     std::int32_t row) override;
    bool CanPlaceAt(std::int32_t column, std::int32_t row,
                    const TAbstractDataContainer& data) override;
    void ShiftData(TAbstractDataContainer& data, std::int32_t dx, std::int32_t dy) override;
    void UpdateFromData() override;

  private:
    TKeyMatrixData& matrix_;
    std::vector<std::string>& log_;
    std::vector<std::unique_ptr<TestKey>> keys_;
};

// A glyph that can be selected but has no key data (a fingerprint reader on the master).
class TestGlyph final : public TAbstractGraphicalPrimitive {
  public:
    using TAbstractGraphicalPrimitive::TAbstractGraphicalPrimitive;
    bool CanSelect() const override { return true; }
    void Draw() override;
};

// The interface module: no cells; a reader glyph may be placed on it by its own controller.
class TestMasterController final : public TAbstractPrimitiveConroller {
  public:
    explicit TestMasterController(TAbstractFormController& project);
};

class TestGlyphController final : public TAbstractPrimitiveConroller {
  public:
    explicit TestGlyphController(TAbstractFormController& project)
        : TAbstractPrimitiveConroller(project, nullptr, nullptr) {}
    TestGlyph& PlaceGlyph(TAbstractGraphicalPrimitive& parent, int x, int y);
};

// Content pixels of the middle of a primitive (or of a point at a fraction of it).
TPoint CentreOf(const TAbstractGraphicalPrimitive& primitive);
TPoint PointIn(const TAbstractGraphicalPrimitive& primitive, double fx, double fy);

// Drives one window's picture as a mouse would, the clock moving 50 ms per event.
class Pointer {
  public:
    Pointer(TPictureInput& input, VirtualClock& clock) : input_(input), clock_(clock) {}

    void Hover(TPoint point, TShiftState shift = {});
    // Moves there first, as a real mouse does, then presses the left button.
    void Press(TPoint point, TShiftState shift = {});
    void DragTo(TPoint point, TShiftState shift = {});
    void Release(TPoint point, TShiftState shift = {});
    void Click(TPoint point, TShiftState shift = {});
    // Press, move and release.
    void Drag(TPoint from, TPoint to, TShiftState shift = {});

  private:
    void Tick() { clock_.Advance(50); }

    TPictureInput& input_;
    VirtualClock& clock_;
};

// Another project window beside the test's own: a project with a key matrix of columns x rows,
// laid out, and its picture's input driven by a pointer.
struct ProjectWindow {
    ProjectWindow(PictureServices& services, int columns, int rows);
    // Content pixels of the middle of the matrix's cell.
    TPoint At(int column, int row) const;

    TestProject project;
    TestMatrixController& matrix;
    TPictureInput input;
    Pointer mouse;
};

// The captions of the cells that hold a key, "caption@column,row" (shape appended when not
// single), row by row; hidden covered cells are left out.
std::string KeysOf(const TestMatrixController& matrix);
// The names of the selected primitives in selection order.
std::string SelectionOf(TEditorContext& context);

}  // namespace zt::testing
