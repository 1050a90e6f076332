// Every model of the catalogue: its new project, filled in every part, saved as an XML file
// and opened again as the project operations open a file. What the format carries comes back
// as it was; what it leaves out comes back as a new project holds it, and saving said so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "catalogue/catalogue_world.h"
#include "catalogue_round_trip.h"
#include "files/loaderXML.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"

namespace zt {
namespace {

// The numeric pad's point has no code; the document's name "." means the period key.
constexpr int kKeyPadPoint = 77;
constexpr int kKeyPoint = 134;

// A macro as the document carries it: no device commands or set-1 codes, pauses of 1..16
// only, the period for the pad's point, raw bytes as characters.
void KeepCarriedElements(TKeySequence& sequence) {
    std::vector<TKeySeqElement> kept;
    for (TKeySeqElement element : sequence) {
        switch (element.Kind) {
            case ElementKind::DeviceCommand:
            case ElementKind::Set1Code:
                continue;
            case ElementKind::Pause:
                if (element.Value < 1 || element.Value > 16) {
                    continue;
                }
                break;
            case ElementKind::RawByte:
                element.Kind = ElementKind::Character;
                break;
            case ElementKind::KeyDown:
            case ElementKind::KeyUp:
            case ElementKind::Click:
                if (element.Value == kKeyPadPoint) {
                    element.Value = kKeyPoint;
                }
                break;
            case ElementKind::Character:
                break;
        }
        kept.push_back(element);
    }
    sequence.Clear();
    for (const TKeySeqElement& element : kept) {
        sequence.Add(element);
    }
}

std::string WithoutControlCharacters(std::string text) {
    std::erase_if(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return text;
}

// Makes everything the format leaves out what a new part holds.
void KeepWhatTheFormatCarries(TAbstractRootDataList& data) {
    std::vector<const TAbstractRootData*> powerModules;
    for (std::size_t i = 0; i < data.Count(); ++i) {
        TAbstractRootData& part = data.GetItem(i);
        if (auto* rs485 = dynamic_cast<TRS485_Interface_Data*>(&part)) {
            rs485->Assign(TRS485_Interface_Data());
        } else if (auto* fingerprint = dynamic_cast<TKYNData*>(&part)) {
            fingerprint->Assign(TKYNData());
        } else if (auto* touch = dynamic_cast<TTouchData*>(&part)) {
            touch->Assign(TTouchData());
        } else if (auto* power = dynamic_cast<TPWRData*>(&part)) {
            power->Assign(TPWRData());
        } else if (dynamic_cast<TPWREmptyData*>(&part) != nullptr) {
            powerModules.push_back(&part);
        } else if (auto* usb = dynamic_cast<TUSB_Interface_Data*>(&part)) {
            const std::int32_t layers = usb->LayerCount;
            usb->Assign(TUSB_Interface_Data());
            usb->LayerCount = layers;
        } else if (auto* rs232 = dynamic_cast<TRS232_Interface_Data*>(&part)) {
            const TRS232_Interface_Data fresh;
            rs232->RepeatRate = fresh.RepeatRate;
            rs232->RepeatDelay = fresh.RepeatDelay;
        } else if (auto* ps2 = dynamic_cast<TPS2_Interface_Data*>(&part)) {
            const TPS2_Interface_Data fresh;
            ps2->Reserved1 = fresh.Reserved1;
            ps2->Reserved2 = fresh.Reserved2;
            ps2->Reserved3 = fresh.Reserved3;
        } else if (auto* matrix = dynamic_cast<TKeyMatrixData*>(&part)) {
            const TKeyMatrixData fresh;
            matrix->LabelRadius = fresh.LabelRadius;
            matrix->LabelScale = fresh.LabelScale;
            matrix->LabelThickness = fresh.LabelThickness;
            matrix->LabelReserved = fresh.LabelReserved;
            for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
                TContainerAbstractKey& key = *matrix->GetKey(index);
                key.Caption = WithoutControlCharacters(key.Caption);
                for (TKeyLayer& layer : key.Layers) {
                    layer.AccessLevel = 0;
                    KeepCarriedElements(layer.Down);
                    KeepCarriedElements(layer.Up);
                }
            }
        } else if (auto* reader = dynamic_cast<TMSRData*>(&part)) {
            for (TMSR_TrackData& track : reader->Tracks) {
                KeepCarriedElements(track.Header);
                KeepCarriedElements(track.Terminator);
            }
        } else if (auto* display = dynamic_cast<TVFDData*>(&part)) {
            display->Line1 = WithoutControlCharacters(display->Line1);
            display->Line2 = WithoutControlCharacters(display->Line2);
        }
    }
    for (const TAbstractRootData* module : powerModules) {
        data.Remove(*module);
    }
}

TEST(XMLCatalogueTest, EveryModelsProjectSavesAndReopensWithWhatTheFormatCarries) {
    testing::CatalogueWorld world;
    world.AddEverything();
    world.RegisterRows();
    TXMLSaveLoadObject::RegisterTexts();
    const TXMLSaveLoadObject format([&world](std::int32_t family, std::int32_t model) {
        const TProjectInfo* row = world.registry.FindByFamily(family, model);
        return row != nullptr ? row->ModelCaption : std::string();
    });
    int seed = 0;
    std::vector<std::string> openedAsAnotherModel;
    for (TProjectInfo* row : testing::ModelRows(world.registry)) {
        const std::string className = testing::ClassNameOf(*row);
        SCOPED_TRACE(className);
        const auto original = testing::FilledProject(*row, ++seed);
        ASSERT_NE(original, nullptr);
        // Every project filled so holds something the format leaves out.
        EXPECT_FALSE(format.WhatSavingLoses(*original).empty());
        std::vector<std::uint8_t> file;
        ASSERT_EQ(format.SaveToBytes(*original, file), rc::kOk);

        TAbstractRootDataList loaded;
        ASSERT_EQ(TXMLSaveLoadObject::LoadFromBytes(file, loaded), rc::kOk);
        TProjectInfo* opened = world.registry.FindByFamily(loaded.Family, loaded.Model);
        ASSERT_NE(opened, nullptr);
        if (opened != row) {
            openedAsAnotherModel.push_back(className);
            continue;
        }
        const auto reopened = testing::ProjectOpenedAs(*opened, loaded);

        KeepWhatTheFormatCarries(*original);
        EXPECT_EQ(format.WhatSavingLoses(*original), std::vector<std::string>{});
        testing::ExpectSameProject(*original, *reopened, false);
        // Saved again, the reopened project gives the file of what the format carries.
        std::vector<std::uint8_t> carried;
        std::vector<std::uint8_t> again;
        ASSERT_EQ(format.SaveToBytes(*original, carried), rc::kOk);
        ASSERT_EQ(format.SaveToBytes(*reopened, again), rc::kOk);
        EXPECT_EQ(again, carried);
    }
    EXPECT_EQ(seed, 105);  // every model row
    EXPECT_EQ(openedAsAnotherModel,
              std::vector<std::string>{"TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"});
}

}  // namespace
}  // namespace zt
