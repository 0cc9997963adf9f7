#pragma once

#include <string>
#include <vector>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace varnimo::widgets {

// The local files and folders a drag carries (text/uri-list from a file manager), as the file
// system's bytes in drag order; empty when it carries none.
std::vector<std::string> droppedFiles(const QMimeData* data);

// Accepts a drag that carries local files; any other drag is refused.
void acceptFileDrag(QDragEnterEvent& event);
// The files of a drop, the drop taken as a copy (nothing is moved); empty, and the drop
// refused, when it carries none.
std::vector<std::string> takeDroppedFiles(QDropEvent& event);

} // namespace varnimo::widgets
