#pragma once

#include "core/capture/accessible_tree.h"

#include <QDBusArgument>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace varnimo::atspi {

// The number of AT-SPI's "checked" state: its bit in a state set is 1 << kStateChecked.
inline constexpr int kStateChecked = 4;

// The kind of an AT-SPI role number.
capture::AccessibleRole accessibleRole(int atspiRole);

// One object of an application's cache as org.a11y.atspi.Cache.GetItems tells it.
struct CachedObject {
    QString service;
    QString path;
    QString parentPath;
    int index = 0;
    int role = 0;
    QString name;
    QString description;
    std::uint32_t states = 0; // the first word: the states below 32
};

// The objects of a GetItems answer, a((so)(so)(so)iiassusau); nothing when it holds more than
// `most` or is of another shape.
std::optional<std::vector<CachedObject>> cachedObjects(const QDBusArgument& items,
                                                       std::size_t most);

// A window's tree from the cache: one question for the whole tree instead of three a node.
// Only the text of text fields is asked for, through `textOf`.
class CachedTree : public capture::AccessibleTree {
public:
    using TextOf = std::function<std::string(const CachedObject&)>;
    // Nothing when the frame is not in the cache.
    static std::optional<CachedTree> of(std::vector<CachedObject> objects, const QString& frame,
                                        TextOf textOf);

    std::vector<Id> children(Id node) override;
    capture::AccessibleNode node(Id node) override;
    std::string text(Id node) override;

private:
    CachedTree(std::vector<CachedObject> objects, std::size_t frame, TextOf textOf);

    std::vector<CachedObject> m_objects;
    std::size_t m_frame;
    QHash<QString, std::vector<std::size_t>> m_children; // by the parent's path, in order
    TextOf m_textOf;
};

} // namespace varnimo::atspi
