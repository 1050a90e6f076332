#pragma once

#include <QDialog>

namespace zt {

class TImageManager;
class TOptionsBatch;

// The about box: the program's picture, name and version, and the maker's addresses.
class TfrmAboutBox final : public QDialog {
    Q_OBJECT
public:
    TfrmAboutBox(TImageManager& images, const TOptionsBatch& options, QWidget* parent = nullptr);
};

}  // namespace zt
