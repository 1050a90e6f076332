/*
 * Turns the enums of a data set layout into objects. ManagerOf maps a TManagerKind to one of the
 * shared content managers. CreatePart builds a new part of a TPartKind and passes the given
 * manager's address to the part's constructor.
 */
#include "model/dataSetLayout.h"

#include "model/ContentManagement.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"

namespace zt {

// The return after the switch covers a value outside the enum, such as one cast from a stored
// byte, and gives the keys manager.
const TAbstractContentManager& ManagerOf(TManagerKind kind) {
    switch (kind) {
        case TManagerKind::Keys:
            return ZEPTKeysContentManager();
        case TManagerKind::UsbKeys:
            return USBKeysContentManager();
        case TManagerKind::Ascii:
            return AsciiContentManager();
    }
    return ZEPTKeysContentManager();
}

// Only a key matrix uses the layout, through SetSizeCount. For example, 17 columns of 8 with
// KeyCount 129 give 16 full columns (128 keys) and a last column holding one key. Display builds
// the advanced display class, and PowerModule builds full TPWRData settings rather than
// TPWREmptyData.
std::unique_ptr<TAbstractRootData> CreatePart(TPartKind kind, const TDataSetLayout& layout,
                                              const TAbstractContentManager& manager) {
    switch (kind) {
        case TPartKind::KeyMatrix: {
            auto matrix = std::make_unique<TKeyMatrixData>(&manager);
            matrix->SetSizeCount(layout.Cols, layout.Rows, layout.KeyCount);
            return matrix;
        }
        case TPartKind::Reader:
            return std::make_unique<TMSRData>(&manager);
        case TPartKind::AdvancedReader:
            return std::make_unique<TAdvancedMSRData>(&manager);
        case TPartKind::PS2:
            return std::make_unique<TPS2_Interface_Data>(&manager);
        case TPartKind::USB:
            return std::make_unique<TUSB_Interface_Data>(&manager);
        case TPartKind::RS232:
            return std::make_unique<TRS232_Interface_Data>(&manager);
        case TPartKind::RS485:
            return std::make_unique<TRS485_Interface_Data>(&manager);
        case TPartKind::KYN:
            return std::make_unique<TKYNData>(&manager);
        case TPartKind::Touch:
            return std::make_unique<TTouchData>(&manager);
        case TPartKind::Display:
            return std::make_unique<TAdvanced_VFD_Data>(&manager);
        case TPartKind::Font:
            return std::make_unique<TFontMatrix>(&manager);
        case TPartKind::Grid:
            return std::make_unique<TGridMatrix>(&manager);
        case TPartKind::PowerModule:
            return std::make_unique<TPWRData>(&manager);
    }
    // A kind outside the enum yields null, which TAbstractRootDataList::Add turns away.
    return nullptr;
}

}  // namespace zt
