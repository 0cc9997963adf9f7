#pragma once

#include "core/settings/options_commands.h"
#include "core/settings/settings_layout.h"
#include "widgets/framed_table.h"

#include <QImage>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QSlider;

namespace varnimo::widgets {
class PaintedGroupBox;
}

namespace varnimo::gui {

// The 24 by 24 picture of the options view; a click asks for another picture.
class PicturePreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreviewBox(QWidget* parent = nullptr);
    // Magenta pixels take the box's own colour; larger pictures are scaled into the box.
    void showPicture(const QImage& picture, bool scaled);
    const QImage& shown() const { return m_shown; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_shown;
};

// The best menu's small picture: a square at (1, 1) that shrinks as the threshold grows.
class BestSquare : public QWidget {
    Q_OBJECT
public:
    explicit BestSquare(QWidget* parent = nullptr);
    void setSide(int side);
    int side() const { return m_side; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side = 0;
};

// The page "Main programm settings": its controls show the controller's option values and
// hand every change to it.
class OptionsPage : public widgets::FramedTable {
    Q_OBJECT
public:
    OptionsPage(settings::OptionsCommands& commands, QWidget* parent = nullptr);

    // Shows the controller's values again; no change is reported back meanwhile.
    void refresh();
    // The picture the preview starts with: the chosen file, else the corner's own picture.
    void showStartPicture();

    // What the window's resize rule for the options view needs.
    int pictureGroupClientWidth() const;
    int pictureFieldLeft() const;
    void setPictureFieldWidth(int width);
    bool pictureFieldHasFocus() const;
    void selectPictureFieldText();

    // The groups' places as the page arrangement sees them.
    settings::window_layout::OptionsPage places() const;

    QListWidget* optionList() const { return m_optionList; }
    QLabel* hotKeyNote() const { return m_hotKeyNote; }
    PicturePreviewBox* preview() const { return m_preview; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void arrange();
    void optionChanged(QListWidgetItem* item);
    void choosePicture();

    settings::OptionsCommands& m_commands;
    bool m_updating = false;
    QListWidget* m_optionList = nullptr;
    widgets::PaintedGroupBox* m_lengthGroup = nullptr;
    widgets::PaintedGroupBox* m_bestGroup = nullptr;
    widgets::PaintedGroupBox* m_pictureGroup = nullptr;
    widgets::PaintedGroupBox* m_positionGroup = nullptr;
    widgets::PaintedGroupBox* m_mouseGroup = nullptr;
    QSlider* m_itemsSlider = nullptr;
    QSlider* m_exAcSlider = nullptr;
    QLabel* m_itemsLabel = nullptr;
    QLabel* m_exAcLabel = nullptr;
    QSlider* m_bestSlider = nullptr;
    BestSquare* m_bestSquare = nullptr;
    PicturePreviewBox* m_preview = nullptr;
    QLineEdit* m_pictureField = nullptr;
    // Left top, left bottom, right top, right bottom.
    std::array<QRadioButton*, 4> m_corners{};
    QComboBox* m_mouseButton = nullptr;
    // Above the options, where a Wayland session's hot key is explained; hidden on X11.
    QLabel* m_hotKeyNote = nullptr;
};

} // namespace varnimo::gui
