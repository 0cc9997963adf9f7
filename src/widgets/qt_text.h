#pragma once

#include <QString>
#include <string>

namespace varnimo::widgets {

// The program's text is UTF-8 bytes; widgets get it converted only here, at their boundary.
inline QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// Menus, tabs and buttons read "&" as a mnemonic; in a name or a path it is just a character.
inline QString plainCaption(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

inline QString plainCaption(const std::string& text) {
    return plainCaption(toQString(text));
}

} // namespace varnimo::widgets
