/*
 * Reduces a drag to the UTF-8 paths of its local files. Entry and drop are both judged by that
 * same list, so they follow one rule for what counts as a file.
 */
#include "widgets/dropped_files.h"

#include "widgets/qt_text.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace varnimo::widgets {

std::vector<std::string> droppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Web addresses dragged from a browser are no files; captures take those.
        if (!url.isLocalFile())
            continue;
        std::string path = toUtf8(url.toLocalFile());
        // "/home/a/" becomes "/home/a", while the size test keeps the root "/" whole.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        paths.push_back(path);
    }
    return paths;
}

void acceptFileDrag(QDragEnterEvent& event) {
    if (droppedFiles(event.mimeData()).empty())
        event.ignore();
    else
        event.acceptProposedAction();
}

std::vector<std::string> takeDroppedFiles(QDropEvent& event) {
    std::vector<std::string> paths = droppedFiles(event.mimeData());
    if (paths.empty()) {
        event.ignore();
        return paths;
    }
    // Followed by accept() because acceptProposedAction() would put back the proposed action,
    // which may be a move.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return paths;
}

} // namespace varnimo::widgets
