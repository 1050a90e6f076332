/*
 * Builds the program's catalogue rows from the specs CatalogueRows() yields and adds them to a
 * project registry. For each spec, RowMaker turns the spec's family binding into the objects the
 * row works through: a link layer, a protocol layer, a communication layer, a content manager and
 * a test dialog, looked up among the singletons passed in. It also fills in the row's captions.
 * BindTests then walks the registry again and resolves each row's test against a given test
 * manager, so it acts only on rows RegisterRows has already added.
 */
#include "catalogue/catalogue.h"

#include <memory>

#include "catalogue/catalogue_captions.h"
#include "catalogue/catalogue_row.h"
#include "catalogue/catalogue_table.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "model/ContentManagement.h"

namespace zt {
namespace {

// Returns the first link in list order whose dynamic type is Link or derives from it, or null when
// there is none. Only the type decides, so the first of several links of one kind always wins.
template <typename Link>
TAbstractLinkLayer* FirstLinkOf(const TLinkLayerList& links) {
    for (std::size_t i = 0; i < links.Count(); ++i) {
        if (auto* link = dynamic_cast<Link*>(&links.GetItem(i))) {
            return link;
        }
    }
    return nullptr;
}

// Maps the binding's link kind to the matching link class. The return after the switch covers a
// value outside the four enumerators.
TAbstractLinkLayer* FindLink(const TLinkLayerList& links, TLinkKind kind) {
    switch (kind) {
        case TLinkKind::Ps2:
            return FirstLinkOf<TPS2_LinkLayer>(links);
        case TLinkKind::Usb:
            return FirstLinkOf<TUSB_LinkLayer>(links);
        case TLinkKind::Rs232:
            return FirstLinkOf<TRS232_LinkLayer>(links);
        case TLinkKind::Rs485:
            return FirstLinkOf<TRS485_LinkLayer>(links);
    }
    return nullptr;
}

// None gives null, so the row has no content manager. Each other kind gives the address of the
// object its accessor returns by reference.
const TAbstractContentManager* ContentManagerOf(TContentManagerKind kind) {
    switch (kind) {
        case TContentManagerKind::None:
            return nullptr;
        case TContentManagerKind::VantKeys:
            return &VANTKeysContentManager();
        case TContentManagerKind::ZeptKeys:
            return &ZEPTKeysContentManager();
        case TContentManagerKind::ZeptTouchKeys:
            return &ZEPTTouchKeysContentManager();
        case TContentManagerKind::UsbKeys:
            return &USBKeysContentManager();
        case TContentManagerKind::Ascii:
            return &AsciiContentManager();
    }
    return nullptr;
}

// Makes the rows of the table, each with its captions and the singletons that serve it.
class RowMaker {
  public:
    // Keeps references only, so the maker must not outlive the UI, pump, project classes,
    // singletons or fallback layer it was given.
    RowMaker(UiServices& ui, Pump& pump, const TProjectClassList& projectClasses,
             const TCatalogueSingletons& singletons, TAbstractCommunicationLayer& missingLayer)
        : ui_(ui),
          pump_(pump),
          projectClasses_(projectClasses),
          singletons_(singletons),
          missingLayer_(missingLayer) {}

    // None for a detect row whose link this program lacks: there is nothing to detect over.
    std::unique_ptr<TProjectInfo> Make(const TRowSpec& spec) {
        // Detect rows depend on the binding alone, and alias rows take only their protocol layer.
        // Model and modular rows go through the same wiring and differ only in the row class
        // constructed.
        switch (spec.kind) {
            case TRowKind::Detect:
                return MakeDetectRow(*spec.binding);
            case TRowKind::Alias:
                return MakeAliasRow(spec);
            case TRowKind::Model:
                return MakeModelRow(
                    spec, std::make_unique<TCatalogueRow>(ui_, pump_, spec, projectClasses_));
            case TRowKind::Modular:
                return MakeModelRow(spec, std::make_unique<TZEPT_Custom_ProjectInfo>(
                                              ui_, pump_, spec, projectClasses_));
        }
        return nullptr;
    }

  private:
    // The link kind is resolved against the singletons' link list every time, so rows of one
    // family share one link object.
    TAbstractLinkLayer* LinkOf(const TFamilyBinding& binding) const {
        return FindLink(singletons_.comm.LinkLayers, binding.link);
    }
    TAbstractProtocolLayer* ProtocolOf(const TFamilyBinding& binding) const {
        // An empty protocol name means no protocol layer, and the list is not searched.
        return binding.protocolLayer.empty()
                   ? nullptr
                   : singletons_.comm.ProtocolLayers.FindByName(binding.protocolLayer);
    }
    TAbstractCommunicationLayer* CommunicationLayerOf(const TFamilyBinding& binding) const {
        TAbstractCommunicationLayer* layer =
            singletons_.communicationLayers.Find(binding.communicationLayer);
        // When the name is not found, the row gets the fallback layer. Model rows therefore never
        // hold a null communication layer.
        return layer != nullptr ? layer : &missingLayer_;
    }
    TAbstractTestDialog* TestOf(const TFamilyBinding& binding) const {
        if (binding.testDialog.empty()) {
            return nullptr;
        }
        // A test that is not part of this program is left out: an upload then ends without
        // one, as it does for a model that has no test, rather than with an error after the
        // device was written.
        return singletons_.tests.Find(binding.testDialog);
    }

