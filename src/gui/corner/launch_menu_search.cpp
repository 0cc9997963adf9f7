/*
 * Adds searching by typing to an open menu: an event filter catches the first printable key, and a
 * field with a result list replaces the entries. Every opening has its own number and a fresh
 * index, so that timers and jobs left from an earlier opening can tell they are stale. Changes of
 * the field's text go to showResults(), which fills m_hits and the list side by side: a row below
 * m_hits.size() shows the hit of that number. fieldKey() moves through the rows, runChosen() acts
 * on the current one, and stop() restores the entries.
 */
#include "gui/corner/launch_menu_search.h"

#include "core/launcher/icon_rules.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace varnimo::gui {

namespace {

// Holds the place and target text that ResultDelegate paints dimmed after the name.
constexpr int kDetailRole = Qt::UserRole;
// Marks the row that shows every match when it is chosen.
constexpr int kShowAllRole = Qt::UserRole + 1;
// Sets the height of the list and also how far Page Up and Page Down move, so that the two stay in
// step.
constexpr int kVisibleRows = 12;
constexpr int kPanelWidth = 520;
constexpr int kIndexDelayMs = 150;

// A result: its icon and name, then where it sits and what it opens, dimmed.
class ResultDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the item with its text emptied, so background, check mark and icon look
    // native, and both texts are then painted by hand into the rectangle the style keeps for text.
    // The name may take three fifths of it: of 500 pixels at most 300, which leaves room for the
    // detail even beside a long name.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString name = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QPalette::ColorRole role = selected ? QPalette::HighlightedText : QPalette::Text;
        const QFontMetrics metrics(option.font);
        const QString shownName = metrics.elidedText(name, Qt::ElideRight, text.width() * 3 / 5);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Active, role));
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shownName);
        const int used =
            metrics.horizontalAdvance(shownName) + metrics.horizontalAdvance(QStringLiteral("   "));
        QColor dim = option.palette.color(QPalette::Active, role);
        dim.setAlphaF(0.55F);
        painter->setPen(dim);
        // The detail starts where the name, as shown, and a gap of three spaces end. It is cut in
        // the middle, so that the start of the place and the end of the target stay readable.
        const QRect rest = text.adjusted(used, 0, 0, 0);
        painter->drawText(
            rest, Qt::AlignVCenter | Qt::AlignLeft,
            metrics.elidedText(index.data(kDetailRole).toString(), Qt::ElideMiddle, rest.width()));
        painter->restore();
    }
};

// Decides which key opens the search. Combinations with Ctrl, Alt or Meta and a leading space are
// left to the menu; Shift is let through, so capitals work.
bool printable(const QKeyEvent& key) {
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

} // namespace

LaunchMenuSearch::LaunchMenuSearch(QMenu& menu, launcher::Launcher& launcher,
                                   const qtdesktop::QtIconProvider* icons)
    : QObject(&menu), m_menu(menu), m_launcher(launcher), m_icons(icons) {
    m_menu.installEventFilter(this);
    connect(&m_menu, &QMenu::aboutToShow, this, [this] {
        // The old index may describe links that have changed. Raising m_opening makes a timer or
        // job still under way for the previous opening drop its result.
        m_index.reset();
        ++m_opening;
        m_indexWanted = true;
    });
    connect(&m_menu, &QMenu::aboutToHide, this, [this] { stop(); });
    if (m_icons != nullptr)
        connect(m_icons, &qtdesktop::QtIconProvider::iconsArrived, this,
                [this] { iconsArrived(); });
}

// Needs m_icons to be set, which showResults() checks before calling. `row` must be the row's
// final place in the list, since iconsArrived() finds it again by that number.
QIcon LaunchMenuSearch::pictureOf(int image, int row) {
    const launcher::ImageList& images = m_launcher.imageList();
    const launcher::ImageEntry* entry = images.at(image);
    if (entry == nullptr || entry->source != launcher::ImageEntry::Source::Desktop)
        return qtdesktop::iconForIndex(images, image, *m_icons);
    if (const std::optional<QIcon> icon = m_icons->iconIfReady(entry->id))
        return *icon;
    m_waiting.emplace_back(row, entry->id);
    return qtdesktop::builtInIcon(launcher::kImageNone);
}

