/*
 * Builds the options page and keeps its widgets in step with settings::OptionsCommands. User
 * actions travel through Qt signals to m_commands, and refresh() brings the values back into the
 * widgets. While it does so, m_updating stops the signals it causes from being written back as if
 * the user had made them. The picture preview is handled apart from refresh(), by
 * showStartPicture() and choosePicture(). On each resize, arrange() passes the current places of
 * the groups to the layout function and applies the result.
 */
#include "gui/settings/options_page.h"
#include "core/storage/options.h"
#include "widgets/painted_group_box.h"
#include "widgets/qt_geometry.h"
#include "widgets/qt_pictures.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

namespace varnimo::gui {

namespace {

namespace opt = storage::options;

// Side in pixels of both the picture preview and the best menu square; showStartPicture() also
// scales pictures that exceed it.
constexpr int kPreviewSide = 24;

// Design places inside ITable1 for a page of about 654 by 280; every group keeps its size and
// the arrangement moves them.
constexpr QRect kOptionListRect(38, 31, 165, 160);
constexpr QRect kLengthGroupRect(211, 31, 215, 160);
constexpr QRect kBestGroupRect(484, 31, 130, 160);
constexpr QRect kPictureGroupRect(38, 196, 240, 60);
constexpr QRect kPositionGroupRect(286, 196, 200, 60);
constexpr QRect kMouseGroupRect(494, 196, 120, 60);
constexpr int kPictureFieldLeft = 42;

// The corner codes SetPosition takes (1 left top, 2 right top, 3 right bottom, 4 left
// bottom), for the buttons in the order left top, left bottom, right top, right bottom.
constexpr std::array<int, 4> kCornerCodes{1, 4, 2, 3};
// Shares its index with kCornerCodes, m_corners and the corners array in refresh(): index 1 is
// "Left bottom" with code 4 in all of them. A change of order must be made in each.
constexpr std::array<const char*, 4> kCornerCaptions{"Left top", "Left bottom", "Right top",
                                                     "Right bottom"};

QSlider* verticalSlider(QWidget* parent, int minimum, int maximum) {
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setRange(minimum, maximum);
    // The steps of 5 apply to keys and paging; dragging can still stop at values in between.
    slider->setSingleStep(5);
    slider->setPageStep(5);
    slider->setTickInterval(5);
    slider->setTickPosition(QSlider::TicksRight);
    return slider;
}

// The group labels are long for their groups.
QFont smallerFont(QFont font) {
    // An 8 point font becomes 7 and smaller ones stay. A font sized in pixels reports -1 and is
    // also left alone.
    if (font.pointSize() > 7)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

QString charText(int value) {
    return QString::number(value) + QStringLiteral(" char");
}

} // namespace

PicturePreviewBox::PicturePreviewBox(QWidget* parent) : QWidget(parent) {
    setFixedSize(kPreviewSide, kPreviewSide);
    // Fills the area that a picture smaller than the box leaves free.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void PicturePreviewBox::showPicture(const QImage& picture, bool scaled) {
    pictures::Bitmap bitmap = widgets::toBitmap(picture);
    const QColor panel = palette().color(QPalette::Window);
    // Fuchsia marks the transparent places and takes the panel's colour; the mask strips the alpha
    // byte from the Qt value. This must precede the scaling, because smoothing would blend fuchsia
    // into neighbouring pixels that would then no longer match.
    pictures::replaceColor(bitmap, pictures::kFuchsia, panel.rgb() & 0xFFFFFF);
    QImage image = widgets::toImage(bitmap);
    // Scaling ignores the proportions, so 48 by 24 becomes 24 by 24. An unscaled picture is drawn
    // from the top left corner and cut off at the edges of the box.
    if (scaled)
        image = image.scaled(kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    m_shown = image;
    update();
}

void PicturePreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_shown.isNull())
        painter.drawImage(0, 0, m_shown);
}

void PicturePreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Counts as a click only if the left button is released inside the box, so dragging out before
    // letting go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

BestSquare::BestSquare(QWidget* parent) : QWidget(parent) {
    setFixedSize(kPreviewSide, kPreviewSide);
}

void BestSquare::setSide(int side) {
    if (side == m_side)
        return;
    m_side = side;
    update();
}

void BestSquare::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Starts one pixel in, so a side of 22 leaves a margin of one pixel all round in the 24 pixel
    // box. A side of 0 or less shows just the background.
    if (m_side > 0)
        painter.fillRect(1, 1, m_side, m_side, QColor(0, 0, 128));
}