    std::unique_ptr<TProjectInfo> MakeDetectRow(const TFamilyBinding& binding) {
        TAbstractLinkLayer* link = LinkOf(binding);
        // A null result makes RegisterRows skip the row.
        if (link == nullptr) {
            return nullptr;
        }
        auto row = std::make_unique<TEmpty_ProjectInfo>(ui_, pump_, *link, projectClasses_);
        row->FamilyCaption = captions_.Of(binding.familyCaption);
        row->GroupCaption = captions_.Of(binding.groupCaption);
        // A detect row's model caption comes from the link's name rather than from a spec, since
        // it stands for whatever device answers on that link.
        row->ModelCaption = captions_.DetectCaptionOf(link->Name);
        return row;
    }

    // An alias keeps only what leads a lookup to it.
    std::unique_ptr<TProjectInfo> MakeAliasRow(const TRowSpec& spec) {
        // The row is built from the spec like a model row, but no link, communication layer,
        // content manager, test or caption is set.
        auto row = std::make_unique<TCatalogueRow>(ui_, pump_, spec, projectClasses_);
        row->ProtocolLayer = ProtocolOf(*spec.binding);
        return row;
    }

    std::unique_ptr<TProjectInfo> MakeModelRow(const TRowSpec& spec,
                                               std::unique_ptr<TCatalogueRow> row) {
        const TFamilyBinding& binding = *spec.binding;
        row->LinkLayer = LinkOf(binding);
        row->ProtocolLayer = ProtocolOf(binding);
        row->CommunicationLayer = CommunicationLayerOf(binding);
        // A content manager named in the spec overrides the family's. For example, a spec naming
        // Ascii in a family bound to VantKeys gets AsciiContentManager().
        row->ContentManager =
            ContentManagerOf(spec.contentManager.value_or(binding.contentManager));
        row->TestDialog = TestOf(binding);
        // With withoutFamilyCaption set, FamilyCaption keeps whatever value the row was
        // constructed with.
        if (!spec.withoutFamilyCaption) {
            row->FamilyCaption = captions_.Of(binding.familyCaption);
        }
        row->GroupCaption = captions_.Of(binding.groupCaption);
        row->ModelCaption = captions_.ModelCaptionOf(spec);
        return row;
    }

    UiServices& ui_;
    Pump& pump_;
    const TProjectClassList& projectClasses_;
    const TCatalogueSingletons& singletons_;
    TAbstractCommunicationLayer& missingLayer_;
    // A single caption set serves every row this maker builds during one RegisterRows call.
    TCaptionTexts captions_;
};

}  // namespace

TCatalogue::TCatalogue(UiServices& ui, Pump& pump)
    : ui_(ui), pump_(pump), missingLayer_(ui) {}

// Rows are added in the order CatalogueRows() yields them. A maker that returns null adds nothing,
// and ownership of each row passes to the registry.
void TCatalogue::RegisterRows(TProjectRegistry& registry, const TCatalogueSingletons& singletons) {
    RowMaker maker(ui_, pump_, projectClasses_, singletons, missingLayer_);
    for (const TRowSpec& spec : CatalogueRows()) {
        if (std::unique_ptr<TProjectInfo> row = maker.Make(spec)) {
            registry.Add(std::move(row));
        }
    }
}

// Replaces the test that RegisterRows set on each row with the one this manager gives for the same
// name. Registry entries that are not catalogue rows are left as they are.
void TCatalogue::BindTests(TProjectRegistry& registry, const TTestDialogsManager& tests) {
    for (std::size_t i = 0; i < registry.Count(); ++i) {
        auto* row = dynamic_cast<TCatalogueRow*>(&registry.GetItem(i));
        // An alias leads lookups on to its target's row, which carries the test.
        if (row == nullptr || row->Spec().kind == TRowKind::Alias) {
            continue;
        }
        const std::string_view test = row->Spec().binding->testDialog;
        // An empty test name clears the row's test. Otherwise the row holds whatever Find returns
        // for that name.
        row->TestDialog = test.empty() ? nullptr : tests.Find(test);
    }
}

}  // namespace zt
