// Every data set the model defines, filled in every part, saved as a version-2 file and
// opened again as the project operations open it: the file's parts assigned into a new data
// set of the project's class.

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "files/loaderKDFabstract.h"
#include "kdf_projects.h"
#include "model/dataKYN.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using testing::AllDataSetClasses;
using testing::DataSetClass;

// A failed save is recorded as a test failure, but whatever bytes were written are still returned,
// so the caller goes on comparing.
std::vector<std::uint8_t> Saved(const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    EXPECT_EQ(TKDFSaveLoadObject::SaveToBytes(data, file), rc::kOk);
    return file;
}

// Opens a file's bytes into a new data set of a class, as a project is opened.
std::unique_ptr<TAbstractRootDataList> Reopened(const std::vector<std::uint8_t>& file,
                                                RootDataListClass create) {
    // The file is first read into a plain list because the loader yields loose parts; the class's
    // own data set then takes those parts through AssignFrom.
    TAbstractRootDataList loaded;
    EXPECT_EQ(TKDFSaveLoadObject::LoadFromBytes(file, loaded), rc::kOk);
    auto data = create();
    data->AssignFrom(loaded);
    // Family and Model are copied here so that the reopened set carries the file's identifiers as
    // well as its parts.
    data->Family = loaded.Family;
    data->Model = loaded.Model;
    return data;
}

TEST(KDFRoundTripTest, EveryDataSetFilledInEveryPartSavesAndReopensEqual) {
    int seed = 0;
    for (const DataSetClass& dataSet : AllDataSetClasses()) {
        SCOPED_TRACE(dataSet.name);
        auto original = dataSet.create();
        // Pre-incrementing gives each class its own seed, 1, 2, 3 and so on, so no two classes are
        // filled alike; the seed also makes each Model distinct, 0xF001 for the first class.
        testing::FillWithNonDefaultData(*original, ++seed);
        original->Family = 6;
        original->Model = 0xF000 + seed;
        const std::vector<std::uint8_t> file = Saved(*original);

        const auto reopened = Reopened(file, dataSet.create);
        // compareUnstored is false because a plain reader's fourth record and the fingerprint
        // security level are not kept by the file; kLossyCases checks those.
        testing::ExpectSameProject(*original, *reopened, false);
        // Saving what was opened writes the same file again: nothing the file holds was lost
        // or changed on the way.
        EXPECT_EQ(Saved(*reopened), file);
        // The original's values were all in range: the validator changed nothing.
        EXPECT_EQ(reopened->Validate(), 0u);
    }
}

// What the format does not keep, each shown on one project: the change made to the original
// and what the reopened project holds instead.
struct LossyCase {
    // Shown through SCOPED_TRACE, so a failure names the loss being checked.
    const char* what;
    RootDataListClass create;
    // Sets a value the format cannot keep; expect then checks only the reopened copy, never the
    // original.
    void (*change)(TAbstractRootDataList& original);
    void (*expect)(const TAbstractRootDataList& reopened);
};

// Precondition: the data set has a key-matrix part, since the result of FindPart is dereferenced
// directly.
TKeyMatrixData& Matrix(const TAbstractRootDataList& data) {
    return *data.FindPart<TKeyMatrixData>();
}

