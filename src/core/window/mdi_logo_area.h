#pragma once

#include <QImage>
#include <QMdiArea>

namespace zt {

// The MDI client area with the maker's logo drawn in its bottom right corner.
class MdiLogoArea final : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiLogoArea(QWidget* parent = nullptr);

    // The 210 x 230 logo: nine tiles on a 3 x 3 grid and the letters of the maker's name,
    // turned by 13 degrees, drawn in a shadow and a highlight shade of the background.
    static QImage DrawLogo(const QColor& background);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawLogoAfterThisFrame();
    QPoint LogoPlace() const;

    // Drawn once after the first paint, and again only when the colour it is drawn in changes.
    QImage logo_;
    QColor logoBackground_;
    bool logoPending_ = false;
};

}  // namespace zt
