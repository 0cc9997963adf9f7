#include "widgets/dropped_files.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace varnimo::widgets {

namespace {

// A path is the file system's bytes. Qt's own conversion (toLocalFile, decodeName) turns bytes
// that are not UTF-8 into U+FFFD; the URL's percent escapes still hold them exactly.
std::string localPathOf(const QUrl& url) {
    if (!url.host().isEmpty())
        return QFile::encodeName(url.toLocalFile()).toStdString();
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace

std::vector<std::string> droppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Web addresses dragged from a browser are no files; captures take those.
        if (!url.isLocalFile())
            continue;
        std::string path = localPathOf(url);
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
