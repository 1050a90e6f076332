/*
 * Tests the fixed-model project data sets. Each model builds a fixed list of parts in order, all
 * using one content manager, and typed accessors look those parts up in the list. AssignFrom
 * carries data between models part by part, and for keys cell by cell. Reader tracks convert
 * elements according to the target's manager. LayerCount comes from the family's interface part,
 * the QEL tables invert each other, and Validate repairs out-of-model data and returns how many
 * fixes it made. A table of every model drives the construction test.
 */
#include "model/projectData.h"

#include <gtest/gtest.h>

#include <vector>

#include "cell_names.h"
#include "model/ContentManagement.h"
#include "model/projectDataSets.h"
#include "model/qelTables.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using zt::testing::kKeyA;

// Maps a part's dynamic class to its kind. The advanced reader is tried before the plain reader,
// so that if one class derives from the other, the more specific kind wins.
TPartKind KindOf(const TAbstractRootData& part) {
    if (dynamic_cast<const TKeyMatrixData*>(&part))
        return TPartKind::KeyMatrix;
    if (dynamic_cast<const TAdvancedMSRData*>(&part))
        return TPartKind::AdvancedReader;
    if (dynamic_cast<const TMSRData*>(&part))
        return TPartKind::Reader;
    if (dynamic_cast<const TPS2_Interface_Data*>(&part))
        return TPartKind::PS2;
    if (dynamic_cast<const TUSB_Interface_Data*>(&part))
        return TPartKind::USB;
    if (dynamic_cast<const TRS232_Interface_Data*>(&part))
        return TPartKind::RS232;
    if (dynamic_cast<const TRS485_Interface_Data*>(&part))
        return TPartKind::RS485;
    if (dynamic_cast<const TKYNData*>(&part))
        return TPartKind::KYN;
    if (dynamic_cast<const TTouchData*>(&part))
        return TPartKind::Touch;
    if (dynamic_cast<const TAdvanced_VFD_Data*>(&part))
        return TPartKind::Display;
    if (dynamic_cast<const TFontMatrix*>(&part))
        return TPartKind::Font;
    if (dynamic_cast<const TGridMatrix*>(&part))
        return TPartKind::Grid;
    // An unmatched class fails the test but still returns a value, so the caller can go on
    // checking the other parts.
    ADD_FAILURE() << "a part of an unexpected class";
    return TPartKind::KeyMatrix;
}