OptionsPage::OptionsPage(settings::OptionsCommands& commands, QWidget* parent)
    : widgets::FramedTable(parent), m_commands(commands) {
    setObjectName(QStringLiteral("ITable1"));
    setHeaderCaption(QString());
    // Must be set before build(), which copies the header colour into the background of the hot
    // key note.
    setHeaderColor(Qt::white);
    setBorderWidth(layout::FrameWidth::Small);
    setBorderColor(QColor(128, 128, 128));
    build();
    // Needs the widgets from build(), and gives them their first values.
    refresh();
}

void OptionsPage::build() {
    m_optionList = new QListWidget(this);
    m_optionList->setObjectName(QStringLiteral("mainS"));
    m_optionList->setGeometry(kOptionListRect);
    m_optionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row number is the option's index in every call to m_commands, so the rows must stay in
    // this order.
    for (std::size_t i = 0; i < settings::OptionsCommands::kOptionCount; ++i) {
        auto* item = new QListWidgetItem(
            widgets::toQString(settings::OptionsCommands::optionCaption(i)), m_optionList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state. Setting it before the
        // connection below keeps this setup from reaching optionChanged().
        item->setCheckState(Qt::Unchecked);
    }
    connect(m_optionList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { optionChanged(item); });
    connect(m_optionList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = m_optionList->row(item);
        if (row >= 0)
            m_commands.doubleClickOption(static_cast<std::size_t>(row));
    });

    m_lengthGroup = new widgets::PaintedGroupBox(QStringLiteral(" Length menu  item "), this);
    m_lengthGroup->setGeometry(kLengthGroupRect);
    auto* lengthLabel =
        new QLabel(QStringLiteral("Main, plus, best        Executed actions"), m_lengthGroup);
    lengthLabel->setFont(smallerFont(lengthLabel->font()));
    lengthLabel->setGeometry(4, 18, kLengthGroupRect.width() - 6, 18);
    m_itemsSlider = verticalSlider(m_lengthGroup, opt::kLengthSlider.min, opt::kLengthSlider.max);
    m_itemsSlider->setGeometry(40, 40, 30, 96);
    m_exAcSlider = verticalSlider(m_lengthGroup, opt::kLengthSlider.min, opt::kLengthSlider.max);
    m_exAcSlider->setGeometry(150, 40, 30, 96);
    m_itemsLabel = new QLabel(m_lengthGroup);
    m_itemsLabel->setGeometry(22, 138, 70, 18);
    m_exAcLabel = new QLabel(m_lengthGroup);
    m_exAcLabel->setGeometry(132, 138, 70, 18);
    // The label follows each change, while the command runs only for changes that do not come from
    // refresh(). The other two sliders work the same way.
    connect(m_itemsSlider, &QSlider::valueChanged, this, [this](int value) {
        m_itemsLabel->setText(charText(value));
        if (!m_updating)
            m_commands.setLengthItems(value);
    });
    connect(m_exAcSlider, &QSlider::valueChanged, this, [this](int value) {
        m_exAcLabel->setText(charText(value));
        if (!m_updating)
            m_commands.setLengthExAcItems(value);
    });

    m_bestGroup = new widgets::PaintedGroupBox(QStringLiteral(" Best menu "), this);
    m_bestGroup->setGeometry(kBestGroupRect);
    auto* bestLabel = new QLabel(QStringLiteral("Reception capacity "), m_bestGroup);
    bestLabel->setFont(smallerFont(bestLabel->font()));
    bestLabel->setGeometry(4, 18, kBestGroupRect.width() - 6, 18);
    m_bestSlider = verticalSlider(m_bestGroup, opt::kBestLinkSlider.min, opt::kBestLinkSlider.max);
    m_bestSlider->setGeometry(20, 40, 30, 110);
    m_bestSquare = new BestSquare(m_bestGroup);
    m_bestSquare->move(70, 70);
    // The square previews the chosen capacity and is redrawn even when refresh() moves the slider.
    connect(m_bestSlider, &QSlider::valueChanged, this, [this](int value) {
        m_bestSquare->setSide(settings::OptionsCommands::bestSquareSide(value));
        if (!m_updating)
            m_commands.setBestLink(value);
    });

    m_pictureGroup = new widgets::PaintedGroupBox(QStringLiteral(" Picture "), this);
    m_pictureGroup->setGeometry(kPictureGroupRect);
    m_preview = new PicturePreviewBox(m_pictureGroup);
    m_preview->move(10, 24);
    connect(m_preview, &PicturePreviewBox::clicked, this, [this] { choosePicture(); });
    m_pictureField = new QLineEdit(m_pictureGroup);
    m_pictureField->setGeometry(kPictureFieldLeft, 25, 200, 22);
    // textEdited reports typing but not setText(), so no m_updating check is needed here. The hint
    // is fetched after the command because it may depend on the new text.
    connect(m_pictureField, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_commands.setPictureText(widgets::toUtf8(text));
        m_pictureField->setToolTip(widgets::toQString(m_commands.pictureHint()));
    });

    m_positionGroup = new widgets::PaintedGroupBox(QStringLiteral(" Picture position  "), this);
    m_positionGroup->setGeometry(kPositionGroupRect);
    // The remainder picks the row and the half picks the column: index 3, right bottom, lands at
    // 98, 37.
    for (std::size_t i = 0; i < m_corners.size(); ++i) {
        auto* button = new QRadioButton(widgets::toQString(kCornerCaptions[i]), m_positionGroup);
        // Left column: left top, left bottom; right column: right top, right bottom.
        button->setGeometry(i < 2 ? 6 : 98, i % 2 == 0 ? 18 : 37, i < 2 ? 92 : 100, 18);
        m_corners[i] = button;
        const int code = kCornerCodes[i];
        // A change of corner toggles two buttons, one off and one on; testing "on" sends a single
        // command for it. The code is captured by value because it differs for each button.
        connect(button, &QRadioButton::toggled, this, [this, code](bool on) {
            if (on && !m_updating)
                m_commands.setPosition(code);
        });
    }

    m_hotKeyNote = new QLabel(this);
    m_hotKeyNote->setObjectName(QStringLiteral("hotKeyNote"));
    m_hotKeyNote->setWordWrap(true);
    // Shows the note literally, even if it contains characters that look like markup.
    m_hotKeyNote->setTextFormat(Qt::PlainText);
    m_hotKeyNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hotKeyNote->setFont(smallerFont(m_hotKeyNote->font()));
    // Over the header strip and its lower edge: the strip grown taller.
    m_hotKeyNote->setAutoFillBackground(true);
    // Gives the label the colour of the strip it covers. The colour is copied here once, so a
    // later change of the header colour would not reach it.
    QPalette notePalette = m_hotKeyNote->palette();
    notePalette.setColor(QPalette::Window, headerColor());
    m_hotKeyNote->setPalette(notePalette);
    m_hotKeyNote->hide();

    m_mouseGroup = new widgets::PaintedGroupBox(QStringLiteral(" Mouse button "), this);
    m_mouseGroup->setGeometry(kMouseGroupRect);
    m_mouseButton = new QComboBox(m_mouseGroup);
    m_mouseButton->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Left/Right")});
    m_mouseButton->setGeometry(10, 24, 100, 24);
    // activated comes from the user's choice and not from setCurrentIndex(), so refresh() cannot
    // trigger it. The index passed on is 0 left, 1 right, 2 both.
    connect(m_mouseButton, &QComboBox::activated, this,
            [this](int index) { m_commands.setMouseButton(index); });
}

