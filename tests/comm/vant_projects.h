#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/gen1/dc_vantpyxqel.h"
#include "compilers/vantCompiler.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "support/data_set_row.h"
#include "support/key_sequences.h"
#include "vant_rig.h"

namespace zt::testing {

inline TKeyLayer& KeyLayer(TVANTProjectData& data, std::size_t key, std::size_t layer) {
    return data.KeyMatrix()->GetKey(key)->Layers[layer];
}

// Projects of each first-generation kind with something in every part the device carries:
// keys on two layers, reader tracks with their flags, and interface settings away from their
// defaults.
inline void FillPs2Settings(TVANTProjectData& data) {
    TPS2_Interface_Data& ps2 = *data.PS2();
    ps2.LayerCount = 2;
    ps2.InterCharDelay = 48;
    ps2.CapsNumCorrection = true;
    ps2.Reserved1 = 0;
}

inline void FillTracks(TVANTProjectData& data, const TKeySeqElement& element) {
    TMSRData& reader = *data.MSR();
    Fill(reader.Tracks[0].Header, {element});
    Fill(reader.Tracks[0].Terminator, {element, element});
    reader.Tracks[1].Enabled = false;
    reader.Tracks[2].LRC = false;
}

inline std::unique_ptr<TAbstractRootDataList> Ps2KeyboardProject() {
    auto data = std::make_unique<TVANTKBD32ProjectData>();
    FillPs2Settings(*data);
    Fill(KeyLayer(*data, 0, 0).Down, {Click(kKeyA)});
    Fill(KeyLayer(*data, 0, 1).Down, {Click(kKeyB), Pause(3)});
    Fill(KeyLayer(*data, 5, 0).Down, {Down(kKeyEnter)});
    Fill(KeyLayer(*data, 5, 0).Up, {Up(kKeyEnter)});
    data->KeyMatrix()->GetKey(1)->KeyType = kKeyTypeShiftLayer0 + 1;
    FillTracks(*data, Click(kKeyB));
    return data;
}

// The QEL keyboard with 105 keys keeps its keys in device slots of its own order.
inline std::unique_ptr<TAbstractRootDataList> QelKeyboardProject() {
    auto data = std::make_unique<TVANTKBD105ProjectData>();
    FillPs2Settings(*data);
    Fill(KeyLayer(*data, 91, 0).Down, {Click(kKeyTab)});
    Fill(KeyLayer(*data, 3, 1).Down, {Click(kKeyA)});
    data->KeyMatrix()->GetKey(4)->KeyType = kKeyTypeShiftLayer0 + 1;
    FillTracks(*data, Click(kKeyEnter));
    return data;
}

inline std::unique_ptr<TAbstractRootDataList> PyxReaderProject() {
    auto data = std::make_unique<TVANTPYXProjectData>();
    data->PS2()->InterCharDelay = 250;
    FillTracks(*data, Click(kKeyPageUp));
    return data;
}

inline std::unique_ptr<TAbstractRootDataList> Rs232KeyboardProject() {
    auto data = std::make_unique<TVANT_RS232_KBD32ProjectData>();
    TRS232_Interface_Data& serial = *data->RS232();
    serial.LayerCount = 2;
    serial.BaudRate = 19200;
    serial.Parity = kParityEven;
    Fill(KeyLayer(*data, 0, 0).Down, {Char('a'), Char('b'), Char('!')});
    Fill(KeyLayer(*data, 0, 1).Down, {Char('Z')});
    data->KeyMatrix()->GetKey(7)->KeyType = kKeyTypeShiftLayer0 + 1;
    FillTracks(*data, Char('%'));
    return data;
}

using ProjectMaker = std::unique_ptr<TAbstractRootDataList> (*)();

// A model of the first generation as the tests meet it: its interface, the catalogue row's
// model and memory-size override, the device's memory and its project.
struct Gen1Model {
    std::string name;
    Gen1Wire wire;
    std::int32_t typeId;
    DataSetRow::Create dataClass;
    ProjectMaker project;
    std::size_t memoryBytes = 0;      // 0: as much as the device reports
    std::int32_t memoryOverride = 0;  // the row's
    bool notebook = false;
};

inline std::ostream& operator<<(std::ostream& out, const Gen1Model& model) {
    return out << model.name;
}

inline std::string Gen1ModelName(const ::testing::TestParamInfo<Gen1Model>& param) {
    return param.param.name;
}

inline const std::vector<Gen1Model>& AllGen1Models() {
    static const std::vector<Gen1Model> models{
        {"Ps2Keyboard", Gen1Wire::Ps2, kVantPs2Keyboard32, &MakeData<TVANTKBD32ProjectData>,
         &Ps2KeyboardProject},
        {"Ps2KeyboardNotebook", Gen1Wire::Ps2, kVantPs2Keyboard32, &MakeData<TVANTKBD32ProjectData>,
         &Ps2KeyboardProject, 0, 0, true},
        {"QelKeyboard", Gen1Wire::Ps2, 0x020, &MakeData<TVANTKBD105ProjectData>,
         &QelKeyboardProject},
        {"PyxReader", Gen1Wire::Ps2, kPyxReader, &MakeData<TVANTPYXProjectData>, &PyxReaderProject,
         kPyxMemory, kPyxMemory},
        {"Rs232Keyboard", Gen1Wire::Rs232, kVantRs232Keyboard32,
         &MakeData<TVANT_RS232_KBD32ProjectData>, &Rs232KeyboardProject},
    };
    return models;
}

// The image the layer compiles from a copy of the data, with the device code left 0.
inline std::vector<std::uint8_t> ImageOf(TAbstractVant_CommunicationLayer& layer, DataSetRow& row,
                                         const TAbstractRootDataList& data) {
    std::unique_ptr<TAbstractRootDataList> copy = row.CreateProjectData();
    copy->AssignFrom(data);
    TErrorManager messages;
    return CompileVantImage(layer.GetCompiler(), dynamic_cast<TVANTProjectData&>(*copy), messages);
}

}  // namespace zt::testing
