/*
 * Defines each model's data set as a constant layout and pairs each layout with the family class
 * that builds it, through TProjectDataOf. A layout gives its content manager kind and its part
 * kinds in the order TLayoutProjectData's constructor adds them. For keyboards it also gives the
 * key matrix's columns and rows, and in two RS485 layouts an explicit key count. The family
 * decides which accessors, AssignFrom rules and LayerCount the data set has. The layout decides
 * which of those parts exist, so accessors of absent parts return nothing. Validate reads the same
 * layout to reshape a loaded key matrix.
 */
#pragma once

#include "model/dataSetLayout.h"
#include "model/projectData.h"

namespace zt {

// Every data set of fixed layout: its parts in list order, the size of its key matrix and its
// content manager. A catalogue row names its data set by one of these classes.

namespace layouts {

using enum TPartKind;
using enum TManagerKind;

// 4 columns of 8 rows, 32 cells; columns come first, as the 15 x 7 QEL matrix with its index
// column * 7 + row shows. Validate reshapes a loaded matrix of any other geometry to this one.
inline constexpr TDataSetLayout kVANTKBD32{Keys, {KeyMatrix, Reader, PS2}, 4, 8};
inline constexpr TDataSetLayout kVANTKBD64{Keys, {KeyMatrix, Reader, PS2}, 8, 8};
inline constexpr TDataSetLayout kVANTKBD96{Keys, {KeyMatrix, Reader, PS2}, 12, 8};
inline constexpr TDataSetLayout kVANTKBD128{Keys, {KeyMatrix, Reader, PS2}, 16, 8};
// The one layout here that enables the QEL tables. It has 15 x 7 = 105 cells, matching
// kQelKeyCount, so TVANTProjectData::PositionTable and KeyIndexTable return the full tables for
// this model and empty spans for the others.
inline constexpr TDataSetLayout kVANTKBD105 =
    TDataSetLayout{Keys, {KeyMatrix, Reader, PS2}, 15, 7}.WithQelTables();
// A reader with no key matrix and no geometry: Validate skips the reshape because the layout has
// no KeyMatrix part, and KeyMatrix() returns nothing.
inline constexpr TDataSetLayout kVANTPYX{Keys, {Reader, PS2}};
// First-generation RS232 keyboards use the Ascii content manager and TVANTProjectData, whose
// LayerCount reads the RS232 part.
inline constexpr TDataSetLayout kVANT_RS232_KBD32{Ascii, {KeyMatrix, Reader, RS232}, 4, 8};
inline constexpr TDataSetLayout kVANT_RS232_KBD64{Ascii, {KeyMatrix, Reader, RS232}, 8, 8};
inline constexpr TDataSetLayout kVANT_RS232_KBD96{Ascii, {KeyMatrix, Reader, RS232}, 12, 8};
// Second-generation layouts use AdvancedReader in place of Reader and are built by
// TVANT2ProjectData, whose LayerCount finds the PS2 part first here.
inline constexpr TDataSetLayout kVANT2_PS2_KBD32{Keys, {KeyMatrix, AdvancedReader, PS2}, 4, 8};
inline constexpr TDataSetLayout kVANT2_PS2_KBD64{Keys, {KeyMatrix, AdvancedReader, PS2}, 8, 8};
// Seven rows, not eight: 12 x 7 = 84 cells.
inline constexpr TDataSetLayout kVANT2_PS2_KBD84{Keys, {KeyMatrix, AdvancedReader, PS2}, 12, 7};
inline constexpr TDataSetLayout kVANT2_PS2_KBD96{Keys, {KeyMatrix, AdvancedReader, PS2}, 12, 8};
inline constexpr TDataSetLayout kVANT2_PS2_KBD128{Keys, {KeyMatrix, AdvancedReader, PS2}, 16, 8};
// Adds a KYN part fourth in the list; TVANT2ProjectData::KYN finds it, and AssignFrom carries it
// over from another data set.
inline constexpr TDataSetLayout kVANT2_PS2_KYNKBD32{
    Keys, {KeyMatrix, AdvancedReader, PS2, KYN}, 4, 8};
inline constexpr TDataSetLayout kVANT2_PS2_KYNKBD64{
    Keys, {KeyMatrix, AdvancedReader, PS2, KYN}, 8, 8};
inline constexpr TDataSetLayout kVANT2_PS2_KYNKBD96{
    Keys, {KeyMatrix, AdvancedReader, PS2, KYN}, 12, 8};
inline constexpr TDataSetLayout kVANT2_PS2_KYNKBD128{
    Keys, {KeyMatrix, AdvancedReader, PS2, KYN}, 16, 8};
// Adds a Touch part fourth in the list in the same way, reached through TVANT2ProjectData::Touch.
inline constexpr TDataSetLayout kVANT2_PS2_TouchKBD32{
    Keys, {KeyMatrix, AdvancedReader, PS2, Touch}, 4, 8};
inline constexpr TDataSetLayout kVANT2_PS2_TouchKBD64{
    Keys, {KeyMatrix, AdvancedReader, PS2, Touch}, 8, 8};
inline constexpr TDataSetLayout kVANT2_PS2_TouchKBD96{
    Keys, {KeyMatrix, AdvancedReader, PS2, Touch}, 12, 8};
inline constexpr TDataSetLayout kVANT2_PS2_TouchKBD128{
    Keys, {KeyMatrix, AdvancedReader, PS2, Touch}, 16, 8};
inline constexpr TDataSetLayout kVANT2_PS2_PYX{Keys, {AdvancedReader, PS2}};
// USB layouts use the UsbKeys content manager; LayerCount passes over the missing PS2 part and
// takes the USB part's count.
inline constexpr TDataSetLayout kVANT2_USB_PYX{UsbKeys, {AdvancedReader, USB}};
inline constexpr TDataSetLayout kVANT2_RS232_PYX{Ascii, {AdvancedReader, RS232}};
inline constexpr TDataSetLayout kVANT2_USB_KBD32{UsbKeys, {KeyMatrix, AdvancedReader, USB}, 4, 8};
inline constexpr TDataSetLayout kVANT2_USB_KBD64{UsbKeys, {KeyMatrix, AdvancedReader, USB}, 8, 8};
inline constexpr TDataSetLayout kVANT2_USB_KBD96{UsbKeys, {KeyMatrix, AdvancedReader, USB}, 12, 8};
inline constexpr TDataSetLayout kVANT2_USB_KBD128{UsbKeys, {KeyMatrix, AdvancedReader, USB}, 16, 8};
inline constexpr TDataSetLayout kVANT2_USB_KBD84{Keys, {KeyMatrix, AdvancedReader, USB}, 12, 7};
inline constexpr TDataSetLayout kVANT2_RS232_KBD32{Ascii, {KeyMatrix, AdvancedReader, RS232}, 4, 8};
inline constexpr TDataSetLayout kVANT2_RS232_KBD64{Ascii, {KeyMatrix, AdvancedReader, RS232}, 8, 8};
inline constexpr TDataSetLayout kVANT2_RS232_KBD96{
    Ascii, {KeyMatrix, AdvancedReader, RS232}, 12, 8};
inline constexpr TDataSetLayout kVANT2_RS232_KBD128{
    Ascii, {KeyMatrix, AdvancedReader, RS232}, 16, 8};
// 17 columns of 8 rows give 136 cells, but the layout names 129 keys; Validate hands all three
// values to HasGeometry and Reshape. There is no reader part, and LayerCount falls through PS2,
// USB and RS232 to the RS485 part.
inline constexpr TDataSetLayout kVANT2_RS485_KBD129{Ascii, {KeyMatrix, RS485}, 17, 8, 129};
// 9 x 8 = 72 cells holding 65 keys, on the same pattern as the 129-key layout.
inline constexpr TDataSetLayout kVANT2_RS485_KBD065{Ascii, {KeyMatrix, RS485}, 9, 8, 65};
// The one layout built by TVANT2VFDProjectData, with no key matrix, so Validate reshapes nothing.
// Its AssignFrom also names USB and KYN targets; with those parts absent, AssignPart still reports
// a match for such source parts, so they end the search unassigned.
inline constexpr TDataSetLayout kVANT2_RS232_Customer_Display{Ascii, {RS232, Display, Font, Grid}};

}  // namespace layouts

using TVANTKBD32ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANTKBD32>;
using TVANTKBD64ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANTKBD64>;
using TVANTKBD96ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANTKBD96>;
using TVANTKBD128ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANTKBD128>;
using TVANTKBD105ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANTKBD105>;
using TVANTPYXProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANTPYX>;
using TVANT_RS232_KBD32ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANT_RS232_KBD32>;
using TVANT_RS232_KBD64ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANT_RS232_KBD64>;
using TVANT_RS232_KBD96ProjectData = TProjectDataOf<TVANTProjectData, layouts::kVANT_RS232_KBD96>;
using TVANT2_PS2_KBD32ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KBD32>;
using TVANT2_PS2_KBD64ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KBD64>;
using TVANT2_PS2_KBD84ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KBD84>;
using TVANT2_PS2_KBD96ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KBD96>;
using TVANT2_PS2_KBD128ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KBD128>;
using TVANT2_PS2_KYNKBD32ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KYNKBD32>;
using TVANT2_PS2_KYNKBD64ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KYNKBD64>;
using TVANT2_PS2_KYNKBD96ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KYNKBD96>;
using TVANT2_PS2_KYNKBD128ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_KYNKBD128>;
using TVANT2_PS2_TouchKBD32ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_TouchKBD32>;
using TVANT2_PS2_TouchKBD64ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_TouchKBD64>;
using TVANT2_PS2_TouchKBD96ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_TouchKBD96>;
using TVANT2_PS2_TouchKBD128ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_TouchKBD128>;
using TVANT2_PS2_PYXProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_PS2_PYX>;
using TVANT2_USB_PYXProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_USB_PYX>;
using TVANT2_RS232_PYXProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS232_PYX>;
using TVANT2_USB_KBD32ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_USB_KBD32>;
using TVANT2_USB_KBD64ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_USB_KBD64>;
using TVANT2_USB_KBD96ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_USB_KBD96>;
using TVANT2_USB_KBD128ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_USB_KBD128>;
using TVANT2_USB_KBD84ProjectData = TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_USB_KBD84>;
using TVANT2_RS232_KBD32ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS232_KBD32>;
using TVANT2_RS232_KBD64ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS232_KBD64>;
using TVANT2_RS232_KBD96ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS232_KBD96>;
using TVANT2_RS232_KBD128ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS232_KBD128>;
using TVANT2_RS485_KBD129ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS485_KBD129>;
using TVANT2_RS485_KBD065ProjectData =
    TProjectDataOf<TVANT2ProjectData, layouts::kVANT2_RS485_KBD065>;
using TVANT2_RS232_Customer_Display_ProjectData =
    TProjectDataOf<TVANT2VFDProjectData, layouts::kVANT2_RS232_Customer_Display>;

}  // namespace zt