// Copies the values of m_commands into the widgets and can be called repeatedly. The former
// m_updating is restored at the end instead of being cleared, so a call nested in another update
// does not lift the outer guard.
void OptionsPage::refresh() {
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (std::size_t i = 0; i < settings::OptionsCommands::kOptionCount; ++i) {
        QListWidgetItem* item = m_optionList->item(static_cast<int>(i));
        const Qt::CheckState state = m_commands.optionChecked(i) ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state)
            item->setCheckState(state);
    }
    const settings::OptionValues& o = m_commands.values();
    m_itemsSlider->setValue(o.lengthItems);
    // Set directly because valueChanged stays silent when the slider already has the value. The
    // number comes from the slider, which limits a stored value to its range; the guard keeps that
    // limited value from being written back.
    m_itemsLabel->setText(charText(m_itemsSlider->value()));
    m_exAcSlider->setValue(o.lengthExAcItems);
    m_exAcLabel->setText(charText(m_exAcSlider->value()));
    m_bestSlider->setValue(o.bestLink);
    m_bestSquare->setSide(settings::OptionsCommands::bestSquareSide(m_bestSlider->value()));
    const QString path = widgets::toQString(o.imagePath);
    // Setting the text moves the caret to the end, so an unchanged path is left alone.
    if (m_pictureField->text() != path)
        m_pictureField->setText(path);
    m_pictureField->setToolTip(widgets::toQString(m_commands.pictureHint()));
    const std::array<bool, 4> corners{o.positionLeftTop, o.positionLeftBottom, o.positionRightTop,
                                      o.positionRightBottom};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Exclusive radio buttons cannot all be cleared; the stored keys may say none.
        m_corners[i]->setAutoExclusive(false);
        // Exclusivity is off around this call so that a checked button can be cleared with no
        // other taking its place, then switched back on for the user's clicks.
        m_corners[i]->setChecked(corners[i]);
        m_corners[i]->setAutoExclusive(true);
    }
    // Larger stored modes act as "Left/Right".
    m_mouseButton->setCurrentIndex(std::clamp(o.mouseButton, 0, 2));
    const QString note = widgets::toQString(m_commands.hotKeyNote());
    if (m_hotKeyNote->text() != note) {
        m_hotKeyNote->setText(note);
        // The strip holds two lines; the whole note is in the tooltip.
        m_hotKeyNote->setToolTip(note);
    }
    // Without a note the label is hidden and the painted header strip shows again.
    m_hotKeyNote->setVisible(!note.isEmpty());
    m_updating = wasUpdating;
}

