/*
 * Opens paths, links and programs through the Linux desktop and works out the command line of the
 * default browser. Paths and links are checked, turned into a QUrl and passed to handOver(), which
 * needs xdg-open; programs skip that step and start detached. The browser command takes three
 * steps: get the name of a desktop file, locate and read that file, then parse its Exec line.
 * Nothing is kept between calls, so a changed default browser is seen at the next call.
 */
#include "desktop/qt/desktop_shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace varnimo::qtdesktop {

namespace {

platform::ShellResult handOver(const QUrl& url) {
    // Without xdg-open the desktop has no way to open anything: that is an error, not a "no".
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return platform::ShellResult::Error;
    return QDesktopServices::openUrl(url) ? platform::ShellResult::Started
                                          : platform::ShellResult::Refused;
}

QString desktopFileOfDefaultBrowser() {
    QProcess xdg;
    xdg.start(QStringLiteral("xdg-settings"),
              {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    // A timeout, a crash, a non-zero exit code and, below, an empty answer lead to the
    // mimeapps.list search instead. The calling thread blocks here for up to three seconds.
    if (xdg.waitForFinished(3000) && xdg.exitStatus() == QProcess::NormalExit &&
        xdg.exitCode() == 0) {
        QString name = QString::fromLocal8Bit(xdg.readAllStandardOutput()).trimmed();
        if (!name.isEmpty())
            return name;
    }
    // mimeapps.list: the handler of x-scheme-handler/http.
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) +
             QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QFile f(dir + QStringLiteral("/mimeapps.list"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith("x-scheme-handler/http=")) {
                // The value is a list whose first handler counts: "one.desktop;two.desktop;" gives
                // "one.desktop". The first file with such a line ends the search, so the order of
                // the folders decides.
                const QByteArray value = line.mid(line.indexOf('=') + 1);
                return QString::fromLocal8Bit(value.split(';').value(0)).trimmed();
            }
        }
    }
    return {};
}

} // namespace

platform::ShellResult DesktopShell::openPath(const std::string& path) {
    // xdg-open takes a relative path that starts with "-" for one of its options.
    if (path.empty() || path.front() != '/')
        return platform::ShellResult::Refused;
    // Percent escapes carry every byte of the path; QFile::decodeName would turn bytes that are
    // not UTF-8 into U+FFFD, a file that does not exist.
    return handOver(QUrl::fromEncoded(
        "file://" + QByteArray::fromStdString(path).toPercentEncoding("/:@!$&'()*+,;="),
        QUrl::StrictMode));
}

platform::ShellResult DesktopShell::openUrl(const std::string& url) {
    QUrl u(QString::fromLocal8Bit(url.c_str()), QUrl::TolerantMode);
    // Empty text makes an invalid QUrl, so front() is reached only when there is a first
    // character. Text without a scheme, such as "index.html", is refused and not taken for a file.
    if (!u.isValid() || u.scheme().isEmpty() || url.front() == '-')
        return platform::ShellResult::Refused;
    return handOver(u);
}

platform::ShellResult DesktopShell::startProgram(const std::string& program,
                                                 const std::vector<std::string>& args) {
    if (program.empty())
        return platform::ShellResult::Refused;
    // The arguments stay a list and pass through no shell, so "a b" reaches the program as one
    // argument.
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromLocal8Bit(a.c_str());
    return QProcess::startDetached(QString::fromLocal8Bit(program.c_str()), list)
               ? platform::ShellResult::Started
               : platform::ShellResult::Refused;
}

std::string DesktopShell::defaultBrowserCommand() {
    const QString name = desktopFileOfDefaultBrowser();
    if (name.isEmpty())
        return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return browserCommandFromDesktopFile(f.readAll().toStdString());
}

std::string browserCommandFromDesktopFile(const std::string& text) {
    bool inEntry = false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Other groups, such as the extra actions of a desktop file, can have Exec lines of
            // their own; those must not be taken for the browser's.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || line.rfind("Exec=", 0) != 0)
            continue;
        // Traced for "Exec=browser --new %u": substr(5) drops "Exec=", the split gives three
        // parts, and "%u" goes because it has two characters and starts with "%". With
        // /usr/bin/browser on PATH the result is "/usr/bin/browser --new".
        const QStringList parts = QProcess::splitCommand(QString::fromStdString(line.substr(5)));
        QStringList kept;
        for (const QString& p : parts)
            if (!(p.size() == 2 && p.startsWith(QLatin1Char('%'))))
                kept << p;
        if (kept.isEmpty())
            return {};
        QString program = kept.takeFirst();
        const QString full = QStandardPaths::findExecutable(program);
        if (!full.isEmpty())
            program = full;
        // A program path with blanks is quoted, as a registered command line would be.
        QString command = program.contains(QLatin1Char(' '))
                              ? QLatin1Char('"') + program + QLatin1Char('"')
                              : program;
        for (const QString& p : kept)
            command += QLatin1Char(' ') + p;
        return command.toStdString();
    }
    return {};
}

} // namespace varnimo::qtdesktop
