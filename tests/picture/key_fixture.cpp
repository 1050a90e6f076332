/*
 * Sets up and drives a project window whose picture holds one key matrix of a named model. The
 * constructor looks up the model, sizes the data to the model's key count, and attaches a matrix
 * controller to the test project. It then connects the scripted menu and the recording view, and
 * only after that creates the input and the pointer that act on the finished project. The helpers
 * find key primitives by cell, write key content into data cells and reload the controller, and
 * turn fractions of a key's bounds into pointer positions. Keys and Selection write the picture's
 * visible keys or the current selection as short strings that tests compare with expected text.
 */
#include "key_fixture.h"

#include <sstream>

namespace zt::testing {

KeyMatrixTest::KeyMatrixTest(const char* modelName) {
    const TKeyMatrixModel& model = *FindKeyMatrixModel(modelName);
    const std::int32_t cells = model.Columns * model.Rows;
    // The LED matrices hold a key less per column but one in their last column.
    const std::int32_t keys =
        model.LedColumn >= 0 ? (model.Columns - 1) * model.Rows + 1 : cells;
    // For example, a model with an LED column and 9 columns by 8 rows gets (9 - 1) * 8 + 1 = 65
    // keys, and one without an LED column gets columns times rows.
    data.SetSizeCount(model.Columns, model.Rows, keys);
    matrix_ = &AddKeyMatrixController(project, nullptr, &data, model);
    matrix_->UpdateFromData();
    services.active.active = &project;
    services.context.KeyPopup().SetPresenter(&menu);
    project.SetView(&view);
    project.Relayout();
    project.SetModifiedFlag(false);
    // The input is built on the project after the view is set and the layout is done. The pointer
    // wraps that input and the test clock, so it has to be created after it.
    inputHolder.emplace(project);
    mouseHolder.emplace(*inputHolder, services.clock);
}

TAbstractKeyPrimitive& KeyMatrixTest::KeyAt(int column, int row) {
    return *static_cast<TAbstractKeyPrimitive*>(matrix_->FindPrimitiveAtCell(column, row));
}

TAbstractKeyPrimitive& KeyMatrixTest::PlaceKey(int column, int row, const std::string& caption,
                                               std::uint8_t shape) {
    TContainerAbstractKey& key = *data.KeyAt(column, row);
    key.Caption = caption;
    key.KeyType = kKeyTypeStepUp;  // content: the key is not empty
    key.Shape = shape;
    // KeyAt runs after the reload and the repaint, so the primitive it returns is the one found in
    // the cell once the new data is applied.
    matrix_->UpdateFromData();
    matrix_->Primitive()->Repaint();
    return KeyAt(column, row);
}

TPoint KeyMatrixTest::At(int column, int row, double fx, double fy) {
    return PointIn(KeyAt(column, row), fx, fy);
}

TPoint KeyMatrixTest::Edge(int column, int row, int dx, int dy) {
    // Maps -1 to 0.03, 0 to 0.5 and 1 to 0.97. So Edge(c, r, 1, 0) is At(c, r, 0.97, 0.5), the
    // middle of the key's right edge zone.
    const auto fraction = [](int d) { return d < 0 ? 0.03 : d > 0 ? 0.97 : 0.5; };
    return At(column, row, fraction(dx), fraction(dy));
}

std::string KeyMatrixTest::Keys() {
    std::ostringstream out;
    for (int row = 0; row < matrix_->Rows; ++row) {
        for (int column = 0; column < matrix_->Columns; ++column) {
            auto* key =
                dynamic_cast<TAbstractKeyPrimitive*>(matrix_->FindPrimitiveAtCell(column, row));
            // Skips cells that have no key primitive and keys that are hidden or unused, such as
            // cells covered by a neighbouring multi-cell key.
            if (key == nullptr || !key->Visible() || !key->Used()) {
                continue;
            }
            // A space is written only once something is in the stream, giving text such as "A@1,1
            // B@2,3/2".
            out << (out.tellp() > 0 ? " " : "") << key->Key()->Caption << '@' << column << ','
                << row;
            if (key->Shape() != goCenter) {
                out << '/' << int{key->Shape()};
            }
        }
    }
    return out.str();
}

std::string KeyMatrixTest::Selection() {
    std::string names;
    for (const TAbstractGraphicalPrimitive* member : services.context.Selection()) {
        const auto* key = dynamic_cast<const TAbstractKeyPrimitive*>(member);
        // Members are separated by single spaces. Any member that is not a key primitive is
        // written as "glyph".
        names += names.empty() ? "" : " ";
        names += key != nullptr ? key->Key()->Caption + "@" + std::to_string(key->Key()->Col) +
                                      "," + std::to_string(key->Key()->Row)
                                : "glyph";
    }
    return names;
}

}  // namespace zt::testing