// Turns the table's manager kind into the shared manager instance, which is compared by address
// with what each part reports.
const TAbstractContentManager* ManagerFor(TManagerKind manager) {
    switch (manager) {
        case TManagerKind::Keys:
            return &ZEPTKeysContentManager();
        case TManagerKind::UsbKeys:
            return &USBKeysContentManager();
        case TManagerKind::Ascii:
            return &AsciiContentManager();
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

// One row per model. It holds the model's factory and the kinds of its parts in list order. It
// also holds the key matrix columns, rows and key count, all zero for models without a matrix, and
// the manager that every part uses.
struct DataSetCase {
    const char* name;
    RootDataListClass create;
    std::vector<TPartKind> parts;
    std::int32_t cols, rows, keys;
    TManagerKind manager;
};

const std::vector<DataSetCase>& AllDataSets() {
    using enum TPartKind;
    using enum TManagerKind;
    // Part lists shared by families of models. The readers and the display model spell theirs out
    // inline.
    const std::vector<TPartKind> kbd = {KeyMatrix, Reader, PS2};
    const std::vector<TPartKind> kbdRs = {KeyMatrix, Reader, RS232};
    const std::vector<TPartKind> kbd2 = {KeyMatrix, AdvancedReader, PS2};
    const std::vector<TPartKind> kbd2Kyn = {KeyMatrix, AdvancedReader, PS2, KYN};
    const std::vector<TPartKind> kbd2Touch = {KeyMatrix, AdvancedReader, PS2, Touch};
    const std::vector<TPartKind> kbd2Usb = {KeyMatrix, AdvancedReader, USB};
    const std::vector<TPartKind> kbd2Rs = {KeyMatrix, AdvancedReader, RS232};
    // Static, so the returned reference stays valid across calls; the table is built once, on the
    // first call.
    static const std::vector<DataSetCase> cases = {
        {"VANTKBD32", &CreateRootDataList<TVANTKBD32ProjectData>, kbd, 4, 8, 32, Keys},
        {"VANTKBD64", &CreateRootDataList<TVANTKBD64ProjectData>, kbd, 8, 8, 64, Keys},
        {"VANTKBD96", &CreateRootDataList<TVANTKBD96ProjectData>, kbd, 12, 8, 96, Keys},
        {"VANTKBD128", &CreateRootDataList<TVANTKBD128ProjectData>, kbd, 16, 8, 128, Keys},
        {"VANTKBD105", &CreateRootDataList<TVANTKBD105ProjectData>, kbd, 15, 7, 105, Keys},
        {"VANTPYX", &CreateRootDataList<TVANTPYXProjectData>, {Reader, PS2}, 0, 0, 0, Keys},
        {"VANT_RS232_KBD32", &CreateRootDataList<TVANT_RS232_KBD32ProjectData>, kbdRs, 4, 8, 32,
         Ascii},
        {"VANT_RS232_KBD64", &CreateRootDataList<TVANT_RS232_KBD64ProjectData>, kbdRs, 8, 8, 64,
         Ascii},
        {"VANT_RS232_KBD96", &CreateRootDataList<TVANT_RS232_KBD96ProjectData>, kbdRs, 12, 8, 96,
         Ascii},
        {"VANT2_PS2_KBD32", &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>, kbd2, 4, 8, 32, Keys},
        {"VANT2_PS2_KBD64", &CreateRootDataList<TVANT2_PS2_KBD64ProjectData>, kbd2, 8, 8, 64, Keys},
        {"VANT2_PS2_KBD84", &CreateRootDataList<TVANT2_PS2_KBD84ProjectData>, kbd2, 12, 7, 84,
         Keys},
        {"VANT2_PS2_KBD96", &CreateRootDataList<TVANT2_PS2_KBD96ProjectData>, kbd2, 12, 8, 96,
         Keys},
        {"VANT2_PS2_KBD128", &CreateRootDataList<TVANT2_PS2_KBD128ProjectData>, kbd2, 16, 8, 128,
         Keys},
        {"VANT2_PS2_KYNKBD32", &CreateRootDataList<TVANT2_PS2_KYNKBD32ProjectData>, kbd2Kyn, 4, 8,
         32, Keys},
        {"VANT2_PS2_KYNKBD64", &CreateRootDataList<TVANT2_PS2_KYNKBD64ProjectData>, kbd2Kyn, 8, 8,
         64, Keys},
        {"VANT2_PS2_KYNKBD96", &CreateRootDataList<TVANT2_PS2_KYNKBD96ProjectData>, kbd2Kyn, 12, 8,
         96, Keys},
        {"VANT2_PS2_KYNKBD128", &CreateRootDataList<TVANT2_PS2_KYNKBD128ProjectData>, kbd2Kyn, 16,
         8, 128, Keys},
        {"VANT2_PS2_TouchKBD32", &CreateRootDataList<TVANT2_PS2_TouchKBD32ProjectData>, kbd2Touch,
         4, 8, 32, Keys},
        {"VANT2_PS2_TouchKBD64", &CreateRootDataList<TVANT2_PS2_TouchKBD64ProjectData>, kbd2Touch,
         8, 8, 64, Keys},
        {"VANT2_PS2_TouchKBD96", &CreateRootDataList<TVANT2_PS2_TouchKBD96ProjectData>, kbd2Touch,
         12, 8, 96, Keys},
        {"VANT2_PS2_TouchKBD128", &CreateRootDataList<TVANT2_PS2_TouchKBD128ProjectData>, kbd2Touch,
         16, 8, 128, Keys},
        {"VANT2_PS2_PYX",
         &CreateRootDataList<TVANT2_PS2_PYXProjectData>,
         {AdvancedReader, PS2},
         0,
         0,
         0,
         Keys},
        {"VANT2_USB_PYX",
         &CreateRootDataList<TVANT2_USB_PYXProjectData>,
         {AdvancedReader, USB},
         0,
         0,
         0,
         UsbKeys},
        {"VANT2_RS232_PYX",
         &CreateRootDataList<TVANT2_RS232_PYXProjectData>,
         {AdvancedReader, RS232},
         0,
         0,
         0,
         Ascii},
        {"VANT2_USB_KBD32", &CreateRootDataList<TVANT2_USB_KBD32ProjectData>, kbd2Usb, 4, 8, 32,
         UsbKeys},
        {"VANT2_USB_KBD64", &CreateRootDataList<TVANT2_USB_KBD64ProjectData>, kbd2Usb, 8, 8, 64,
         UsbKeys},
        {"VANT2_USB_KBD96", &CreateRootDataList<TVANT2_USB_KBD96ProjectData>, kbd2Usb, 12, 8, 96,
         UsbKeys},
        {"VANT2_USB_KBD128", &CreateRootDataList<TVANT2_USB_KBD128ProjectData>, kbd2Usb, 16, 8, 128,
         UsbKeys},
        {"VANT2_USB_KBD84", &CreateRootDataList<TVANT2_USB_KBD84ProjectData>, kbd2Usb, 12, 7, 84,
         Keys},
        {"VANT2_RS232_KBD32", &CreateRootDataList<TVANT2_RS232_KBD32ProjectData>, kbd2Rs, 4, 8, 32,
         Ascii},
        {"VANT2_RS232_KBD64", &CreateRootDataList<TVANT2_RS232_KBD64ProjectData>, kbd2Rs, 8, 8, 64,
         Ascii},
        {"VANT2_RS232_KBD96", &CreateRootDataList<TVANT2_RS232_KBD96ProjectData>, kbd2Rs, 12, 8, 96,
         Ascii},
        {"VANT2_RS232_KBD128", &CreateRootDataList<TVANT2_RS232_KBD128ProjectData>, kbd2Rs, 16, 8,
         128, Ascii},
        {"VANT2_RS485_KBD129",
         &CreateRootDataList<TVANT2_RS485_KBD129ProjectData>,
         {KeyMatrix, RS485},
         17,
         8,
         129,
         Ascii},
        {"VANT2_RS485_KBD065",
         &CreateRootDataList<TVANT2_RS485_KBD065ProjectData>,
         {KeyMatrix, RS485},
         9,
         8,
         65,
         Ascii},
        {"VANT2_RS232_Customer_Display",
         &CreateRootDataList<TVANT2_RS232_Customer_Display_ProjectData>,
         {RS232, Display, Font, Grid},
         0,
         0,
         0,
         Ascii},
    };
    return cases;
}

TEST(ProjectDataTest, EveryDataSetBuildsItsPartsInOrderWithItsManager) {
    for (const DataSetCase& c : AllDataSets()) {
        SCOPED_TRACE(c.name);
        const auto dataSet = c.create();
        // The part count must match before indexing, or GetItem would run past the list.
        ASSERT_EQ(dataSet->Count(), c.parts.size());
        const TAbstractContentManager* manager = ManagerFor(c.manager);
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const TAbstractRootData& part = dataSet->GetItem(i);
            EXPECT_EQ(KindOf(part), c.parts[i]) << "part " << i;
            // Every part must report the model's manager, not just the matrix.
            EXPECT_EQ(part.ContentManager(), manager) << "part " << i;
            // Fixed models are not modular, so none of their parts carries a module type.
            EXPECT_EQ(part.ModuleType, 0);
        }
        // FindPart gives null when the model has no matrix, which is what a key count of zero
        // expects.
        const auto* matrix = dataSet->FindPart<TKeyMatrixData>();
        if (c.keys == 0) {
            EXPECT_EQ(matrix, nullptr);
            continue;
        }
        ASSERT_NE(matrix, nullptr);
        // HasGeometry checks columns, rows and key count together. For example, the 105-key model
        // is 15 x 7, with all 105 cells used.
        EXPECT_TRUE(matrix->HasGeometry(c.cols, c.rows, c.keys));
        // The last key's fourth layer reaches the same manager, so the manager reaches the keys'
        // deepest data too.
        EXPECT_EQ(matrix->GetKey(matrix->KeyCount() - 1)->Layers[3].Up.ContentManager, manager);
        // A freshly built model needs no repairs, so Validate reports zero.
        EXPECT_EQ(dataSet->Validate(), 0u);
    }
}

TEST(ProjectDataTest, TypedReferencesFollowTheListWhenPartsAreRemovedOrCleared) {
    TVANT2_PS2_KYNKBD64ProjectData dataSet;
    ASSERT_NE(dataSet.KeyMatrix(), nullptr);
    ASSERT_NE(dataSet.KYN(), nullptr);
    EXPECT_EQ(dataSet.USB(), nullptr);
    EXPECT_EQ(dataSet.Touch(), nullptr);

    TAbstractRootDataList& list = dataSet;
    // Removing through the base list makes KeyMatrix() return null, while the accessors for the
    // remaining parts still find them.
    list.Remove(*dataSet.KeyMatrix());
    EXPECT_EQ(dataSet.KeyMatrix(), nullptr);
    EXPECT_NE(dataSet.MSR(), nullptr);
    // Carrying data into the data set now skips the missing matrix instead of reaching it.
    TVANT2_PS2_KBD64ProjectData source;
    source.KeyMatrix()->KeyAt(0, 0)->Caption = "x";
    dataSet.AssignFrom(source);
    EXPECT_EQ(dataSet.LayerCount(), 1);

    list.Clear();
    EXPECT_EQ(dataSet.Count(), 0u);
    EXPECT_EQ(dataSet.MSR(), nullptr);
    EXPECT_EQ(dataSet.PS2(), nullptr);
    EXPECT_EQ(dataSet.KYN(), nullptr);
    // With no interface part left, LayerCount falls back to one.
    EXPECT_EQ(dataSet.LayerCount(), 1);
    dataSet.AssignFrom(source);
    // AssignFrom into an empty list must go through, and Validate then finds nothing to repair.
    EXPECT_EQ(dataSet.Validate(), 0u);
}

TEST(ProjectDataTest, CarryingKeysToAnotherModelKeepsEveryKeyInItsOwnCell) {
    struct Case {
        const char* name;
        RootDataListClass from;
        RootDataListClass to;
    };
    // The cases shrink, grow, change shape (4 x 8 into 12 x 7) and cross model families. For
    // example, 129 keys (17 x 8) go into 65 (9 x 8), so columns 9 to 16 have no target.
    const Case cases[] = {
        {"96 to 64", &CreateRootDataList<TVANT2_PS2_KBD96ProjectData>,
         &CreateRootDataList<TVANT2_PS2_KBD64ProjectData>},
        {"32 to 84", &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>,
         &CreateRootDataList<TVANT2_PS2_KBD84ProjectData>},
        {"128 to 105", &CreateRootDataList<TVANTKBD128ProjectData>,
         &CreateRootDataList<TVANTKBD105ProjectData>},
        {"129 to 65", &CreateRootDataList<TVANT2_RS485_KBD129ProjectData>,
         &CreateRootDataList<TVANT2_RS485_KBD065ProjectData>},
        {"65 to 32", &CreateRootDataList<TVANT2_RS485_KBD065ProjectData>,
         &CreateRootDataList<TVANT2_USB_KBD32ProjectData>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto from = c.from();
        const auto to = c.to();
        TKeyMatrixData& source = *from->FindPart<TKeyMatrixData>();
        // Labels the source keys, so a caption in the target shows which cell it came from.
        testing::NameCells(source);
        to->AssignFrom(*from);
        const TKeyMatrixData& target = *to->FindPart<TKeyMatrixData>();
        // Keys are matched by column and row, not by index. A target cell the source lacks stays
        // blank and unused.
        for (std::size_t i = 0; i < target.KeyCount(); ++i) {
            const TContainerAbstractKey& key = *target.GetKey(i);
            const TContainerAbstractKey* origin = source.KeyAt(key.Col, key.Row);
            if (origin == nullptr) {
                EXPECT_TRUE(key.Caption.empty()) << key.Col << "," << key.Row;
                EXPECT_FALSE(key.Used);
            } else {
                EXPECT_EQ(key.Caption, origin->Caption);
                // Source on a carried key records the id of the key it came from.
                EXPECT_EQ(key.Source, origin->Id());
            }
        }
    }
}

TEST(ProjectDataTest, CarryingDataFillsOnlyThePartsTheTargetHas) {
    TVANT2_PS2_KBD64ProjectData keyboard;
    keyboard.KeyMatrix()->KeyAt(0, 0)->Caption = "A";
    keyboard.MSR()->Tracks[0].Enabled = false;
    // Three layers set on the PS/2 interface, to see which targets take them.
    keyboard.PS2()->LayerCount = 3;

    // A reader has no key matrix: it takes the reader and the interface settings.
    TVANT2_PS2_PYXProjectData reader;
    reader.AssignFrom(keyboard);
    EXPECT_FALSE(reader.MSR()->Tracks[0].Enabled);
    EXPECT_EQ(reader.PS2()->LayerCount, 3);
    // The reader model gains no matrix from the keyboard and keeps its two parts.
    EXPECT_EQ(reader.Count(), 2u);

    // A USB keyboard has no PS/2 settings: its USB settings stay.
    TVANT2_USB_KBD64ProjectData usb;
    usb.AssignFrom(keyboard);
    EXPECT_EQ(usb.KeyMatrix()->KeyAt(0, 0)->Caption, "A");
    EXPECT_FALSE(usb.MSR()->Tracks[0].Enabled);
    // The PS/2 layer count is not copied into USB settings, which stay at one.
    EXPECT_EQ(usb.USB()->LayerCount, 1);

    // First generation from second: the advanced reader goes into the plain one.
    TVANTKBD64ProjectData old;
    old.AssignFrom(keyboard);
    EXPECT_EQ(old.KeyMatrix()->KeyAt(0, 0)->Caption, "A");
    EXPECT_FALSE(old.MSR()->Tracks[0].Enabled);
    // The first-generation model reports the three layers that came from the PS/2 part.
    EXPECT_EQ(old.LayerCount(), 3);

    // Fingerprint settings travel between the KYN keyboards only.
    TVANT2_PS2_KYNKBD32ProjectData kyn;
    kyn.KYN()->SecurityLevel = 4;
    kyn.KYN()->Users.AddNew();
    TVANT2_PS2_KYNKBD128ProjectData kynTarget;
    kynTarget.AssignFrom(kyn);
    EXPECT_EQ(kynTarget.KYN()->SecurityLevel, 4);
    EXPECT_EQ(kynTarget.KYN()->Users.Count(), 1u);
    TVANT2_PS2_TouchKBD32ProjectData touch;
    touch.AssignFrom(kyn);
    // The touch model gains no fingerprint part from a KYN source.
    EXPECT_EQ(touch.FindPart<TKYNData>(), nullptr);

    // Display data sets take the display parts.
    TVANT2_RS232_Customer_Display_ProjectData display;
    display.VFD()->Line2 = "hello";
    display.Font()->Defined[5] = true;
    display.Grid()->Action = 2;
    display.RS232()->BaudRate = 19200;
    TVANT2_RS232_Customer_Display_ProjectData displayCopy;
    displayCopy.AssignFrom(display);
    EXPECT_EQ(displayCopy.VFD()->Line2, "hello");
    EXPECT_TRUE(displayCopy.Font()->Defined[5]);
    EXPECT_EQ(displayCopy.Grid()->Action, 2);
    EXPECT_EQ(displayCopy.RS232()->BaudRate, 19200);
    // Only parts the display model owns are filled, so no USB part appears.
    EXPECT_EQ(displayCopy.USB(), nullptr);

    // A data set carried into itself stays as it was.
    kyn.AssignFrom(kyn);
    EXPECT_EQ(kyn.KYN()->Users.Count(), 1u);
}

TEST(ProjectDataTest, AsciiReaderKeepsItsCharactersWhenItsTracksAreAssigned) {
    TVANT2_RS232_KBD128ProjectData dataSet;
    // A reader edited under the ASCII manager, with one character element in the first track's
    // header.
    TAdvancedMSRData edited(&AsciiContentManager());
    edited.Tracks[0].Header.Add(ElementKind::Character, 'a');
    // Assigned into a data set whose parts use the ASCII manager, the character is kept as it is.
    dataSet.MSR()->Assign(edited);
    ASSERT_EQ(dataSet.MSR()->Tracks[0].Header.Count(), 1u);
    EXPECT_EQ(dataSet.MSR()->Tracks[0].Header.GetElement(0),
              (TKeySeqElement{ElementKind::Character, 'a'}));
    // A keyboard data set turns the same character into a click.
    TVANT2_PS2_KBD128ProjectData keyboard;
    keyboard.MSR()->Assign(edited);
    EXPECT_EQ(keyboard.MSR()->Tracks[0].Header.GetElement(0),
              (TKeySeqElement{ElementKind::Click, kKeyA}));
}

TEST(ProjectDataTest, LayerCountFollowsTheFirstInterfaceOfTheFamilyOrder) {
    TVANT2_PS2_KBD32ProjectData ps2;
    ps2.PS2()->LayerCount = 2;
    auto usb = std::make_unique<TUSB_Interface_Data>();
    usb->LayerCount = 4;
    ps2.Add(std::move(usb));
    // The added USB part comes after the PS/2 part in the list, and its four layers are ignored.
    EXPECT_EQ(ps2.LayerCount(), 2);

    TVANT2_RS485_KBD129ProjectData rs485;
    rs485.RS485()->LayerCount = 3;
    // The RS485 models take their layer count from the RS485 part.
    EXPECT_EQ(rs485.LayerCount(), 3);

    TVANT_RS232_KBD32ProjectData rs232;
    rs232.RS232()->LayerCount = 4;
    auto extraPs2 = std::make_unique<TPS2_Interface_Data>();
    extraPs2->LayerCount = 2;
    rs232.Add(std::move(extraPs2));
    // Here the extra part is the PS/2 one, yet RS232 still wins. So the interface that counts
    // depends on the model, not on a fixed ranking of interface types.
    EXPECT_EQ(rs232.LayerCount(), 4);
}

TEST(ProjectDataTest, QelTablesMapKeyIndexesToDevicePositionsAndBack) {
    TVANTKBD105ProjectData qel;
    // PositionTable maps a key index to a device position, and KeyIndexTable maps back. The loop
    // checks that each position is in range and leads back to its own index.
    const auto positions = qel.PositionTable();
    const auto indexes = qel.KeyIndexTable();
    ASSERT_EQ(positions.size(), kQelKeyCount);
    ASSERT_EQ(indexes.size(), kQelKeyCount);
    for (std::size_t k = 0; k < kQelKeyCount; ++k) {
        ASSERT_LT(positions[k], kQelKeyCount);
        EXPECT_EQ(indexes[positions[k]], k);
    }
    // Spot checks pin entries where the order jumps. For example, key 92 sits at position 7, and
    // keys 7 and above are shifted by one.
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[7], 8);
    EXPECT_EQ(positions[90], 102);
    EXPECT_EQ(positions[91], 104);
    EXPECT_EQ(positions[92], 7);
    EXPECT_EQ(positions[104], 103);
    // The other models have no position tables, so both come back empty.
    EXPECT_TRUE(TVANTKBD128ProjectData().PositionTable().empty());
    EXPECT_TRUE(TVANTKBD128ProjectData().KeyIndexTable().empty());
}

TEST(ProjectDataTest, ValidateBringsALoadedDataSetBackToItsModel) {
    TVANT2_PS2_KBD96ProjectData dataSet;
    TKeyMatrixData& matrix = *dataSet.KeyMatrix();
    matrix.KeyAt(2, 5)->Caption = "kept";
    matrix.SetSize(3, 9);  // as a damaged file might leave it
    matrix.KeyAt(2, 5)->Caption = "kept";
    // The model has rows 0 to 7, so this key exists only in the damaged 3 x 9 matrix and is
    // dropped by the repair.
    matrix.KeyAt(2, 8)->Caption = "lost";
    // A negative key type is reset to zero.
    matrix.KeyAt(1, 1)->KeyType = -4;
    // Nine layers is out of range; the repair lowers it to four.
    dataSet.PS2()->LayerCount = 9;
    // A Set1Code element of 300 in the fourth track's header; the repair leaves that header empty.
    dataSet.MSR()->Tracks[3].Header.Add(ElementKind::Set1Code, 300);

    // Four repairs are counted, one for each kind of damage above. The matrix is brought back to
    // 12 x 8 with 96 keys, and a caption in a cell that fits survives.
    EXPECT_EQ(dataSet.Validate(), 4u);
    EXPECT_TRUE(matrix.HasGeometry(12, 8, 96));
    EXPECT_EQ(matrix.KeyAt(2, 5)->Caption, "kept");
    EXPECT_EQ(matrix.KeyAt(1, 1)->KeyType, 0);
    EXPECT_EQ(dataSet.LayerCount(), 4);
    EXPECT_TRUE(dataSet.MSR()->Tracks[3].Header.IsEmpty());
    // A second pass finds nothing left to repair.
    EXPECT_EQ(dataSet.Validate(), 0u);
}

}  // namespace
}  // namespace zt
