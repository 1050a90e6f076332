#pragma once

#include <memory>

#include "picture/contrAbstractMatrix.h"
#include "picture/keyMatrixModels.h"

namespace zt {

class TKeyMatrixData;

// A key matrix of one model bound to the project's key matrix data. The keys start as empty
// positions and take their content and shapes from UpdateFromData. A data part that is no key
// matrix leaves the module without keys (only the body shows).
class TKeyMatrixModelController : public TAbstractKeyMatrixController {
  public:
    const TKeyMatrixModel& Model() const { return model_; }
    TKeyMatrixData* MatrixData() const { return matrixData_; }

  protected:
    TKeyMatrixModelController(TAbstractFormController& project,
                              const TAbstractContentManager* keyEditor, TAbstractRootData* data,
                              const TKeyMatrixModel& model);
    // Adds the key cell of a key: its class, cell, label geometry and allowed shapes; the key's
    // presence stays as its data say.
    void AddKey(TContainerAbstractKey& key);

  private:
    std::unique_ptr<TAbstractKeyPrimitive> CreateKey();

    const TKeyMatrixModel& model_;
    TKeyMatrixData* matrixData_ = nullptr;
};

// The VANT, VANT2 and ZEPT matrices: one cell per key of the data, at the key's own cell (the
// LED matrices have fewer keys than cells; a cell without key has no primitive).
class TAbstractVZEPTKeyMatrixController : public TKeyMatrixModelController {
  public:
    TAbstractVZEPTKeyMatrixController(TAbstractFormController& project,
                                      const TAbstractContentManager* keyEditor,
                                      TAbstractRootData* data, const TKeyMatrixModel& model);
    // Keys with content become keys (keys made at empty positions stay), with their shapes.
    void UpdateFromData() override;
};

// The QEL keyboards: every cell of the grid, the data's key of that cell.
class TAbstractQELKeyMatrixController : public TKeyMatrixModelController {
  public:
    TAbstractQELKeyMatrixController(TAbstractFormController& project,
                                    const TAbstractContentManager* keyEditor,
                                    TAbstractRootData* data, const TKeyMatrixModel& model);
    // As the data say, afresh: keys without content become empty positions.
    void UpdateFromData() override;
};

// Adds the key matrix module of a model to the project.
TKeyMatrixModelController& AddKeyMatrixController(TAbstractFormController& project,
                                                  const TAbstractContentManager* keyEditor,
                                                  TAbstractRootData* data,
                                                  const TKeyMatrixModel& model);

}  // namespace zt