// Each case builds its own fresh project, so a change made in one entry cannot affect another.
const std::vector<LossyCase> kLossyCases = {
    {"the fingerprint module's security level: the default comes back",
     &CreateRootDataList<TVANT2_PS2_KYNKBD32ProjectData>,
     [](TAbstractRootDataList& data) { data.FindPart<TKYNData>()->SecurityLevel = 4; },
     [](const TAbstractRootDataList& data) {
         // Level 4 is not written to the file, so the reopened part holds the normal level it
         // starts with.
         EXPECT_EQ(data.FindPart<TKYNData>()->SecurityLevel, TKYNData::kSecurityLevelNormal);
     }},
    {"autorepeat on a layer that holds nothing else: off",
     &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>,
     [](TAbstractRootDataList& data) {
         // Used makes the key itself get written; its only other content is autorepeat on layer 1,
         // and such a layer is not written, so autorepeat comes back false while Used stays true.
         TContainerAbstractKey& key = *Matrix(data).GetKey(0);
         key.Used = true;
         key.Layers[1].AutoRepeat = true;
     },
     [](const TAbstractRootDataList& data) {
         EXPECT_TRUE(Matrix(data).GetKey(0)->Used);
         EXPECT_FALSE(Matrix(data).GetKey(0)->Layers[1].AutoRepeat);
     }},
    {"a key without its Used flag (the key-matrix view sets it for every key that holds "
     "something): empty",
     &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>,
     [](TAbstractRootDataList& data) { Matrix(data).GetKey(5)->Caption = "A"; },
     [](const TAbstractRootDataList& data) { EXPECT_EQ(Matrix(data).GetKey(5)->Caption, ""); }},
    {"the fourth record of a first-generation reader, which is not compiled: the default",
     &CreateRootDataList<TVANTKBD32ProjectData>,
     [](TAbstractRootDataList& data) {
         // Both the disabled flag and the pause differ from the defaults; the first-generation
         // writer writes only three track records, so both are lost.
         data.FindPart<TMSRData>()->Tracks[3].Enabled = false;
         data.FindPart<TMSRData>()->Tracks[3].Header.Add(ElementKind::Pause, 1);
     },
     [](const TAbstractRootDataList& data) {
         EXPECT_TRUE(data.FindPart<TMSRData>()->Tracks[3].Enabled);
         EXPECT_TRUE(data.FindPart<TMSRData>()->Tracks[3].Header.IsEmpty());
     }},
    {"an access code of more than 8 characters: empty",
     &CreateRootDataList<TZEPT_RS232_PWR_ProjectData>,
     [](TAbstractRootDataList& data) { data.FindPart<TPWRData>()->AccessCode = "123456781"; },
     [](const TAbstractRootDataList& data) {
         // "123456781" has nine characters, one more than the eight-byte field holds, so no code
         // is written and it reads back empty.
         EXPECT_EQ(data.FindPart<TPWRData>()->AccessCode, "");
     }},
    {"an access code with a character other than the digits 1 to 8: up to that character",
     &CreateRootDataList<TZEPT_RS232_PWR_ProjectData>,
     [](TAbstractRootDataList& data) { data.FindPart<TPWRData>()->AccessCode = "1290"; },
     [](const TAbstractRootDataList& data) {
         // Reading stops at the first character outside 1 to 8, so "1290" ends after "12" at the
         // '9'.
         EXPECT_EQ(data.FindPart<TPWRData>()->AccessCode, "12");
     }},
    {"a display line longer than the display's 20 characters: its first 20; a zero byte in "
     "a line ends it",
     &CreateRootDataList<TVANT2_RS232_Customer_Display_ProjectData>,
     [](TAbstractRootDataList& data) {
         data.FindPart<TVFDData>()->Line1 = "1234567890123456789012345";
         // The explicit length keeps the embedded zero, giving a five-character string; the reader
         // stops at that zero and returns "ab".
         data.FindPart<TVFDData>()->Line2 = std::string("ab\0cd", 5);
     },
     [](const TAbstractRootDataList& data) {
         // The 25-character line is cut to its first 20 characters.
         EXPECT_EQ(data.FindPart<TVFDData>()->Line1, "12345678901234567890");
         EXPECT_EQ(data.FindPart<TVFDData>()->Line2, "ab");
     }},
    {"a value wider than its field (a pause over 65535 tenths, a PS/2 reserved byte over "
     "255): its low bits",
     &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>,
     [](TAbstractRootDataList& data) {
         TContainerAbstractKey& key = *Matrix(data).GetKey(0);
         key.Used = true;
         // 0x10005 tenths does not fit in 16 bits; its low 16 bits are 0x0005, so the pause comes
         // back as 5; likewise 0x105 in the 8-bit reserved byte leaves 0x05.
         key.Layers[0].Down.Add(ElementKind::Pause, 0x10005);
         data.FindPart<TPS2_Interface_Data>()->Reserved1 = 0x105;
     },
     [](const TAbstractRootDataList& data) {
         EXPECT_EQ(testing::ElementsOf(Matrix(data).GetKey(0)->Layers[0].Down),
                   (testing::ElementList{testing::Pause(5)}));
         EXPECT_EQ(data.FindPart<TPS2_Interface_Data>()->Reserved1, 5);
     }},
    {"the label geometry that the key-matrix view computes: recomputed by the view",
     &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>,
     [](TAbstractRootDataList& data) {
         // Used ensures the key reaches the file, so the zero seen after reopening comes from the
         // unwritten width, not from a dropped key.
         Matrix(data).GetKey(0)->Used = true;
         Matrix(data).GetKey(0)->LabelWidth = 1.3;
     },
     [](const TAbstractRootDataList& data) { EXPECT_EQ(Matrix(data).GetKey(0)->LabelWidth, 0.0); }},
};

TEST(KDFRoundTripTest, TheLossyCasesComeBackAsTheTableSays) {
    for (const LossyCase& lossy : kLossyCases) {
        SCOPED_TRACE(lossy.what);
        auto original = lossy.create();
        lossy.change(*original);
        // Each case saves and reopens through the same helpers as the full round trip, so every
        // loss is seen as opening a project would produce it.
        lossy.expect(*Reopened(Saved(*original), lossy.create));
    }
}

}  // namespace
}  // namespace zt