void OptionsPage::optionChanged(QListWidgetItem* item) {
    // refresh() changes check states too, and those must not count as clicks.
    if (m_updating)
        return;
    const int row = m_optionList->row(item);
    if (row < 0)
        return;
    m_commands.clickOption(static_cast<std::size_t>(row), item->checkState() == Qt::Checked);
}

void OptionsPage::choosePicture() {
    const std::optional<settings::PicturePreview> chosen = m_commands.choosePicture();
    // Runs whether or not a picture was chosen, so that the path field and its hint match the
    // values after the command.
    refresh();
    if (!chosen)
        return;
    const QImage picture(widgets::toQString(chosen->path));
    // A file that cannot be read as a picture leaves the former preview in place.
    if (!picture.isNull())
        m_preview->showPicture(picture, chosen->scaled);
}

// Shows the picture of the stored path, or the built-in one when the path is blank, is not a file
// or cannot be read. The constructor and refresh() do not call it, so the box stays empty until
// this or choosePicture() fills it.
void OptionsPage::showStartPicture() {
    const QString path = widgets::toQString(m_commands.values().imagePath).trimmed();
    QImage picture;
    if (!path.isEmpty() && QFileInfo(path).isFile())
        picture.load(path);
    if (picture.isNull())
        picture = widgets::builtInCornerPicture();
    // One side over 24 is enough: 32 by 16 is scaled to 24 by 24, while 16 by 16 keeps its size.
    m_preview->showPicture(picture,
                           picture.width() > kPreviewSide || picture.height() > kPreviewSide);
}

int OptionsPage::pictureGroupClientWidth() const {
    return m_pictureGroup->contentsRect().width();
}

// Relative to the picture group, like the client width above, so a caller can work out from both
// the width to give to setPictureFieldWidth().
int OptionsPage::pictureFieldLeft() const {
    return m_pictureField->x();
}

void OptionsPage::setPictureFieldWidth(int width) {
    m_pictureField->resize(std::max(width, 0), m_pictureField->height());
}

bool OptionsPage::pictureFieldHasFocus() const {
    return m_pictureField->hasFocus();
}

void OptionsPage::selectPictureFieldText() {
    m_pictureField->selectAll();
}

// The values are matched to the members by position and all are rectangles, so a swapped pair
// would still compile and exchange two groups. The order differs from the one in which build()
// creates them.
settings::window_layout::OptionsPage OptionsPage::places() const {
    return {
        widgets::toRect(m_optionList->geometry()),  widgets::toRect(m_bestGroup->geometry()),
        widgets::toRect(m_lengthGroup->geometry()), widgets::toRect(m_pictureGroup->geometry()),
        widgets::toRect(m_mouseGroup->geometry()),  widgets::toRect(m_positionGroup->geometry())};
}

void OptionsPage::arrange() {
    const settings::window_layout::OptionsPage placed =
        settings::window_layout::layoutOptionsPage({width(), height()}, places());
    m_optionList->setGeometry(widgets::toQRect(placed.optionList));
    m_bestGroup->setGeometry(widgets::toQRect(placed.bestMenu));
    m_lengthGroup->setGeometry(widgets::toQRect(placed.lengthMenuItem));
    m_pictureGroup->setGeometry(widgets::toQRect(placed.picture));
    m_mouseGroup->setGeometry(widgets::toQRect(placed.mouseButton));
    m_positionGroup->setGeometry(widgets::toQRect(placed.picturePosition));
    // The strip above the option list, as wide as the groups below it.
    const int left = placed.optionList.x;
    // Both sides keep the list's left margin: at width 654 and left 38 the note is 578 wide. With
    // the list at y 31 it is 29 high and ends one pixel above it. The lower limit of 0 prevents
    // negative sizes on a very small page.
    m_hotKeyNote->setGeometry(left, 1, std::max(width() - 2 * left, 0),
                              std::max(placed.optionList.y - 2, 0));
}

void OptionsPage::resizeEvent(QResizeEvent* event) {
    // The base class handles the new size first; the groups are then placed from the current width
    // and height.
    widgets::FramedTable::resizeEvent(event);
    arrange();
}

} // namespace varnimo::gui