// Goes through the waiting rows and forgets those that got their icon or no longer exist; the
// others wait for the next signal. The row numbers hold because showResults() empties m_waiting
// whenever it empties the list.
void LaunchMenuSearch::iconsArrived() {
    std::erase_if(m_waiting, [this](const std::pair<int, int>& waiting) {
        QListWidgetItem* row = m_results != nullptr ? m_results->item(waiting.first) : nullptr;
        if (row == nullptr)
            return true;
        const std::optional<QIcon> icon = m_icons->iconIfReady(waiting.second);
        if (icon)
            row->setIcon(*icon);
        return icon.has_value();
    });
}

LaunchMenuSearch::~LaunchMenuSearch() {
    if (m_action)
        m_menu.removeAction(m_action);
}

bool LaunchMenuSearch::eventFilter(QObject* watched, QEvent* event) {
    // The index is made a little after the menu's first paint: the menu and the rest of its
    // drawing come first, and a user looks before typing (a key that comes sooner makes it).
    if (watched == &m_menu && event->type() == QEvent::Paint && m_indexWanted) {
        // Cleared at the first paint, so that later repaints of the same opening start no further
        // timer.
        m_indexWanted = false;
        QTimer::singleShot(kIndexDelayMs, this,
                           [this, opening = m_opening] { prepareIndex(opening); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The filter sits on the field as well: what fieldKey() handles stops here, and what it
    // declines goes on to the line edit as ordinary typing.
    if (watched == m_field)
        return fieldKey(key->key());
    if (watched != &m_menu)
        return false;
    if (m_active) {
        // The field lost the focus to the menu: the key still belongs to it.
        m_field->setFocus();
        if (!fieldKey(key->key()))
            QCoreApplication::sendEvent(m_field, event);
        return true;
    }
    if (!printable(*key))
        return false;
    start(key->text());
    return true;
}

// Builds the panel on first use and keeps it for later openings. The action owns the panel through
// setDefaultWidget(), and with it the field and the list.
void LaunchMenuSearch::start(const QString& text) {
    if (!m_action) {
        auto* panel = new QWidget;
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        m_field = new QLineEdit(panel);
        m_field->setPlaceholderText(QStringLiteral("Search links"));
        m_field->setClearButtonEnabled(false);
        m_results = new QListWidget(panel);
        m_results->setItemDelegate(new ResultDelegate(m_results));
        m_results->setFocusPolicy(Qt::NoFocus);
        m_results->setUniformItemSizes(true);
        m_results->setIconSize(QSize(16, 16));
        m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(m_field);
        layout->addWidget(m_results);
        // With a font 16 pixels high a row counts as 22, so twelve rows take 264 pixels plus the
        // frame at top and bottom.
        const int row = QFontMetrics(m_results->font()).height() + 6;
        m_results->setFixedHeight(row * kVisibleRows + 2 * m_results->frameWidth());
        panel->setFixedWidth(kPanelWidth);
        m_field->installEventFilter(this);
        connect(m_field, &QLineEdit::textChanged, this, [this](const QString& query) {
            // A new text goes back to the short list: having asked for all matches holds only for
            // the query it was asked on.
            m_limit = launcher::kMaxSearchResults;
            showResults(query);
        });
        connect(m_results, &QListWidget::itemClicked, this, [this] { runChosen(); });
        m_action = new QWidgetAction(this);
        m_action->setDefaultWidget(panel);
    }
    // The key came before the job had finished, so the index is made here, while the user waits;
    // prepareIndex() and its job leave an index alone that is already there.
    if (!m_index)
        m_index.emplace(menuEntries());
    // The other entries give way to the results until the field is left empty.
    for (QAction* action : m_menu.actions())
        action->setVisible(false);
    m_menu.insertAction(m_menu.actions().isEmpty() ? nullptr : m_menu.actions().constFirst(),
                        m_action);
    m_action->setVisible(true);
    m_active = true;
    m_field->setText(text);
    m_menu.setActiveAction(m_action);
    m_field->setFocus();
    // The menu grew: keep it on its screen.
    m_menu.resize(m_menu.sizeHint());
    if (const QScreen* screen = m_menu.screen()) {
        const QRect room = screen->availableGeometry();
        QRect shape = m_menu.geometry();
        // Right and bottom are fitted first, left and top last, so that a menu too big for the
        // screen keeps its top left corner visible. On a screen from 0 to 1079, a menu 1200 high
        // at 0 is first moved up to -120 and then back to 0, with the search field in view.
        shape.moveRight(std::min(shape.right(), room.right()));
        shape.moveBottom(std::min(shape.bottom(), room.bottom()));
        shape.moveLeft(std::max(shape.left(), room.left()));
        shape.moveTop(std::max(shape.top(), room.top()));
        m_menu.move(shape.topLeft());
    }
}

std::vector<launcher::MenuSearchEntry> LaunchMenuSearch::menuEntries() const {
    return launcher::collectMenuSearchEntries(std::as_const(m_launcher.launchMenu()),
                                              std::as_const(m_launcher.bestLinks()));
}

// Does nothing when a key has already made the index, the menu has been opened again since the
// timer was set, or it is closed.
void LaunchMenuSearch::prepareIndex(std::uint64_t opening) {
    if (m_index || opening != m_opening || !m_menu.isVisible())
        return;
    // The links are collected here, before the job starts, so that the job works on its own list
    // and does not touch the launcher. The shared pointer spares copying the list along with the
    // lambda.
    auto entries = std::make_shared<std::vector<launcher::MenuSearchEntry>>(menuEntries());
    const std::weak_ptr<const bool> life = m_jobs.life();
    auto work = [entries](platform::JobContext&) {
        return std::make_shared<launcher::MenuSearchIndex>(std::move(*entries));
    };
    auto finished = [this, life, opening](const std::shared_ptr<launcher::MenuSearchIndex>& index) {
        // A first key that came sooner made its own.
        if (life.expired() || opening != m_opening || m_index)
            return;
        m_index.emplace(std::move(*index));
    };
    m_jobs.adopt(m_launcher.services().jobs.run<std::shared_ptr<launcher::MenuSearchIndex>>(
        std::move(work), std::move(finished)));
}

// Reached from aboutToHide and from Backspace on an empty field. The index is kept, so typing
// again in the same opening needs no new one.
void LaunchMenuSearch::stop() {
    if (!m_active)
        return;
    m_active = false;
    m_hits.clear();
    m_menu.removeAction(m_action);
    for (QAction* action : m_menu.actions())
        action->setVisible(true);
    // After Backspace the menu stays open: it shrinks back to its entries and takes the focus, so
    // that the next key reaches it and can start a search again.
    if (m_menu.isVisible()) {
        m_menu.resize(m_menu.sizeHint());
        m_menu.setFocus();
    }
}

void LaunchMenuSearch::showResults(const QString& query) {
    if (!m_index)
        return;
    launcher::MenuSearchIndex::Results found =
        m_index->searchCounted(widgets::toUtf8(query), m_limit);
    m_hits = std::move(found.hits);
    m_results->setUpdatesEnabled(false);
    m_results->clear();
    // These row numbers belong to the rows just removed; kept, they would put icons on the wrong
    // links.
    m_waiting.clear();
    // Fetched at the first link that needs it and then shared by the remaining rows of this query.
    std::optional<launcher::IconSources> sources;
    for (const launcher::MenuSearchHit& hit : m_hits) {
        const launcher::MenuSearchEntry& entry = m_index->entries()[hit.entry];
        // Links of a section opened for the first time get their icons as its submenu would.
        launcher::LaunchMenuItem* item =
            m_launcher.itemAt(launcher::Launcher::MenuRoot::Launch, entry.path);
        // The index holds the icon as it was when the links were collected; the launcher's own
        // item, where the path still leads to one, has the current state and takes precedence.
        launcher::MenuIcon icon = entry.icon;
        if (item != nullptr) {
            if (!item->icon.chosen() && m_icons != nullptr) {
                if (!sources)
                    sources.emplace(m_launcher.iconSources());
                launcher::setItemIcon(*item, item->target, *sources);
            }
            icon = item->icon;
        }
        // Constructing the item with the list as its parent appends it, so its row is count() - 1
        // from here on.
        auto* row = new QListWidgetItem(widgets::toQString(entry.name), m_results);
        if (m_icons != nullptr && icon.state == launcher::MenuIcon::State::Image)
            row->setIcon(pictureOf(icon.image, m_results->count() - 1));
        // Set only for checked links, because a row with any check state, even unchecked, is drawn
        // with a box.
        if (entry.checked)
            row->setData(Qt::CheckStateRole, Qt::Checked);
        const QString target = widgets::toQString(entry.target);
        row->setData(kDetailRole, entry.place.empty() ? target
                                                      : widgets::toQString(entry.place) +
                                                            QStringLiteral("  ·  ") + target);
        row->setToolTip(target);
    }
    // With 73 matches and a limit of 50, the extra row says 23 more. It comes after the hits, at
    // row 50, so the numbering shared with m_hits is not disturbed.
    if (found.matched > m_hits.size()) {
        auto* rest = new QListWidgetItem(QStringLiteral("%1 more links match: Enter shows them all")
                                             .arg(found.matched - m_hits.size()),
                                         m_results);
        rest->setData(kShowAllRole, true);
    } else if (found.matched == 0 && !query.trimmed().isEmpty()) {
        // Said, not left blank: a blank list looks like a menu that failed to open.
        auto* none = new QListWidgetItem(QStringLiteral("No link matches"), m_results);
        none->setFlags(Qt::NoItemFlags);
    }
    // The best hit is current from the start, so Enter runs it without any arrow key.
    if (!m_hits.empty())
        m_results->setCurrentRow(0);
    m_results->setUpdatesEnabled(true);
}

// True means the key is used up; false leaves it to the line edit, and on that path nothing has
// been changed.
bool LaunchMenuSearch::fieldKey(int key) {
    const int rows = m_results->count();
    const int current = m_results->currentRow();
    const auto choose = [this, rows](int row) {
        // Moves stop at the ends instead of wrapping: with 8 rows and row 3 current, Page Down
        // asks for 15 and gets 7. Without a current row, which counts as -1, Down picks row 0.
        if (rows > 0)
            m_results->setCurrentRow(std::clamp(row, 0, rows - 1));
    };
    switch (key) {
    case Qt::Key_Down:
        choose(current + 1);
        return true;
    case Qt::Key_Up:
        choose(current - 1);
        return true;
    case Qt::Key_PageDown:
        choose(current + kVisibleRows);
        return true;
    case Qt::Key_PageUp:
        choose(current - kVisibleRows);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runChosen();
        return true;
    case Qt::Key_Escape:
        if (m_field->text().isEmpty())
            m_menu.hide();
        else
            m_field->clear();
        return true;
    case Qt::Key_Backspace:
        if (!m_field->text().isEmpty())
            return false;
        stop();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Used up without effect, so that Tab does not move the focus out of the field.
        return true;
    default:
        return false;
    }
}

void LaunchMenuSearch::runChosen() {
    const int row = m_results->currentRow();
    if (row >= 0 && m_results->item(row)->data(kShowAllRole).toBool()) {
        // A limit as large as the whole index cuts off no match, so the refilled list has no such
        // row again. If that row was number 50, row 50 is now the 51st match.
        m_limit = m_index ? m_index->entries().size() : launcher::kMaxSearchResults;
        showResults(m_field->text());
        // On to the first of the rows that were not shown.
        m_results->setCurrentRow(row);
        m_results->scrollToItem(m_results->currentItem());
        return;
    }
    // Also covers the row saying that nothing matches: it can become current as row 0, but m_hits
    // is empty then.
    if (!m_index || row < 0 || static_cast<std::size_t>(row) >= m_hits.size())
        return;
    // Copied before the menu hides, since hiding leads to stop(), which empties m_hits.
    const std::vector<std::size_t> path = m_index->entries()[m_hits[row].entry].path;
    launcher::Launcher* launcher = &m_launcher;
    m_menu.hide();
    // As a click in the menu: the link runs once the menu has closed.
    QTimer::singleShot(
        0, [launcher, path] { launcher->runMenuItem(launcher::Launcher::MenuRoot::Launch, path); });
}

} // namespace varnimo::gui

#include "launch_menu_search.moc"
