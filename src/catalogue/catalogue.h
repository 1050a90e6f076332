#pragma once

#include "catalogue/missing_singletons.h"
#include "catalogue/project_classes.h"

namespace zt {

class Pump;
class TCommManager;
class TCommunicationLayerList;
class TProjectRegistry;
class TTestDialogsManager;
class UiServices;

// Where the rows find the singletons that serve their models, by name: link layers by class
// and protocol layers by name in the communication manager, communication layers and tests
// by class name in their registries.
struct TCatalogueSingletons {
    const TCommManager& comm;
    const TCommunicationLayerList& communicationLayers;
    const TTestDialogsManager& tests;
};

// The device catalogue: creates the rows of the table and owns what they share, the family
// project classes and the stand-ins of layers and tests that this program lacks. Lives as long
// as the registry that holds its rows.
class TCatalogue {
  public:
    TCatalogue(UiServices& ui, Pump& pump);
    TCatalogue(const TCatalogue&) = delete;
    TCatalogue& operator=(const TCatalogue&) = delete;

    // Creates every row of the table in its order and appends it to the registry. Captions are
    // read in the language of the run. A row whose communication layer or test is not
    // registered gets a stand-in that answers 6 (not supported); a row whose protocol layer is
    // not registered has none, so no device finds it.
    void RegisterRows(TProjectRegistry& registry, const TCatalogueSingletons& singletons);

    // Binds the model rows of the registry to the tests that their models name, for tests
    // registered after the rows were made (the device tests start after the core, which makes
    // the rows). A row whose test is not registered keeps none.
    static void BindTests(TProjectRegistry& registry, const TTestDialogsManager& tests);

    // The family project classes, which add themselves here at start-up.
    TProjectClassList& ProjectClasses() { return projectClasses_; }

  private:
    UiServices& ui_;
    Pump& pump_;
    TProjectClassList projectClasses_;
    TMissingCommunicationLayer missingLayer_;
};

}  // namespace zt
