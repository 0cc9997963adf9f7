#include "desktop/atspi/cached_tree.h"

#include <QDBusObjectPath>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace varnimo::atspi {

namespace {

QString pathOf(const QDBusArgument& argument) {
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return path.path();
}

} // namespace

capture::AccessibleRole accessibleRole(int atspiRole) {
    using capture::AccessibleRole;
    switch (atspiRole) {
    case 23:
        return AccessibleRole::Frame;
    case 63:
        return AccessibleRole::ToolBar;
    case 61: // text
    case 79: // entry
        return AccessibleRole::Text;
    case 62:
        return AccessibleRole::ToggleButton;
    case 43:
        return AccessibleRole::PushButton;
    case 29:
        return AccessibleRole::Label;
    case 30: // layered pane: an icon view
    case 31: // list
    case 33: // menu
    case 34: // menu bar
    case 41: // popup menu
    case 55: // table
    case 65: // tree
    case 66: // tree table
    case 82: // document frame
    case 92: // spreadsheet
    case 93: // presentation
    case 94: // text document
    case 95: // web document
        return AccessibleRole::Content;
    default:
        return AccessibleRole::Other;
    }
}

std::optional<std::vector<CachedObject>> cachedObjects(const QDBusArgument& items,
                                                       std::size_t most) {
    if (items.currentSignature() != QLatin1String("a((so)(so)(so)iiassusau)"))
        return std::nullopt;
    std::vector<CachedObject> out;
    items.beginArray();
    while (!items.atEnd()) {
        if (out.size() >= most) {
            items.endArray();
            return std::nullopt;
        }
        CachedObject object;
        int childCount = 0;
        QStringList interfaces;
        QList<uint> states;
        uint role = 0;
        items.beginStructure();
        items.beginStructure();
        QDBusObjectPath path;
        items >> object.service >> path;
        items.endStructure();
        object.path = path.path();
        pathOf(items); // the application
        object.parentPath = pathOf(items);
        items >> object.index >> childCount >> interfaces >> object.name >> role >>
            object.description >> states;
        items.endStructure();
        object.role = static_cast<int>(role);
        object.states = states.isEmpty() ? 0 : states.first();
        out.push_back(std::move(object));
    }
    items.endArray();
    return out;
}

std::optional<CachedTree> CachedTree::of(std::vector<CachedObject> objects, const QString& frame,
                                         TextOf textOf) {
    const auto it = std::find_if(objects.begin(), objects.end(),
                                 [&frame](const CachedObject& o) { return o.path == frame; });
    if (it == objects.end())
        return std::nullopt;
    const auto at = static_cast<std::size_t>(it - objects.begin());
    return CachedTree(std::move(objects), at, std::move(textOf));
}

CachedTree::CachedTree(std::vector<CachedObject> objects, std::size_t frame, TextOf textOf)
    : m_objects(std::move(objects)), m_frame(frame), m_textOf(std::move(textOf)) {
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        m_children[m_objects[i].parentPath].push_back(i);
    for (auto& children : m_children)
        std::stable_sort(children.begin(), children.end(), [this](std::size_t a, std::size_t b) {
            return m_objects[a].index < m_objects[b].index;
        });
}

// Node 0 is the frame; every other id is one more than the object's place in the cache.
std::vector<CachedTree::Id> CachedTree::children(Id node) {
    const CachedObject& object = m_objects[node == 0 ? m_frame : node - 1];
    std::vector<Id> out;
    const auto it = m_children.constFind(object.path);
    if (it == m_children.constEnd())
        return out;
    for (const std::size_t child : *it)
        if (child != m_frame)
            out.push_back(child + 1);
    return out;
}

capture::AccessibleNode CachedTree::node(Id node) {
    const CachedObject& object = m_objects[node == 0 ? m_frame : node - 1];
    return {accessibleRole(object.role), object.name.toStdString(),
            object.description.toStdString(), (object.states & (1u << kStateChecked)) != 0};
}

std::string CachedTree::text(Id node) {
    return m_textOf(m_objects[node == 0 ? m_frame : node - 1]);
}

} // namespace varnimo::atspi
